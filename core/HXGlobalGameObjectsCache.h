// The registry of the objects on the play field. It owns every registered object,
// oldest first; before it registers a new one it removes (with a puff) the oldest
// removable objects beyond the item's limit, else beyond the total of 12 (or the
// item's limit when that is higher). Objects that are dragged, or refuse removal
// (shouldRemoveOnOverload), stay. It lets objects go that ask for it
// ("kHXGameObjectSuicideNotification"), clears the field, and answers queries. It
// also keeps the characters on the stage and the objects that are burning.
//
// One registry per game layer (which owns it); others reach it through sharedCache().
// Item ids: "" stands for none (matches nothing, and is the total pass's id).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXGameObject.h"

class HXGameLayer;
class HXParticleSystemsCache;
class QKParticleSystem;
class NewGrumbo;

class HXGlobalGameObjectsCache : public HXGameObjectCollection {
public:
    static constexpr unsigned kTotalObjectsLimit = 12;
    static constexpr const char* kRemoveEmitterFile = "ObjectsRemoveEmitter.plist";

    // The registry of the game scene's game layer; null while there is none.
    static HXGlobalGameObjectsCache* sharedCache();
    // The shared registry's main character; null while there is no registry.
    static NewGrumbo* sharedMainCharacter();

    HXGlobalGameObjectsCache();
    ~HXGlobalGameObjectsCache() override;
    // Makes the 12 removal puffs on the layer (z 800) through the particle cache.
    bool initWithLayerParticleSystemsCache(HXGameLayer* layer, HXParticleSystemsCache* particles);

    // Registers the object after making room; limit 0 means no per-item limit.
    void addNewObjectWithLimit(HXGameObject* object, unsigned limit);
    void addNewObject(HXGameObject* object) { addNewObjectWithLimit(object, 0); }
    // Lets one registered object go (with its puff when animated); others: nothing.
    void removeObjectAnimated(HXGameObject* object, bool animated);
    void objectDidSuicide(Notification* n) override;
    void removeAllObjects();
    void itemControllerDidSwitch();

    // Room for further objects of the item (limit 0: no per-item limit).
    unsigned canAddNewObjectsOfTypeLimit(const std::string& itemID, unsigned limit) const;
    bool canAddNewObjectOfTypeLimit(const std::string& itemID, unsigned limit) const {
        return canAddNewObjectsOfTypeLimit(itemID, limit) != 0;
    }
    bool canAddNewObject() const { return canAddNewObjectOfTypeLimit("", 0); }
    std::vector<Ptr<HXGameObject>> getObjectsToPopOfTypeWithCount(const std::string& itemID, unsigned count) const;
    unsigned countObjectsToPopOfType(const std::string& itemID) const;
    // True when the object may be removed to make room in the pass of that item id.
    static bool isRemovable(HXGameObject* object, const std::string& itemID);

    // ---- queries (registration order) ------------------------------------------
    std::vector<Ptr<HXGameObject>> getObjectsFiltered(const std::function<bool(HXGameObject*)>& keep) const;
    // Class names as registered with GRUMBO_REGISTER_CLASS.
    std::vector<Ptr<HXGameObject>> getObjectsMemberOfClass(const std::string& className) const;
    std::vector<Ptr<HXGameObject>> getObjectsKindOfClass(const std::string& className) const;
    std::vector<Ptr<HXGameObject>> getObjectsOfType(const std::string& itemID) const;
    template <class Protocol>
    std::vector<Ptr<HXGameObject>> getObjectsConformsToProtocol() const {
        return getObjectsFiltered([](HXGameObject* o) { return dynamic_cast<Protocol*>(o) != nullptr; });
    }
    template <class T>
    std::vector<Ptr<T>> getObjectsKindOf() const {
        std::vector<Ptr<T>> out;
        for (const auto& o : gameObjects_)
            if (auto* t = dynamic_cast<T*>(o.get())) out.emplace_back(t);
        return out;
    }
    bool containsMembersOfClass(const std::string& className) const { return countMembersOfClass(className) != 0; }
    unsigned countMembersOfClass(const std::string& className) const;

    // ---- characters ------------------------------------------------------------
    std::vector<Ptr<NewGrumbo>>& characters() { return characters_; }
    NewGrumbo* getMainCharacter() const;
    bool isAnyGrumboAlive() const;
    NewGrumbo* getRandomCharacter() const;
    NewGrumbo* getClosestCharaterToLocation(const b2Vec2& location) const;

    // ---- burning objects -------------------------------------------------------
    void addNewBurningObject(HXGameObject* object);
    void removeBurningObject(HXGameObject* object);
    void removeAllBurningObjects() { burningObjects_.clear(); }
    const std::vector<Ptr<HXGameObject>>& burningObjects() const { return burningObjects_; }

    const std::vector<Ptr<HXGameObject>>& gameObjects() const { return gameObjects_; }
    HXGameLayer* layer() const { return gameLayer_.get(); }
    unsigned emitterCursor() const { return emitterCursor_; }
    const std::vector<Ptr<QKParticleSystem>>& objectsRemoveEmitters() const { return objectsRemoveEmitters_; }
    bool isRegistered(const HXGameObject* object) const;

private:
    std::vector<Ptr<HXGameObject>> gameObjects_;
    std::vector<Ptr<QKParticleSystem>> objectsRemoveEmitters_;
    std::vector<Ptr<HXGameObject>> burningObjects_;
    unsigned emitterCursor_ = 0;
    WeakPtr<HXGameLayer> gameLayer_;  // the owner
    std::vector<Ptr<NewGrumbo>> characters_;
};
