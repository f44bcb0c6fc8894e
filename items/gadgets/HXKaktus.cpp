/*
 * Turns strikes on the cactus into broken arms and needles left in the doll. Contact handling only
 * lowers an arm's health or notes a wanted needle, because Box2D forbids changing the world during
 * a step; update does the breaking and making afterwards. A broken arm's sprite moves from the
 * cactus to the game layer as a particle, which preStep drives on its own timer. Strikes are
 * matched by fixture pointer, so the arms must have been found at init.
 */
#include "items/gadgets/HXKaktus.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXObjectFactory.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "items/gadgets/HXHouseholdDump.h"
#include "items/weapons/HXKaktusNeedle.h"
#include "platform/ClassRegistry.h"
#include "platform/Calendar.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXKaktus, HXSimpleObject);

HXKaktus::~HXKaktus() {
    // Arms still in flight have their sprites on the layer, not under the cactus, so they have to
    // be cleared away here.
    for (PhysicParticle& p : parts_) PhysicParticleDisposeNodes(&p);
}

bool HXKaktus::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    HXPublishHouseholdSection();
    const float ptm = HXPTMRatio;
    struct Arm {
        const char* key;
        Point at;
        int z;
        Ptr<QKSprite>* sprite;
    } arms[] = {{"leftCactusPart", Point(-0.5f * ptm, 7 * ptm), -1, &left_},
                {"rightCactusPart", Point(5.6f * ptm, 8 * ptm), 0, &right_}};
    for (Arm& a : arms) {
        const std::string frame = d ? d->stringValueForKeyDefaultValue(a.key, "") : "";
        // An arm without a frame is simply not drawn; its fixture can still take damage and break.
        if (frame.empty() || !sprite_) continue;
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
        if (!s) {
            QKLogLine("HXKaktus: no arm frame " + frame);
            continue;
        }
        s->setAnchorPoint(Point(0.5f, 0.5f));
        s->setPosition(a.at);
        sprite_->addChildZ(s.get(), a.z);
        addNode(s.get());
        *a.sprite = s;
    }
    if (objBody_)
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext()) {
            // The match is exact, so a shape changed to a friction of 1.06 would no longer have a
            // left arm to break.
            if (f->GetFriction() == kLeftArmFriction) leftF_ = f;
            else if (f->GetFriction() == kRightArmFriction) rightF_ = f;
        }
    if (!leftF_ || !rightF_) QKLogLine("HXKaktus: the shape of " + itemID_ + " has no arm fixtures; its arms never break");
    // The needle clock starts at creation, so a hit in the first second leaves no needle.
    lastCreateTime_ = Calendar::now();
    return true;
}

void HXKaktus::hitGrumboWithFixture(b2Body*, b2Fixture* ownFixture) {
    // In place of the base's bruises: only the arms feel a strike.
    if (!ownFixture) return;
    // Ten strikes bring an arm from 100 to 0, which still holds; the eleventh makes it -10 and
    // update breaks it. The null check above matters because the pointer of a broken arm is null
    // too.
    if (ownFixture == leftF_) kaktusHealth_Left_ -= kArmDamage;
    else if (ownFixture == rightF_) kaktusHealth_Right_ -= kArmDamage;
}

void HXKaktus::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
    if (!contact || !objBody_) return;
    b2Fixture* other = getCollidedFixture(contact);
    const GameObjectData* d = other ? HXBodyData(other->GetBody()) : nullptr;
    if (!d || d->type != kGameObjectDataTypeCharacterPart) return;
    // This is the cactus's own speed, not the speed between the two bodies: a doll flung at a
    // resting cactus gets no needle.
    if (objBody_->GetLinearVelocity().Length() <= kNeedleVelocity) return;
    needToCreateNeedle_ = true;
    // If several parts are touched before the next update, the last one gets the needle.
    touchedPart_ = other->GetBody();
}

// Both references are the cactus's own members and are emptied even when the body is already dead,
// so nothing can reach the old fixture or break the arm's sprite off twice.
void HXKaktus::breakArm(b2Fixture*& fixture, Ptr<QKSprite>& arm) {
    if (fixture && objBody_ && isLiveBody(objBody_)) {
        // Outside the step: the library resets the body's mass.
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld())) world->destroyFixture(objBody_, fixture);
        else objBody_->DestroyFixture(fixture);
    }
    fixture = nullptr;
    if (arm) particleFromSprite(arm.get());
    arm = nullptr;
}

void HXKaktus::update(float dt) {
    Ptr<HXKaktus> keep(this);
    if (kaktusHealth_Left_ < 0 && !leftPart_broken_) {
        // Health stays below 0 from now on, so this flag is what makes the arm break only once.
        leftPart_broken_ = true;
        breakArm(leftF_, left_);
    }
    if (kaktusHealth_Right_ < 0 && !rightPart_broken_) {
        rightPart_broken_ = true;
        breakArm(rightF_, right_);
    }
    if (needToCreateNeedle_ && touchedPart_) {
        // The request is used up even if the interval has not passed: a hit too soon is dropped,
        // not saved for later.
        needToCreateNeedle_ = false;
        const double now = Calendar::now();
        if (now - lastCreateTime_ > kNeedleInterval) {
            // Set before the needle is made, so a failed attempt also waits out the full interval.
            lastCreateTime_ = now;
            NewGrumbo* grumbo = NewGrumbo::grumboForPart(touchedPart_);
            HXObjectFactory* factory = HXObjectFactory::sharedFactory();
            Ptr<HXGameObject> made = factory ? factory->createNewObjectInPosition("Needle", grumboHitPos_) : nullptr;
            auto* needle = dynamic_cast<HXKaktusNeedle*>(made.get());
            if (!needle) {
                // Static, so the message is logged once for all cacti together.
                static bool told = false;
                if (!told) QKLogLine("HXKaktus: no \"Needle\" could be made; the cactus leaves no needles");
                told = true;
            } else if (grumbo && needle->connectToGrumboPart(grumbo->getPartTypeForBodyPart(touchedPart_))) {
                ++needlesMade_;
            }
        }
    }
    // Cleared on every update, so the raw body pointer is not kept into later frames, when the
    // part may have been destroyed.
    touchedPart_ = nullptr;
    HXSimpleObject::update(dt);
}

void HXKaktus::particleFromSprite(QKSprite* sprite) {
    if (!sprite || particleCount_ >= parts_.size()) return;
    // Holds the sprite while it has no parent, between leaving the cactus and joining the layer.
    Ptr<QKSprite> keep(sprite);
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // Where the arm shows now, so it leaves from its place.
    const Point world = sprite->convertToWorldSpaceAR(Point(0, 0));
    const Point at = layer ? layer->convertToNodeSpace(world) : world;
    // The arm was registered with addNode at init; it has to be taken out again, as it now leaves
    // the cactus for good.
    forgetNode(sprite);
    sprite->removeFromParentAndCleanup(false);
    sprite->setPosition(at);
    const float angle = objBody_ ? objBody_->GetAngle() : 0;
    sprite->setRotation(angle * 180.0f / b2_pi);
    if (layer) layer->addChildZ(sprite, 100);
    PhysicParticle& p = parts_[particleCount_];
    p.sprite = sprite;
    p.position = at;
    // The body's metres per second taken as points per second, as the game always had it.
    const b2Vec2 v = objBody_ ? objBody_->GetLinearVelocity() : b2Vec2_zero;
    p.dir = Point(v.x, v.y);
    // Box2D turns in radians and the particle in degrees: 2 rad/s becomes about 114.6 degrees per
    // second.
    p.rotationSpeed = objBody_ ? objBody_->GetAngularVelocity() * 180.0f / b2_pi : 0;
    p.lifeTime = kArmLifeTime;
    p.fadeTime = kArmFadeTime;
    p.isCollidableOnlyWithGround = true;
    ++particleCount_;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXKaktus::preStep), kArmStep);
}

void HXKaktus::preStep(float dt) {
    bool flying = false;
    for (unsigned i = 0; i < particleCount_; ++i) {
        PhysicParticleUpdate(&parts_[i], dt);
        // A particle counts as flying while its sprite exists, so with two arms off the timer runs
        // until the later one has faded.
        flying = flying || parts_[i].sprite.get();
    }
    // The scheduler holds the cactus: let go once the arms are gone.
    if (!flying) NSObjectScheduling::unschedule(this, schedule_selector(HXKaktus::preStep));
}

void HXKaktus::objectWillRemoveFromCache() {
    // If the cactus is removed while an arm flies, the timer would go on holding and calling it.
    NSObjectScheduling::unschedule(this, schedule_selector(HXKaktus::preStep));
    HXSimpleObject::objectWillRemoveFromCache();
}
