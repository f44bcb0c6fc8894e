/*
 * Runs the trap as a state machine: update() does the per-frame work of the current state, while
 * delayed selectors and node actions lead from one state to the next. Catching pulls six body
 * parts to fixed spots and pins them with joints; the sixth joint closes the lunette, which arms
 * the blade. A drag or flick then moves the blade, and update() calls behead() once it is below
 * the cut mark. What catching and locking change on the character is put back both in behead() and
 * in objectWillRemoveFromCache(), so a new change needs its counterpart in both.
 */
#include "items/traps/HXGuillotine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "damage/HXStinkyGasEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "items/traps/HXTrapJoints.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXGuillotine, HXGameObject);

namespace {
constexpr int kBaseZ = 500, kRopeZ = 200, kDustZ = 750;
// The force is kPull times the offset, so a part 2 world units from its target is pulled with
// 400000 and the pull fades as it gets closer. Inside kHoldRadius the part is pinned.
constexpr float kPull = 200000, kPullRadius = 4, kHoldRadius = 0.6f;
constexpr const char* kFallSound = "guillotine_fall.wav";
constexpr const char* kWinchSound = "vise_move.wav";
constexpr const char* kSlideSound = "guillotine_slide.wav";
// The order of the parts: body, head, right arm, left arm, right leg, left leg.
enum { kDollBody, kDollHead, kDollRArm, kDollLArm, kDollRLeg, kDollLLeg };

}  // namespace

HXGuillotine::HXGuillotine() = default;

// The recycle point that behead() moves to (24, 16) stays there for the trap's whole life and goes
// back to the centre only here.
HXGuillotine::~HXGuillotine() {
    if (NewGrumbo* g = grumbo_.get()) g->setRecycleAppearPointToCenter();
    for (auto& d : drawers_) d->removeFromParentAndCleanup(true);
    drawers_.clear();
    if (verletRope_) verletRope_->removeFromParentAndCleanup(true);
}

double HXGuillotine::gameNow() {
    double s = 0;
    Clock::shared().now(s);
    return s;
}

// Without a base sprite the size counts as 1, so that bladeShare() and dumpState() can divide by
// it.
float HXGuillotine::h() const { return mainSprite_ ? mainSprite_->contentSize().height : 1; }
float HXGuillotine::w() const { return mainSprite_ ? mainSprite_->contentSize().width : 1; }
float HXGuillotine::bladeShare() const { return blade_ ? blade_->position().y / h() : 0; }

int HXGuillotine::holdJointsCount() const {
    int n = 0;
    for (b2Joint* j : holdJoints_) n += j != nullptr;
    return n;
}

// The position is ignored: initGraphics() starts the base at x = -8 and appear() slides it to x =
// 10.
bool HXGuillotine::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    if (!init()) return false;
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) {
        QKLogLine("HXGuillotine: no character");
        return false;
    }
    grumbo_ = grumbo;
    grumbo->initGrumboJoints();
    if (HXStinkyGasEffect* gas = grumbo->stinkyGasEffect()) gas->resetGasAmount();
    itemID_ = dict ? dict->stringValueForKeyDefaultValue("itemID", "") : "";
    setIsObjectTakeable(false);
    cState_ = kCreated;
    initGraphics();
    if (!mainSprite_ || !blade_) {
        QKLogLine("HXGuillotine: the guillotine's sprite frames are missing");
        return false;
    }
    dump_ = StateDumpEntry("traps", "guillotine", [this] { return dumpState(); });
    appear();
    bladeSpeed_ = 0;
    NSObjectScheduling::scheduleUpdate(this);
    scheduled_ = true;
    return true;
}

nlohmann::json HXGuillotine::dumpState() const {
    // The names follow the order of State. A new state needs its name at the same place and a
    // higher upper bound in the clamp below.
    static const char* names[] = {"created", "arriving", "catching", "locking", "armed",
                                  "cut",     "restoring", "reloaded", "leaving"};
    nlohmann::json e;
    e["item"] = itemID_;
    e["state"] = cState_;
    e["stateName"] = names[std::clamp(cState_, 0, 8)];
    e["blade"] = bladeShare();
    e["bladeSpeed"] = bladeSpeed_;
    e["holdJoints"] = holdJointsCount();
    e["taken"] = taken_;
    e["cuts"] = cuts_;
    if (wheel_) e["wheelRotation"] = wheel_->rotation();
    if (headUp_) e["lunette"] = headUp_->position().y / h();
    if (mainSprite_) e["base"] = {mainSprite_->position().x / HXPTMRatio, mainSprite_->position().y / HXPTMRatio};
    return e;
}

void HXGuillotine::initGraphics() {
    NewGrumbo* grumbo = grumbo_.get();
    if (grumbo->particleEffect()) grumbo->particleEffect()->stopAllSystems();
    // The same index is used for grumboPartPos_ and holdJoints_, so all three arrays must keep the
    // kDoll order.
    grumboParts_ = {grumbo->body(), grumbo->head(), grumbo->rightArm(), grumbo->leftArm(), grumbo->rightLeg(), grumbo->leftLeg()};
    mainSprite_ = HXGunSprites::looseSprite("Guillotine_BASE.png");
    blade_ = HXGunSprites::looseSprite("Guillotine_BLADE.png");
    headUp_ = HXGunSprites::looseSprite("Guillotine_CAP.png");
    wheel_ = HXGunSprites::looseSprite("Guillotine_ WHEEL.png");
    if (!mainSprite_ || !blade_ || !headUp_ || !wheel_) return;
    // The anchor is the bottom right corner, so the start position below is that of the right
    // foot, and at x = -8 the whole base lies left of the world's origin.
    mainSprite_->setAnchorPoint(Point(1, 0));
    HXGunSprites::addToGameLayer(mainSprite_.get(), kBaseZ);
    addNode(mainSprite_.get());
    const float W = w(), H = h();
    mainSprite_->addChildZ(blade_.get(), -3);
    blade_->setPosition(Point(0.5f * W, kBladeTop * H));
    mainSprite_->addChildZ(headUp_.get(), -2);
    headUp_->setPosition(Point(0.5f * W, 0.5f * H));
    mainSprite_->addChildZ(wheel_.get(), -1);
    wheel_->setPosition(Point(0.527f * W, 0.932f * H));
    mainSprite_->setPosition(Point(-8 * HXPTMRatio, HXGroundHeight() * HXPTMRatio + 0.04f * H));
    bladePosY_ = kBladeTop * H;
    headSprite_ = grumbo->getSpriteForPart(grumbo->head());
    if (headSprite_) {
        Ptr<HXNodeDrawer> drawer = HXNodeDrawer::drawerWithNodeApplySelfTransform(headSprite_, false);
        if (drawer) {
            mainSprite_->addChildZ(drawer.get(), 1);
            drawers_.push_back(drawer);
        }
    }
    // The rope from the blade's top to the winch wheel.
    const Size ws = wheel_->contentSize(), bs = blade_->contentSize();
    // The ends in points from each sprite's anchor point.
    HXVerletNodeConfigSprite ends(blade_.get(), mainSprite_.get(), nullptr, b2Vec2(0.03f * bs.width, 0.45f * bs.height),
                                  b2Vec2(wheel_->position().x - W - 0.35f * ws.width, wheel_->position().y));
    // The rope's end at the wheel has W subtracted because it counts from the base's anchor on the
    // right edge, while the wheel is placed from the left edge: 0.527 W becomes -0.473 W.
    verletRope_ = HXVerletNode::verletNodeWithConfigPointsCountSegmentsCountAndLengthFileName(ends, 5, 8, 0.5f, "rope.png");
    if (verletRope_) {
        HXGunSprites::addToGameLayer(verletRope_.get(), kRopeZ);
        addNode(verletRope_.get());
        verletRope_->setVisible(true);
        verletRope_->setAutoLength(true);
        verletRope_->setSagging(1.1f);
    }
}

void HXGuillotine::appear() {
    cState_ = kArriving;
    FlyData fly;
    // The same 0.6 seconds delay appearFinished() below, so that catching starts when the slide is
    // over. Change both together.
    fly.duration = 0.6f;
    fly.destination = Point(10 * HXPTMRatio, HXGroundHeight() * HXPTMRatio + 0.46f * h());
    fly.skew = -3;
    fly.moveByCenter = true;
    if (Ptr<QKFiniteTimeAction> in = largeObjectAppearAnimationWithData(fly)) mainSprite_->runAction(in.get());
    playLoopedSound(kSlideSound);
    runSelectorAfterDelay(this, callfunc_selector(HXGuillotine::appearFinished), 0.6f);
}

void HXGuillotine::appearFinished() {
    // Once hide() has set kLeaving, a late call must not start the catching.
    if (cState_ != kArriving) return;
    cState_ = kCatching;
    stopLoopedSound(kSlideSound);
    if (Ptr<QKParticleSystem> dust = HXParticleSystemsCache::systemWithFileZOrder("droidDustLeft.plist", kDustZ)) {
        dust->setPosition(Point(10 * HXPTMRatio, HXGroundHeight() * HXPTMRatio));
        dust->setPosVar(Point(w() / 2, dust->posVar().y));
        dust->setAutoRemoveOnFinish(true);
        dust->resetSystem();
    }
    initGrumboPos();
}

void HXGuillotine::initGrumboPos() {
    const float g = HXGroundHeight();
    // World units, mirrored around x = 10 where the base comes to rest: the arms lie 2.5 to either
    // side, the legs 2.
    grumboPartPos_ = {b2Vec2(10, g + 3), b2Vec2(10, g + 5), b2Vec2(12.5f, g + 4.2f),
                      b2Vec2(7.5f, g + 4.2f), b2Vec2(12, g + 1.9f), b2Vec2(8, g + 1.9f)};
}

bool HXGuillotine::attractGrumboPartToPointWithPowerInRadius(b2Body* part, const b2Vec2& target, float power,
                                                             float radius) {
    // The result says whether the part is within the radius, not whether it was pushed: a body
    // that is not dynamic gets no force but still counts as near.
    if (!part) return false;
    const b2Vec2 d = target - part->GetPosition();
    if (d.Length() >= radius) return false;
    if (part->GetType() == b2_dynamicBody) {
        part->SetAwake(true);
        part->ApplyForceToCenter(power * d, true);
    }
    return true;
}

void HXGuillotine::attractGrumbo() {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo) return;
    bool anyNear = false;
    for (int i = 0; i < 6; ++i) {
        // A pinned part is left alone and no longer counts towards anyNear.
        if (holdJoints_[i]) continue;
        const bool near = attractGrumboPartToPointWithPowerInRadius(grumboParts_[i], grumboPartPos_[i], kPull, kPullRadius);
        // The character's own joint for the part gets length 0.5 and frequency 5 only while the
        // part is in reach. The pair -1, -1 is also what removeJoints() passes when the hold ends.
        if (near)
            grumbo->setJointLengthAndFrequencyForBodyPart(0.5f, 5, grumboParts_[i]);
        else
            grumbo->setJointLengthAndFrequencyForBodyPart(-1, -1, grumboParts_[i]);
        anyNear = anyNear || near;
    }
    // The flag is touched only when the answer differs from the last frame's, not on every frame.
    if (anyNear != idleRaised_) {
        if (anyNear)
            flagsHandler()->addFlagForKey("Idle");
        else
            flagsHandler()->removeFlagForKey("Idle");
        idleRaised_ = anyNear;
    }
}

void HXGuillotine::checkForJoint() {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo || !HXGroundBody) return;
    for (int i = 0; i < 6; ++i) {
        b2Body* part = grumboParts_[i];
        if (holdJoints_[i] || !part) continue;
        // At exactly kHoldRadius the part is still left to the pull; it must be closer than 0.6
        // units to be pinned.
        if ((grumboPartPos_[i] - part->GetPosition()).Length() >= kHoldRadius) continue;
        // The snap has to come before the joint is made: the weld joint takes the pose of that
        // moment as the one to keep, so a tilted arm would stay tilted.
        part->SetTransform(grumboPartPos_[i], 0);
        // A finger still dragging the character would pull against the new joint.
        if (grumbo->isTakenByUser()) grumbo->resetGrumboTouches();
        if (i == kDollRArm || i == kDollLArm) {
            b2WeldJointDef jd;
            jd.Initialize(HXGroundBody, part, HXGroundBody->GetPosition());
            jd.collideConnected = true;
            holdJoints_[i] = HXTrapJoints::create(jd);
        } else {
            b2DistanceJointDef jd;
            jd.bodyA = HXGroundBody;
            jd.bodyB = part;
            jd.localAnchorA = HXGroundBody->GetLocalPoint(grumboPartPos_[i]);
            jd.localAnchorB = b2Vec2(0, 0);
            jd.collideConnected = false;
            // The legs get 1.3 units of distance from their target point, the body and the head
            // only 0.1.
            jd.length = (i == kDollRLeg || i == kDollLLeg) ? 1.3f : 0.1f;
            jd.minLength = jd.maxLength = jd.length;
            b2SetFrequencyAndDampingRatio(jd, i == kDollBody ? 10.0f : 20.0f, 0);
            holdJoints_[i] = HXTrapJoints::create(jd);
            // A distance joint does not stop a part from turning, unlike the weld used for the
            // arms, so the legs' rotation is locked separately. unfixParts() releases it.
            if (i == kDollRLeg || i == kDollLLeg) setRotationFixedForPart(true, part);
        }
    }
    // Empty slots are not counted, so a part whose joint could not be created is tried again on
    // the next frame and the lunette stays open until then.
    if (holdJointsCount() == 6) {
        cState_ = kLocking;
        closeHeadUp();
        grumbo->setIsTakeable(false);
    }
}

void HXGuillotine::closeHeadUp() {
    const float x = headUp_->position().x, y = 0.32f * h();
    // The lunette lands after 0.13 s, bounces up for 0.1 s and settles after 0.05 s, at 0.28 s in
    // total. The full drop sound is timed to the first landing, and closed() follows at 0.3 s with
    // the softer second one.
    headUp_->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.13f, Point(x, y)).get(),
                                            QKMoveTo::actionWithDurationPosition(0.1f, Point(x, y + 0.2f * HXPTMRatio)).get(),
                                            QKMoveTo::actionWithDurationPosition(0.05f, Point(x, y)).get()})
                           .get());
    runSelectorAfterDelay(this, callfunc_selector(HXGuillotine::playDropSound), 0.13f);
    runSelectorAfterDelay(this, callfunc_selector(HXGuillotine::closed), 0.3f);
    if (NewGrumbo* grumbo = grumbo_.get()) grumbo->setCollideSelfParts(false);
    flagsHandler()->addFlagForKey("Idle");
    flagsHandler()->addFlagForKey("DisableInactivitySpeech");
    // attractGrumbo() does not run while the trap is locked or armed, so the mark is set by hand
    // to match the flag; openBlade() clears both.
    idleRaised_ = true;
}

void HXGuillotine::closed() {
    if (cState_ != kLocking) return;
    playDropSoundWithVolume(0.5f);
    NewGrumbo* grumbo = grumbo_.get();
    if (grumbo && grumbo->face()) grumbo->face()->startCrying();
    if (grumbo && grumbo->actionManager()) {
        auto walk = make<HXGrumboActionMove>();
        if (walk->initWithGrumboOffsetStepLengthSpeed(grumbo, Random::range(0, 1) ? 50.0f : -50.0f, 3, 1))
            grumbo->actionManager()->replaceCurrentAction(walk.get());
    }
    // Each tick waits another 1 or 2 seconds before it switches the crying on or off, so the
    // changes do not fall on an even beat. behead() has to stop the interval and the pending
    // calls.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGuillotine::cryTick), 5);
    // queryTouchPoint() refuses the blade until this state is set, so it cannot be dragged while
    // the lunette is still closing.
    cState_ = kArmed;
}

void HXGuillotine::cryTick(float) { startCryingPeriodicly(); }

void HXGuillotine::startCryingPeriodicly() {
    runSelectorAfterDelay(this, callfunc_selector(HXGuillotine::startOrStopCrying), Random::range(0, 1) ? 2.0f : 1.0f);
}

void HXGuillotine::startOrStopCrying() {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo || !grumbo->face()) return;
    if (grumbo->face()->isCrying()) {
        grumbo->face()->stopCrying();
        runSelectorAfterDelay(this, callfunc_selector(HXGuillotine::saidBadChoise), Random::range(0, 1) ? 3.0f : 2.0f);
        return;
    }
    grumbo->face()->startCrying();
    HXGrumboActionManager* actions = grumbo->actionManager();
    // A walk that is already running is not replaced, so it does not start over.
    if (actions && std::strcmp(actions->currentActionName(), "Move") != 0) {
        auto walk = make<HXGrumboActionMove>();
        if (walk->initWithGrumboOffsetStepLengthSpeed(grumbo, Random::range(0, 1) ? 1.0f : -1.0f, 0.1f, 1))
            actions->replaceCurrentAction(walk.get());
    }
}

void HXGuillotine::saidBadChoise() {
    if (NewGrumbo* grumbo = grumbo_.get())
        if (grumbo->speech()) grumbo->speech()->playRandomGrumboSoundForKey("BadChoise");
}

void HXGuillotine::playDropSoundWithVolume(float volume) {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithVolumeAndPitch("Skalka_drop.wav", volume, 1);
}

// ---- the blade ---------------------------------------------------------------------------------

bool HXGuillotine::queryTouchPoint(const b2Vec2& point) {
    if (taken_ || cState_ != kArmed || !blade_) return false;
    const Point p(point.x * HXPTMRatio, point.y * HXPTMRatio);
    QKNode* layer = mainSprite_->parent();
    // The touch goes through the layer's world space into the blade's own space, where the blade
    // spans from 0 to its content size, so the test holds wherever the base and the blade are.
    // Points exactly on the edge count as hits.
    const Point local = blade_->convertToNodeSpace(layer ? layer->convertToWorldSpace(p) : p);
    const Size s = blade_->contentSize();
    if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) return false;
    taken_ = true;
    return true;
}

void HXGuillotine::attachToPoint(const b2Vec2& point) {
    // The first move only sets the reference point, so the blade does not jump when that move is
    // some way from the touch.
    skipFirstTouch_ = true;
    lastPos_ = currentPos_ = Point(point.x * HXPTMRatio, point.y * HXPTMRatio);
    elapsed_ = 1;
    startTime_ = gameNow();
    // Grabbing a blade that is still gliding stops it.
    bladeSpeed_ = 0;
}

void HXGuillotine::clampBlade(float y) {
    if (!blade_) return;
    blade_->setPosition(Point(blade_->position().x, std::clamp(y, kBladeBottom * h(), kBladeTop * h())));
}

void HXGuillotine::moveAttachPointTo(const b2Vec2& point) {
    if (cState_ != kArmed || !blade_) return;
    const Point p(point.x * HXPTMRatio, point.y * HXPTMRatio);
    if (skipFirstTouch_) {
        skipFirstTouch_ = false;
        currentPos_ = p;
        return;
    }
    const double now = gameNow();
    // The time since the previous move, which deattach() needs together with the two positions.
    // Two moves at the same instant give 0, and releaseSpeed() turns that into no speed.
    elapsed_ = static_cast<float>(now - startTime_);
    startTime_ = now;
    lastPos_ = currentPos_;
    currentPos_ = p;
    // Only the vertical part of the drag counts, and the blade stays between its two stops.
    clampBlade(blade_->position().y + currentPos_.y - lastPos_.y);
    if (taken_) {
        QKNode* layer = mainSprite_->parent();
        const Point local = blade_->convertToNodeSpace(layer ? layer->convertToWorldSpace(p) : p);
        const Size s = blade_->contentSize();
        // A finger that leaves the blade lets go of it at once. startTime_ was set just above, so
        // the release counts as immediate and the blade keeps the speed of this last move, which
        // is how a fast swipe becomes a flick.
        if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) deattach();
    }
}

float HXGuillotine::releaseSpeed(float dy, float elapsed, float sinceMove) {
    // A move of -20 points in 0.02 s, released 0.05 s later, gives -1000 points per second.
    // Released 0.1 s later or more, the finger had come to rest and the result is 0.
    if (sinceMove >= kFlickWindow || elapsed <= 0) return 0;
    return dy / elapsed;
}

void HXGuillotine::deattach() {
    // Makes a second release harmless: when moveAttachPointTo() has already let go, the lifted
    // finger must not overwrite the speed.
    if (!taken_) return;
    bladeSpeed_ = releaseSpeed(currentPos_.y - lastPos_.y, elapsed_, static_cast<float>(gameNow() - startTime_));
    taken_ = false;
}

// ---- the frame -------------------------------------------------------------------------------

void HXGuillotine::update(float dt) {
    NewGrumbo* grumbo = grumbo_.get();
    if (!mainSprite_ || !blade_) return;
    // The states not listed here wait for a delayed selector, so for them only the wheel and the
    // remembered height are updated.
    switch (cState_) {
        case kCatching:
            attractGrumbo();
            checkForJoint();
            break;
        case kArmed: {
            // The blade glides at constant speed with no gravity: at -1000 points per second a
            // frame of 1/60 s lowers it by about 17 points. A positive speed carries it up to the
            // top stop. During a drag the speed is 0.
            clampBlade(blade_->position().y + dt * bladeSpeed_);
            if (blade_->position().y != bladePosY_) {
                if (JQSource* s = playLoopedSound(kFallSound)) s->setMasterGain(0.5f);
            } else {
                stopLoopedSound(kFallSound);
            }
            // The bottom stop must stay below the cut mark, or the clamped blade would never reach
            // it. With a base 1000 points high, the stop is at 366 and the cut happens below 375.
            if (blade_->position().y < kCutMark * h()) behead();
            break;
        }
        case kRestoring:
            if (blade_->position().y != bladePosY_) {
                if (JQSource* s = playLoopedSound(kWinchSound)) s->setMasterGain(0.5f);
            } else {
                stopLoopedSound(kWinchSound);
            }
            break;
        case kReloaded:
            // The next catch waits until the character is awake; with no character the trap stays
            // in this state.
            if (grumbo && !grumbo->isKnockedOut()) {
                stopLoopedSound(kWinchSound);
                cState_ = kCatching;
                if (verletRope_) verletRope_->setSagging(1.1f);
            }
            break;
        default: break;
    }
    // The angle follows from the blade's height alone, so the wheel turns alike for a drag, a fall
    // and the winch. It is 0 at the top, and 10 points lower it is about -62.8.
    if (wheel_) wheel_->setRotation(-6.283185307179586f * (kBladeTop * h() - blade_->position().y));
    // Must come last, because the sound checks above compare with the height of the previous
    // frame.
    bladePosY_ = blade_->position().y;
}

void HXGuillotine::behead() {
    NewGrumbo* grumbo = grumbo_.get();
    stopLoopedSound(kFallSound);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("guillotine_head_cut.wav");
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    // Taken before the impulses below move the trunk; (10, 5) stands in when there is no body.
    const b2Vec2 at = grumbo && grumbo->body() ? grumbo->body()->GetPosition() : b2Vec2(10, 5);
    if (stats) {
        stats->missionsManager().postMessageWithInfo("Execution", nullptr);
        stats->missionsManager().postMessageWithInfo("Grumbo_In_Guillotine", nullptr);
        stats->addBlitzPoints(kPay);
        const unsigned level = stats->itemGradeManager().levelForItemID(itemID_);
        // The sum returned for the item's level, not kPay itself, is what gets shown at the body.
        const float paid = stats->addMoneyWithLevel(kPay, level);
        stats->powerUpManager().applyMoneyAtPosition(paid, at);
        stats->powerUpManager().addExperienceAtPosition(2, at);
        stats->experienceManager().increaseExperienceBy(2);
    }
    if (grumbo) {
        if (HXStinkyGasEffect* gas = grumbo->stinkyGasEffect()) gas->resetGasAmount();
        if (grumbo->face()) grumbo->face()->stopCrying();
        grumbo->knockOut(8);
    }
    // Without this a pending call could start the crying again after the cut.
    NSObjectScheduling::unschedule(this, schedule_selector(HXGuillotine::cryTick));
    stopSelector(this, callfunc_selector(HXGuillotine::startOrStopCrying));
    stopSelector(this, callfunc_selector(HXGuillotine::saidBadChoise));
    if (grumbo) {
        grumbo->setIsTakeable(true);
        grumbo->setCollideSelfParts(true);
    }
    unfixParts();
    if (verletRope_) verletRope_->setSagging(1.0f);
    // Leaving kArmed keeps update() from cutting again on the next frame, while the blade is still
    // below the mark.
    cState_ = kCut;
    openBlade();
    // Cleared before the layer is told to drop the item, so that a deattach() coming from there
    // does nothing and gives the blade no new speed.
    taken_ = false;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->holdingDragItemWillDestroy(this);
    bladeSpeed_ = 0;
    // The hold joints have to go before the impulses, or the parts would stay pinned in the frame.
    removeJoints();
    if (!grumbo) return;
    grumbo->destroyHeadJoints();
    grumbo->setRecycleAppearPointTo(b2Vec2(24, 16));
    // For a random value between -1 and 1 this lies between 4 and 16. Multiplied by the mass, the
    // impulses are changes of velocity: with e = 10 the head gets (10, -15) and the trunk (-30,
    // -45).
    const float e = 10 + 6 * Random::minusOneToOne();
    if (b2Body* head = grumbo->head(); head && head->GetType() == b2_dynamicBody)
        head->ApplyLinearImpulse(b2Vec2(e * head->GetMass(), -15 * head->GetMass()), head->GetPosition(), true);
    if (b2Body* trunk = grumbo->body(); trunk && trunk->GetType() == b2_dynamicBody)
        trunk->ApplyLinearImpulse(b2Vec2(-3 * e * trunk->GetMass(), -45 * trunk->GetMass()), trunk->GetPosition(), true);
    // The head bounces until openHeadUp() sets the value back to 0.
    setGrumboHeadRestitutionTo(0.65f);
    if (stats) stats->increaseStatisticsForKey("guillotineDecapitations");
    cuts_ += 1;
}

void HXGuillotine::openBlade() {
    const float x = headUp_->position().x;
    // The blade hops for 0.4 s, rests for 1.2 s and is winched up for 3 s. The delays below follow
    // that timeline: kRestoring at 1.6 s as the winch starts, the lunette at 4.9 s, shortly after
    // the blade arrives at 4.6 s, and the reload at 7 s.
    blade_->runAction(QKSequence::actions({QKMoveBy::actionWithDurationPosition(0.2f, Point(0, 0.3f * HXPTMRatio)).get(),
                                           QKMoveBy::actionWithDurationPosition(0.2f, Point(0, -0.3f * HXPTMRatio)).get(),
                                           QKDelayTime::actionWithDuration(1.2f).get(),
                                           QKMoveTo::actionWithDurationPosition(3, Point(x, kBladeTop * h())).get()})
                          .get());
    runSelectorAfterDelay(this, callfunc_selector(HXGuillotine::setRestoredState), 1.6f);
    runSelectorAfterDelay(this, callfunc_selector(HXGuillotine::openHeadUp), 4.9f);
    runSelectorAfterDelay(this, callfunc_selector(HXGuillotine::reload), 7);
    flagsHandler()->removeFlagForKey("Idle");
    flagsHandler()->removeFlagForKey("DisableInactivitySpeech");
    idleRaised_ = false;
}

void HXGuillotine::setRestoredState() {
    // The check on the old state keeps a late call from bringing back a trap that is already
    // leaving.
    if (cState_ == kCut) cState_ = kRestoring;
}

void HXGuillotine::reload() {
    if (cState_ == kRestoring || cState_ == kCut) cState_ = kReloaded;
}

void HXGuillotine::openHeadUp() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("guillotine_grumbo.wav");
    headUp_->runAction(
        QKEaseBackOut::actionWithAction(QKMoveTo::actionWithDurationPosition(1, Point(headUp_->position().x, 0.5f * h())).get())
            .get());
    setGrumboHeadRestitutionTo(0);
}

void HXGuillotine::setGrumboHeadRestitutionTo(float r) {
    NewGrumbo* grumbo = grumbo_.get();
    if (!grumbo || !grumbo->head()) return;
    // In Box2D a contact that already exists keeps its old restitution, so the new value shows
    // from the next contact on.
    for (b2Fixture* f = grumbo->head()->GetFixtureList(); f; f = f->GetNext()) f->SetRestitution(r);
}

void HXGuillotine::setRotationFixedForPart(bool fixed, b2Body* part) {
    if (NewGrumbo* grumbo = grumbo_.get())
        if (part) grumbo->setPartFixedRotation(part, fixed);
}

void HXGuillotine::unfixParts() {
    setRotationFixedForPart(false, grumboParts_[kDollRLeg]);
    setRotationFixedForPart(false, grumboParts_[kDollLLeg]);
}

void HXGuillotine::removeJoints() {
    // The next catch depends on empty slots, since attractGrumbo() and checkForJoint() skip a part
    // whose slot is filled.
    HXTrapJoints::destroyAll(holdJoints_);
    if (NewGrumbo* grumbo = grumbo_.get())
        for (b2Body* part : grumboParts_)
            if (part) grumbo->setJointLengthAndFrequencyForBodyPart(-1, -1, part);
}

void HXGuillotine::objectWillRemoveFromCache() {
    // All stopping is done before hide(), which starts the slide out, its sound and the delayed
    // hideFinished(). Stopped afterwards, the trap would never finish leaving.
    NSObjectScheduling::unscheduleAllSelectors(this);
    scheduled_ = false;
    for (auto sel : {callfunc_selector(HXGuillotine::appearFinished), callfunc_selector(HXGuillotine::closed),
                     callfunc_selector(HXGuillotine::playDropSound), callfunc_selector(HXGuillotine::setRestoredState),
                     callfunc_selector(HXGuillotine::openHeadUp), callfunc_selector(HXGuillotine::reload),
                     callfunc_selector(HXGuillotine::startOrStopCrying), callfunc_selector(HXGuillotine::saidBadChoise)})
        stopSelectorTag(this, qkSelectorTag(sel));
    NSObjectScheduling::stopAllActions(this);
    stopAllLoopedSounds();
    // These sprites run actions of their own, such as the winch-up from openBlade(), which
    // stopping the base's actions does not name.
    for (QKNode* n : {static_cast<QKNode*>(blade_.get()), static_cast<QKNode*>(headUp_.get()), static_cast<QKNode*>(wheel_.get())})
        if (n) n->stopAllActions();
    hide();
    setGrumboHeadRestitutionTo(0);
    unfixParts();
    if (NewGrumbo* grumbo = grumbo_.get()) {
        grumbo->setIsTakeable(true);
        grumbo->setCollideSelfParts(true);
        grumbo->resetInactivity();
        if (grumbo->face() && grumbo->face()->isCrying()) grumbo->face()->stopCrying();
        // Gives back the head joint that behead() destroys; it is called whether or not a cut took
        // place.
        grumbo->initHeadJoint();
    }
    flagsHandler()->removeAllFlags();
    idleRaised_ = false;
    taken_ = false;
    removeJoints();
}

void HXGuillotine::hide() {
    if (!mainSprite_) return;
    mainSprite_->stopAllActions();
    cState_ = kLeaving;
    FlyData fly;
    fly.duration = 0.5f;
    fly.destination = Point(-8 * HXPTMRatio, HXGroundHeight() * HXPTMRatio + 0.46f * h());
    fly.skew = 5;
    fly.moveByCenter = true;
    if (Ptr<QKFiniteTimeAction> out = largeObjectDissapearAnimationWithData(fly)) mainSprite_->runAction(out.get());
    playLoopedSound(kSlideSound);
    // The slide takes 0.5 s, so the nodes are taken down 0.2 s after it has ended.
    runSelectorAfterDelay(this, callfunc_selector(HXGuillotine::hideFinished), 0.7f);
}

void HXGuillotine::hideFinished() {
    stopLoopedSound(kSlideSound);
    for (auto& d : drawers_) d->removeFromParentAndCleanup(true);
    drawers_.clear();
    // Comes last, after the sound and the drawers are dealt with, as it announces that this object
    // is finished.
    postSuicideNotification();
}
