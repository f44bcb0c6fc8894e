/*
 * Runs a pair of chattering teeth that hop about, leap at the doll and bite it while attached.
 * Timers in update() choose the action: free teeth hop and search for a body part in reach,
 * clinging ones tug and bite. The contact handler records the floor and the angle of the touched
 * part, clingTo() turns that angle into the joint's settings, and the base class reports back
 * through objectDidClungTo() and objectDidDeclungFrom(), which switch rhythm and sound. The facing
 * is chosen once at creation, and sprites, anchors and angles all depend on it.
 */
#include "items/creatures/HXFalseTeeth.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionHooks.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "items/creatures/HXBiterDump.h"
#include "items/creatures/HXBitingObject.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXFalseTeeth, HXGameObject);

namespace {
// Two angles in degrees for each jaw, written for teeth that are not flipped, then the seconds for
// one swing and the most that chance may add to them.
struct Rhythm {
    float bottom1, bottom2, top1, top2, duration, durationVar;
};
// Free, biting an arm or leg, biting the head; any other number rests at 0.
constexpr Rhythm kRhythms[] = {{10, -5, -10, 5, 0.05f, 0}, {10, 6, -7, -3, 0.05f, 0.01f}, {30, 25, -20, -15, 0.05f, 0.01f}};
constexpr Rhythm kRest = {0, 0, 0, 0, 0.5f, 0};

// Turns to absolute angles, so endless repetition does not drift. One full round takes twice the
// duration, 0.1 s for 0.05.
void swingJaw(QKSprite* jaw, float first, float second, float duration) {
    if (!jaw) return;
    auto one = QKRotateTo::actionWithDurationAngle(duration, first);
    auto two = QKRotateTo::actionWithDurationAngle(duration, second);
    jaw->runAction(QKRepeatForever::actionWithAction(QKSequence::actionOneTwo(one.get(), two.get()).get()).get());
}

// Gives -1 for anything that is not part of the doll, so a result of 0 or more also proves that
// the body belongs to it. The type is tested before the cast because userInfo holds part data only
// for that type.
int partIndex(b2Body* body) {
    const GameObjectData* d = body ? HXBodyData(body) : nullptr;
    if (!d || d->type != kGameObjectDataTypeCharacterPart || !d->userInfo) return -1;
    return static_cast<const GrumboPartInfo*>(d->userInfo)->partIndex;
}
}  // namespace

HXFalseTeeth::HXFalseTeeth() = default;

// The dump entry added at creation captures this object, so it must not outlive it.
HXFalseTeeth::~HXFalseTeeth() { HXBiterDump::remove(this); }

bool HXFalseTeeth::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    // Has to be known before the sprites are made, since their mirroring, places and anchors
    // follow from it.
    flipped_ = HXBitingObject::startsRightOfTorso(position.x);
    setAdditionalSpritesAndAnimations();
    clingProxy_ = &objBody_;
    setClingStrength(HXBitingObject::kClingStrength);
    checkBiteTime_ = 0;
    playLoopedSound(kClancSound);
    HXBiterDump::add(this, [this] {
        nlohmann::json e = HXBiterDump::common(this, isClung_, bittenBody(), actionTime_, checkBiteTime_, damageTimeout_,
                                               flipped_, onGround_, bites_, leaps_);
        e["class"] = "HXFalseTeeth";
        e["rhythm"] = rhythm_;
        return e;
    });
    return true;
}

// Replaces the single sprite of the base class with a node that carries two jaws, each able to
// turn by itself.
void HXFalseTeeth::setAdditionalSpritesAndAnimations() {
    if (sprite_) {
        removeNode(sprite_.get());
        sprite_->removeFromParentWithCleanup();
    }
    node_ = QKNode::node();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(node_.get(), kNodeZ);
    addNode(node_.get());
    if (objBody_) {
        // The old record goes with its sprite; the body now carries the teeth's node.
        HXDeleteBodyData(objBody_);
        // The new record starts without the old one's links, so the handler and the node to draw
        // have to be set again.
        auto* data = new GameObjectData(kGameObjectDataTypeObject, 0);
        data->setHandler(this);
        data->sprite = node_.get();
        HXSetBodyData(objBody_, data);
        node_->setPosition(Point(objBody_->GetPosition().x * HXPTMRatio, objBody_->GetPosition().y * HXPTMRatio));
    }
    const float P = HXPTMRatio;
    auto jaw = [this](const char* frame) {
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
        if (!s) {
            QKLogLine(std::string("HXFalseTeeth: no frame ") + frame);
            // An empty sprite stands in for a missing frame, so the lines that place and animate
            // the jaws need no null test.
            s = make<QKSprite>();
        }
        s->setFlipX(flipped_);
        node_->addChild(s.get());
        addNode(s.get());
        return s;
    };
    bottomJawSprite_ = jaw(kBottomJawFrame);
    bottomJawSprite_->setPosition(flipped_ ? Point(P * 3.4f, P * 1.4f) : Point(P * 0.2f, P * 1.4f));
    // Each jaw turns about a corner at the same end, left or, when flipped, right: the bottom jaw
    // about its top corner and the top jaw about its bottom corner.
    bottomJawSprite_->setAnchorPoint(flipped_ ? Point(1, 1) : Point(0, 1));
    topJawSprite_ = jaw(kTopJawFrame);
    topJawSprite_->setPosition(flipped_ ? Point(P * 3.6f, P * 0.9f) : Point(0, P * 0.9f));
    topJawSprite_->setAnchorPoint(flipped_ ? Point(1, 0) : Point(0, 0));
    runAnimation(0);
}

void HXFalseTeeth::runAnimation(int rhythm) {
    if (!bottomJawSprite_ || !topJawSprite_) return;
    rhythm_ = rhythm;
    bottomJawSprite_->stopAllActions();
    topJawSprite_->stopAllActions();
    const Rhythm& r = rhythm >= 0 && rhythm < 3 ? kRhythms[rhythm] : kRest;
    // A mirrored jaw has to turn the other way: biting the head, the flipped bottom jaw swings
    // between -30 and -25. Both jaws share one duration below, which keeps them in step.
    const float sign = flipped_ ? -1.0f : 1.0f;
    const float d = r.duration + r.durationVar * Random::unit();
    swingJaw(bottomJawSprite_.get(), sign * r.bottom1, sign * r.bottom2, d);
    swingJaw(topJawSprite_.get(), sign * r.top1, sign * r.top2, d);
}

bool HXFalseTeeth::checkBodyAvailability(b2Body* body) { return HXBitingObject::bodyHasNoObjectJointed(body); }

// Prepares anchors and angle before the base class takes over. A part that already has an object
// jointed to it is refused, and the pending request is cleared with it.
void HXFalseTeeth::clingTo(b2Body* body) {
    if (!body) return;
    const int part = partIndex(body);
    if (part == kGrumboPartBody) return;  // never welded to the trunk
    if (!checkBodyAvailability(body)) {
        bodyToCling_ = nullptr;
        clingRequest_ = false;
        return;
    }
    clingOtherBodyAnchor_ = body->GetLocalCenter();
    const bool head = part == kGrumboPartHead;
    // A point in the teeth's own metres near the biting end, which lies at large x normally and at
    // small x when flipped; the head gets a slightly different depth from the limbs.
    clingMyBodyAnchor_ = b2Vec2(flipped_ ? (head ? 0.9f : 0.8f) : (head ? 2.8f : 2.9f), 1.2f);
    // Uses the angle stored by the latest contact with a limb or the head. The half turn accounts
    // for unflipped teeth facing the other way.
    clingRefAngle_ = normalAngle_ + (flipped_ ? 0 : b2_pi);
    HXSimpleObject::clingTo(body);
}

// The biting rhythm is chosen only for the doll's parts; on another body the jaws keep their free
// rhythm.
void HXFalseTeeth::objectDidClungTo(b2Body* body) {
    HXSimpleObject::objectDidClungTo(body);
    isClung_ = true;
    const int part = partIndex(body);
    if (part >= 0) runAnimation(part == kGrumboPartHead ? 2 : 1);
    stopLoopedSound(kClancSound);
    playLoopedSound(kBiteSound);
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        s->missionsManager().postMessageWithInfo(itemID_ + "_Cling", HXMissionInfoWithValue(1).get());
}

void HXFalseTeeth::objectDidDeclungFrom(b2Body* body) {
    HXSimpleObject::objectDidDeclungFrom(body);
    isClung_ = false;
    // Starts the wait anew, so the teeth do not leap again at the moment they come off.
    checkBiteTime_ = 0;
    runAnimation(0);
    stopLoopedSound(kBiteSound);
    playLoopedSound(kClancSound);
}

// The spin changes side with every hop. Clearing onGround_ holds back the next hop until the floor
// has been touched again.
void HXFalseTeeth::jump() {
    if (objBody_ && objBody_->GetType() == b2_dynamicBody) {
        const float x = static_cast<float>(Random::range(0, 9) - 5) * 1000;
        objBody_->ApplyLinearImpulse(b2Vec2(x, HXBitingObject::kHopImpulse), objBody_->GetWorldCenter(), true);
        objBody_->ApplyTorque(torqueClockwise_ ? HXBitingObject::kHopTorque : -HXBitingObject::kHopTorque, true);
    }
    torqueClockwise_ = !torqueClockwise_;
    actionTime_ = 0;
    onGround_ = false;
}

// The same random number serves for x and y, so a tug runs along one diagonal, up to the right or
// down to the left.
void HXFalseTeeth::pull() {
    if (objBody_ && objBody_->GetType() == b2_dynamicBody) {
        const float k = static_cast<float>(Random::range(0, 9) - 5) * 5000;
        objBody_->ApplyLinearImpulse(b2Vec2(k, k), objBody_->GetWorldCenter(), true);
    }
    actionTime_ = 0;
}

void HXFalseTeeth::checkDistanceToGrumboAndBite() {
    if (!objBody_ || !HXWorld) return;
    for (b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext()) {
        const int part = partIndex(b);
        if (part < 0) continue;
        if (part == kGrumboPartBody) return;
        const b2Vec2 own = objBody_->GetPosition();
        b2Vec2 u = b->GetPosition() - own;
        const float L = u.Length();
        if (L >= HXBitingObject::kReach) continue;
        if (!checkBodyAvailability(b)) return;
        checkBiteTime_ = 0;
        ++leaps_;
        // Points the biting end at the part before the push; flipped teeth face the other way and
        // need half a turn more.
        objBody_->SetTransform(own, std::atan2(u.y, u.x) + (flipped_ ? b2_pi : 0));
        // At almost no distance there is no direction to normalise, so the tiny vector is used as
        // it is.
        if (L >= b2_epsilon) u *= 1.0f / L;
        if (objBody_->GetType() == b2_dynamicBody)
            objBody_->ApplyLinearImpulse(HXBitingObject::kLeapImpulse * u, objBody_->GetWorldCenter(), true);
    }
}

// While the teeth are held, only the search timer advances; hops, tugs and bites wait.
void HXFalseTeeth::update(float dt) {
    Ptr<HXFalseTeeth> keep(this);
    checkBiteTime_ += dt;
    if (!isObjectTaken()) {
        actionTime_ += dt;
        // Runs down while the teeth are free as well, so after a long enough chase the first bite
        // comes at once when they attach.
        damageTimeout_ -= dt;
        if (isClung_) {
            if (actionTime_ > HXBitingObject::kTugInterval) pull();
            if (damageTimeout_ <= 0) {
                HXBitingObject::biteDoll(bittenBody(), kBiteMoney, gradeLevel_, kBiteDamage, damageCategory_);
                ++bites_;
                damageTimeout_ = HXBitingObject::kBiteInterval;
            }
        } else {
            if (actionTime_ > HXBitingObject::kHopInterval && onGround_) jump();
            if (checkBiteTime_ > HXBitingObject::kSearchWait) checkDistanceToGrumboAndBite();
        }
    }
    HXSimpleObject::update(dt);
}

// The angle is stored before the base handler is called, because clingTo() reads it. Touching the
// bottom edge, and no other, allows the next hop.
void HXFalseTeeth::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (contact) {
        b2Fixture* other = getCollidedFixture(contact);
        if (const EdgeFixtureData* edge = other ? HXEdgeData(other) : nullptr)
            if (edge->side == kEdgeSideBottom) onGround_ = true;
        if (other && HXBitingObject::limbOrHeadData(other->GetBody())) {
            b2Vec2 q(0, 0);
            getApproachVelocityOldManifoldPointOut(contact, oldManifold, &q);
            normalAngle_ = HXBitingObject::contactAngleOnPart(other->GetBody(), q);
        }
    }
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}
