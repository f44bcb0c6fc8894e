/*
 * Runs a breakable chair that sheds its pieces frame by frame and can seat the doll.
 * Initialisation copies the piece templates onto a stack and hangs their sprites on the chair's
 * picture; setFrame pops that stack and turns the popped pieces into separate world objects. The
 * contact callbacks merely record state, namely the seat request, the doll and two ground
 * counters, and update acts on it: it raises or drops the doll's flags and plays the rolling
 * sound. Begin and end contacts must both reach groundContact, or the counters drift.
 */
#include "items/traps/HXOfficeChair.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "character/HXFlagsHandler.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXOfficeChair, HXSimpleObject);

const std::vector<CChairPart>& HXOfficeChair::partTemplates() {
    // Drawn at the first chair of the run, so that the seeded sequence of a run draws them.
    static const std::vector<CChairPart> templates = [] {
        std::vector<CChairPart> t(4);
        // Both draws go into locals first, which fixes their order in the seeded sequence: the
        // first belongs to the lower middle piece, the second to the upper one.
        const float r0 = Random::minusOneToOne();
        const float r1 = Random::minusOneToOne();
        t[0].offset = b2Vec2(0, 3.9f), t[0].direction = b2Vec2(r0, 1), t[0].frameName = "Game_Office_Chair3.png", t[0].zOrder = 2;
        t[1].offset = b2Vec2(0, 7.5f), t[1].direction = b2Vec2(r1, 1), t[1].frameName = "Game_Office_Chair2.png", t[1].zOrder = 1;
        t[2].offset = b2Vec2(3.3f, 6.4f), t[2].direction = b2Vec2(0.707f, 0.707f), t[2].frameName = "Game_Office_Chair4.png";
        t[2].zOrder = 3;
        t[3].offset = b2Vec2(-3.3f, 6.4f), t[3].direction = b2Vec2(-0.707f, 0.707f), t[3].frameName = "Game_Office_Chair1.png";
        t[3].zOrder = 3;
        return t;
    }();
    return templates;
}

HXOfficeChair::~HXOfficeChair() = default;

bool HXOfficeChair::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXBreakableObject::initWithDictionaryPosition(dict, position)) return false;
    // throwPart writes frame and shape names into the prototype, so the chair works on its own
    // copy of the map and leaves the definition's map as it was.
    prototype_ = Dictionary::create();
    if (const Dictionary* p = dict->dictionaryForKey("chairEmittionPrototype"))
        prototype_->map() = p->map();
    else
        QKLog("HXOfficeChair %s: no \"chairEmittionPrototype\"; its pieces fall as plain objects", itemID_.c_str());
    QKSprite* picture = currentFrameSprite_ ? currentFrameSprite_ : sprite_.get();
    for (const CChairPart& t : partTemplates()) {
        auto part = std::make_unique<CChairPart>(t);
        part->prototype = prototype_.get();
        part->chairBody = objBody_;
        part->sprite = QKSprite::spriteWithSpriteFrameName(t.frameName);
        // A piece without a sprite, or a chair without a picture, still goes on the stack: it is
        // thrown as usual and just isn't seen on the chair beforehand.
        if (picture && part->sprite) {
            picture->addChildZ(part->sprite.get(), t.zOrder);
            const Point a = picture->anchorPointInPixels();
            // The offset counts from the picture's anchor, a child's position from the picture's
            // corner, hence the added anchor. With 32 pixels to the metre and an anchor at (50,
            // 60), the offset (3.3, 6.4) lands at (155.6, 264.8).
            part->sprite->setPosition(Point(HXPTMRatio * t.offset.x + a.x, HXPTMRatio * t.offset.y + a.y));
        }
        parts_.push_back(std::move(part));
    }
    dump_ = StateDumpEntry("traps", "officeChair", [w = WeakPtr<HXOfficeChair>(this)] {
        nlohmann::json j = nlohmann::json::object();
        Ptr<HXOfficeChair> c = w.lock();
        if (!c) return j;
        j["frame"] = c->currentFrame();
        j["hits"] = c->hitCounts();
        j["pieces"] = c->partNames();
        j["thrown"] = c->thrown();
        j["attachRequest"] = c->attachRequest();
        j["sitting"] = c->isSitting();
        j["wheelsOnGround"] = c->wheelsGroundContactsCount();
        j["otherOnGround"] = c->otherGroundContactsCount();
        j["touchAnchor"] = {c->touchAnchor().x, c->touchAnchor().y};
        if (b2Body* b = c->objBody()) {
            j["position"] = {b->GetPosition().x, b->GetPosition().y};
            j["speed"] = b->GetLinearVelocity().Length();
            int fixtures = 0;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
            j["fixtures"] = fixtures;
        }
        return j;
    });
    return true;
}

std::vector<std::string> HXOfficeChair::partNames() const {
    std::vector<std::string> names;
    for (const auto& p : parts_) names.push_back(p->frameName);
    return names;
}

// Frame 1 throws two pieces and later frames one, so frames 1, 2 and 3 empty the stack of four. A
// frame number past the list keeps the old shape but still throws. The touch anchor sinks as the
// chair gets lower: 7.5, 5 and 2.5 m for frames 1 to 3.
void HXOfficeChair::setFrame(unsigned n) {
    if (n == 0) return;
    if (n < frames_.size()) setShapeNamed(withoutExtension(frames_[n]));
    popAndThrow();
    if (n == 1) popAndThrow();
    touchAnchor_ = b2Vec2(0, 10 - 2.5f * static_cast<float>(n));
}

void HXOfficeChair::popAndThrow() {
    // A definition with more frames than pieces throws nothing past the fourth.
    if (parts_.empty()) return;
    // The piece leaves the stack before it is thrown, and the local pointer keeps it and its
    // sprite alive until the sprite is off the picture.
    std::unique_ptr<CChairPart> part = std::move(parts_.back());
    parts_.pop_back();
    throwPart(*part);
    if (part->sprite) part->sprite->removeFromParentAndCleanup(true);
}

void HXOfficeChair::throwPart(const CChairPart& part) {
    thrown_.push_back(part.frameName);
    if (!objBody_) return;
    prototype_->setObjectForKey(Value(part.frameName), "SpriteFrameName");
    prototype_->setObjectForKey(Value(withoutExtension(part.frameName)), "ShapeName");
    // The prototype keeps what is written: the pieces after this one carry no blood either.
    if (part.frameName == "Game_Office_Chair2.png") prototype_->setObjectForKey(Value(std::string("NO")), "SupportBlood");
    const float angle = objBody_->GetAngle();
    // Turns the offset with the chair, so the piece starts where it was seen: on a chair tipped by
    // 90°, (3.3, 6.4) becomes (-6.4, 3.3).
    const b2Vec2 at = objBody_->GetPosition() + b2Mul(b2Rot(angle), part.offset);
    auto piece = make<HXSimpleObject>();
    if (!piece->initWithDictionaryPosition(prototype_.get(), at)) {
        QKLog("HXOfficeChair %s: the piece %s could not be made", itemID_.c_str(), part.frameName.c_str());
        return;
    }
    piece->setIsObjectTakeable(true);
    piece->setObjectDefinitionName(objectDefinitionName());
    if (HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache()) cache->addNewObject(piece.get());
    if (b2Body* b = piece->objBody()) {
        b->SetTransform(b->GetPosition(), angle);
        if (b->GetType() != b2_staticBody) {
            // The side directions have length 1 and leave at 15 m/s. The middle ones are (r, 1)
            // with r between -1 and 1, which gives 15 to about 21 m/s. The chair's own velocity is
            // not added.
            b->SetLinearVelocity(kThrowSpeed * b2Mul(b2Rot(angle), part.direction));
            b->SetAngularVelocity(kThrowSpin * Random::minusOneToOne());
        }
    }
}

void HXOfficeChair::update(float dt) {
    Ptr<HXOfficeChair> keep(this);
    Ptr<NewGrumbo> seated = attachedGrumbo_.lock();
    if (attachRequest_ && seated) {
        seated->resetInactivity();
        // The flags are raised once, on the change to sitting, while resetInactivity above runs on
        // each update as long as the doll sits.
        if (!isSitting_) {
            isSitting_ = true;
            if (HXGrumboFlagsManager* flags = seated->flagManger()) {
                flagsHandler()->addFlag(flags->getFlagByKey("DisableArmsReturnTorque"));
                flagsHandler()->addFlag(flags->getFlagByKey("DisableLegsReturnTorque"));
            }
        }
    } else if (isSitting_) {
        isSitting_ = false;
        if (seated)
            if (HXGrumboFlagsManager* flags = seated->flagManger()) {
                flagsHandler()->removeFlag(flags->getFlagByKey("DisableArmsReturnTorque"));
                flagsHandler()->removeFlag(flags->getFlagByKey("DisableLegsReturnTorque"));
            }
    }
    if (objBody_ && wheelsGroundContactsCount_ != 0 && otherGroundContactsCount_ == 0 &&
        objBody_->GetLinearVelocity().Length() > kRollingSpeed && isSitting_)
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay("skateboard_ride.wav", kRollingWindow);
    HXBreakableObject::update(dt);
}

void HXOfficeChair::groundContact(b2Contact* contact, int change) {
    b2Fixture* own = getCollidingFixture(contact);
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (!own || !data) return;
    if (own->IsSensor() && data->type == kGameObjectDataTypeCharacterPart && data->userInfo &&
        static_cast<GrumboPartInfo*>(data->userInfo)->partIndex == kGrumboPartBody) {
        attachRequest_ = change > 0;
        // Stored on the end of the contact too: update still needs the doll then, to take the two
        // flags off again.
        attachedGrumbo_ = dynamic_cast<NewGrumbo*>(data->handler);
        return;
    }
    if (data->type != kGameObjectDataTypeGround) return;
    // Box2D reports contacts per pair of fixtures, so one wheel across two ground fixtures counts
    // twice. The seat sensor touching the ground goes to the other counter, which silences the
    // rolling sound.
    int& counter = isWheel(own) ? wheelsGroundContactsCount_ : otherGroundContactsCount_;
    counter += change;
    if (counter < 0) counter = 0;  // an end without its begin (a contact older than the chair's counting)
}

void HXOfficeChair::handleBeginContact(b2Contact* contact) {
    HXBreakableObject::handleBeginContact(contact);
    groundContact(contact, +1);
}

void HXOfficeChair::handleEndContact(b2Contact* contact) {
    HXBreakableObject::handleEndContact(contact);
    groundContact(contact, -1);
}

void HXOfficeChair::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (isObjectTaken()) {
        b2Body* other = getCollidedBody(contact);
        const GameObjectData* data = other ? HXBodyData(other) : nullptr;
        // Lets a held chair pass through the ground. Box2D enables the contact again at the next
        // step, so this must be repeated in each pre-solve; begin and end events still arrive and
        // keep the counters right.
        if (data && data->type == kGameObjectDataTypeGround) contact->SetEnabled(false);
    }
    HXBreakableObject::handlePreSolveContactOldManifold(contact, oldManifold);
}
