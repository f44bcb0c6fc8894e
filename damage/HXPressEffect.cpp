/*
 * Squashes character parts and later undoes it. getSpriteToPressPart turns the part into a sensor
 * and hangs it on a mouse joint whose node follows a drawn copy on the game layer.
 * pressedGrumboPartWithJointNode then snaps the part to that copy, makes it static and records its
 * symbolic name, which the restore uses to choose what to animate. Presses in progress live in two
 * parallel arrays, joint nodes and copies, matched by index, so entries must be added and removed
 * in pairs.
 */
#include "damage/HXPressEffect.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "core/b2Additions.h"
#include "damage/HXGrumboRopes.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBindToNode.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"

namespace {
constexpr const char* kSuppressSounds[] = {"grumbo_suppress1.wav", "grumbo_suppress2.wav", "grumbo_suppress3.wav"};
constexpr const char* kDetachSounds[] = {"grumbo_detachment1.wav", "grumbo_detachment2.wav", "grumbo_detachment3.wav"};
// The order in which parts pop back. The restore compares these texts with the names recorded by
// pressedGrumboPartWithJointNode, so both must use the same spelling.
constexpr const char* kRestoreOrder[] = {"GrumboHead", "GrumboLArm", "GrumboRArm", "GrumboBody", "GrumboLLeg", "GrumboRLeg"};

HXPhysicsWorld* world() { return HXPhysicsWorld::owning(HXWorld); }

// The parameter accepts only arrays of exactly three names, which is what keeps the index from % 3
// in range.
void playOneOf(const char* const (&names)[3]) {
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound(names[Random::next32() % 3]);
}
}  // namespace

bool HXPressEffect::initWithGrumbo(NewGrumbo* grumbo) {
    if (!grumbo) return false;
    grumbo_ = grumbo;
    pressJointsArray_.clear();
    fakeSpritesArray_.clear();
    pressedPartsArray_.clear();
    isBodyPressed_ = false;
    return true;
}

HXNodeDrawer* HXPressEffect::getSpriteToPressPart(b2Body* part) {
    HXPhysicsWorld* w = world();
    QKSprite* sprite = grumbo_ ? grumbo_->getSpriteForPart(part) : nullptr;
    if (!w || !sprite || !grumbo_->isGrumboPart(part)) return nullptr;
    b2BodySetSensor(part, true);
    grumbo_->setJointLengthAndFrequencyForBodyPart(4, 2, part);
    if (HXGrumboRopes* ropes = grumbo_->grumboRopes()) {
        // Pressing the body hides the ropes as a whole, so while isBodyPressed_ is set a later
        // limb skips hiding its own.
        if (part == grumbo_->body()) {
            ropes->setRopesVisibleWithDuration(false, 0);
            isBodyPressed_ = true;
        } else if (!isBodyPressed_) {
            ropes->setRopeForBodyVisibleWithDuration(part, false, 0);
        }
    } else if (part == grumbo_->body()) {
        isBodyPressed_ = true;
    }

    b2MouseJointDef def;
    def.bodyA = w->groundBody() ? w->groundBody() : HXGroundBody;
    def.bodyB = part;
    def.target = part->GetPosition();
    // Scaling by mass gives each part the same limit on acceleration: a mass of 2 allows a force
    // of 60000, a mass of 0.5 allows 15000.
    def.maxForce = 30000 * part->GetMass();
    def.collideConnected = false;
    // Converts 30 Hz and a damping ratio of 0.7 into stiffness and damping for the masses of these
    // two bodies, so bodyA and bodyB must be set before it.
    b2LinearStiffness(def.stiffness, def.damping, 30.0f, 0.7f, def.bodyA, def.bodyB);
    Ptr<HXMouseJointNode> jointNode = HXMouseJointNode::node();
    jointNode->setPosition(Point{def.target.x * HXPTMRatio, def.target.y * HXPTMRatio});
    // The joint can reach the node through the callback or as the return value. The weak pointer
    // keeps the callback from prolonging the node's life, and it does nothing if the node has
    // gone.
    WeakPtr<HXMouseJointNode> weakNode(jointNode.get());
    b2Joint* made = def.bodyA ? w->createJoint(def, [weakNode](b2Joint* j) {
        if (HXMouseJointNode* n = weakNode.get()) n->setJoint(static_cast<b2MouseJoint*>(j));
    })
                              : nullptr;
    if (made) jointNode->setJoint(static_cast<b2MouseJoint*>(made));
    jointNode->scheduleInterval(schedule_selector(HXMouseJointNode::update), 0.01f);

    Ptr<HXNodeDrawer> fake = HXNodeDrawer::drawerWithNodeApplySelfTransform(sprite, true);
    fake->setPosition(sprite->position());
    fake->setRotation(sprite->rotation());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
        layer->addChildZTag(jointNode.get(), 0, kQKNodeTagInvalid);
        layer->addChildZTag(fake.get(), kFakeSpriteZ, kQKNodeTagInvalid);
    }
    // The link between drawing and physics: the joint node follows the fake sprite, so whatever
    // the caller does to move the fake pulls the real part along.
    jointNode->runAction(QKBindToNode::actionWithSourceNode(fake.get()).get());
    pressJointsArray_.push_back(jointNode);
    fakeSpritesArray_.push_back(fake);
    return fake.get();
}

HXMouseJointNode* HXPressEffect::getJointNodeForFakeSprite(HXNodeDrawer* fakeSprite) const {
    for (size_t i = 0; i < fakeSpritesArray_.size() && i < pressJointsArray_.size(); ++i)
        if (fakeSpritesArray_[i].get() == fakeSprite) return pressJointsArray_[i].get();
    return nullptr;
}

void HXPressEffect::pressedGrumboPartWithJointNode(HXNodeDrawer* fakeSprite, HXMouseJointNode* jointNode) {
    // A press whose joint does not exist yet is ignored and stays in progress, with both array
    // entries kept.
    if (!fakeSprite || !jointNode || !jointNode->joint() || !grumbo_) return;
    HXPhysicsWorld* w = world();
    // Local references, because leaving the layer and the arrays below may drop the last other
    // ones while both objects are still in use.
    Ptr<HXNodeDrawer> fake(fakeSprite);
    Ptr<HXMouseJointNode> node(jointNode);
    b2Body* part = node->joint()->GetBodyB();
    // Sprite rotation is in degrees clockwise, Box2D angles in radians counter-clockwise, so a
    // rotation of 90 becomes about -1.571. The position is likewise divided by HXPTMRatio to get
    // from points to metres.
    const float angle = -fake->rotation() * b2_pi / 180;
    const Point p = fake->position();
    if (w) {
        w->setBodyTransform(part, b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio), angle);
        w->setBodyType(part, b2_staticBody);
    }
    pressedPartsArray_.push_back(grumbo_->getSymbolicNameForPart(part));
    if (QKSprite* sprite = grumbo_->getSpriteForPart(part)) {
        sprite->setScaleX(fake->scaleX());
        sprite->setScaleY(fake->scaleY());
    }
    // The joint is destroyed while the node still knows it; clearing the pointer afterwards leaves
    // the node nothing stale to drive.
    if (w) w->destroyJoint(node->joint());
    node->setJoint(nullptr);
    node->stopAllActions();
    node->removeFromParentAndCleanup(true);
    std::erase(pressJointsArray_, node);
    fake->stopAllActions();
    fake->removeFromParentAndCleanup(true);
    std::erase(fakeSpritesArray_, fake);
    playOneOf(kSuppressSounds);
}

// Reverses what getSpriteToPressPart and the finished press did to the body. It uses grumbo_
// unchecked, so callers first make sure the character still exists.
void HXPressEffect::freePart(b2Body* part) {
    b2BodySetSensor(part, false);
    if (HXPhysicsWorld* w = world()) w->setBodyType(part, b2_dynamicBody);
    grumbo_->setJointLengthAndFrequencyForBodyPart(-1, -1, part);
    if (HXGrumboRopes* ropes = grumbo_->grumboRopes()) ropes->setRopeForBodyVisible(part, true);
}

// The record of pressed parts is emptied before this returns, so getPressedPartsCount gives 0 even
// while the pop animations are still waiting or running.
void HXPressEffect::restoreGrumboWithAnimation(bool animated) {
    isBodyPressed_ = false;
    if (!grumbo_) return;
    int k = 0;
    for (const char* name : kRestoreOrder) {
        b2Body* part = grumbo_->getPartForSymbolicName(name);
        QKSprite* sprite = part ? grumbo_->getSpriteForPart(part) : nullptr;
        if (!part) continue;
        const bool pressed = std::find(pressedPartsArray_.begin(), pressedPartsArray_.end(), name) != pressedPartsArray_.end();
        if (animated && pressed && sprite) {
            WeakPtr<NewGrumbo> weak(grumbo_);
            Ptr<HXPressEffect> self(this);
            // Frees the part only when its own pop begins, so it stays static through the delay.
            // The effect is held strongly, but its raw grumbo_ pointer is usable only while the
            // weak reference is alive.
            auto start = [weak, self, part](Object*, float&) {
                if (weak.get()) self->freePart(part);
            };
            // Stretches the height from 0.15 to full size: t = 0 gives 0.15, t = 0.5 gives 0.575,
            // t = 1 gives 1.
            auto step = [](Object* target, float t) {
                if (auto* s = dynamic_cast<QKNode*>(target)) s->setScaleY(0.15f + t * 0.85f);
            };
            // k counts only the parts that are animated, so there are no gaps: with the head and
            // left leg pressed, the head starts at 0 s and the leg at 0.25 s, overlapping as each
            // pop takes 0.5 s.
            sprite->runAction(QKSequence::actions(
                                  {QKDelayTime::actionWithDuration(static_cast<float>(k) * 0.25f).get(),
                                   QKCallBlock::actionWithBlock([self] { self->playDetachSound(); }).get(),
                                   QKBlockAction::actionWithDurationUpdateActionStartAction(0.5f, step, start).get()})
                                  .get());
            ++k;
        } else if (animated) {
            if (HXGrumboRopes* ropes = grumbo_->grumboRopes()) ropes->setRopeForBodyVisible(part, true);
        } else {
            // Runs for unpressed parts too, since a press still in progress has already made its
            // part a sensor without recording its name.
            freePart(part);
            if (sprite) {
                // A pop sequence still running would go on changing the scale, so it is stopped
                // before the scale is set to 1.
                sprite->stopAllActions();
                sprite->setScaleX(1);
                sprite->setScaleY(1);
            }
        }
    }
    pressedPartsArray_.clear();
}

void HXPressEffect::destroyPressJoints() {
    HXPhysicsWorld* w = world();
    for (const auto& node : pressJointsArray_) {
        if (node->joint() && w) w->destroyJoint(node->joint());
        node->setJoint(nullptr);
    }
}

void HXPressEffect::resetEffect() {
    // Stopping the sprites' sequences releases blocks that hold this effect, so a local reference
    // keeps it alive to the last line.
    Ptr<HXPressEffect> keep(this);
    // Joints go first, while their nodes still exist, and before the restore makes the parts
    // dynamic again, so none is pulled by a leftover joint.
    destroyPressJoints();
    for (const auto& fake : fakeSpritesArray_) fake->removeFromParentAndCleanup(true);
    for (const auto& node : pressJointsArray_) node->removeFromParentAndCleanup(true);
    fakeSpritesArray_.clear();
    pressJointsArray_.clear();
    restoreGrumboWithAnimation(false);
    NSObjectScheduling::stopAllActions(this);
}

void HXPressEffect::playDetachSound() { playOneOf(kDetachSounds); }
