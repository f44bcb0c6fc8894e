/*
 * Runs the slapping game as a cycle: the character is dropped in, its legs are welded to the
 * ground once it stands, and a hard enough slap frees it until it falls out below and is dropped
 * in again. A touch creates the fish on a mouse joint, a timer samples the finger to work out the
 * speed, and the fish reports its hits back. Such a report arrives during the physics step, when
 * Box2D forbids creating or destroying joints, so it only sets a flag that the next update acts
 * on.
 */
#include "minigames/HXSpankGameController.h"

#include <cmath>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKMenu.h"
#include "engine/QKSprite.h"
#include "items/framework/HXShading.h"
#include "minigames/HXSpankFish.h"
#include "minigames/HXSpankMenu.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "ui/HXMiniHelp.h"

GRUMBO_REGISTER_CLASS(HXSpankGameController, HXGameItemController);

namespace {
constexpr qkColor3B kSpankShade{0, 5, 12};
}  // namespace

HXSpankGameController::HXSpankGameController() = default;

// The welds belong to the physics world and the menu hangs on the game layer, so neither goes with
// the controller by itself. The fish and the menu also lose their delegate pointer here, which
// would otherwise outlive its target.
HXSpankGameController::~HXSpankGameController() {
    if (spankFish_) releaseFish();
    destroyLegMoveJoints();
    if (HXShading* veil = HXMiniGameMenu::shading()) veil->fadeToWithDurationIsFinish(0, 0.5f, true);
    if (spankMenu_) {
        spankMenu_->setDelegate(nullptr);
        spankMenu_->removeFromParentWithCleanup();
        spankMenu_ = nullptr;
    }
    removeAllChildrenWithCleanup(true);
}

bool HXSpankGameController::init() {
    if (!HXMiniGameController::init()) return false;
    const float ptm = HXPTMRatio;
    const float h = HXWorldSize.y;
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    grumbo_ = statistic ? statistic->grumbo() : nullptr;
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setIsGravitationChangable(false);
    if (HXMiniHelp* help = HXMiniHelp::sharedHelp()) help->showMessage("GrumboSpankHelp");
    setIsInterceptTouches(true);
    bestSpeed_ = 0;

    speedLabel_ = HXMiniGameMenu::scoreCounter(0);
    if (speedLabel_) {
        speedLabel_->setAnchorPoint(Point(0, 0.5f));
        // Starts 6.333 m above the world's height and slides to 3.333 m below it; closeGame sends
        // the label back to the same starting place.
        speedLabel_->setPosition(Point(6 * ptm, (h + 6.333f) * ptm));
        addChild(speedLabel_.get());
        runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(
            speedLabel_.get(), false, Point(6 * ptm, (h - 3.333f) * ptm), 0.5f, showAnimationInterval());
    }
    // Five samples taken 0.05 s apart cover about 0.2 s of the swing.
    scheduleInterval(schedule_selector(HXSpankGameController::updateSpeed), 0.05f);
    flagsHandler()->addFlagForKey("DisableGroundCollisionTop");
    flagsHandler()->addFlagForKey("DisableGroundCollisionLeft");
    moveCharacterToStart();
    if (grumbo_) grumbo_->cleanGrumboFromParticlesAnimated(false);

    musculeArm_ = QKSprite::spriteWithSpriteFrameName("Game_Fish_Levelo.png");
    musculeArm_->setAnchorPoint(Point(0, 1));
    musculeArm_->setPosition(Point(0.2f * ptm, (h + 8.3f) * ptm));
    addChildZ(musculeArm_.get(), -5);
    runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(
        musculeArm_.get(), false, Point(0.2f * ptm, (h - 0.3f) * ptm), 0.5f, showAnimationInterval());
    powerArrow_ = QKSprite::spriteWithSpriteFrameName("Game_Fish_Shkala.png");
    powerArrow_->setAnchorPoint(Point(0.83f, 0.23f));
    powerArrow_->setPosition(Point(3.467f * ptm, 1.65f * ptm));
    powerArrow_->setRotation(0);
    musculeArm_->addChild(powerArrow_.get());

    menu_ = makePauseButtonMenu();
    addChildZ(menu_.get(), 102);
    setIsMenuActive(false);
    spankMenu_ = HXSpankMenu::menuWithDelegate(this);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer(); layer && spankMenu_) layer->addChildZ(spankMenu_.get(), 102);

    needToDestroyGrumboLegJoints_ = false;
    isCollisionWithGrumboEnabled_ = false;
    // The first look at the landing comes after 3 s, time for the fall from y = 30. Until it
    // succeeds, hits stay off.
    scheduleInterval(schedule_selector(HXSpankGameController::grumboLanded), 3.0f);
    scheduleUpdate();
    return true;
}

// Only places the character and marks the fall; the caller must also schedule grumboLanded, or the
// legs would not be welded and hits would stay off.
void HXSpankGameController::moveCharacterToStart() {
    if (grumbo_) grumbo_->setNewPosition(b2Vec2(5, 30));
    isGrumboFlyingToFloor_ = true;
}

// ---- the frame --------------------------------------------------------------------------

void HXSpankGameController::update(float) {
    b2Body* torso = grumbo_ ? grumbo_->body() : nullptr;
    if (!torso) return;
    // Knocked off the ground and out of the world, the character comes back from the top, with the
    // same 3 s before the landing check as in init.
    if (torso->GetWorldCenter().y < -25) {
        moveCharacterToStart();
        scheduleInterval(schedule_selector(HXSpankGameController::grumboLanded), 3.0f);
    }
    // Acts as a spring towards x = 5 during the fall: at x = 6 the force is -250000, at x = 4 it
    // is +250000. It keeps the character from drifting away from the place where it should land.
    if (isGrumboFlyingToFloor_)
        torso->ApplyForce(b2Vec2(-250000 * (torso->GetPosition().x - 5), 0), torso->GetWorldCenter(), true);
    // Carries out the knock-away that grumboSlapedWithSpeed asked for: frees the legs, shoves the
    // torso to the left and shows the speed. Hits then stay off, for a fish in hand and for later
    // ones, until the next landing.
    if (needToDestroyGrumboLegJoints_) {
        destroyLegMoveJoints();
        torso->ApplyLinearImpulse(b2Vec2(-100000, 0), torso->GetWorldCenter(), true);
        if (speedLabel_) speedLabel_->setString(std::to_string(static_cast<int>(slapSpeed_)));
        needToDestroyGrumboLegJoints_ = false;
        isCollisionWithGrumboEnabled_ = false;
        if (spankFish_) spankFish_->setIsCollisionsEnabled(false);
        ++knockAways_;
    }
}

bool HXSpankGameController::isLandedAngle(float a) {
    const float n = std::trunc(a / b2_pi);
    return std::abs(a - n * b2_pi) < 0.05f;
}

// Timer callback that waits for an upright torso. Success ends the timer, welds the legs and turns
// hits on for both the controller and a fish already in hand.
void HXSpankGameController::grumboLanded(float) {
    b2Body* torso = grumbo_ ? grumbo_->body() : nullptr;
    if (!torso) return;
    if (isLandedAngle(torso->GetAngle())) {
        unschedule(schedule_selector(HXSpankGameController::grumboLanded));
        createLegJoints();
        isCollisionWithGrumboEnabled_ = true;
        if (spankFish_) spankFish_->setIsCollisionsEnabled(true);
    } else if (isGrumboFlyingToFloor_) {
        // The first failed check drops the interval from 3 s to 0, so later checks come without
        // that wait. The flag is cleared below, so the timer is set anew only once per fall and
        // the centring force ends as well.
        scheduleInterval(schedule_selector(HXSpankGameController::grumboLanded), 0);
    }
    isGrumboFlyingToFloor_ = false;
}

// Looks the joint up in the world's list by address and does not read through the pointer, so it
// can be asked about a joint that has already been destroyed.
bool HXSpankGameController::isLive(b2Joint* joint) const {
    if (!joint || !HXWorld) return false;
    for (b2Joint* j = HXWorld->GetJointList(); j; j = j->GetNext())
        if (j == joint) return true;
    return false;
}

void HXSpankGameController::createLegJoints() {
    if (!grumbo_ || !HXGroundBody || !HXWorld) return;
    b2Body* left = grumbo_->leftLeg();
    b2Body* right = grumbo_->rightLeg();
    if (!left || !right) return;
    // Removes welds left from an earlier landing, so that their pointers are not overwritten while
    // the joints stay in the world.
    destroyLegMoveJoints();
    const b2Vec2 anchor = left->GetWorldCenter();
    b2WeldJointDef def;
    // Initialize records the present pose, so the weld holds the leg as it stands now. The
    // definition can serve twice because each call sets the bodies, anchors and angle again. Both
    // welds share the left leg's centre as anchor.
    def.Initialize(HXGroundBody, left, anchor);
    leftMoveJoint_ = HXWorld->CreateJoint(&def);
    def.Initialize(HXGroundBody, right, anchor);
    rightMoveJoint_ = HXWorld->CreateJoint(&def);
}

// Can be called at any time, also twice: a joint that is gone is skipped and both pointers end up
// null.
void HXSpankGameController::destroyLegMoveJoints() {
    for (b2Joint** joint : {&leftMoveJoint_, &rightMoveJoint_}) {
        // A weld the character's own rebuild took away is only forgotten.
        if (isLive(*joint)) {
            if (HXPhysicsWorld* physics = HXPhysicsWorld::owning(HXWorld)) physics->destroyJoint(*joint);
            else HXWorld->DestroyJoint(*joint);
        }
        *joint = nullptr;
    }
}

// ---- the fish -----------------------------------------------------------------------------

void HXSpankGameController::resetSamples(Point p) {
    const double now = Clock::sharedNow();
    for (FishTimepoint& s : points_) s = {p, 0, now};
    previosFishPoint_ = p;
}

void HXSpankGameController::touchesBegin(const QKTouchSet& touches) {
    // One finger holds one fish; further touches are ignored until it is released.
    if (spankTouch_.get() || touches.empty() || !HXWorld || !HXGroundBody) return;
    QKTouch* touch = touches.front().get();
    const Point p = HXGameLayer::touchLocation(touch);
    Ptr<HXSpankFish> fish = make<HXSpankFish>();
    // A failed fish leaves the controller's state as it was, so the next touch can try again.
    if (!fish->initWithPosition(p)) return;
    spankTouch_ = touch;
    resetSamples(p);
    spankFish_ = fish;
    spankFish_->setDelegate(this);
    // A fish picked up while the character is still falling starts with its hits off; grumboLanded
    // turns them on.
    spankFish_->setIsCollisionsEnabled(isCollisionWithGrumboEnabled_);
    b2Body* body = spankFish_->objBody();
    b2MouseJointDef def;
    def.bodyA = HXGroundBody;
    def.bodyB = body;
    // Box2D also takes the grip point from the target at creation. The body starts 1.9 m to the
    // right of the touch and is turned by pi, so the finger holds it at x = 1.9 in its own frame,
    // just beyond the end of the box.
    def.target.Set(p.x / HXPTMRatio, p.y / HXPTMRatio);
    // Tied to the mass: the box is 9.8 by 2 m with density 1, so 19.6 kg and a limit of 5.88e9,
    // which lets the fish follow quick fingers.
    def.maxForce = 3e8f * body->GetMass();
    b2SetFrequencyAndDampingRatio(def, 30.0f, 0.7f);
    fishJoint_ = static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&def));
}

void HXSpankGameController::touchesMoved(const QKTouchSet& touches) {
    QKTouch* held = spankTouch_.get();
    if (!held) return;
    for (const auto& t : touches) {
        if (t.get() != held) continue;
        // Only the latest place is kept; updateSpeed samples it on its timer, so the speed does
        // not depend on how many move events arrive.
        previosFishPoint_ = HXGameLayer::touchLocation(held);
        if (isLive(fishJoint_)) fishJoint_->SetTarget(b2Vec2(previosFishPoint_.x / HXPTMRatio, previosFishPoint_.y / HXPTMRatio));
    }
}

void HXSpankGameController::touchesEnded(const QKTouchSet& touches) {
    QKTouch* held = spankTouch_.get();
    if (!held) return;
    bool contains = false;
    for (const auto& t : touches) contains = contains || t.get() == held;
    if (!contains) return;
    releaseFish();
    if (powerArrow_) {
        powerArrow_->stopAllActions();
        // Falls back at 0.0125 s per degree, so from 120 degrees it takes 1.5 s. With the fish
        // gone updateSpeed returns early and does not interrupt this.
        powerArrow_->runAction(QKRotateTo::actionWithDurationAngle(powerArrow_->rotation() * 0.0125f, 0).get());
    }
}

void HXSpankGameController::releaseFish() {
    spankTouch_ = nullptr;
    fishJoint_ = nullptr;  // goes with the fish's body
    if (spankFish_) {
        // The local pointer keeps the fish alive while the member is already empty, until its body
        // and nodes are removed.
        Ptr<HXSpankFish> fish = spankFish_;
        spankFish_ = nullptr;
        fish->setDelegate(nullptr);
        fish->destroyObjBody();
        fish->removeAllNodes();
    }
}

// ---- the swing -----------------------------------------------------------------------------

float HXSpankGameController::swingSpeed(const std::array<FishTimepoint, 5>& points, float angularVelocity, double now) {
    // Measured from the oldest sample. With 3 rad/s and steps of 40, 50, 60, 50 and 40 points over
    // 0.2 s, the result is 300 + 240 / 0.2 = 1500. The guard avoids a division by zero right after
    // a reset.
    const double t = now - points[0].time;
    if (t <= 0) return 0;
    int path = 0;
    for (const FishTimepoint& s : points) path += std::abs(static_cast<int>(s.pathLength));
    return static_cast<float>(std::abs(static_cast<int>(100 * angularVelocity)) + path / t);
}

float HXSpankGameController::calculateSpeed() const {
    const b2Body* body = spankFish_ ? spankFish_->objBody() : nullptr;
    return swingSpeed(points_, body ? body->GetAngularVelocity() : 0, Clock::sharedNow());
}

// Linear up to 120 degrees at kFullGaugeSpeed, so half that speed gives 60; faster swings leave
// the needle at the stop.
float HXSpankGameController::needleAngleFor(float speed) {
    return speed > kFullGaugeSpeed ? 120.0f : speed / kFullGaugeSpeed * 120.0f;
}

float HXSpankGameController::needleTurnTime(float speed, float from) {
    if (speed > kFullGaugeSpeed) return (120 - from) * 0.0125f;
    return std::abs(static_cast<int>(needleAngleFor(speed) - from)) * 0.0125f;
}

void HXSpankGameController::updateSpeed(float) {
    if (!spankFish_) {
        currentSpeed_ = 0;
        return;
    }
    const Point last = points_.back().location;
    // Drops the oldest sample and makes room at the end. The previous location has to be read
    // before this, since the new path is the horizontal distance from it; vertical movement adds
    // nothing.
    for (size_t i = 0; i + 1 < points_.size(); ++i) points_[i] = points_[i + 1];
    points_.back() = {previosFishPoint_, previosFishPoint_.x - last.x, Clock::sharedNow()};
    currentSpeed_ = calculateSpeed();
    if (!powerArrow_) return;
    // The needle is aimed anew on every tick from where it stands. In 0.05 s it covers about 4
    // degrees, so it trails a sudden swing instead of jumping.
    powerArrow_->stopAllActions();
    const float from = powerArrow_->rotation();
    powerArrow_->runAction(
        QKRotateTo::actionWithDurationAngle(needleTurnTime(currentSpeed_, from), needleAngleFor(currentSpeed_)).get());
}

// Ignores the speed passed in and uses the one behind the gauge, from the last 0.05 s tick.
// Knocking away and paying have thresholds of their own, and the best speed is recorded only for a
// knock-away.
void HXSpankGameController::grumboSlapedWithSpeed(float) {
    slapSpeed_ = currentSpeed_;
    if (slapSpeed_ > kKnockAwaySpeed) {
        needToDestroyGrumboLegJoints_ = true;
        isGrumboFlyingToFloor_ = false;
        if (slapSpeed_ > bestSpeed_) bestSpeed_ = static_cast<int>(slapSpeed_);
    }
    if (slapSpeed_ >= kPayingSpeed) {
        if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) {
            statistic->increaseStatisticsForKey("fishSlapsCount");
            statistic->addForcedMoney(kPay);
        }
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("goodFishSlap.wav");
    }
}

// ---- pausing and leaving -------------------------------------------------------------------

void HXSpankGameController::pause(Object*) {
    if (isMenuActive()) return;
    moveFotoMenuAway(true);
    setIsMenuActive(true);
    if (spankMenu_) spankMenu_->runShowAnimation();
    if (HXShading* veil = HXMiniGameMenu::shading()) veil->fadeToWithDurationIsFinishZColor(190, 0.5f, false, 101, kSpankShade);
    if (menu_) menu_->setVisible(false);
    playClick();
}

// Puts the menu straight into its final place and gives the veil no fade time, so neither is left
// halfway when the engine is paused.
void HXSpankGameController::pauseInstant(Object*) {
    if (isMenuActive()) return;
    moveFotoMenuAway(false);
    setIsMenuActive(true);
    if (spankMenu_ && spankMenu_->menu()) spankMenu_->menu()->setPosition(HXSpankMenu::shownPosition());
    if (HXShading* veil = HXMiniGameMenu::shading()) veil->fadeToWithDurationIsFinishZColor(190, 0, false, 101, kSpankShade);
    pauseEngine();
    if (menu_) menu_->setVisible(false);
    playClick();
}

void HXSpankGameController::resumeGame() {
    setIsMenuActive(false);
    resumeEngine();
    if (HXShading* veil = HXMiniGameMenu::shading()) veil->fadeToWithDurationIsFinish(0, 0.3f, true);
    moveFotoMenuBack();
}

// Brings the pause button back; resumeGame leaves it hidden, so it does not appear while the menu
// is still moving away.
void HXSpankGameController::menuHideActionStopped() {
    if (menu_) menu_->setVisible(true);
}

void HXSpankGameController::reportScore() { reportScoreToBoard(score_, kBoard); }

void HXSpankGameController::closeGame() {
    const float ptm = HXPTMRatio;
    const float h = HXWorldSize.y;
    if (HXMiniHelp* help = HXMiniHelp::sharedHelp()) help->changeStateTo(0);
    // The score is the best knock-away speed, not the last slap, and has to be set before
    // reportScore reads it. The stored record is replaced only by a higher one.
    score_ = bestSpeed_;
    reportScore();
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        if (statistic->getStatistcsForKey("bestFishSlaps") < score_)
            statistic->setStatisticsIntegerValueForKey(score_, "bestFishSlaps");
    if (spankMenu_) spankMenu_->runHideAnimation();
    runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(
        speedLabel_.get(), false, Point(6 * ptm, (h + 6.333f) * ptm), 0.5f, showAnimationInterval());
    runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(
        musculeArm_.get(), false, Point(0.2f * ptm, (h + 8.3f) * ptm), 0.5f, showAnimationInterval());
    // Undoes the lock on gravity that init set. The engine is resumed as well, since closing can
    // come from the paused menu and the hide animations need it running.
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setIsGravitationChangable(true);
    resumeEngine();
    moveFotoMenuBack();
}

// Reads the state without changing it and puts it under the "fish" key; menuRow appears only when
// the pause menu exists.
void HXSpankGameController::addToDump(nlohmann::json& e) const {
    nlohmann::json f;
    f["speed"] = currentSpeed_;
    f["slapSpeed"] = slapSpeed_;
    f["best"] = bestSpeed_;
    f["counter"] = speedLabel_ ? speedLabel_->string() : "";
    f["needle"] = powerArrow_ ? powerArrow_->rotation() : 0;
    f["welded"] = isWelded();
    f["fallingIn"] = isGrumboFlyingToFloor_;
    f["collisions"] = isCollisionWithGrumboEnabled_;
    f["fishHeld"] = spankFish_ != nullptr;
    f["knockAways"] = knockAways_;
    f["pauseButton"] = menu_ && menu_->visible();
    if (spankMenu_ && spankMenu_->menu())
        f["menuRow"] = {spankMenu_->menu()->position().x, spankMenu_->menu()->position().y};
    e["fish"] = f;
}
