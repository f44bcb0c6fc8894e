/*
 * Carries a piece of food from its touch on the head to its end in two steps. handleBeginContact
 * only records where the piece and the mouth were; the next update finds the record and calls
 * swallow. There the sprite is handed over to actions that run without this object, while the
 * object itself reports to its feeder and asks to be removed. The record and swallowed_ together
 * keep a piece from being eaten twice.
 */
#include "items/gadgets/HXEatableObject.h"

#include <cmath>

#include "character/HXGrumboAction.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXEatableObject, HXSimpleObject);

HXEatableObject::HXEatableObject() = default;

HXEatableObject::~HXEatableObject() { delegate_ = nullptr; }

bool HXEatableObject::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    if (dict) eatingAnimationTime_ = dict->floatValueForKeyDefaultValue("EatingAnimationTime", kDefaultEatingAnimationTime);
    // Written as a negation so that NaN falls back to the default along with negative times; zero
    // is kept.
    if (!(eatingAnimationTime_ >= 0)) eatingAnimationTime_ = kDefaultEatingAnimationTime;
    return true;
}

// The weak pointer holds a plain Object, so the interface is found again by a cast at each call;
// the result is null once the feeder is gone.
HXEatableObjectDelegate* HXEatableObject::delegate() const {
    return dynamic_cast<HXEatableObjectDelegate*>(delegate_.get());
}

// A delegate that is not also an Object casts to null and counts as no feeder, and without a
// feeder no piece is swallowed.
void HXEatableObject::setDelegate(HXEatableObjectDelegate* delegate) { delegate_ = dynamic_cast<Object*>(delegate); }

void HXEatableObject::handleBeginContact(b2Contact* contact) {
    if (!contact || swallowed_) return;
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    // 1. Anything but the doll: the piece is left there and goes a little later.
    if (!data || data->type != kGameObjectDataTypeCharacterPart) {
        disappearAfterTimeInterval(kVanishAfterContact);
        return;
    }
    // 2. Only the head of an awake doll with an unfrozen head, and a willing feeder.
    const auto* info = static_cast<const GrumboPartInfo*>(data->userInfo);
    NewGrumbo* grumbo = dynamic_cast<NewGrumbo*>(data->handler);
    if (!grumbo) grumbo = NewGrumbo::grumboForPart(other);
    // A refusal from here on leaves the piece as it is, with no vanishing timer started, so a
    // later touch of the head can still succeed.
    if (!info || info->partIndex != kGrumboPartHead || !grumbo || grumbo->isKnockedOut()) return;
    HXEatableObjectDelegate* feeder = delegate();
    if (!feeder || !feeder->grumboCanEat()) return;
    if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect(); freeze && freeze->isPartFrozen(kGrumboPartHead)) return;
    // 3. Where the swallow starts, and the way to the mouth.
    b2Body* own = getCollidingBody(contact);
    QKSprite* head = grumbo->getSpriteForPart(other);
    if (!own || !head || !sprite_) return;
    // contactData_ takes ownership and deletes the record. Positions go from metres to points, and
    // the angle changes sign because sprite degrees run against the body's radians.
    auto* record = new EatableObjectContactData;
    record->x = own->GetPosition().x * HXPTMRatio;
    record->y = own->GetPosition().y * HXPTMRatio;
    record->rotation = -own->GetAngle() * kAngleRadToDeg;
    const float headAngle = head->rotation() / kAngleRadToDeg;
    record->dx = head->position().x - sprite_->position().x;
    // The mouth's drop below the head's centre shrinks with the head's tilt: 0.6 m upright, 0.3 m
    // at 60 degrees, nothing when it lies on its side.
    record->dy = head->position().y - kMouthDrop * HXPTMRatio * std::cos(headAngle) - sprite_->position().y;
    contactData_ = record;
}

void HXEatableObject::grumboWasHit() {
    // A piece on its way down makes no hit.
    if (hasPendingSwallow() || swallowed_) return;
    HXSimpleObject::grumboWasHit();
}

void HXEatableObject::update(float dt) {
    // Holds the object until the end of the method, since the base's update or the swallow may let
    // go of the last other reference.
    Ptr<HXEatableObject> keep(this);
    HXSimpleObject::update(dt);
    if (hasPendingSwallow() && !swallowed_) swallow();
}

void HXEatableObject::swallow() {
    // Copied, because the actions below outlive both this object and contactData_.
    const EatableObjectContactData record = *contactData_.get();
    // Set before any call goes out, so that contacts, hits and another update find the piece
    // already taken.
    swallowed_ = true;
    // 1. The feeder counts it.
    if (HXEatableObjectDelegate* feeder = delegate()) feeder->objectEaten(this);
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    // 2. An idle action gives way to the meal.
    if (grumbo && grumbo->actionManager())
        if (HXGrumboAction* action = grumbo->actionManager()->currentAction(); action && action->isInactivityAction())
            grumbo->actionManager()->stopCurrentAction();
    // 3-6. The sprite slides into the moving mouth, spinning and shrinking, and outlives the object.
    Ptr<QKSprite> food = sprite_;
    // Held weakly: if the head's sprite goes during the slide, the step simply stops moving the
    // food.
    WeakPtr<QKSprite> headSprite(grumbo ? grumbo->getSpriteForPartName(kHeadPartName) : nullptr);
    if (food) {
        // The body's data gives up the sprite first, so that nobody reaches it through the body
        // while the actions move it.
        if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = nullptr;
        food->stopAllActions();
        // Repeats without end at 950 degrees a second; the cleanup at the end of the slide stops
        // it.
        food->runAction(QKRepeatForever::actionWithAction(QKRotateBy::actionWithDurationAngle(kSpinTime, kSpinDegrees).get()).get());
        const float drop = kMouthDrop * HXPTMRatio;
        auto start = [record](Object* target, float&) {
            if (auto* s = dynamic_cast<QKSprite*>(target)) {
                s->setPosition(Point(record.x, record.y));
                s->setRotation(record.rotation);
            }
        };
        // Follows the head as it is now, closing the recorded gap as t goes from 0 to 1: with dx =
        // 40 the food is 30 points from the mouth at t = 0.25 and on it at t = 1.
        auto step = [record, headSprite, drop](Object* target, float t) {
            auto* s = dynamic_cast<QKSprite*>(target);
            Ptr<QKSprite> head = headSprite.lock();
            if (!s || !head) return;
            const float a = head->rotation() / kAngleRadToDeg;
            s->setPosition(Point(head->position().x - record.dx * (1 - t),
                                 head->position().y - drop * std::cos(a) - record.dy * (1 - t)));
        };
        Ptr<QKFiniteTimeAction> together = QKSpawn::actions(
            {QKBlockAction::actionWithDurationUpdateActionStartAction(eatingAnimationTime_, step, start).get(),
             QKScaleTo::actionWithDurationScale(eatingAnimationTime_, kEndScale).get()});
        food->runAction(QKSequence::actions({together.get(), QKCallBlockN::actionWithBlock([](Object* target) {
                                                 if (auto* n = dynamic_cast<QKNode*>(target)) n->removeFromParentWithCleanup();
                                             }).get()})
                            .get());
        // The object lets go of the sprite here, so that its own removal does not take the food
        // away in the middle of the slide.
        forgetNode(food.get());
        sprite_ = nullptr;
    }
    // 7. The doll opens its mouth for it.
    if (grumbo) {
        grumbo->resetInactivity();
        if (HXGrumboFace* face = grumbo->face()) {
            face->forcedStopTalking();
            if (HXGrumboSpeech* speech = grumbo->speech()) speech->stop();
            // By default the mouth stays open for 0.2 + 0.2 = 0.4 s.
            face->startTalkingForTimeAnimationName(eatingAnimationTime_ + kTalkExtra, kTalkAnimation);
        } else if (HXGrumboSpeech* speech = grumbo->speech()) {
            speech->stop();
        }
    }
    // 8. Gone.
    contactData_.reset();
    // Stands last, when nothing here needs the object's state any more; update's own reference
    // covers the return.
    postSuicideNotification();
}
