/*
 * Runs the moon, the lift and the change as a chain of timed steps, each setting up the next. A
 * touch calls start, which raises the moon and sends the doll walking to the middle; whichever
 * finishes last sets off the howls. Then mouse joints lift the doll, its parts change look in
 * three rounds, and endConversion closes with reset, the common teardown that can also break the
 * chain earlier. Poses, body parts, particle systems and joint nodes share one index order (trunk,
 * head, right arm, left arm, right leg, left leg), so their lists must stay in step.
 */
#include "packs/halloween/HXWerwolfController.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpriteReplacer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXMouseJointNode.h"
#include "damage/HXSnowEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/framework/HXFlareEffect.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXWerwolfController, HXGameItemController);

// Offsets in metres from the drift node, angles in radians, in the order of grumboParts_. Entry 1
// puts the head 3.8 m above and 0.7 m right of the trunk's place, tilted 0.3 rad, about 17
// degrees, clockwise.
const HXWerwolfController::Pose HXWerwolfController::kPose[6] = {
    {b2Vec2(0, 0), 0},          {b2Vec2(0.7f, 3.8f), -0.3f},   {b2Vec2(2.7f, -1.0f), -0.5f},
    {b2Vec2(-2.7f, 0.0f), 1.5f}, {b2Vec2(1.0f, -3.5f), -1.0f}, {b2Vec2(-1.2666f, -2.7f), 1.0f},
};

namespace {
const char* kTransformSound = "grumbo_transformation.wav";
const char* kParticleFiles[6] = {"FX_WerewolfMoon_TRANSFORM_head.plist",     "FX_WerewolfMoon_TRANSFORM_body.plist",
                                 "FX_WerewolfMoon_TRANSFORM_arm-foot.plist", "FX_WerewolfMoon_TRANSFORM_arm-foot.plist",
                                 "FX_WerewolfMoon_TRANSFORM_arm-foot.plist", "FX_WerewolfMoon_TRANSFORM_arm-foot.plist"};
Point top() { return Point(HXWorldCenter.x * HXPTMRatio, HXWorldSize.y * HXPTMRatio); }
float uniformBetween(float a, float b) {
    return a + (b - a) * static_cast<float>(Random::next32() * (1.0 / 4294967296.0));
}

// A joint of the body still in its world (the body's destruction takes its joints along).
bool isJointOnBody(b2Body* body, b2Joint* joint) {
    if (!body || !joint) return false;
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
        if (e->joint == joint) return true;
    return false;
}
}  // namespace

HXWerwolfController::HXWerwolfController() = default;

// The three sprites that linger hang on the layer, so they can outlive the controller. The 1.5 s
// wait matches the moon's exit in reset; the block gets the sprite as its argument and captures
// nothing of the controller.
HXWerwolfController::~HXWerwolfController() {
    if (NewGrumbo* g = grumbo()) g->setIsTakeable(true);
    if (backLight_) backLight_->removeFromParentAndCleanup(true);
    // The moon and the front lights finish going away, then leave the layer.
    for (const Ptr<QKSprite>& s : {moon_, frontLight_, frontLightAdd_})
        if (s)
            s->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(1.5f).get(),
                                              QKCallBlockN::actionWithBlock([](Object* o) {
                                                  static_cast<QKNode*>(o)->removeFromParentAndCleanup(true);
                                              }).get()})
                             .get());
    grumboLiftJointsNodes_.clear();
}

bool HXWerwolfController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    grumbo_ = registry ? registry->getMainCharacter() : nullptr;
    if (NewGrumbo* g = grumbo()) g->setIsTakeable(false);
    currentState_ = kReady;
    dump_ = StateDumpEntry("werewolf", "werewolf", [w = WeakPtr<HXWerwolfController>(this)] {
        nlohmann::json j = nlohmann::json::object();
        Ptr<HXWerwolfController> c = w.lock();
        if (!c) return j;
        j["state"] = c->currentState();
        j["arrived"] = c->isGrumboMovedToScrenCenter();
        j["skyFinished"] = c->isStartAnimationFinished();
        j["completed"] = c->isConversionCompleted();
        j["liftJoints"] = c->liftJointsCount();
        j["howls"] = c->howls();
        j["moon"] = c->moon() != nullptr;
        if (QKSprite* m = c->moon()) j["moonY"] = m->position().y / HXPTMRatio;
        j["parts"] = nlohmann::json::object();
        if (NewGrumbo* g = c->grumbo_.get())
            if (HXGrumboSpriteReplacer* r = g->spriteReplacer())
                for (const char* name : {"GrumboBody", "GrumboHead", "GrumboRArm", "GrumboLArm", "GrumboRLeg", "GrumboLLeg"})
                    j["parts"][name] = r->getCurrentSpriteKeyForPart(g->getPartForSymbolicName(name));
        return j;
    });
    return true;
}

void HXWerwolfController::touchesBegin(const QKTouchSet&) {
    // After a full run the state is kEnded, so further touches do nothing until
    // gameWillResetObjects makes it kReady again.
    if (currentState_ != kReady) return;
    // That can happen while the old moon is still on its 1.5 s way out; a new start has to wait
    // for it.
    if (moon_ && moon_->numberOfRunningActions() > 0) return;
    start();
}

void HXWerwolfController::gameWillResetObjects() {
    reset();
    // reset leaves kEnded behind, so this line has to come after it.
    currentState_ = kReady;
}

void HXWerwolfController::controllerWillChangedTo(const std::string*) { reset(); }

bool HXWerwolfController::isArrivedAt(float x) {
    const float W = HXWorldSize.x;
    // The window is 0.45 to 0.55 of the width, the same one moveGrumboToCenter draws its targets
    // from; the 1e-4 takes up rounding at its ends. With a width of 40 m it runs from 18 to 22:
    // 21.9 has arrived, 22.5 has not.
    const float d = x - 0.45f * W;
    return d >= -1e-4f && d <= 0.1f * W + 1e-4f;
}

// ---- the sky ----------------------------------------------------------------------------

void HXWerwolfController::start() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    // Both flags, the gravity lock below and the untakeable doll are undone in reset, so a run has
    // to be left through it.
    flagsHandler()->addFlagForKey("Idle");
    flagsHandler()->addFlagForKey("DisableInactivitySpeech");
    g->removeGrumboSpriteEffects();
    g->setIsTakeable(false);
    g->resetGrumboTouches();
    HXGrumboSpriteReplacer* replacer = g->spriteReplacer();
    if ((!replacer || replacer->getCurrentSpriteKeyForPart(g->head()) != kLookKey) && g->face()) g->face()->setMood(0);
    schedule(schedule_selector(HXWerwolfController::moveGrumboToCenter));
    currentState_ = kRising;
    grumboParts_ = {g->body(), g->head(), g->rightArm(), g->leftArm(), g->rightLeg(), g->leftLeg()};
    initConversionSystems();
    isStartAnimationFinished_ = false;
    isGrumboMovedToScrenCenter_ = false;
    // While this is false a reset counts as a broken run and puts the default sprites back.
    isConversionCompleted_ = false;
    showMoon();
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setIsGravitationChangable(false);
}

void HXWerwolfController::initConversionSystems() {
    for (const auto& s : conversionSystems_)
        if (s) s->removeFromParentAndCleanup(true);
    conversionSystems_.clear();
    // System i rides on part i: so the head's file rides on the trunk and the trunk's on the head.
    for (size_t i = 0; i < 6; ++i) {
        Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(kParticleFiles[i]);
        if (!s) qkLogMissingResource(kParticleFiles[i]);
        // Made now but kept silent; startGrumboConversion sets them going with resetSystem.
        if (s) s->stopSystem();
        if (b2Body* part = i < grumboParts_.size() ? grumboParts_[i] : nullptr; s && part)
            s->bindToBodyRelativePositionUpdateAngle(part, b2Vec2(0, 0), false);
        // A system that failed to load is stored as null, so the later ones keep their index.
        conversionSystems_.push_back(s);
    }
}

void HXWerwolfController::showMoon() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const float P = HXPTMRatio;
    auto sprite = [layer](const char* frame, int z) {
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
        if (!s) return s;
        s->setAnchorPoint(Point(0.5f, 1));
        s->setPosition(top());
        if (layer) layer->addChildZ(s.get(), z);
        return s;
    };
    // reset shrinks or moves these sprites without removing them, so those of an earlier run are
    // still on the layer and go here.
    for (const Ptr<QKSprite>& old : {backLight_, frontLight_, frontLightAdd_, moon_})
        if (old) old->removeFromParentAndCleanup(true);
    frontLightAdd_ = nullptr;
    backLight_ = sprite("Wolfmoon_lights_BACK.png", 100);
    if (backLight_) {
        backLight_->setScale(0);
        backLight_->runAction(QKScaleTo::actionWithDurationScale(0.8f, 1).get());
    }
    frontLight_ = sprite("Wolfmoon_lights_FRONT-ADD.png", 800);
    if (frontLight_) {
        frontLight_->setScaleY(0);
        frontLight_->runAction(QKScaleTo::actionWithDurationScaleXScaleY(1.0f, 1, 1).get());
    }
    // 1.0 s is when the front light is fully grown and the moon has come to rest, after 0.83 +
    // 0.17 s.
    runSelectorAfterDelay(this, callfunc_selector(HXWerwolfController::startFrontLightAddAnimation), 1.0f);
    moon_ = sprite("Wolfmoon_moon.png", 100);
    if (moon_) {
        moon_->setPosition(Point(HXWorldCenter.x * P, (HXWorldSize.y + 9) * P));
        // The moon's top edge drops from 9 m above the screen to 0.5 m, then swings back up to 1
        // m.
        moon_->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.83f, Point(HXWorldCenter.x * P, (HXWorldSize.y + 0.5f) * P)).get(),
                                              QKMoveTo::actionWithDurationPosition(0.17f, Point(HXWorldCenter.x * P, (HXWorldSize.y + 1) * P)).get()})
                             .get());
    }
    HXAudioPlayer::sharedPlayer()->playSingleSound("moon_uprise.wav");
}

void HXWerwolfController::startFrontLightAddAnimation() {
    frontLightAdd_ = QKSprite::spriteWithSpriteFrameName("Wolfmoon_lights_FRONT-ADD.png");
    if (frontLightAdd_) {
        frontLightAdd_->setAnchorPoint(Point(0.5f, 1));
        frontLightAdd_->setPosition(top());
        frontLightAdd_->setOpacity(0);
        frontLightAdd_->setBlendType(QKBlendAdditive);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(frontLightAdd_.get(), 800);
        // Both loops last 0.9 + 0.9 = 1.8 s, so the glow is smallest when brightest and back to
        // full size as it goes dark.
        auto fade = QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.9f, 100).get(), QKFadeTo::actionWithDurationOpacity(0.9f, 0).get()});
        auto scale = QKSequence::actions({QKScaleTo::actionWithDurationScale(0.9f, 0.9f).get(), QKScaleTo::actionWithDurationScale(0.9f, 1.0f).get()});
        frontLightAdd_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(fade.get())).get());
        frontLightAdd_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(scale.get())).get());
    }
    startAnimationFinished();
}

void HXWerwolfController::startAnimationFinished() {
    isStartAnimationFinished_ = true;
    NewGrumbo* g = grumbo();
    HXGrumboSpriteReplacer* replacer = g ? g->spriteReplacer() : nullptr;
    // Nothing to change: the doll is gone, knocked out or already wears the look. Marking the
    // conversion complete first makes reset leave the sprites alone, so an earlier change is kept;
    // kReady afterwards allows another touch.
    if (!g || g->isKnockedOut() || (replacer && replacer->getCurrentSpriteKeyForPart(g->head()) == kLookKey)) {
        isConversionCompleted_ = true;
        reset();
        currentState_ = kReady;
        return;
    }
    // One half of a meeting: if the doll is not there yet, moveGrumboToCenter starts the howls on
    // arrival instead.
    if (isGrumboMovedToScrenCenter_) runSelectorAfterDelay(this, callfunc_selector(HXWerwolfController::startWolvesHowl), 0.6f);
}

void HXWerwolfController::moveGrumboToCenter(float) {
    NewGrumbo* g = grumbo();
    if (!g || !g->body()) return;
    HXGrumboActionManager* m = g->actionManager();
    // Polled while the doll walks or is in the air, and waits for both to end. A doll that stops
    // outside the window, or was pushed out of it, is sent off again.
    if ((m && m->isCurrentAction<HXGrumboActionMove>()) || !g->isGrumboOnGround()) return;
    const float W = HXWorldSize.x;
    const float x = g->body()->GetPosition().x;
    if (!isArrivedAt(x)) {
        auto walk = make<HXGrumboActionMove>();
        if (m && walk->initWithGrumboPositionStepLengthSpeed(g, 0.45f * W + uniformBetween(0, 0.1f * W), 2.0f, 2))
            m->replaceCurrentAction(walk.get());
        return;
    }
    // Unscheduled before going on, or the next poll would start a second round of howls.
    unschedule(schedule_selector(HXWerwolfController::moveGrumboToCenter));
    isGrumboMovedToScrenCenter_ = true;
    if (isStartAnimationFinished_) startWolvesHowl();
}

void HXWerwolfController::howl(int n) {
    ++howls_;
    HXAudioPlayer::sharedPlayer()->playSingleSoundWithVolume("wolf_background" + std::to_string(n) + ".wav",
                                                             uniformBetween(0.8f, 1.3f));
}

void HXWerwolfController::startWolvesHowl() {
    // The low two bits give 0 to 3, so n is 1 to 4; the second howl is the next number, with 5
    // wrapping to 1. The two therefore always differ.
    int n = static_cast<int>(Random::next32() & 3) + 1;
    int second = n + 1;
    if (second > 4) second -= 4;
    // The blocks are kept by an action of the controller itself; a strong reference in them would
    // tie the two in a cycle.
    WeakPtr<HXWerwolfController> weak(this);
    runAction(QKSequence::actions({QKCallBlock::actionWithBlock([weak, n] {
                                       if (HXWerwolfController* c = weak.get()) c->howl(n);
                                   }).get(),
                                   QKDelayTime::actionWithDuration(0.4f).get(),
                                   QKCallBlock::actionWithBlock([weak, second] {
                                       if (HXWerwolfController* c = weak.get()) c->howl(second);
                                   }).get()})
                  .get());
    runSelectorAfterDelay(this, callfunc_selector(HXWerwolfController::createGrumboMouseJoints), 3.8f);
}

// ---- the lift ---------------------------------------------------------------------------

void HXWerwolfController::createGrumboMouseJoints() {
    NewGrumbo* g = grumbo();
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    if (!g || !g->body() || !world) return;
    const float P = HXPTMRatio;
    const b2Vec2 torso = g->body()->GetPosition();
    driftNode_ = QKNode::node();
    driftNode_->setPosition(Point(torso.x * P, torso.y * P));
    addChild(driftNode_.get());
    b2Body* ground = world->groundBody() ? world->groundBody() : HXGroundBody;
    for (size_t i = 0; i < grumboParts_.size(); ++i) {
        b2Body* part = grumboParts_[i];
        Ptr<HXMouseJointNode> node = HXMouseJointNode::node();
        // Stored even for a part that is not there, to keep the list in step with kPose.
        grumboLiftJointsNodes_.push_back(node);
        if (!part) continue;
        g->setJointLengthAndFrequencyForBodyPart(4.0f, 2.0f, part);
        b2MouseJointDef def;
        def.bodyA = ground;
        def.bodyB = part;
        def.target = part->GetPosition();
        // Scaling with the mass gives each part the same top acceleration: a 2 kg part may be
        // pulled with 60000 N.
        def.maxForce = 30000 * part->GetMass();
        def.collideConnected = false;
        b2SetFrequencyAndDampingRatio(def, 30, 0.7f);
        auto* joint = ground ? static_cast<b2MouseJoint*>(world->createJoint(def)) : nullptr;
        if (joint) liftJoints_.push_back(joint);
        // Relative to the torso, because the node is a child of the drift node standing there.
        const b2Vec2 offset = part->GetPosition() - torso;
        node->setPosition(Point(offset.x * P, offset.y * P));
        driftNode_->addChild(node.get());
        node->setJoint(joint);
        node->scheduleInterval(schedule_selector(HXMouseJointNode::update), 0.01f);
    }
    HXAudioPlayer::sharedPlayer()->playSingleSound("moon_up_grumbo.wav");
    // Rise and pose both take 1.1 s, so the nodes have reached the pose, with the drift node at 11
    // m, when the conversion starts.
    driftNode_->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(1.1f, Point(torso.x * P, 11 * P)).get(),
                                               QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXWerwolfController::startGrumboConversion)).get()})
                              .get());
    for (size_t i = 0; i < grumboLiftJointsNodes_.size() && i < 6; ++i)
        grumboLiftJointsNodes_[i]->runAction(QKMoveTo::actionWithDurationPosition(1.1f, Point(kPose[i].offset.x * P, kPose[i].offset.y * P)).get());
    currentState_ = kLifting;
    schedule(schedule_selector(HXWerwolfController::correctAnglesForGrumboParts));
}

void HXWerwolfController::correctAnglesForGrumboParts(float) {
    // A mouse joint pulls on one point and leaves rotation free, so the angles are set outright
    // each frame. The position is passed back unchanged.
    for (size_t i = 0; i < grumboParts_.size() && i < 6; ++i)
        if (b2Body* part = grumboParts_[i]) part->SetTransform(part->GetPosition(), kPose[i].angle);
}

// ---- the conversion ---------------------------------------------------------------------

void HXWerwolfController::startGrumboConversion() {
    currentState_ = kConverting;
    HXAudioPlayer::sharedPlayer()->playSingleSound(kTransformSound);
    scheduleInterval(schedule_selector(HXWerwolfController::updateConvulsions), 0.01f);
    for (const auto& s : conversionSystems_)
        if (s) s->resetSystem();
    if (driftNode_) {
        const float d = 0.8f * HXPTMRatio;
        // Up and down by the same 0.8 m in relative moves, so the hover keeps its height. The lift
        // has just ended, so the two movements do not overlap.
        auto bob = QKSequence::actions({QKMoveBy::actionWithDurationPosition(0.5f, Point(0, d)).get(),
                                        QKMoveBy::actionWithDurationPosition(0.5f, Point(0, -d)).get()});
        driftNode_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(bob.get())).get());
    }
    runSelectorAfterDelay(this, callfunc_selector(HXWerwolfController::switchLegs), 1.65f);
    runSelectorAfterDelay(this, callfunc_selector(HXWerwolfController::switchBodyAndArms), 3.3f);
    // switchHead has to run before endConversion: it marks the change as complete, and without
    // that mark reset would undo the new look. Hence the order of these two calls with equal
    // delays.
    runSelectorAfterDelay(this, callfunc_selector(HXWerwolfController::switchHead), 5.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXWerwolfController::endConversion), 5.0f);
}

void HXWerwolfController::updateConvulsions(float) {
    for (b2Body* part : grumboParts_) {
        if (!part || part->GetType() != b2_dynamicBody) continue;
        const float m = part->GetMass();
        // Up to 200 m/s of speed change per axis for a part of any mass; a draw of 0.25 gives 50.
        // The joints and correctAnglesForGrumboParts hold the pose against it.
        part->ApplyLinearImpulse(b2Vec2(m * uniformBetween(-1, 1) * 200, m * uniformBetween(-1, 1) * 200),
                                 part->GetPosition(), true);
    }
}

void HXWerwolfController::meltGrumboPartWithGrumbo(b2Body* part, NewGrumbo* g) {
    if (!part || !g) return;
    if (const GameObjectData* d = HXBodyData(part); d && d->userInfo)
        if (HXSnowEffect* snow = static_cast<GrumboPartInfo*>(d->userInfo)->snow) snow->removeAllParticlesAnimated(true);
    // Snow and wounds go before the new look is pushed, so that they do not show on it.
    if (HXGrumboDamageHandler* damage = g->grumboDamageHandler()) damage->removeDamagesFromGrumboPart(part);
    if (HXGrumboSpriteReplacer* r = g->spriteReplacer()) r->pushSpriteFrameToGrumboPartForKeyAnimated(part, kLookKey, true);
}

void HXWerwolfController::switchPart(const char* symbolicName) {
    NewGrumbo* g = grumbo();
    if (g) meltGrumboPartWithGrumbo(g->getPartForSymbolicName(symbolicName), g);
}

void HXWerwolfController::pulsePart(b2Body* part) {
    const GameObjectData* d = part ? HXBodyData(part) : nullptr;
    if (!d || !d->sprite) return;
    d->sprite->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.2f, 1.3f).get(),
                                              QKScaleTo::actionWithDurationScale(0.2f, 1.0f).get()})
                             .get());
}

// The ranges are metres in the drift node's space, so the jerk adds to the bobbing instead of
// fighting it. It ends at the starting offset: a draw of +2 and -1 moves the node there in 0.2 s
// and back in another 0.2.
void HXWerwolfController::jerkNode(size_t i, float dx0, float dx1, float dy0, float dy1) {
    if (i >= grumboLiftJointsNodes_.size()) return;
    HXMouseJointNode* node = grumboLiftJointsNodes_[i].get();
    const float P = HXPTMRatio;
    const Point from = node->position();
    const Point to(from.x + uniformBetween(dx0, dx1) * P, from.y + uniformBetween(dy0, dy1) * P);
    node->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.2f, to).get(),
                                         QKMoveTo::actionWithDurationPosition(0.2f, from).get()})
                        .get());
}

void HXWerwolfController::switchLegs() {
    // The emitters stop through the flare's callback rather than at once; reset cancels that
    // callback, since it targets this controller.
    HXFlareEffect::performWithCallback(QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXWerwolfController::removeLegsEmitters)).get());
    switchPart("GrumboRLeg");
    switchPart("GrumboLLeg");
    if (NewGrumbo* g = grumbo()) {
        pulsePart(g->rightLeg());
        pulsePart(g->leftLeg());
    }
    // 4 and 5 are the right and left leg, thrown outward and down.
    jerkNode(4, 1, 3, -3, -1);
    jerkNode(5, -3, -1, -3, -1);
    HXAudioPlayer::sharedPlayer()->playSingleSound("thunder_1.wav");
}

void HXWerwolfController::switchBodyAndArms() {
    HXFlareEffect::performWithCallback(
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXWerwolfController::removeArmsAndBodyEmitters)).get());
    switchPart("GrumboRArm");
    switchPart("GrumboLArm");
    switchPart("GrumboBody");
    if (NewGrumbo* g = grumbo()) {
        pulsePart(g->rightArm());
        pulsePart(g->leftArm());
        pulsePart(g->body());
    }
    // The arms are thrown 1 to 3 m outward; the trunk, being the middle of the pose, gets no jerk.
    jerkNode(2, 1, 3, -1, 1);
    jerkNode(3, -3, -1, -1, 1);
    HXAudioPlayer::sharedPlayer()->playSingleSound("thunder_1.wav");
}

void HXWerwolfController::switchHead() {
    switchPart("GrumboHead");
    HXAudioPlayer::sharedPlayer()->playSingleSound("thunder_1.wav");
    // From here reset keeps the new look.
    isConversionCompleted_ = true;
}

void HXWerwolfController::removeLegsEmitters() {
    for (size_t i : {4u, 5u})
        if (i < conversionSystems_.size() && conversionSystems_[i]) conversionSystems_[i]->stopSystem();
}

void HXWerwolfController::removeArmsAndBodyEmitters() {
    // Index 1, the system riding on the head, is left running for reset to stop.
    for (size_t i : {2u, 3u, 0u})
        if (i < conversionSystems_.size() && conversionSystems_[i]) conversionSystems_[i]->stopSystem();
}

void HXWerwolfController::playFlareEffect() {
    Ptr<QKSprite> flare = QKSprite::spriteWithFile("Flare.png");
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!flare || !layer) return;
    flare->setPosition(Point(HXWorldCenter.x * HXPTMRatio, HXWorldCenter.y * HXPTMRatio));
    flare->setScale(0.1f);
    flare->setOpacity(0);
    flare->setBlendType(QKBlendAdditive);
    layer->addChildZ(flare.get(), 900);
    // 0.05 + 0.2 + 0.05 = 0.3 s in all. The sprite runs on the layer and removes itself, so the
    // reset that follows in endConversion does not cut it off.
    flare->runAction(QKSequence::actions(
                         {QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.05f, 50).get(), QKFadeTo::actionWithDurationOpacity(0.05f, 255).get()}).get(),
                          QKDelayTime::actionWithDuration(0.2f).get(),
                          QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.05f, 0).get(), QKFadeTo::actionWithDurationOpacity(0.05f, 0).get()}).get(),
                          QKCallBlockN::actionWithBlock([](Object* o) { static_cast<QKNode*>(o)->removeFromParentAndCleanup(true); }).get()})
                         .get());
}

void HXWerwolfController::endConversion() {
    playFlareEffect();
    reset();
    // Counted here and not in reset, so broken runs do not count.
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey("werewolfCount");
}

// ---- teardown ---------------------------------------------------------------------------

void HXWerwolfController::destroyGrumboJoints() {
    unschedule(schedule_selector(HXWerwolfController::correctAnglesForGrumboParts));
    NewGrumbo* g = grumbo();
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    for (b2MouseJoint* joint : liftJoints_) {
        b2Body* part = joint->GetBodyB();
        if (!isJointOnBody(part, joint)) continue;
        if (g) g->setJointLengthAndFrequencyForBodyPart(-1, -1, part);
        // The node's timer works with this pointer, so it is cleared before the joint is
        // destroyed.
        for (const auto& node : grumboLiftJointsNodes_)
            if (node->joint() == joint) node->setJoint(nullptr);
        if (world) world->destroyJoint(joint);
    }
    liftJoints_.clear();
    if (g)
        g->enumerateGrumboPartsUsingBlock([](b2Body* p) {
            if (p->GetType() == b2_staticBody) return;
            p->SetAwake(true);
            // Replaces whatever speed the convulsions left, so the parts fall together at 10 m/s.
            p->SetLinearVelocity(b2Vec2(0, -10));
        });
}

void HXWerwolfController::reset() {
    // Dropping actions and callbacks may release the controller; this reference holds it to the
    // end of the call.
    Ptr<HXWerwolfController> keep(this);
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setIsGravitationChangable(true);
    HXFlareEffect::cancelCallback();
    // Comes while the nodes are still listed, as it clears the joint pointer in them.
    destroyGrumboJoints();
    // Takes out the steps still waiting, which is what lets reset break the chain at any point.
    stopAllActions();
    unscheduleAllSelectors();
    flagsHandler()->removeFlagForKey("Idle");
    flagsHandler()->removeFlagForKey("DisableInactivitySpeech");
    for (const auto& s : conversionSystems_) {
        if (!s) continue;
        s->stopSystem();
        s->removeFromParentAndCleanup(true);
    }
    conversionSystems_.clear();
    grumboParts_.clear();
    for (const auto& node : grumboLiftJointsNodes_) {
        node->stopAllActions();
        node->unscheduleAllSelectors();
        node->setJoint(nullptr);
    }
    grumboLiftJointsNodes_.clear();
    if (driftNode_) {
        driftNode_->stopAllActions();
        driftNode_->unscheduleAllSelectors();
    }
    currentState_ = kEnded;
    NewGrumbo* g = grumbo();
    // A broken run returns the doll to its default sprites, a complete one keeps the wolf.
    if (g && !isConversionCompleted_)
        if (HXGrumboSpriteReplacer* r = g->spriteReplacer()) r->resetGrumboSpritesToDefaultsWithAnimation(false);
    if (g) {
        g->setIsTakeable(true);
        if (g->face()) g->face()->setMood(2);
    }
    if (moon_) {
        moon_->stopAllActions();
        moon_->runAction(QKMoveBy::actionWithDurationPosition(1.5f, Point(0, 500)).get());
    }
    // The lights shrink to nothing but stay on the layer; showMoon or the destructor removes them.
    for (const Ptr<QKSprite>& s : {frontLight_, frontLightAdd_, backLight_})
        if (s) {
            if (s != backLight_) s->stopAllActions();
            s->runAction(QKScaleTo::actionWithDurationScale(0.4f, 0).get());
        }
    HXAudioPlayer::sharedPlayer()->stopSound(kTransformSound);
}
