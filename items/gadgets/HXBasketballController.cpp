/*
 * Runs the throwing cycle: setNewBall hangs a ball, the touch handlers turn one finger's drag into
 * a preview and then an impulse, and the release starts the timer for the next ball. Results come
 * back through ballScored and ballMissed, which keep the series that sets the pay. The flag
 * isBallReadyForThrow_ and the held touch ballTap_ decide whether a new touch may aim. ball_ is a
 * weak pointer to the newest ball, while ballsPool_ owns the recent ones, so balls still in flight
 * can score after the next one hangs.
 */
#include "items/gadgets/HXBasketballController.h"

#include <algorithm>
#include <cmath>

#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/EAGLView.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/gadgets/SportBallSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXBasketballController, HXGameItemController);

namespace {
// Returned by reference so that the constructor and the destructor can write the pointer through
// it.
HXBasketballController*& currentBasketballController() {
    static HXBasketballController* c = nullptr;
    return c;
}

// Compares touches by identity. A null touch matches nothing, so moves and releases are ignored
// when no finger holds the ball.
bool touchesHold(const QKTouchSet& touches, const QKTouch* touch) {
    return touch && std::any_of(touches.begin(), touches.end(), [&](const Ptr<QKTouch>& t) { return t.get() == touch; });
}

void publishBasketballSection() {
    // The static's initialiser runs once however many controllers are made. The section therefore
    // looks up the current controller at each dump and captures none, which lets it outlive them.
    static const bool published = [] {
        StateDump::addSection("basketball", [] {
            nlohmann::json j;
            HXBasketballController* c = HXBasketballController::current();
            j["controller"] = c != nullptr;
            if (!c) return j;
            j["readyForThrow"] = c->isBallReadyForThrow();
            j["aiming"] = c->isAiming();
            j["aimStart"] = {c->initialTouchPoint().x, c->initialTouchPoint().y};
            j["series"] = c->scoreSeries();
            j["goals"] = c->goals();
            j["misses"] = c->misses();
            j["thrown"] = c->thrown();
            j["lastPay"] = c->lastPay();
            j["laughs"] = c->laughs();
            j["hoop"] = c->hoop() != nullptr;
            // Stays null unless the newest ball has both a mouse joint and a body, so a ball in
            // flight is not reported here.
            nlohmann::json hanging = nullptr;
            if (HXBasketballBall* b = c->ball(); b && b->mouseJoint() && b->objBody())
                hanging = {{"position", {b->objBody()->GetPosition().x, b->objBody()->GetPosition().y}},
                           {"fixedRotation", b->objBody()->IsFixedRotation()}};
            j["hanging"] = hanging;
            if (HXBasketballBall* b = c->ball(); b && b->isAimed() && b->trajectoryDrawer()) {
                const HXTrajectoryDrawer* d = b->trajectoryDrawer();
                j["aim"] = {{"drawing", d->drawTrajectory()}, {"half", d->halfDrawer()}, {"speed", d->startSpeed()},
                            {"sin", d->sinA()}, {"cos", d->cosA()}};
            }
            nlohmann::json pool = nlohmann::json::array();
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            for (const auto& b : c->ballsPool()) {
                nlohmann::json e{{"hanging", b->mouseJoint() != nullptr},
                                 {"counts", b->isCheckingForScore()},
                                 {"result", b->result()},
                                 {"registered", registry && registry->isRegistered(b.get())},
                                 {"bruises", b->bruises()},
                                 {"lastSound", b->lastSound()}};
                if (b2Body* body = b->objBody()) {
                    e["position"] = {body->GetPosition().x, body->GetPosition().y};
                    e["velocity"] = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
                }
                pool.push_back(e);
            }
            j["pool"] = pool;
            return j;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

HXBasketballController* HXBasketballController::current() { return currentBasketballController(); }

// Both axes must be clear, so a spot straight above the trunk is refused. With the trunk at x
// 20.4, a spot at x 17 is 3.4 away, truncated to 3, and passes; x 18 is 2.4 away, truncated to 2,
// and fails.
bool HXBasketballController::isSpawnPointClear(const b2Vec2& at, const b2Vec2& trunk) {
    return std::trunc(std::fabs(at.x - trunk.x)) >= kTrunkClearance && std::trunc(std::fabs(at.y - trunk.y)) >= kTrunkClearance;
}

HXBasketballController::HXBasketballController() {
    currentBasketballController() = this;
    publishBasketballSection();
}

HXBasketballController::~HXBasketballController() {
    // A newer controller may have registered itself before this one goes; its entry must stay.
    if (currentBasketballController() == this) currentBasketballController() = nullptr;
    // The balls stay in the registry (another item takes them away) but no longer count.
    for (const auto& b : ballsPool_) {
        b->setHoop(nullptr);
        b->setIsCheckingForScore(false);
        // A ball that was still hanging was barred from turning; once let go it may roll like the
        // others.
        if (b2Body* body = b->objBody()) body->SetFixedRotation(false);
        b->destroyMouseJoint();
        b->stopPreview();  // a ball still aimed stops showing its preview
    }
    ballsPool_.clear();
    removeHoop();
}

bool HXBasketballController::init() {
    if (!HXGameItemController::init()) return false;
    // The first ball comes after the same delay as later ones. setNewBall cancels the timer
    // itself, so each scheduling yields one call.
    scheduleInterval(schedule_selector(HXBasketballController::setNewBall), kNewBallDelay);
    hoop_ = make<HXBasketballHoop>();
    // A hoop that can't be built is dropped and the item still starts; balls are then given a null
    // hoop.
    if (!hoop_->init()) hoop_ = nullptr;
    if (hoop_)
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(hoop_.get(), kHoopZ);
    if (QKDirector* director = QKDirector::sharedDirector())
        if (EAGLView* view = director->openGLView()) view->setMultipleTouchEnabled(true);
    ballsPool_.clear();
    isBallReadyForThrow_ = false;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& g : registry->characters())
            if (g && g->isGrumboHasDisassembledParts()) g->initGrumboJoints();
    return true;
}

void HXBasketballController::removeHoop() {
    if (!hoop_) return;
    hoop_->removeFromParentWithCleanup();
    hoop_ = nullptr;
}

// Runs from the timer or directly from gameDidResetObjects. Unscheduling first turns the interval
// into a single shot, and it also cancels a pending timer when a reset calls in, so the two can't
// each hang a ball.
void HXBasketballController::setNewBall(float) {
    Ptr<HXBasketballController> keep(this);
    unschedule(schedule_selector(HXBasketballController::setNewBall));
    if (!HXWorld) return;
    NewGrumbo* g = HXSportBallsDoll();
    // Without a doll the trunk is placed far outside the spawn area, so the first spot drawn
    // passes.
    const b2Vec2 trunk = g && g->body() ? g->body()->GetWorldCenter() : b2Vec2(-100, -100);
    b2Vec2 at;
    // A trunk rules out at most 6 of the 18 columns and 6 of the 12 rows. At least 12 x 6 = 72 of
    // the 216 spots remain, so the redraws soon find one.
    do {
        const int i = Random::range(0, 17), j = Random::range(0, 11);
        at.Set(static_cast<float>(i + 11), static_cast<float>(j + 5));
    } while (!isSpawnPointClear(at, trunk));
    auto made = make<HXBasketballBall>();
    if (!made->initWithPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio))) return;
    ball_ = made.get();
    made->setScoringDelegate(this);
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (registry) registry->addNewObject(made.get());
    isBallReadyForThrow_ = true;
    b2Body* body = made->objBody();
    if (HXGroundBody) {
        b2MouseJointDef def;
        def.bodyA = HXGroundBody;
        def.bodyB = body;
        // The target is the ball's own centre, so the joint takes hold there and starts with
        // nothing to pull.
        def.target = body->GetWorldCenter();
        // Scaled by the mass, so the hold can give the same acceleration to a ball of any weight.
        def.maxForce = body->GetMass() * kHoldForce;
        b2SetFrequencyAndDampingRatio(def, kHoldHz, kHoldDamping);
        def.collideConnected = false;
        HXPhysicsWorld* physics = HXPhysicsWorld::owning(HXWorld);
        made->setMouseJoint(static_cast<b2MouseJoint*>(physics ? physics->createJoint(def) : HXWorld->CreateJoint(&def)));
    }
    body->SetAwake(true);
    body->SetFixedRotation(true);
    made->setHoop(hoop_.get());
    ballsPool_.push_back(made);
    // Checked after the push: the fourth ball brings the size to 4 and the oldest leaves, so 3
    // remain. The local pointer keeps that ball alive through its removal from both the registry
    // and the pool.
    if (ballsPool_.size() >= kPoolLimit) {
        Ptr<HXBasketballBall> oldest = ballsPool_.front();
        if (registry) registry->removeObjectAnimated(oldest.get(), true);
        ballsPool_.erase(ballsPool_.begin());
    }
}

void HXBasketballController::touchesBegin(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        HXBasketballBall* b = ball_.get();
        // One finger aims at a time: once ballTap_ is set, the other touches of this set and later
        // ones are turned away until the release. Tested inside the loop so that the second touch
        // of one event meets it too.
        if (ballTap_.get() || !isBallReadyForThrow_ || !b || !b->objBody()) return;
        ballTap_ = touch.get();
        initialTouchPoint_ = HXGameLayer::touchLocation(touch.get());
        if (HXTrajectoryDrawer* d = b->aimDrawer()) {
            const b2Vec2 c = b->objBody()->GetWorldCenter();
            d->setStartX(c.x * HXPTMRatio);
            d->setStartY(c.y * HXPTMRatio);
            // Speed 0 and straight up are placeholders until the first move gives the pull a
            // length and direction.
            d->setStartSpeed(0);
            d->setSinA(1);
            d->setCosA(0);
            d->setGravityFactor(1);
            d->setHalfDrawer(true);
            d->startDrawing();
        }
    }
}

void HXBasketballController::touchesMoved(const QKTouchSet& touches) {
    QKTouch* tap = ballTap_.get();
    HXBasketballBall* b = ball_.get();
    if (!touchesHold(touches, tap) || !b || !b->objBody()) return;
    HXTrajectoryDrawer* d = b->isAimed() ? b->trajectoryDrawer() : nullptr;
    if (!d) return;
    // Measured from where the finger went down, not from the ball, so the pull may start anywhere.
    const Point dv = HXGameLayer::touchLocation(tap) - initialTouchPoint_;
    const float L = dv.length();
    // A pull with no length has no direction: the last preview stays.
    if (!(L >= b2_epsilon)) return;
    const float e = cappedDrag(L);
    const float m = b->objBody()->GetMass();
    d->setStartSpeed(e * kPreviewFactor / m / kPreviewDivisor);
    // The minus signs aim the preview against the pull: a drag down and to the left gives a
    // positive sine and cosine, so up and to the right.
    d->setSinA(-dv.y / e);
    d->setCosA(-dv.x / e);
}

void HXBasketballController::touchesEnded(const QKTouchSet& touches) {
    Ptr<HXBasketballController> keep(this);
    QKTouch* tap = ballTap_.get();
    if (!touchesHold(touches, tap)) return;
    HXBasketballBall* b = ball_.get();
    const Point d = HXGameLayer::touchLocation(tap) - initialTouchPoint_;
    if (b && b->objBody()) {
        b2Body* body = b->objBody();
        // Cleared so that the impulse alone sets the throw. A drag of (-100, -50) at factor 124
        // gives an impulse of (12400, 6200).
        body->SetLinearVelocity(b2Vec2(0, 0));
        b->stopPreview();
        const float k = impulseFactorForScale(qkContentScaleFactor());
        body->ApplyLinearImpulse(b2Vec2(-d.x * k, -d.y * k), body->GetWorldCenter(), true);
        // Must come before the spin, because Box2D gives a body with fixed rotation no angular
        // response.
        body->SetFixedRotation(false);
        body->ApplyAngularImpulse(kSpin * Random::minusOneToOne(), true);
        b->setIsCheckingForScore(true);
        b->destroyMouseJoint();
        ++thrown_;
    }
    // Done even when the ball has gone meanwhile. Otherwise the hold would never be released and
    // no new ball would come.
    ballTap_ = nullptr;
    isBallReadyForThrow_ = false;
    scheduleInterval(schedule_selector(HXBasketballController::setNewBall), kNewBallDelay);
}

void HXBasketballController::ballScored(HXBasketballBall* scored) {
    // The pay is read before the series grows: the first goal uses 0 and pays 2, the tenth uses 9
    // and pays 20. The series follows the order of results, not of throws, as several balls can be
    // in the air.
    const int pay = payForSeries(scoreSeries_);
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) {
        const b2Vec2 at = scored && scored->objBody() ? scored->objBody()->GetPosition() : b2Vec2(HXWorldCenter.x, HXWorldCenter.y);
        statistic->addMoneyWithLevelAtPosition(static_cast<float>(pay), 0, at);
    }
    lastPay_ = pay;
    ++scoreSeries_;
    ++goals_;
}

void HXBasketballController::ballMissed(HXBasketballBall*) {
    scoreSeries_ = 0;
    ++misses_;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    // The series and the count are already updated here; only the laugh needs a living doll.
    if (!registry || !registry->isAnyGrumboAlive()) return;
    if (NewGrumbo* g = HXSportBallsDoll())
        if (HXGrumboSpeech* speech = g->speech(); speech && speech->playGrumboSound(kLaughSound)) ++laughs_;
}

// Drops this controller's references and hangs a ball at once, without the usual delay. The series
// and the counters carry on across the reset.
void HXBasketballController::gameDidResetObjects() {
    ball_ = nullptr;
    ballsPool_.clear();
    setNewBall();
}
