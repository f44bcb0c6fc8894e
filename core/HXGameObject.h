// The base of every physical object on the play field. A plain counted object, not a
// node: it owns a main body (whose GameObjectData names it as handler), the nodes it
// shows, its motion tails and its per-frame entities, and frees all of them when it
// goes. The game scene calls update(dt) once a frame for each body naming it; the
// contact listener calls its contact hooks.
//
// Notifications of the object model (default centre, main thread):
//   "ControllerWillChange"              object: the new controller's class name (or null)
//   "kHXGameObjectSuicideNotification"  object: the object asking to be let go
//   "ObjectDidDealloc"                  object: the released object's address (unsigned)
#pragma once

#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "core/HXCollisionHandlerDelegate.h"
#include "core/HXSoundsAndFlagsHolder.h"
#include "engine/cppArray.h"
#include "engine/QKScheduler.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Value.h"

class QKNode;
class CGameEntity;
class JQLoopedSoundsPlayerPad;
class JQSource;
class HXFlagsHandler;
class Notification;
class HXPhysicsWorld;

inline constexpr const char* kControllerWillChangeNotification = "ControllerWillChange";
inline constexpr const char* kHXGameObjectSuicideNotification = "kHXGameObjectSuicideNotification";
inline constexpr const char* kObjectDidDeallocNotification = "ObjectDidDealloc";

// The object's own fixture of a contact, then the other party's.
struct sContactInfo {
    b2Fixture* own = nullptr;
    b2Fixture* other = nullptr;
};

class HXGameObject : public Object, public QKUpdatable, public HXCollisionHandlerDelegate, public HXSoundsAndFlagsHolder {
public:
    HXGameObject();
    ~HXGameObject() override;

    // Takeable, not taken; observes "ControllerWillChange". Subclasses build their body,
    // nodes and entities after it.
    virtual bool init();

    // ---- hooks --------------------------------------------------------------
    void update(float dt) override {}
    virtual void objectWillRemoveFromCache() {}
    virtual void controllerWillChangeTo(const std::string* controllerClassName) {}
    virtual void removeFireInPosition(Point p) {}
    virtual void setIsObjectTaken(bool taken) { isObjectTaken_ = taken; }
    virtual void setObjectDefinitionName(const std::string& name) { objectDefinitionName_ = name; }

    void controllerWillChange(Notification* n);

    // ---- bodies -------------------------------------------------------------
    b2Body* objBody() const { return objBody_; }
    void setObjBody(b2Body* body) { objBody_ = body; }
    // Frees the body's record (and what it keeps) and destroys the body; null does nothing.
    void destroyBody(b2Body* body);
    void destroyBodyByProxy(b2Body** body);
    void destroyObjBody();
    // True while the body lives in the world the object was made in.
    bool isLiveBody(const b2Body* body) const;

    // ---- nodes, tails, entities ---------------------------------------------
    void addNode(QKNode* node);
    // A particle system stops and goes when its particles are gone; others go at once.
    void removeNode(QKNode* node);
    // The object stops owning the node and leaves it where it is (a sprite that plays
    // out its last animation after the object has gone).
    void forgetNode(QKNode* node);
    void removeAllNodes();
    const std::vector<Ptr<QKNode>>& nodes() const { return nodes_; }
    std::vector<Ptr<QKNode>>& tails() { return tails_; }
    void addEntity(CGameEntity* entity) { entities_.append(entity); }
    uint32_t entityCount() const { return entities_.count; }

    // ---- drag state and definition ------------------------------------------
    bool isObjectTakeable() const { return isObjectTakeable_; }
    void setIsObjectTakeable(bool t) { isObjectTakeable_ = t; }
    bool isObjectTaken() const { return isObjectTaken_; }
    void setDirectIsObjectTaken(bool t) { isObjectTaken_ = t; }
    const std::string& objectDefinitionName() const { return objectDefinitionName_; }
    // The upgrade grade of the item the object's definition belongs to (0 while no grades
    // are kept): the level its earnings are credited with.
    unsigned definitionGradeLevel() const;

    // ---- contact queries ----------------------------------------------------
    sContactInfo getContactInfo(b2Contact* contact) const;
    b2Fixture* getCollidingFixture(b2Contact* contact) const { return getContactInfo(contact).own; }
    b2Body* getCollidingBody(b2Contact* contact) const;
    b2Fixture* getCollidedFixture(b2Contact* contact) const { return getContactInfo(contact).other; }
    b2Body* getCollidedBody(b2Contact* contact) const;
    // The approach speed (m/s) at a point new in this step, else 0; the first world
    // point and the normal are written out in every case.
    float getApproachVelocityOldManifoldPointOutNormalOut(b2Contact* contact, const b2Manifold* oldManifold,
                                                          b2Vec2* pointOut, b2Vec2* normalOut) const;
    float getApproachVelocityOldManifoldPointOut(b2Contact* contact, const b2Manifold* oldManifold,
                                                 b2Vec2* pointOut) const {
        return getApproachVelocityOldManifoldPointOutNormalOut(contact, oldManifold, pointOut, nullptr);
    }
    float getApproachVelocityOldManifold(b2Contact* contact, const b2Manifold* oldManifold) const {
        return getApproachVelocityOldManifoldPointOutNormalOut(contact, oldManifold, nullptr, nullptr);
    }

    // ---- removal ------------------------------------------------------------
    // Asks every collection to let the object go; then stops its selectors and actions.
    void postSuicideNotification();
    void postDeallocNotification();

protected:
    b2Body* objBody_ = nullptr;

private:
    std::vector<Ptr<QKNode>> nodes_;
    std::vector<Ptr<QKNode>> tails_;
    cppArray<CGameEntity*> entities_{10};
    bool isObjectTakeable_ = true;
    bool isObjectTaken_ = false;
    std::string objectDefinitionName_;
    bool observing_ = false;
    bool deallocPosted_ = false;
    WeakPtr<HXPhysicsWorld> world_;  // the world of its bodies, from init
};

// The base of every collection of game objects: it hears the objects' removal requests.
class HXGameObjectCollection : public Object {
public:
    HXGameObjectCollection();
    ~HXGameObjectCollection() override;
    virtual void objectDidSuicide(Notification* n) {}
};
