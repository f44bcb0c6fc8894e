/*
 * Ties the doll's limbs to its trunk with four simulated ropes and puts a loop of rope at the
 * neck. Rope, middle joint and torn end share one slot number per limb: 0 right arm, 1 left arm, 2
 * right leg, 3 left leg. A callback on the rope moves its two sprites and sets its width, while
 * the scheduled update squeezes the neck loop by the pull of both arms. Tearing and restoring
 * switch the limb end of a rope, and a separate disabled flag per part overrides visibility.
 * stopUpdate has to run before the object can go away, as the scheduler holds it.
 */
#include "damage/HXGrumboRopes.h"

#include <algorithm>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKRGBAAccess.h"
#include "engine/QKSprite.h"
#include "items/framework/HXVerletNode.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

namespace {
// Marks the fades started here, so that a new one can find and stop the one before it.
constexpr int kFadeActionTag = 8160;
constexpr float kRopeLength = 1.5f;
constexpr unsigned kRopePoints = 4;
constexpr unsigned kRopeSegments = 10;
// Longer than kRopeLength: leg ends closer together than this get the arc.
constexpr float kLegArcLength = 1.8000001f;

// The lower bound makes a slack rope count as 1.5 m, and the upper one keeps the width formulas
// from shrinking towards zero on a far-flung limb.
float clampedEndDistance(const HXVerletNode* rope) {
    return std::clamp((rope->positionB() - rope->positionA()).Length(), 1.5f, 10.0f);
}
}  // namespace

HXGrumboRopes::~HXGrumboRopes() {
    // Only what holds no reference back to this: the scheduler held this while scheduled.
    for (auto& rope : ropes_)
        if (rope) rope->setUpdateCallback(nullptr), rope->setSpecialSolve(nullptr);
}

bool HXGrumboRopes::initWithGrumbo(NewGrumbo* grumbo) {
    if (!grumbo) return false;
    grumbo_ = grumbo;
    const float s = qkContentScaleFactor();
    neck_ = QKSprite::spriteWithSpriteFrameName("Grumbo_rope_NECK.png");
    // A missing trunk sprite leaves the loop without a parent; the ropes are still made.
    if (QKSprite* bodySprite = grumbo->getSpriteForPartName("GrumboBody"); bodySprite && neck_) {
        // The doll's part sprites place their children from the part's centre.
        neck_->setPosition(Point{0, 29 * s});
        bodySprite->addChildZTag(neck_.get(), kNeckZ, kQKNodeTagInvalid);
    }
    b2Body* body = grumbo->getPartForSymbolicName("GrumboBody");
    ropes_[0] = initRopeForArmIsRightArmWithBody(grumbo->getPartForSymbolicName("GrumboRArm"), 1, body);
    ropes_[1] = initRopeForArmIsRightArmWithBody(grumbo->getPartForSymbolicName("GrumboLArm"), -1, body);
    ropes_[2] = initRopeForLegIsRightLegWithBody(grumbo->getPartForSymbolicName("GrumboRLeg"), 1, body);
    ropes_[3] = initRopeForLegIsRightLegWithBody(grumbo->getPartForSymbolicName("GrumboLLeg"), -1, body);
    disabledParts_.fill(false);
    WeakPtr<HXGrumboRopes> weak(this);
    // The weak pointer keeps the dump from extending this object's life; once the object is gone
    // the section is a null value.
    StateDump::addSection("ropes", [weak]() -> nlohmann::json {
        HXGrumboRopes* r = weak.get();
        return r ? r->stateDumpSection() : nlohmann::json();
    });
    // Without a scheduler scheduled_ keeps its value, and stopUpdate goes by that flag when
    // deciding whether there is anything to unschedule.
    if (NSObjectScheduling::scheduler()) {
        NSObjectScheduling::scheduleUpdate(this);
        scheduled_ = true;
    }
    return true;
}

Ptr<HXVerletNode> HXGrumboRopes::initRopeForArmIsRightArmWithBody(b2Body* arm, int side, b2Body* body) {
    const float f = static_cast<float>(side);
    // The sign of side mirrors both anchors: the right arm hangs from (0.4, 1.8) on the trunk and
    // (-0.533333, 0.4) on the arm, the left from (-0.4, 1.8) and (0.533333, 0.4).
    return makeRope(side > 0 ? 0 : 1, arm, body, b2Vec2(f * 0.4f, 1.8f), b2Vec2(-f * 0.533333f, 0.4f), true, side);
}

Ptr<HXVerletNode> HXGrumboRopes::initRopeForLegIsRightLegWithBody(b2Body* leg, int side, b2Body* body) {
    const float f = static_cast<float>(side);
    Ptr<HXVerletNode> rope = makeRope(side > 0 ? 2 : 3, leg, body, b2Vec2(f * 0.933333f, -1.266667f),
                                      b2Vec2(-f * 0.266667f, 0.366667f), false, side);
    if (rope) {
        const bool left = side < 0;
        // A leg drawn in close bends its rope into an arc rather than a crumpled heap.
        rope->setSpecialSolve([left](HXVerletNode* r) {
            if ((r->positionB() - r->positionA()).Length() < kLegArcLength) r->formArcWithLengthLeft(kLegArcLength, left);
        });
    }
    return rope;
}

Ptr<HXVerletNode> HXGrumboRopes::makeRope(int index, b2Body* limb, b2Body* body, const b2Vec2& anchorA,
                                          const b2Vec2& anchorB, bool arm, int side) {
    // The slot stays null for a missing limb, which is why the other methods test a rope before
    // they use it.
    if (!limb || !body) {
        QKLogLine("HXGrumboRopes: the doll has no part for rope " + std::to_string(index));
        return nullptr;
    }
    // The trunk goes in first, so end A is the trunk's and end B the limb's; setAllowForB
    // therefore acts on the limb's end.
    HXVerletNodeConfigBody config(body, limb, anchorA, anchorB);
    Ptr<HXVerletNode> rope = HXVerletNode::verletNodeWithConfigPointsCountSegmentsCountAndLengthFileName(
        config, kRopePoints, kRopeSegments, kRopeLength, "Grumbo_rope_TILED.png");
    if (!rope) return nullptr;
    rope->setDamping(0.5f);

    Ptr<QKSprite> joint = QKSprite::spriteWithSpriteFrameName("Grumbo_rope_JOINT.png");
    Ptr<QKSprite> end = QKSprite::spriteWithSpriteFrameName("Grumbo_rope_RIBBONS.png");
    if (joint) {
        joint->setFlipX(side < 0);
        joint->setFlipY(arm);
    }
    if (end) {
        end->setFlipX(true);
        // The ribbons stay hidden until tearRopeForBody shows them.
        end->setVisible(false);
    }
    joints_[index] = joint;
    ends_[index] = end;
    // With no game layer the rope is still returned and stored but has no parent, which the dump
    // reports as "onStage" false.
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
        layer->addChildZTag(rope.get(), kRopeZ, kQKNodeTagInvalid);
        if (joint) layer->addChildZTag(joint.get(), kRopeZ + 1, kQKNodeTagInvalid);
        if (end) layer->addChildZTag(end.get(), kRopeZ + 1, kQKNodeTagInvalid);
    }
    QKSprite* jointSprite = joint.get();
    QKSprite* endSprite = end.get();
    // The sprites are held by this object and dropped with the closures (removeRopeCallbacks).
    rope->setUpdateCallback([jointSprite, endSprite](HXVerletNode* r) {
        if (jointSprite) {
            // Parameter 0.5 is the middle of the rope, so the joint rides there and turns with it,
            // while the other sprite follows the last point.
            jointSprite->setPosition(r->positionAtParameter(0.5f));
            jointSprite->setRotation(r->angleAtParameter(0.5f));
        }
        if (endSprite) {
            endSprite->setPosition(r->lastPoint());
            endSprite->setRotation(r->lastAngle());
        }
        r->setPathScaleWithFloatValue(getScaleForRope(r));
    });
    return rope;
}

// Thins a rope as its ends move apart: 1.5 m gives 1.07 - 0.0705 = 0.9995, and 10 m or more gives
// 0.6. A missing or torn rope has the plain width 1.
float HXGrumboRopes::getScaleForRope(const HXVerletNode* rope) {
    if (!rope || !rope->allowForB()) return 1.0f;
    return 1.07f - 0.047f * clampedEndDistance(rope);
}

void HXGrumboRopes::update(float) {
    if (!neck_) return;
    auto armTerm = [](const HXVerletNode* rope) {
        // A missing or torn arm rope counts as slack and stops pulling on the loop.
        return rope && rope->allowForB() ? clampedEndDistance(rope) : 1.5f;
    };
    // Two slack arms give 1.07 - 0.023 * 3 = 1.001, about the natural width; two arms at 10 m give
    // 0.61. The height then grows by 0.7 of the lost width, here to 1.273.
    const float x = 1.07f - 0.023f * (armTerm(leftArmRope()) + armTerm(rightArmRope()));
    neck_->setScaleX(x);
    neck_->setScaleY(1 + 0.7f * (1 - x));
}

// Gives -1 for null, for a body that is not the doll's and for a type out of range, so callers may
// index disabledParts_ with any other result.
int HXGrumboRopes::partTypeOf(const b2Body* part) const {
    if (!grumbo_ || !part || !grumbo_->isGrumboPart(part)) return -1;
    const int type = grumbo_->getPartTypeForBodyPart(part);
    return type >= 0 && type < kGrumboPartsCount ? type : -1;
}

int HXGrumboRopes::ropeIndexForPartType(int type) {
    switch (type) {
        case kGrumboPartRightArm: return 0;
        case kGrumboPartLeftArm: return 1;
        case kGrumboPartRightLeg: return 2;
        case kGrumboPartLeftLeg: return 3;
        // Trunk and head have no rope slot; callers treat the trunk's neck loop separately.
        default: return -1;
    }
}

HXVerletNode* HXGrumboRopes::ropeForPartType(int type) const {
    const int i = ropeIndexForPartType(type);
    return i < 0 ? nullptr : ropes_[i].get();
}
QKSprite* HXGrumboRopes::jointForPartType(int type) const {
    const int i = ropeIndexForPartType(type);
    return i < 0 ? nullptr : joints_[i].get();
}
QKSprite* HXGrumboRopes::endForPartType(int type) const {
    const int i = ropeIndexForPartType(type);
    return i < 0 ? nullptr : ends_[i].get();
}

void HXGrumboRopes::fadeNode(QKNode* node, bool visible, float duration) {
    if (!node) return;
    const uint8_t target = visible ? 255 : 0;
    // Done before either path, or an older fade still running would overwrite the new opacity.
    node->stopActionByTag(kFadeActionTag);
    // A node that is not running would not advance an action, so its opacity is set at once.
    if (duration <= 0 || !node->isRunning()) {
        qkRGBASetOpacity(node, target);
        return;
    }
    Ptr<QKFadeTo> fade = QKFadeTo::actionWithDurationOpacity(duration, target);
    fade->setTag(kFadeActionTag);
    node->runAction(fade.get());
}

void HXGrumboRopes::setRopeForBodyVisibleWithDuration(b2Body* part, bool visible, float duration) {
    const int type = partTypeOf(part);
    if (type < 0) return;
    // A disabled part stays hidden even when asked to show.
    const bool shown = visible && !disabledParts_[type];
    if (type == kGrumboPartBody) {
        fadeNode(neck_.get(), shown, duration);
        return;
    }
    const int i = ropeIndexForPartType(type);
    if (i < 0) return;
    fadeNode(ropes_[i].get(), shown, duration);
    fadeNode(joints_[i].get(), shown, duration);
    // The torn end fades along even while its visible flag is off, so its opacity already matches
    // the rope's if it is torn later.
    fadeNode(ends_[i].get(), shown, duration);
}

void HXGrumboRopes::setRopesVisibleWithDuration(bool visible, float duration) {
    if (!grumbo_) return;
    // The head is left out because it has neither a rope nor the loop.
    for (b2Body* part : {grumbo_->leftArm(), grumbo_->rightArm(), grumbo_->leftLeg(), grumbo_->rightLeg(), grumbo_->body()})
        setRopeForBodyVisibleWithDuration(part, visible, duration);
}

// Frees the limb's end and shows the ribbons; the rope itself stays in its slot for a later
// restore. Trunk, head and disabled parts are ignored.
void HXGrumboRopes::tearRopeForBody(b2Body* part) {
    const int type = partTypeOf(part);
    if (type < 0 || isPartDisabled(type)) return;
    const int i = ropeIndexForPartType(type);
    if (i < 0 || !ropes_[i]) return;
    ropes_[i]->setAllowForB(false);
    if (ends_[i]) ends_[i]->setVisible(true);
}

void HXGrumboRopes::restoreRopeForBody(b2Body* part) {
    const int type = partTypeOf(part);
    if (type < 0 || isPartDisabled(type)) return;
    // Comes before the slot test so that restoring the trunk, which has no slot, still brings the
    // neck loop back.
    setRopeForBodyVisible(part, true);
    const int i = ropeIndexForPartType(type);
    if (i < 0 || !ropes_[i]) return;
    ropes_[i]->setAllowForB(true);
    if (ends_[i]) ends_[i]->setVisible(false);
}

void HXGrumboRopes::setRopeDisabledForBody(bool disabled, b2Body* part) {
    const int type = partTypeOf(part);
    if (type < 0) return;
    // Stored first, because the visibility call below reads the flag. Whether the rope is tied
    // does not change here, so a torn rope comes back torn when its part is enabled again.
    disabledParts_[type] = disabled;
    setRopeForBodyVisible(part, !disabled);
}

void HXGrumboRopes::setRopesDisabled(bool disabled) {
    if (!grumbo_) return;
    // The head is included here for its flag alone; it has nothing to show or hide.
    for (b2Body* part : {grumbo_->head(), grumbo_->leftArm(), grumbo_->rightArm(), grumbo_->leftLeg(),
                         grumbo_->rightLeg(), grumbo_->body()})
        setRopeDisabledForBody(disabled, part);
}

void HXGrumboRopes::forceRopesPosition(const b2Vec2& p) {
    for (int i : {1, 0, 3, 2})
        if (ropes_[i]) ropes_[i]->forcePointsPosition(p);
}

void HXGrumboRopes::resetRopesPosition() {
    for (int i : {1, 0, 3, 2})
        if (ropes_[i]) ropes_[i]->resetPoints();
}

// Leaves the special solve in place, so whoever takes the ropes apart has to clear that too, as
// stopUpdate does.
void HXGrumboRopes::removeRopeCallbacks() {
    for (auto& rope : ropes_)
        if (rope) rope->setUpdateCallback(nullptr);
}

nlohmann::json HXGrumboRopes::stateDumpSection() const {
    static const char* kNames[] = {"rightArm", "leftArm", "rightLeg", "leftLeg"};
    nlohmann::json j;
    for (int i = 0; i < 4; ++i) {
        const HXVerletNode* rope = ropes_[i].get();
        // A limb without a rope is left out of the dump instead of appearing with empty values.
        if (!rope) continue;
        j[kNames[i]] = {{"tied", rope->allowForB()},
                        {"width", getScaleForRope(rope)},
                        {"opacity", qkRGBAOpacity(const_cast<HXVerletNode*>(rope), 255)},
                        {"onStage", rope->parent() != nullptr}};
    }
    if (neck_) {
        const Point at = neck_->position();
        j["neck"] = {{"scaleX", neck_->scaleX()}, {"scaleY", neck_->scaleY()}, {"position", {at.x, at.y}}};
        // Where the loop sits on the doll: metres from the trunk's centre, in the world's axes.
        const b2Body* trunk = grumbo_ ? grumbo_->body() : nullptr;
        if (HXGameLayer* layer = HXGameLayer::sharedLayer(); layer && trunk && neck_->parent()) {
            // Goes from the trunk sprite's space through world space into the layer's, then from
            // points to metres, to be comparable with the body's position.
            const Point p = layer->convertToNodeSpace(neck_->parent()->convertToWorldSpace(at));
            const b2Vec2 c = trunk->GetPosition();
            j["neck"]["fromTrunk"] = {p.x / HXPTMRatio - c.x, p.y / HXPTMRatio - c.y};
        }
    }
    return j;
}

void HXGrumboRopes::stopUpdate() {
    Ptr<HXGrumboRopes> keep(this);  // unscheduling may drop the scheduler's hold
    StateDump::removeSection("ropes");
    // The flag keeps a second call from unscheduling again.
    if (scheduled_ && NSObjectScheduling::scheduler()) NSObjectScheduling::unscheduleUpdate(this);
    scheduled_ = false;
    // Callbacks go before the nodes they move are taken off the stage.
    removeRopeCallbacks();
    for (auto& rope : ropes_)
        if (rope) rope->setSpecialSolve(nullptr), rope->removeFromParentAndCleanup(true);
    for (auto& sprite : joints_)
        if (sprite) sprite->removeFromParentAndCleanup(true);
    for (auto& sprite : ends_)
        if (sprite) sprite->removeFromParentAndCleanup(true);
    if (neck_) neck_->removeFromParentAndCleanup(true);
}
