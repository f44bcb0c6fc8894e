/*
 * Puts the antlers on the doll's head and takes them off again, with update() driving the whole
 * cycle. While they are off it measures the distance to the head and calls setIsWeared(true),
 * which builds two links and lightens the body; while they are on it moves the links from spring
 * to pin to weld. isWearQuering_ gates the snapping on: a grab through attachToPoint() clears it
 * and enough distance sets it again. The links' joints belong to the physics world, so they are
 * forgotten whenever the world destroys them first.
 */
#include "packs/holidays/HXAntlers.h"

#include <initializer_list>

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXItemTail.h"
#include "packs/holidays/HXStringsAndClothDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAntlers, HXSimpleObject);

HXAntlers::HXAntlers() {
    itemID_ = "Antlers";
    wearing_.reserve(10);
}

HXAntlers::~HXAntlers() {
    setIsWeared(false);
    if (HXPhysicsWorld* world = listenedWorld_.get()) world->removeDestructionListener(this);
}

// Box2D destroys a body's joints along with the body, so a link that kept such a pointer would
// later use freed memory.
void HXAntlers::sayGoodByeToJoint(b2Joint* joint) {
    for (auto& link : wearing_)
        for (b2Joint** j : {&link->distanceJoint, &link->revoluteJoint, &link->weldJoint})
            if (*j == joint) *j = nullptr;
}

bool HXAntlers::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    publishStringsAndClothSections();
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    isWearQuering_ = true;
    isWeared_ = false;
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
        world->addDestructionListener(this);
        // Held weakly, so the destructor unregisters only from a world that still exists.
        listenedWorld_ = world;
    }
    for (auto& tail : tails())
        if (tail && tail->parent()) tail->parent()->reorderChildZ(tail.get(), 2);
    return true;
}

b2Body* HXAntlers::headOfACharacter() const {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* g = registry ? registry->getRandomCharacter() : nullptr;
    return g ? g->head() : nullptr;
}

void HXAntlers::createWearJoints(b2Body* head) {
    if (!wearing_.empty() || !head || !objBody_) return;
    for (float side : {0.5f, -0.5f}) {
        auto link = std::make_unique<HXWearJoint>(objBody_, head, b2Vec2(side, 0));
        link->setState(HXWearJoint::kSpring);
        wearing_.push_back(std::move(link));
    }
}

void HXAntlers::destroyWearJoints() {
    while (!wearing_.empty()) wearing_.pop_back();
}

void HXAntlers::setSmallMass() {
    if (!objBody_) return;
    b2MassData m;
    m.mass = kWornMass;
    m.center = objBody_->GetLocalCenter();
    m.I = 1.0f;
    objBody_->SetMassData(&m);
    resetMouseForce();
}

void HXAntlers::setIsWeared(bool weared) {
    if (weared == isWeared_) return;
    if (weared) {
        deattach();
        createWearJoints(headOfACharacter());
        setSmallMass();
        isWeared_ = true;
        return;
    }
    destroyWearJoints();
    isWeared_ = false;
    if (objBody_) objBody_->ResetMassData();
    resetMouseForce();
}

void HXAntlers::update(float dt) {
    if (isWeared_) {
        // With lengths of 0.7 and 0.9 only the first link pins; once the second drops below 0.8 it
        // pins, and both weld in that same update.
        for (auto& link : wearing_)
            if (link->state == HXWearJoint::kSpring && link->springLength() < kPinDistance) link->setState(HXWearJoint::kPin);
        bool allPinned = !wearing_.empty();
        for (auto& link : wearing_) allPinned = allPinned && link->state == HXWearJoint::kPin;
        if (allPinned)
            for (auto& link : wearing_) link->setState(HXWearJoint::kWeld);
    } else if (b2Body* h = headOfACharacter(); h && objBody_) {
        const b2Vec2 p = h->GetPosition() + b2Mul(h->GetTransform().q, b2Vec2(0, -0.25f));
        if ((p - objBody_->GetPosition()).Length() >= kRearmDistance) {
            isWearQuering_ = true;
        } else if (isWearQuering_ &&
                   b2Dot(b2Mul(objBody_->GetTransform().q, b2Vec2(0, 1)), b2Mul(h->GetTransform().q, b2Vec2(0, 1))) > 0) {
            setIsWeared(true);
        }
    }
    HXSimpleObject::update(dt);
}

void HXAntlers::attachToPoint(const b2Vec2& point) {
    setIsWeared(false);
    // Cleared after the antlers come off; otherwise the next update, still close to the head,
    // would put them straight back on.
    isWearQuering_ = false;
    HXSimpleObject::attachToPoint(point);
}

void HXAntlers::setIsObjectTaken(bool taken) {
    HXSimpleObject::setIsObjectTaken(taken);
    if (taken) setIsWeared(false);
}

bool HXAntlers::queryTouchPoint(const b2Vec2& point) {
    b2Body* body = touchProxy_ ? *touchProxy_ : nullptr;
    if (!isObjectTakeable() || isObjectTaken() || mouseJoint_ || !body) return false;
    return (point - body->GetPosition()).Length() <= kGrabDistance;
}

void HXAntlers::objectWillRemoveFromCache() {
    // Set directly, not through setIsWeared(), so no joint or mass is touched here and the
    // destructor's later call returns at once.
    isWeared_ = false;  // the links' joints go with the bodies
    for (auto& link : wearing_) link->distanceJoint = link->revoluteJoint = link->weldJoint = nullptr;
    wearing_.clear();
    HXSimpleObject::objectWillRemoveFromCache();
}

void HXAntlers::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (isWeared_) {
        // Box2D enables a contact again at every step, so this has to be repeated in each
        // pre-solve.
        contact->SetEnabled(false);
        return;
    }
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}
