/*
 * Gives game objects their shared lifetime: owning a physics body, scene nodes and entities,
 * reading contacts from their own side, and announcing their end. Removal has two stages:
 * postSuicideNotification tells listeners such as HXGameObjectCollection while the object is still
 * whole, and the destructor later releases what it owns and posts the dealloc notification. Bodies
 * belong to a world that may vanish first, so destruction goes through isLiveBody, which relies on
 * the world_ recorded by init.
 */
#include "core/HXGameObject.h"

#include "audio/HXAudioPlayer.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFlag.h"
#include "core/GameObjectData.h"
#include "core/HXPhysicsWorld.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKNode.h"
#include "engine/QKParticleSystem.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"
#include "core/CGameEntity.h"

GRUMBO_REGISTER_ROOT_CLASS(HXGameObject);

HXGameObject::HXGameObject() = default;

bool HXGameObject::init() {
    // Remembers the world the object was made in. If this is left unset, isLiveBody reports no
    // body as live and destroyBody does nothing.
    if (HXWorld) world_ = HXPhysicsWorld::owning(HXWorld);
    isObjectTakeable_ = true;
    isObjectTaken_ = false;
    // Keeps a repeated init from registering a second observer, which would deliver each
    // controller change twice.
    if (!observing_) {
        observing_ = true;
        NotificationCenter::defaultCenter().addObserver(this, kControllerWillChangeNotification,
                                                        [this](Notification* n) { controllerWillChange(n); });
    }
    return true;
}

unsigned HXGameObject::definitionGradeLevel() const { return HXGradeLevelForDefinitionName(objectDefinitionName_); }

HXGameObject::~HXGameObject() {
    objectDefinitionName_.clear();
    // Done early so that no controller change reaches a half-destroyed object.
    NotificationCenter::defaultCenter().removeObserver(this);
    destroyObjBody();
    loopedSoundsPad_ = nullptr;
    removeAllNodes();
    for (auto& tail : tails_)
        if (tail) tail->removeFromParentWithCleanup();
    tails_.clear();
    while (entities_.count > 0) {
        // The entry is taken off the list before it is deleted, so code run by its destructor does
        // not find it there.
        CGameEntity* e = entities_.arr[entities_.count - 1];
        --entities_.count;
        delete e;
    }
    entities_.count = 0;
    postDeallocNotification();
}

// Passes on the name when the notification carries a string, and null otherwise. The pointer
// refers to a local copy, valid only during the call.
void HXGameObject::controllerWillChange(Notification* n) {
    if (n && n->object().isString()) {
        std::string name = n->object().str();
        controllerWillChangeTo(&name);
    } else {
        controllerWillChangeTo(nullptr);
    }
}

// ---- bodies ------------------------------------------------------------------------

// An object that outlives the world it was made in (the world went with its bodies)
// must not touch the freed bodies, nor a body of a later world at the same address.
bool HXGameObject::isLiveBody(const b2Body* body) const {
    HXPhysicsWorld* world = world_.get();
    if (!body || !world || !world->world()) return false;
    // Compares addresses only and never reads through body, which may already be freed.
    for (const b2Body* b = world->world()->GetBodyList(); b; b = b->GetNext())
        if (b == body) return true;
    return false;
}

void HXGameObject::destroyBody(b2Body* body) {
    if (!body || !isLiveBody(body)) return;
    // Must precede the destruction, since the data is reached through the body.
    HXDeleteBodyData(body);
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(body->GetWorld()))
        world->destroyBody(body);
    else
        body->GetWorld()->DestroyBody(body);
}

// Clears the caller's pointer before destroying, so code run meanwhile sees null and a second call
// has no effect.
void HXGameObject::destroyBodyByProxy(b2Body** body) {
    if (!body) return;
    b2Body* b = *body;
    *body = nullptr;
    destroyBody(b);
}

void HXGameObject::destroyObjBody() { destroyBodyByProxy(&objBody_); }

// ---- nodes ---------------------------------------------------------------------------

namespace {
void letNodeGo(QKNode* node) {
    if (!node) return;
    if (auto* system = dynamic_cast<QKParticleSystem*>(node))
        system->removeInactiveSystem();
    else
        node->removeFromParentWithCleanup();
}
}  // namespace

void HXGameObject::addNode(QKNode* node) {
    if (node) nodes_.emplace_back(node);
}

void HXGameObject::removeNode(QKNode* node) {
    if (!node) return;
    // nodes_ may hold the last reference, and the pointer is still needed after the node has left
    // its parent.
    Ptr<QKNode> keep(node);
    letNodeGo(node);
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it)
        if (it->get() == node) {
            nodes_.erase(it);
            break;
        }
}

// Gives up ownership only: unlike removeNode, it leaves the node attached to its parent, so it can
// stay on the screen.
void HXGameObject::forgetNode(QKNode* node) {
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it)
        if (it->get() == node) {
            nodes_.erase(it);
            return;
        }
}

void HXGameObject::removeAllNodes() {
    std::vector<Ptr<QKNode>> nodes;
    // The list is emptied first, so a callback that adds or removes nodes while these are let go
    // does not disturb the loop.
    nodes.swap(nodes_);
    for (auto& n : nodes) letNodeGo(n.get());
}

// ---- contacts ----------------------------------------------------------------------------

namespace {
bool namesHandler(const b2Fixture* f, const Object* handler) {
    const GameObjectData* d = f ? HXBodyData(f->GetBody()) : nullptr;
    return d && d->handler == handler;
}
}  // namespace

sContactInfo HXGameObject::getContactInfo(b2Contact* contact) const {
    sContactInfo info;
    if (!contact) return info;
    info.own = contact->GetFixtureA();
    info.other = contact->GetFixtureB();
    // Box2D decides which fixture is A, so the pair is turned round when only B is ours. If both
    // or neither belong to this object, A stays as own.
    if (!namesHandler(info.own, this) && namesHandler(info.other, this)) std::swap(info.own, info.other);
    return info;
}

b2Body* HXGameObject::getCollidingBody(b2Contact* contact) const {
    b2Fixture* f = getCollidingFixture(contact);
    return f ? f->GetBody() : nullptr;
}

b2Body* HXGameObject::getCollidedBody(b2Contact* contact) const {
    b2Fixture* f = getCollidedFixture(contact);
    return f ? f->GetBody() : nullptr;
}

float HXGameObject::getApproachVelocityOldManifoldPointOutNormalOut(b2Contact* contact, const b2Manifold* oldManifold,
                                                                    b2Vec2* pointOut, b2Vec2* normalOut) const {
    if (!contact) return 0;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    b2Body* a = fa->GetBody();
    b2Body* b = fb->GetBody();
    const b2Manifold* manifold = contact->GetManifold();
    b2WorldManifold wm;
    wm.Initialize(manifold, a->GetTransform(), fa->GetShape()->m_radius, b->GetTransform(), fb->GetShape()->m_radius);
    b2PointState state1[b2_maxManifoldPoints], state2[b2_maxManifoldPoints];
    b2Manifold empty;
    empty.pointCount = 0;
    // Without an old manifold an empty one is compared, so all current points count as newly
    // added.
    b2GetPointStates(state1, state2, oldManifold ? oldManifold : &empty, manifold);
    if (pointOut) *pointOut = wm.points[0];
    if (normalOut) *normalOut = wm.normal;
    // Only a first point that is new in this step counts as an impact; a contact that merely
    // persists gives 0.
    if (manifold->pointCount == 0 || state2[0] != b2_addState) return 0;
    const b2Vec2 p = wm.points[0];
    const b2Vec2 va = a->GetLinearVelocityFromWorldPoint(p);
    const b2Vec2 vb = b->GetLinearVelocityFromWorldPoint(p);
    // Speed along the normal only, with sliding ignored. For va = (0, -6), vb = (0, 0) and normal
    // (0, -1) the product is -6 and the result 6.
    return std::fabs(b2Dot(vb - va, wm.normal));
}

// ---- removal -------------------------------------------------------------------------------

void HXGameObject::postSuicideNotification() {
    // Listeners may drop the last reference during the notification, yet the object is still
    // needed for the two calls after it.
    Ptr<HXGameObject> keep(this);
    NotificationCenter::defaultCenter().postNotificationName(kHXGameObjectSuicideNotification, Value(static_cast<Object*>(this)));
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
}

void HXGameObject::postDeallocNotification() {
    // Lets the notification go out once, even if it is posted before the destructor posts it
    // again.
    if (deallocPosted_) return;
    deallocPosted_ = true;
    NotificationCenter::defaultCenter().postNotificationName(
        kObjectDidDeallocNotification, Value(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this))));
}

// ---- collections -----------------------------------------------------------------------------

HXGameObjectCollection::HXGameObjectCollection() {
    // The callback captures this, so the subscription must end with the collection, as the
    // destructor sees to.
    NotificationCenter::defaultCenter().addObserver(this, kHXGameObjectSuicideNotification,
                                                    [this](Notification* n) { objectDidSuicide(n); });
}

HXGameObjectCollection::~HXGameObjectCollection() { NotificationCenter::defaultCenter().removeObserver(this); }
