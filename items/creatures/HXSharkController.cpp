/*
 * Ties one finger to one shark through a Box2D mouse joint. A touch makes the shark if there is
 * none, then joins its body to the ground body; moves shift the joint's target, and lifting that
 * finger destroys the joint. The touch being followed and the joint pointer kept on the shark
 * carry the state between calls, and a null joint means not held. Both release paths clear that
 * pointer before the joint dies.
 */
#include "items/creatures/HXSharkController.h"

#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXSharkController, HXGameItemController);

namespace {
// The pointer lives inside the function so that it is set up on first use, whatever order the
// program's statics start in.
HXSharkController*& currentSharkController() {
    static HXSharkController* c = nullptr;
    return c;
}

void publishSharkSection() {
    // The initialiser of a local static runs once, so a second controller adds no second section.
    // The inner function asks for the current controller at each dump and keeps no pointer that
    // could outlive it.
    static const bool published = [] {
        StateDump::addSection("shark", [] {
            nlohmann::json j;
            HXSharkController* c = HXSharkController::current();
            j["controller"] = c != nullptr;
            HXShark* s = c ? c->shark() : nullptr;
            j["present"] = s != nullptr;
            if (!s) return j;
            j["held"] = s->sharkJoint() != nullptr;
            j["jawsOpen"] = s->jawIsOpened();
            j["pulling"] = s->isEatingGrumbo();
            j["eating"] = s->isEatenGrumbo();
            j["trunkSwallowed"] = s->isBodySwallowed();
            j["eatenCount"] = s->eatenCount();
            nlohmann::json parts = nlohmann::json::array();
            for (bool e : s->eatenParts()) parts.push_back(e);
            j["eatenParts"] = parts;
            j["weld"] = s->eatingJoint() != nullptr;
            j["eatingJoints"] = s->eatingJointsOnGrumbo();
            j["pullSpeed"] = s->lastPullSpeed();
            j["flaps"] = s->flaps();
            j["reanimations"] = s->reanimations();
            if (b2Body* b = s->objBody()) {
                const b2Vec2 o = b->GetPosition();
                const float a = b->GetAngle();
                j["position"] = {o.x, o.y};
                j["angle"] = a;
                const b2Vec2 m = HXShark::mouthPoint(o, a), q = HXShark::suctionPoint(o, a), p = HXShark::swallowPoint(o, a);
                j["mouth"] = {m.x, m.y};
                j["suction"] = {q.x, q.y};
                j["swallow"] = {p.x, p.y};
            }
            nlohmann::json sensors = nlohmann::json::array();
            for (int i = 0; i < 3; ++i) {
                b2Body* k = s->kinematicBody(i);
                sensors.push_back(k && k->GetFixtureList() ? k->GetFixtureList()->IsSensor() : false);
            }
            j["kinematicSensors"] = sensors;
            if (QKParticleSystem* spit = s->spit()) j["spit"] = spit->active();
            return j;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

HXSharkController* HXSharkController::current() { return currentSharkController(); }

HXSharkController::HXSharkController() {
    currentSharkController() = this;
    publishSharkSection();
}

HXSharkController::~HXSharkController() {
    // A newer controller may have taken the slot already; the test leaves its entry alone.
    if (currentSharkController() == this) currentSharkController() = nullptr;
    removeShark();
    removeAllChildrenWithCleanup(true);
}

void HXSharkController::touchesBegin(const QKTouchSet& touches) {
    if (currentTouch_.get() || touches.empty() || !HXWorld) return;
    QKTouch* touch = touches.front().get();
    // The finger is claimed before the distance test, so one that lands too far away still keeps
    // other fingers out until it lifts; it just drags nothing.
    currentTouch_ = touch;
    const Point at = HXGameLayer::touchLocation(touch);
    const b2Vec2 target(at.x / HXPTMRatio, at.y / HXPTMRatio);
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!shark_) {
        Ptr<HXShark> made = make<HXShark>();
        if (!made->initWithPos(target)) {
            currentTouch_ = nullptr;
            return;
        }
        made->setObjectDefinitionName(itemName());
        shark_ = made;
        if (registry) registry->addNewObject(made.get());
    }
    b2Body* body = shark_->objBody();
    if (!body || shark_->sharkJoint()) return;
    const b2Vec2 o = body->GetPosition();
    if (!((Point(o.x * HXPTMRatio, o.y * HXPTMRatio) - at).length() < kGrabRadius)) return;
    const float a = body->GetAngle();
    // The finger holds the side opposite the mouth. With a = 0 and the target at (10, 5) the
    // origin goes to (6.5, 5) and the mouth to (3, 5). This must come before CreateJoint, which
    // fixes the anchor on the body from where the target lies on it at that moment.
    body->SetTransform(target - HXShark::kMouthReach * b2Vec2(std::cos(a), std::sin(a)), a);
    b2MouseJointDef def;
    def.bodyA = HXGroundBody;
    def.bodyB = body;
    def.target = target;
    def.maxForce = kForcePerMass * body->GetMass();
    def.collideConnected = false;
    b2SetFrequencyAndDampingRatio(def, kJointFrequency, kJointDamping);
    if (!def.bodyA) return;
    shark_->setSharkJoint(static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&def)));
    // Creating a joint does not wake a body in Box2D, and a sleeping one would not follow the
    // finger.
    body->SetAwake(true);
}

void HXSharkController::touchesMoved(const QKTouchSet& touches) {
    QKTouch* held = currentTouch_.get();
    if (!held || !shark_ || !shark_->sharkJoint()) return;
    for (const auto& touch : touches)
        if (touch.get() == held) {
            const Point at = HXGameLayer::touchLocation(held);
            shark_->sharkJoint()->SetTarget(b2Vec2(at.x / HXPTMRatio, at.y / HXPTMRatio));
        }
}

void HXSharkController::touchesEnded(const QKTouchSet& touches) {
    QKTouch* held = currentTouch_.get();
    if (!held) return;
    bool lifted = false;
    for (const auto& touch : touches) lifted = lifted || touch.get() == held;
    if (!lifted) return;
    if (shark_ && shark_->sharkJoint()) {
        b2Joint* joint = shark_->sharkJoint();
        shark_->setSharkJoint(nullptr);
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(joint);
        else if (HXWorld) HXWorld->DestroyJoint(joint);
    }
    currentTouch_ = nullptr;
}

void HXSharkController::removeShark() {
    if (!shark_) return;
    // The local reference keeps the shark alive until the function returns. The joint goes first
    // because Box2D destroys a body's joints along with the body, which would leave the pointer
    // dangling.
    Ptr<HXShark> s = shark_;
    if (b2Joint* joint = s->sharkJoint(); joint && HXWorld) {
        s->setSharkJoint(nullptr);
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(joint);
        else HXWorld->DestroyJoint(joint);
    }
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->removeObjectAnimated(s.get(), false);
    shark_ = nullptr;
    currentTouch_ = nullptr;
}
