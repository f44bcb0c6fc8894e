/*
 * Builds the cymbal monkey from sprite parts, drives it by node actions and physics, and throws
 * off its head when it explodes. The init method hangs the parts on the body sprite, starts the
 * looping arm, head and jaw actions and schedules the pose that precedes the blast. The left arm's
 * loop calls playPlateFX once a cycle, which in turn moves the eyes. update carries the flash and
 * burst along with the body, rights it and makes it hop until isPreExplodeState_ is set.
 * explosionAction creates the head while the body is still live, then hands over to the base
 * class. Both classes publish a dump entry that captures this, so their destructors must remove
 * it.
 */
#include "items/creatures/HXMonkeyBomb.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "items/creatures/HXToysDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXMonkeyBomb, HXExplosiveObject);
GRUMBO_REGISTER_CLASS(HXMonkeyHead, HXSimpleObject);

namespace {
constexpr float kArmX = 0.72f, kArmY = 0.4f;  // m: the cymbal arms' stroke

// Falls back to an empty sprite when the frame is missing, so callers can set anchors and flips on
// the result without a null check; the part is then merely invisible and the log names the frame.
Ptr<QKSprite> monkeyPartSprite(const char* frame, const char* owner) {
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
    if (!s) {
        QKLogLine(std::string(owner) + ": no frame " + frame);
        s = make<QKSprite>();
    }
    return s;
}

// A child of the parent at the parent's anchor plus the offset (m).
Ptr<QKSprite> addMonkeyPart(QKNode* parent, const char* frame, int z, b2Vec2 offset, const char* owner) {
    Ptr<QKSprite> s = monkeyPartSprite(frame, owner);
    // Without a parent the part is returned unplaced and unattached, so init can go on configuring
    // it.
    if (!parent) return s;
    const Point a = parent->anchorPointInPixels();
    s->setPosition(Point(a.x + offset.x * HXPTMRatio, a.y + offset.y * HXPTMRatio));
    parent->addChildZ(s.get(), z);
    return s;
}

// Child positions count from the parent's lower left corner, not from its anchor, so the anchor is
// added to turn an offset in metres from the anchor into a child position. The result depends on
// the parent's anchor at the time of the call.
Point offsetFromAnchor(QKNode* parent, float x, float y) {
    const Point a = parent ? parent->anchorPointInPixels() : Point(0, 0);
    return Point(a.x + x * HXPTMRatio, a.y + y * HXPTMRatio);
}

// The moves of one arm's cycle (duration, x and y in strokes); a zero move is a wait.
struct ArmStep {
    float duration, x, y;
    bool wait;
};
// The moves cancel out: the x column sums to 0 (-1.3 out, +1.3 back) and so does the y column,
// which keeps the arm from drifting as the cycle repeats. The durations sum to 0.81 s, the value
// of kClashPeriod; a changed step must keep all three sums.
constexpr ArmStep kArmSteps[] = {{0.15f, -0.5f, 0.2f, false}, {0.15f, -0.5f, 0.4f, false},
                                 {0.12f, -0.3f, -0.15f, false}, {0.3f, 0, 0, true},
                                 {0.03f, 0.1f, -0.3f, false},  {0.03f, 0.3f, -0.15f, false},
                                 {0.03f, 0.9f, 0, false}};

// Repeats the sequence forever on the node.
void repeatForever(QKNode* node, const Ptr<QKFiniteTimeAction>& action) {
    // QKRepeatForever needs an interval action; an action of another kind is dropped without a
    // message and the node stays still.
    if (auto* interval = dynamic_cast<QKActionInterval*>(action.get()))
        node->runAction(QKRepeatForever::actionWithAction(interval).get());
}

// The sign applied to the left hand's x moves (+1) or the right hand's (−1).
Ptr<QKFiniteTimeAction> armCycle(float sign) {
    // Strokes become points here, with the sign on x alone so that the arms mirror each other yet
    // rise together. The left arm's first step is -0.5 · 0.72 = -0.36 m in x and 0.2 · 0.4 = 0.08
    // m in y, times HXPTMRatio.
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    for (const ArmStep& s : kArmSteps) {
        if (s.wait)
            steps.push_back(QKDelayTime::actionWithDuration(s.duration));
        else
            steps.push_back(QKMoveBy::actionWithDurationPosition(
                s.duration, Point(sign * s.x * kArmX * HXPTMRatio, s.y * kArmY * HXPTMRatio)));
    }
    return QKSequence::actionsWithArray(steps);
}
}  // namespace

// ---- the monkey -----------------------------------------------------------------------------

HXMonkeyBomb::HXMonkeyBomb() = default;

// The dump entry holds a raw pointer to the monkey and would dangle if it stayed registered.
HXMonkeyBomb::~HXMonkeyBomb() { HXToysDump::remove(this); }

// asin(sin(angle)) folds an angle of any number of turns into -π/2 to π/2, so a monkey that has
// spun round is not unwound. At 2π + 0.5 rad the fold gives 0.5 and the torque is -30000, back
// towards upright. The pull is strongest lying on a side and fades to about zero when exactly
// upside down.
float HXMonkeyBomb::rightingTorqueForAngle(float angle) { return -kRightingTorque * std::asin(std::sin(angle)); }

bool HXMonkeyBomb::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position)) return false;
    eyesPositionMultiplier_ = 1;
    isPreExplodeState_ = false;
    if (objBody_) {
        // Damping bleeds off the speed of the hops and the spin that the righting torque would
        // otherwise keep swinging about upright.
        objBody_->SetLinearDamping(1.0f);
        objBody_->SetAngularDamping(1.2f);
    }
    QKSprite* main = sprite_.get();
    leftHand_ = addMonkeyPart(main, "MonkeyBomb_arm.png", 3, {-0.575f, -1.3f}, "HXMonkeyBomb");
    rightHand_ = addMonkeyPart(main, "MonkeyBomb_arm.png", 3, {0.775f, -1.3f}, "HXMonkeyBomb");
    rightHand_->setFlipX(true);
    leftLeg_ = addMonkeyPart(main, "MonkeyBomb_R-foot.png", 3, {-1.45f, -2.55f}, "HXMonkeyBomb");
    leftLeg_->setAnchorPoint(Point(0.3f, 0.7f));
    rightLeg_ = addMonkeyPart(main, "MonkeyBomb_L-foot.png", 3, {1.67f, -2.65f}, "HXMonkeyBomb");
    rightLeg_->setAnchorPoint(Point(0.7f, 0.7f));
    head_ = monkeyPartSprite("MonkeyBomb_head.png", "HXMonkeyBomb");
    // The anchor must be set before the jaw and eyes are placed, because their positions are
    // computed from the head's anchor.
    head_->setAnchorPoint(Point(0.5f, 0.1f));
    if (main) {
        head_->setPosition(offsetFromAnchor(main, 0, 0.4f));
        main->addChildZ(head_.get(), 2);
    }
    // The nod in runArmAnimation turns by +20 and then -20 degrees, so a start at -10 makes it
    // swing evenly between -10 and 10.
    head_->setRotation(-10);
    jaw_ = addMonkeyPart(head_.get(), "MonkeyBomb_jaw.png", -1, {0, -0.25f}, "HXMonkeyBomb");
    leftEyeCenter_ = offsetFromAnchor(head_.get(), -0.57f, 0.95f);
    rightEyeCenter_ = offsetFromAnchor(head_.get(), 0.308f, 0.957f);
    leftEye_ = monkeyPartSprite("MonkeyBomb_eye.png", "HXMonkeyBomb");
    rightEye_ = monkeyPartSprite("MonkeyBomb_eye.png", "HXMonkeyBomb");
    // The centres are kept as fields because switchEyesPosition aims its moves from them, not from
    // where an eye happens to be.
    for (auto [eye, at] : {std::pair{leftEye_.get(), leftEyeCenter_}, std::pair{rightEye_.get(), rightEyeCenter_}}) {
        eye->setAnchorPoint(Point(0.25f, 0.5f));
        eye->setPosition(at);
        head_->addChildZ(eye, 0);
    }
    // The loops may start before plateFX_ exists: the first playPlateFX call comes at the end of
    // an arm cycle, not at its start.
    runArmAnimation();
    runJawAnimation();

    plateFX_ = QKSprite::spriteWithFile(kFlashFile);
    if (!plateFX_) {
        QKLogLine(std::string("HXMonkeyBomb: no image ") + kFlashFile);
        plateFX_ = make<QKSprite>();
    }
    // A parking place beyond the lower left corner; update moves the flash to the body. The flash
    // is also fully transparent until the first clash.
    plateFX_->setPosition(Point(HXPTMRatio * -3.7f, HXPTMRatio * -3.8f));
    plateFX_->setOpacity(0);
    plateFXSysterm_ = HXParticleSystemsCache::systemWithFileZOrder(kBurstFile, kBurstZ);
    if (!plateFXSysterm_) QKLogLine(std::string("HXMonkeyBomb: no particles ") + kBurstFile);
    // The flash hangs on the layer and not on the monkey's sprite, which gives it a z order among
    // the layer's children but means that update must copy position and rotation to it.
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(plateFX_.get(), kFlashZ);
    if (plateFXSysterm_) {
        plateFXSysterm_->setPosition(Point(0, 0));
        // Stopped at once so that nothing is emitted before playPlateFX resets the system at the
        // first clash.
        plateFXSysterm_->stopSystem();
        addNode(plateFXSysterm_.get());
    }
    addNode(plateFX_.get());

    partsDict_ = dict->dictionaryForKey("MonkeyParts");
    // Without a fuse (or one shorter than the lead) the pose starts at the next tick.
    runSelectorAfterDelay(this, callfunc_selector(HXMonkeyBomb::preExplosionAnimation),
                          std::max(explosionDelay_ - kPoseLead, 0.0f));

    HXToysDump::add(this, [this] {
        nlohmann::json e{{"class", "HXMonkeyBomb"},
                         {"itemID", itemID_},
                         {"hops", hops_},
                         {"clashes", clashes_},
                         {"preExplosionPose", isPreExplodeState_},
                         {"eyesSide", eyesPositionMultiplier_ > 0 ? "right" : "left"},
                         {"eyesPositionMultiplier", eyesPositionMultiplier_},
                         {"exploded", isExploded_},
                         {"held", isObjectTaken() || mouseJoint_ != nullptr}};
        if (objBody_) {
            e["position"] = {objBody_->GetPosition().x, objBody_->GetPosition().y};
            e["angle"] = objBody_->GetAngle();
        }
        return e;
    });
    return true;
}

void HXMonkeyBomb::runArmAnimation() {
    // The callback sits in the left arm's sequence alone; adding it to the right arm as well would
    // double the flashes, sounds and clash count.
    if (!leftHand_ || !rightHand_) return;
    Ptr<QKFiniteTimeAction> left = QKSequence::actionOneTwo(
        armCycle(1).get(), QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXMonkeyBomb::playPlateFX)).get());
    repeatForever(leftHand_.get(), left);
    repeatForever(rightHand_.get(), armCycle(-1));
    if (head_)
        head_->runAction(QKRepeatForever::actionWithAction(
                             QKSequence::actionOneTwo(QKRotateBy::actionWithDurationAngle(0.5f, 20).get(),
                                                      QKRotateBy::actionWithDurationAngle(0.5f, -20).get())
                                 .get())
                             .get());
}

void HXMonkeyBomb::runJawAnimation() {
    if (!jaw_) return;
    // The jaw goes down and up by the same distance, so its 0.6 s loop ends where it began.
    const float d = 0.2f * HXPTMRatio;
    repeatForever(jaw_.get(), QKSequence::actions({QKMoveBy::actionWithDurationPosition(0.2f, Point(0, -d)).get(),
                                                   QKDelayTime::actionWithDuration(0.1f).get(),
                                                   QKMoveBy::actionWithDurationPosition(0.2f, Point(0, d)).get(),
                                                   QKDelayTime::actionWithDuration(0.1f).get()}));
}

void HXMonkeyBomb::startLegAnimation() {
    // The second turn goes to an absolute 0 degrees, so a kick leaves the leg in its rest pose
    // whatever angle it started from. The 0.55 s total fits within the hop interval.
    for (auto [leg, angle] : {std::pair{leftLeg_.get(), 60.0f}, std::pair{rightLeg_.get(), -60.0f}})
        if (leg)
            leg->runAction(QKSequence::actionOneTwo(QKRotateTo::actionWithDurationAngle(0.2f, angle).get(),
                                                    QKRotateTo::actionWithDurationAngle(0.35f, 0).get())
                               .get());
}

void HXMonkeyBomb::playPlateFX() {
    ++clashes_;
    if (plateFXSysterm_) plateFXSysterm_->resetSystem();
    if (plateFX_) {
        // A flash still fading is cut off first; its leftover fade and scale would otherwise fight
        // the new one. The flash then grows from 0.1 to 5 times its size while it fades within 0.2
        // s.
        plateFX_->stopAllActions();
        plateFX_->setOpacity(255);
        plateFX_->setScale(0.1f);
        plateFX_->runAction(QKSpawn::actionOneTwo(QKFadeOut::actionWithDuration(0.2f).get(),
                                                  QKScaleTo::actionWithDurationScale(0.2f, 5.0f).get())
                                .get());
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay(kCymbalSound, 0.1f);
    switchEyesPosition();
}

void HXMonkeyBomb::switchEyesPosition() {
    // The sign flips before use, so the first clash turns 1 into -1 and sends the eyes 0.1 m to
    // the left of their centres. Moving to a point computed from the stored centre keeps repeated
    // glances from adding up to a drift.
    eyesPositionMultiplier_ = -eyesPositionMultiplier_;
    const float dx = eyesPositionMultiplier_ * 0.1f * HXPTMRatio;
    for (auto [eye, at] : {std::pair{leftEye_.get(), leftEyeCenter_}, std::pair{rightEye_.get(), rightEyeCenter_}})
        if (eye) eye->runAction(QKMoveTo::actionWithDurationPosition(0.1f, Point(at.x + dx, at.y)).get());
}

void HXMonkeyBomb::preExplosionAnimation() {
    // The flag makes update skip the righting torque and the hops from here on, while the flash
    // and burst still follow the body.
    isPreExplodeState_ = true;
    // Stopping the left arm also ends the calls to playPlateFX. The loops must stop before the
    // pose moves start, or both would move the same sprites.
    for (QKSprite* s : {leftHand_.get(), rightHand_.get(), head_.get(), jaw_.get()})
        if (s) s->stopAllActions();
    QKSprite* main = sprite_.get();
    // The targets are measured from the parent's anchor, so the pose comes out the same wherever
    // in its cycle an arm was caught: the left hand ends at -1.691 m against its resting -0.575 m.
    if (leftHand_) leftHand_->runAction(QKMoveTo::actionWithDurationPosition(0.2f, offsetFromAnchor(main, -1.691f, -1.36f)).get());
    if (rightHand_) rightHand_->runAction(QKMoveTo::actionWithDurationPosition(0.2f, offsetFromAnchor(main, 1.891f, -1.36f)).get());
    if (jaw_) jaw_->runAction(QKMoveTo::actionWithDurationPosition(0.2f, offsetFromAnchor(head_.get(), 0, -0.65f)).get());
    for (QKSprite* eye : {leftEye_.get(), rightEye_.get()})
        if (eye) eye->runAction(QKScaleTo::actionWithDurationScale(0.2f, 1.2f).get());
}

void HXMonkeyBomb::update(float dt) {
    if (sprite_) {
        const Point p = sprite_->position();
        // The offset is in stage axes and does not turn with the sprite: the effects stay 0.1 m
        // right of and 0.9 m below its position even when the monkey tilts.
        const Point at(p.x + HXPTMRatio * 0.1f, p.y + HXPTMRatio * -0.9f);
        if (plateFX_) {
            plateFX_->setPosition(at);
            plateFX_->setRotation(sprite_->rotation());
        }
        if (plateFXSysterm_) plateFXSysterm_->setPosition(at);
    }
    if (!objBody_ || isObjectTaken() || mouseJoint_ || isPreExplodeState_) return;
    // The hop clock stands still while the monkey is held, so time in the player's hand does not
    // count towards the next hop.
    lastImpulseTime_ += dt;
    const bool dynamic = objBody_->GetType() == b2_dynamicBody;
    if (dynamic) objBody_->ApplyTorque(rightingTorqueForAngle(objBody_->GetAngle()), true);
    // All three must hold: low enough, not rising fast, and more than a second since the last hop.
    // A monkey that is too high keeps its elapsed time and may hop as soon as it comes down.
    if (objBody_->GetPosition().y < kHopHeightLimit && objBody_->GetLinearVelocity().y < kHopSpeedLimit &&
        lastImpulseTime_ > kHopInterval) {
        lastImpulseTime_ = 0;
        // A body that is not dynamic gets no push, but the hop still counts and the legs still
        // kick.
        if (dynamic) {
            const float s = static_cast<float>(Random::range(-1, 1)) * kHopImpulseX;
            objBody_->ApplyLinearImpulse(b2Vec2(s, kHopImpulseY), objBody_->GetPosition(), true);
        }
        ++hops_;
        startLegAnimation();
    }
}

void HXMonkeyBomb::explosionAction() {
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey(kCounterKey);
    for (QKSprite* s : {leftHand_.get(), rightHand_.get()})
        if (s) s->stopAllActions();
    // createMonkeyParts reads the position of the live body, so it has to run before the base
    // class carries out the explosion.
    createMonkeyParts();
    HXExplosiveObject::explosionAction();
}

void HXMonkeyBomb::createMonkeyParts() {
    // Without a live body there is no place to throw the head from, and the explosion goes on
    // without one.
    if (!objBody_ || !isLiveBody(objBody_)) return;
    const Dictionary* headDef = partsDict_ ? partsDict_->dictionaryForKey("MonkeyHead") : nullptr;
    if (!headDef) {
        QKLogLine("HXMonkeyBomb: " + itemID_ + " has no \"MonkeyParts\" / \"MonkeyHead\"; no head flies off");
        return;
    }
    auto head = make<HXMonkeyHead>();
    if (!head->initWithDictionaryPosition(headDef, objBody_->GetPosition())) return;
    head->setObjectDefinitionName(objectDefinitionName());
    // The local reference ends with this function and flyingHead_ is weak, so it is the registry
    // that keeps the head in the game.
    if (HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache()) cache->addNewObject(head.get());
    flyingHead_ = head.get();
}

// ---- the flying head ----------------------------------------------------------------------

HXMonkeyHead::HXMonkeyHead() = default;

HXMonkeyHead::~HXMonkeyHead() { HXToysDump::remove(this); }

bool HXMonkeyHead::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    QKSprite* main = sprite_.get();
    jaw_ = addMonkeyPart(main, "MonkeyBomb_jaw.png", -1, {0, -0.25f}, "HXMonkeyHead");
    leftEye_ = addMonkeyPart(main, "MonkeyBomb_eye.png", 0, {-0.48f, 0.95f}, "HXMonkeyHead");
    rightEye_ = addMonkeyPart(main, "MonkeyBomb_eye.png", 0, {0.398f, 0.957f}, "HXMonkeyHead");
    // The positions set above stay as they are; the new anchor shifts the picture so that this
    // point of the eye lies on them.
    leftEye_->setAnchorPoint(Point(0.25f, 0.5f));
    rightEye_->setAnchorPoint(Point(0.25f, 0.5f));
    // The angle spans -2π to 2π, so the throw can go in any direction at the same strength. A unit
    // value of 0.5 gives θ = 0 and a kick of (0, 50000), straight up; 0.625 gives π/2 and (50000,
    // 0), to the right.
    const float theta = 2 * static_cast<float>(M_PI) * (2 * Random::unit() - 1);
    kick_ = b2Vec2(kKick * std::sin(theta), kKick * std::cos(theta));
    // kick_ keeps the drawn value even when the body is not dynamic and receives no impulse.
    if (objBody_ && objBody_->GetType() == b2_dynamicBody)
        objBody_->ApplyLinearImpulse(kick_, objBody_->GetPosition(), true);
    setIsObjectTakeable(true);
    HXToysDump::add(this, [this] {
        nlohmann::json e{{"class", "HXMonkeyHead"}, {"held", isObjectTaken() || mouseJoint_ != nullptr},
                         {"kick", {kick_.x, kick_.y}}};
        if (objBody_) {
            const b2Vec2 p = objBody_->GetPosition();
            e["position"] = {p.x, p.y};
            e["points"] = {std::lround(p.x * HXPTMRatio), std::lround(p.y * HXPTMRatio)};
        }
        return e;
    });
    return true;
}
