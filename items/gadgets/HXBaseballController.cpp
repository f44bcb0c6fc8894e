/*
 * Turns finger drags into thrown baseballs and lets the doll try to catch the gentle ones. Each
 * touch owns a record in touchMap_ from touchesBegin to touchesEnded, where the ball gets its body
 * and impulse and may be passed to objectForCatchingThrown. From then on update follows that one
 * ball each frame, choosing between walking, reaching and giving up, until
 * checkNearObjectsForCatching welds it to an arm. Endings that go through cancelCatching start a
 * cool-down, and isReadyForCatch_ gates the next attempt. The ball is held weakly, with its
 * address kept beside it, so its disappearance can be noticed.
 */
#include "items/gadgets/HXBaseballController.h"

#include <cmath>
#include <typeinfo>

#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/EAGLView.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/gadgets/SportBallSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXBaseballController, HXGameItemController);

namespace {
HXBaseballController*& currentBaseballController() {
    static HXBaseballController* c = nullptr;
    return c;
}

nlohmann::json vec(const b2Vec2& v) { return {v.x, v.y}; }

// The static is initialised once, so the section is added a single time however many controllers
// are constructed. The lambda captures no controller and asks for the current one on each dump,
// which is why it may outlive them all.
void publishBaseballSection() {
    static const bool published = [] {
        StateDump::addSection("baseball", [] {
            nlohmann::json j;
            HXBaseballController* c = HXBaseballController::current();
            j["controller"] = c != nullptr;
            if (!c) return j;
            const char* state = "ready";
            // A tracked ball takes precedence over the cool-down: just after a catch
            // isReadyForCatch_ is still false, yet the state reads "caught", not "cooling".
            if (c->holdingObject()) state = c->isObjectCatched() ? "caught" : "tracking";
            else if (!c->isReadyForCatch()) state = "cooling";
            j["state"] = state;
            j["readyForCatch"] = c->isReadyForCatch();
            j["caught"] = c->isObjectCatched();
            j["aimed"] = c->aimedCount();
            j["thrown"] = c->thrown();
            j["catches"] = c->catches();
            j["reaches"] = c->reaches();
            j["waitingX"] = c->waitingPosition().x;
            j["walking"] = c->catchingMoveAction() != nullptr;
            j["holdJoint"] = c->baseballHoldJoint() != nullptr;
            NewGrumbo* g = c->grumbo();
            // Only an arm of the doll as it stands now is read.
            b2Body* h = c->catchingHand();
            const char* hand = "none";
            if (g && h && h == g->leftArm()) hand = "left";
            else if (g && h && h == g->rightArm()) hand = "right";
            j["hand"] = hand;
            if (std::string(hand) != "none") j["handPosition"] = vec(h->GetPosition());
            nlohmann::json ball = nullptr;
            if (auto* b = dynamic_cast<HXBaseball*>(c->holdingObject())) {
                ball = {{"extremum", b->isExtremumReached()}, {"fallen", b->isFall()}, {"taken", b->isObjectTaken()}};
                if (b2Body* body = b->objBody()) {
                    ball["position"] = vec(body->GetPosition());
                    ball["velocity"] = vec(body->GetLinearVelocity());
                    if (const b2Fixture* f = body->GetFixtureList()) ball["group"] = f->GetFilterData().groupIndex;
                }
            }
            j["ball"] = ball;
            nlohmann::json balls = nlohmann::json::array();
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
                for (const auto& o : registry->gameObjects())
                    if (auto* b = dynamic_cast<HXBaseball*>(o.get())) {
                        nlohmann::json e{{"bruises", b->bruises()}, {"groundKnocks", b->knocks()}};
                        if (b2Body* body = b->objBody()) {
                            e["position"] = vec(body->GetPosition());
                            e["speed"] = body->GetLinearVelocity().Length();
                        }
                        balls.push_back(e);
                    }
            j["balls"] = balls;
            return j;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

HXBaseballController* HXBaseballController::current() { return currentBaseballController(); }

HXBaseballController::HXBaseballController() {
    currentBaseballController() = this;
    publishBaseballSection();
}

HXBaseballController::~HXBaseballController() {
    // A newer controller may have been constructed before this one goes, and its constructor has
    // then already put itself here; only our own entry is cleared.
    if (currentBaseballController() == this) currentBaseballController() = nullptr;
    // A ball still held goes back to the stage; a walk for it stops; no cool-down starts, since
    // a timer made now would name a controller that is gone.
    leaving_ = true;
    resetInteractionWithObjects();
    // Needed besides the reset above, which returns early when there is no ball with a body and
    // would then leave a walk queued.
    stopWalk();
    // Balls still aimed go with their records (and their previews with them).
    touchMap_.clear();
}

bool HXBaseballController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    if (QKDirector* director = QKDirector::sharedDirector())
        if (EAGLView* view = director->openGLView()) view->setMultipleTouchEnabled(true);
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    grumbo_ = registry ? registry->getMainCharacter() : nullptr;
    setHoldingObject(nullptr);
    isReadyForCatch_ = true;
    flagsHandler()->addFlagForKey("Idle");
    flagsHandler()->addFlagForKey("DisableAdditionGravity");
    schedule(schedule_selector(HXBaseballController::update));
    return true;
}

// ---- aiming and throwing ----------------------------------------------------------------------

void HXBaseballController::touchesBegin(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        // A finger that already aims keeps its ball and its start point.
        if (touchMap_.get(touch.get())) continue;
        const Point p = HXGameLayer::touchLocation(touch.get());
        Ptr<HXBaseball> ball = make<HXBaseball>();
        // No record is stored for a ball that fails to initialise, so the later moves and the lift
        // of this finger are ignored.
        if (!ball->init()) continue;
        // The ball is recorded even without a drawer; it can then be thrown, just without a
        // preview.
        if (HXTrajectoryDrawer* drawer = ball->trajectoryDrawer()) {
            drawer->setStartX(p.x);
            drawer->setStartY(p.y);
            // Speed 0 pointing straight up (sine 1, cosine 0) stands in until the first move
            // supplies a direction.
            drawer->setStartSpeed(0);
            drawer->setSinA(1);
            drawer->setCosA(0);
            drawer->setGravityFactor(1);
            drawer->startDrawing();
        }
        touchMap_.set(touch.get(), new _sHXBaseballTouchInfo{p, ball});
    }
}

void HXBaseballController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        _sHXBaseballTouchInfo* info = touchMap_.get(touch.get());
        if (!info || !info->ball) continue;
        HXTrajectoryDrawer* drawer = info->ball->trajectoryDrawer();
        if (!drawer) continue;
        const Point q = HXGameLayer::touchLocation(touch.get());
        const Point d = q - info->start;
        const float L = d.length();
        // A finger back on its start point has no direction: the last preview stays.
        if (!(L >= b2_epsilon)) continue;
        drawer->setStartX(q.x);
        drawer->setStartY(q.y);
        // The preview starts at the finger, not at the touch-down point, since the body is built
        // there as well. For a drag of (30, 40) L is 50, the sine 0.8 and the cosine 0.6; with a
        // baseballMass of 1.95 the speed is 50 / 1.95 / 1.59, about 16.1.
        drawer->setStartSpeed(L / info->ball->baseballMass() / kPreviewDivisor);
        drawer->setSinA(d.y / L);
        drawer->setCosA(d.x / L);
    }
}

void HXBaseballController::touchesEnded(const QKTouchSet& touches) {
    Ptr<HXBaseballController> keep(this);
    for (const auto& touch : touches) {
        _sHXBaseballTouchInfo* info = touchMap_.get(touch.get());
        if (!info) continue;  // begun before this item was chosen
        // This reference keeps the ball alive after its record is removed at the end of the loop
        // body.
        Ptr<HXBaseball> ball = info->ball;
        const Point q = HXGameLayer::touchLocation(touch.get());
        const Point d = q - info->start;
        if (ball && ball->initPhysicWithPosition(b2Vec2(q.x / HXPTMRatio, q.y / HXPTMRatio))) {
            b2Body* body = ball->objBody();
            // The drag in points is used directly as the impulse direction: on scale 1 a drag of
            // (30, 40) gives an impulse of about (133.4, 177.8). The spin below is random in sign
            // and at most L, so longer drags can spin the ball harder.
            const float k = impulseFactorForScale(qkContentScaleFactor());
            const float L = d.length();
            body->ApplyLinearImpulse(b2Vec2(k * d.x, k * d.y), body->GetWorldCenter(), true);
            body->ApplyAngularImpulse(L * Random::minusOneToOne(), true);
            ball->stopPreview();
            HXGameObject& thrown = *ball;
            // The exact type is compared, so a class derived from HXBaseball is thrown but not
            // caught. This must come after the impulse, because the landing estimate reads the
            // body's velocity. A drag of exactly 200 points no longer counts as gentle.
            if (typeid(thrown) == typeid(HXBaseball) && L < kGentleDrag) objectForCatchingThrown(ball.get());
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(ball.get());
            ++thrown_;
        } else if (ball) {
            // The body could not be built: the preview ends and the throw is not counted.
            ball->stopPreview();
        }
        // Removed whether or not the throw worked; a record left behind would make touchesBegin
        // skip a later touch that has the same address.
        touchMap_.remove(touch.get());
    }
}

// ---- the catch --------------------------------------------------------------------------------

b2Body* HXBaseballController::nearerArm(b2Body* ballBody) const {
    NewGrumbo* g = grumbo_.get();
    if (!g || !ballBody) return nullptr;
    b2Body* left = g->leftArm();
    b2Body* right = g->rightArm();
    // With one arm missing the other is used, and with both missing the result is null. On equal
    // distances the right arm is chosen.
    if (!left || !right) return left ? left : right;
    const b2Vec2 at = ballBody->GetPosition();
    return (left->GetPosition() - at).Length() < (right->GetPosition() - at).Length() ? left : right;
}

// Changes the ball's first fixture only. In Box2D fixtures sharing a negative group never collide
// with each other, while group 0 leaves the decision to the category and mask bits; so 0 restores
// ordinary collisions after a hold.
void HXBaseballController::setBallGroup(b2Body* ballBody, int16 group) {
    b2Fixture* f = ballBody ? ballBody->GetFixtureList() : nullptr;
    if (!f) return;
    b2Filter filter;
    filter.categoryBits = 1;
    filter.maskBits = 0xFFFF;
    filter.groupIndex = group;
    f->SetFilterData(filter);
}

// Without a weld nothing changes, not even the taken flag. The ball may be null, in which case
// just the joint goes.
void HXBaseballController::releaseHoldJoint(HXGameObject* ball) {
    if (!baseballHoldJoint_) return;
    if (ball) ball->setIsObjectTaken(false);
    HXSportBallDestroyJoint(baseballHoldJoint_);
    baseballHoldJoint_ = nullptr;
}

// The field is emptied before the manager is called, and the local reference keeps the action
// alive through the dequeue. An empty field is also what allows update to start another walk.
void HXBaseballController::stopWalk() {
    if (!catchingMoveAction_) return;
    Ptr<HXGrumboActionMove> walk = catchingMoveAction_;
    catchingMoveAction_ = nullptr;
    if (NewGrumbo* g = grumbo_.get())
        if (HXGrumboActionManager* actions = g->actionManager()) actions->dequeueAction(walk.get());
}

void HXBaseballController::objectForCatchingThrown(HXGameObject* ball) {
    NewGrumbo* g = grumbo_.get();
    // The throw is simply left uncaught when the doll is cooling down, held by the user or off the
    // ground; the ball itself flies on unchanged.
    if (!ball || !ball->objBody() || !isReadyForCatch_ || !g || g->isTakenByUser() || !g->isGrumboOnGround()) return;
    isReadyForCatch_ = false;
    // The cool-down runs out while a caught ball is still in the hand, so a new gentle throw can
    // arrive then. The old ball is let go, woken and given normal collisions before the tracking
    // moves to the new one.
    if (HXGameObject* old = holdingObject_.get(); old && old->objBody()) {
        releaseHoldJoint(old);
        old->objBody()->SetAwake(true);
        setBallGroup(old->objBody(), 0);
    }
    setHoldingObject(ball);
    b2Body* body = ball->objBody();
    catchingHand_ = nearerArm(body);
    isObjectCatched_ = false;
    const b2Vec2 v = body->GetLinearVelocity();
    const float gy = HXWorld ? HXWorld->GetGravity().y : 0;
    const HXModHandler* motion = HXModHandler::sharedHandler();
    const bool gravityOn = gy != 0 && (!motion || motion->isGravitationEnabled());
    // Without gravity the ball never comes back down: the doll keeps its waiting place.
    if (v.y > 0 && gravityOn) {
        // Time back to launch height is -2 * v.y / gy. With v = (5, 10) and gravity -10 that is 2
        // s, so the doll waits 10 m to the right of the throw. The finite check below keeps the
        // former place if a tiny gravity makes the division overflow.
        const float x = body->GetWorldCenter().x + v.x * (-2 * v.y / gy);
        if (std::isfinite(x)) waitingPosition_.x = x;
    }
}

// Runs the attempt in a fixed order: notice a vanished or fallen ball, leave a caught one alone
// unless the user grabs the doll, give up on a ball that is too low, then walk or reach, and
// finally test for a catch.
void HXBaseballController::update(float) {
    Ptr<HXBaseballController> keep(this);
    HXGameObject* ball = holdingObject_.get();
    if (!ball) {
        // The tracked ball went without a word: its weld went with its body.
        if (holdingAddress_ != 0) forgetGoneBall();
        return;
    }
    auto* baseball = dynamic_cast<HXBaseball*>(ball);
    if (baseball && baseball->isFall()) {
        cancelCatching();
        return;
    }
    NewGrumbo* g = grumbo_.get();
    if (isObjectCatched_) {
        if (g && g->isTakenByUser()) resetInteractionWithObjects();
        return;
    }
    b2Body* body = ball->objBody();
    if (!body || !g) return;
    // Picked anew each frame, because the nearer arm can change as the ball and the doll move.
    catchingHand_ = nearerArm(body);
    if (!catchingHand_) return;
    const b2Vec2 at = body->GetWorldCenter();
    const b2Vec2 hand = catchingHand_->GetWorldCenter();
    const float dx = at.x - hand.x, dy = at.y - hand.y;
    // With the hand at 7 m, a ball at 6.2 m is still followed (-0.8), while one at 5.5 m (-1.5)
    // ends the attempt.
    if (dy < kBelowHand) {
        cancelCatching();
        return;
    }
    const float vx = body->GetLinearVelocity().x;
    bool walk = false;
    // A ball slower than 8 m/s sideways means walking as long as the doll stands, even after the
    // ball topped out. At 12 m/s the doll walks until the ball tops out; from then on it can only
    // reach, and does so when the ball is within 2 m sideways and the trunk is low enough.
    if (std::fabs(vx) < kWalkSpeedLimit && g->isGrumboOnGround()) {
        walk = true;
    } else if (baseball && baseball->isExtremumReached()) {
        if (std::fabs(dx) < kReachDistance && g->body() && g->body()->GetWorldCenter().y < kReachTrunkHeight) {
            stopWalk();
            // The divisor is the ball's height in the world, not its distance. A ball at 10 m, 1 m
            // to the side and 2 m above the hand, gives a force of (3000, 20000). The lower bound
            // keeps a low ball from producing a huge force or a division by zero.
            const float D = std::max(at.y, kReachLeastHeight);
            catchingHand_->ApplyForce(b2Vec2(kReachForceX * dx / D, kReachForceY * dy / D), hand, true);
            ++reaches_;
        }
    } else {
        walk = true;
    }
    // A stored action blocks further ones, so the walk is not restarted every frame. The offset
    // runs from the hand, not the trunk: hand at 4, waiting place at 9, walk 5. If the action
    // fails to initialise nothing is stored and the next update tries again.
    if (walk && !catchingMoveAction_) {
        auto move = make<HXGrumboActionMove>();
        if (move->initWithGrumboOffsetStepLengthSpeed(g, waitingPosition_.x - hand.x, kStepLength, kWalkSpeed)) {
            catchingMoveAction_ = move;
            if (HXGrumboActionManager* actions = g->actionManager()) actions->replaceCurrentAction(move.get());
        }
    }
    checkNearObjectsForCatching();
}

// Moves a body and creates a joint, both of which Box2D forbids while the world is stepping, so
// call it outside a step.
void HXBaseballController::checkNearObjectsForCatching() {
    HXGameObject* ball = holdingObject_.get();
    NewGrumbo* g = grumbo_.get();
    if (!ball || isObjectCatched_ || baseballHoldJoint_ || !g || !ball->objBody()) return;
    b2Body* body = ball->objBody();
    const b2Vec2 at = body->GetWorldCenter();
    b2Body* arm = nullptr;
    // The left arm is tested first and wins when both are in range, even if the right one is
    // closer.
    for (b2Body* candidate : {g->leftArm(), g->rightArm()})
        if (!arm && candidate && (at - candidate->GetWorldCenter()).Length() < kCatchDistance) arm = candidate;
    if (!arm) return;
    // The ball must be moved before the weld is initialised, since Initialize records the pose the
    // two bodies have at that moment and the joint then keeps it.
    body->SetTransform(arm->GetWorldCenter(), body->GetAngle());
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    const auto n = registry ? static_cast<int>(registry->characters().size()) : 0;
    // One below the negated number of characters: with two characters the group is -3, with none
    // -1.
    setBallGroup(body, static_cast<int16>(-(n + 1)));
    b2WeldJointDef def;
    def.Initialize(arm, body, b2Vec2(0, 0));
    // Zero frequency and damping make the weld rigid instead of springy.
    b2SetFrequencyAndDampingRatio(def, 0, 0);
    def.collideConnected = false;
    HXPhysicsWorld* physics = HXPhysicsWorld::owning(HXWorld);
    b2Joint* joint = physics ? physics->createJoint(def) : HXWorld->CreateJoint(&def);
    baseballHoldJoint_ = static_cast<b2WeldJoint*>(joint);
    ball->setIsObjectTaken(true);
    isObjectCatched_ = true;
    // Counting from the catch, not from the release, is what lets a second ball replace a held
    // one.
    scheduleReady();
    catchingHand_ = arm;
    ++catches_;
    // The reward uses the spot where the ball was met, as "at" was copied before the ball was
    // moved into the hand.
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        statistic->addMoneyWithLevelAtPosition(kCatchMoney, ball->definitionGradeLevel(), at);
    if (HXGrumboFace* face = g->face()) face->increaceMood();
}

// Both fields change together here. The address is only compared as a number and never turned back
// into a pointer, as the object behind it may be gone.
void HXBaseballController::setHoldingObject(HXGameObject* ball) {
    holdingObject_ = ball;
    holdingAddress_ = reinterpret_cast<uintptr_t>(ball);
}

// The joint pointer is just dropped: Box2D destroys a body's joints along with the body, so
// destroying this one again would touch freed memory.
void HXBaseballController::forgetGoneBall() {
    baseballHoldJoint_ = nullptr;
    cancelCatching();
}

// Does not touch the weld; resetInteractionWithObjects and forgetGoneBall deal with it before they
// come here.
void HXBaseballController::cancelCatching() {
    setHoldingObject(nullptr);
    isReadyForCatch_ = false;  // cooling down, also when the held ball was ready to be swapped
    isObjectCatched_ = false;
    catchingHand_ = nullptr;
    scheduleReady();
    stopWalk();
}

void HXBaseballController::scheduleReady() {
    if (leaving_) return;
    // A full cool-down from now, also when one was already counting.
    unschedule(schedule_selector(HXBaseballController::setReadyForCatch));
    scheduleInterval(schedule_selector(HXBaseballController::setReadyForCatch), kCoolDown);
}

void HXBaseballController::setReadyForCatch(float) {
    // The timer repeats, so it removes itself on its first firing.
    unschedule(schedule_selector(HXBaseballController::setReadyForCatch));
    isReadyForCatch_ = true;
}

// With no ball to let go this does nothing, so a cool-down already running is not restarted. The
// weld and the group come first because cancelCatching forgets the ball.
void HXBaseballController::resetInteractionWithObjects() {
    HXGameObject* ball = holdingObject_.get();
    if (!ball || !ball->objBody()) return;
    releaseHoldJoint(ball);
    setBallGroup(ball->objBody(), 0);
    cancelCatching();
}

// Unlike cancelCatching this starts no cool-down: the next gentle throw may be caught at once. A
// ball other than the tracked one is ignored.
void HXBaseballController::removeCathingBall(HXGameObject* ball) {
    if (!ball || ball != holdingObject_.get()) return;
    releaseHoldJoint(ball);
    setHoldingObject(nullptr);
    isReadyForCatch_ = true;
}

void HXBaseballController::objectDidSuicide(Notification* n) {
    if (!n) return;
    auto* object = dynamic_cast<HXGameObject*>(n->object().object());
    if (object && object == holdingObject_.get()) removeCathingBall(object);
}

// The notification carries a number instead of an object, hence the comparison with the saved
// address. Whichever notices the loss first, this or update, zeroes the address, and the other
// then has nothing to do.
void HXBaseballController::gameObjectDidDealloc(Notification* n) {
    if (!n || holdingAddress_ == 0) return;
    if (static_cast<uintptr_t>(n->object().asUnsigned()) != holdingAddress_) return;
    forgetGoneBall();
}
