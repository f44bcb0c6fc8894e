/*
 * Holds the live game objects by strong reference, keeps their number within limits and takes them
 * out again. A new object goes through addNewObjectWithLimit, which picks the oldest removable
 * objects and sends them to removeObjectAnimated, where evictions, objects' own requests and full
 * clears all end up; canAddNewObjectsOfTypeLimit answers in advance from the same counts. Removal
 * calls hooks that may change the list, so loops that remove walk a copy. The burning objects and
 * the characters are separate lists with references of their own.
 */
#include "core/HXGlobalGameObjectsCache.h"

#include <algorithm>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "character/NewGrumbo.h"

namespace {
constexpr int kRemoveEmitterZ = 800;

// Objects without an item give an empty ID, which getObjectsOfType answers with nothing, so a
// per-item limit does not touch them.
std::string itemIDOf(const HXGameObject* o) {
    auto* decor = dynamic_cast<const HXDecorItemProtocol*>(o);
    return decor ? decor->getItemID() : std::string();
}
}  // namespace

HXGlobalGameObjectsCache* HXGlobalGameObjectsCache::sharedCache() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    return layer ? layer->gameObjectCache() : nullptr;
}

NewGrumbo* HXGlobalGameObjectsCache::sharedMainCharacter() {
    HXGlobalGameObjectsCache* cache = sharedCache();
    return cache ? cache->getMainCharacter() : nullptr;
}

HXGlobalGameObjectsCache::HXGlobalGameObjectsCache() = default;

HXGlobalGameObjectsCache::~HXGlobalGameObjectsCache() {
    // Removal erases from gameObjects_ and restarts puffs, so it runs over a copy and before the
    // puffs are taken out of the node tree.
    std::vector<Ptr<HXGameObject>> objects = gameObjects_;
    for (auto& o : objects) removeObjectAnimated(o.get(), true);
    for (auto& e : objectsRemoveEmitters_)
        if (e) e->removeFromParentWithCleanup();
    objectsRemoveEmitters_.clear();
    burningObjects_.clear();
    characters_.clear();
}

bool HXGlobalGameObjectsCache::initWithLayerParticleSystemsCache(HXGameLayer* layer, HXParticleSystemsCache* particles) {
    gameLayer_ = layer;
    gameObjects_.clear();
    burningObjects_.clear();
    characters_.clear();
    objectsRemoveEmitters_.clear();
    // The puffs are made ahead, as many as the total limit, so that a removal just restarts one.
    // Without a particle cache the pool stays empty.
    for (unsigned i = 0; i < kTotalObjectsLimit && particles; ++i) {
        Ptr<QKParticleSystem> puff = particles->createSystemWithFileZOrder(kRemoveEmitterFile, kRemoveEmitterZ);
        if (!puff) break;  // the file is missing: logged once, removals go without puffs
        objectsRemoveEmitters_.push_back(puff);
    }
    emitterCursor_ = 0;
    return true;
}

bool HXGlobalGameObjectsCache::isRegistered(const HXGameObject* object) const {
    return std::any_of(gameObjects_.begin(), gameObjects_.end(), [&](const Ptr<HXGameObject>& o) { return o.get() == object; });
}

bool HXGlobalGameObjectsCache::isRemovable(HXGameObject* object, const std::string& itemID) {
    // A taken object is kept whatever the limits say; an item decides for itself, and an empty
    // itemID tells it that the total is the reason.
    if (!object || object->isObjectTaken()) return false;
    auto* decor = dynamic_cast<HXDecorItemProtocol*>(object);
    return !decor || decor->shouldRemoveOnOverload(itemID);
}

// ---- limits -----------------------------------------------------------------------------------

std::vector<Ptr<HXGameObject>> HXGlobalGameObjectsCache::getObjectsToPopOfTypeWithCount(const std::string& itemID,
                                                                                         unsigned count) const {
    std::vector<Ptr<HXGameObject>> candidates = itemID.empty() ? gameObjects_ : getObjectsOfType(itemID);
    std::vector<Ptr<HXGameObject>> taken;
    // New objects are appended, so the walk starts with the oldest. With count 2 and A taken, then
    // B, C and D removable, B and C are chosen. The result can be shorter than count.
    for (auto& o : candidates) {
        if (taken.size() >= count) break;
        if (isRemovable(o.get(), itemID)) taken.push_back(o);
    }
    return taken;
}

unsigned HXGlobalGameObjectsCache::countObjectsToPopOfType(const std::string& itemID) const {
    std::vector<Ptr<HXGameObject>> candidates = itemID.empty() ? gameObjects_ : getObjectsOfType(itemID);
    return static_cast<unsigned>(
        std::count_if(candidates.begin(), candidates.end(), [&](const Ptr<HXGameObject>& o) { return isRemovable(o.get(), itemID); }));
}

void HXGlobalGameObjectsCache::addNewObjectWithLimit(HXGameObject* object, unsigned limit) {
    if (!object) return;
    Ptr<HXGameObject> keep(object);
    const std::string itemID = itemIDOf(object);
    std::vector<Ptr<HXGameObject>> toRemove;
    bool perItemPass = false;
    if (limit != 0) {
        // The one added place is for the newcomer: with 5 of the item and a limit of 3, 5 - 3 + 1
        // = 3 go, and the 2 left plus the new one make 3. If too few can be removed, the object is
        // registered all the same.
        const auto count = static_cast<unsigned>(getObjectsOfType(itemID).size());
        if (count >= limit) {
            perItemPass = true;
            toRemove = getObjectsToPopOfTypeWithCount(itemID, count - limit + 1);
        }
    }
    // A limit above the total raises the total for this call. The total is skipped after a
    // per-item pass, since each object that pass removes frees a place here too. With a cap of 40
    // and 42 registered, 3 go.
    const unsigned cap = limit <= kTotalObjectsLimit ? kTotalObjectsLimit : limit;
    const auto registered = static_cast<unsigned>(gameObjects_.size());
    if (!perItemPass && registered >= cap) toRemove = getObjectsToPopOfTypeWithCount("", registered - cap + 1);
    for (auto& o : toRemove) removeObjectAnimated(o.get(), true);
    if (!isRegistered(object)) {
        gameObjects_.push_back(keep);
        HXPostItemMissionMessage(itemID, "_Added");
    }
}

unsigned HXGlobalGameObjectsCache::canAddNewObjectsOfTypeLimit(const std::string& itemID, unsigned limit) const {
    const auto n = static_cast<unsigned>(getObjectsOfType(itemID).size());
    unsigned perItem = kTotalObjectsLimit;
    // Removable objects count as room, as adding would evict them. With limit 5 and 3 present, one
    // of them taken and the others removable, this is 2 + 2 = 4. Limit 0 or an empty ID leaves the
    // bound at kTotalObjectsLimit.
    if (limit != 0 && !itemID.empty()) perItem = countObjectsToPopOfType(itemID) + (limit > n ? limit - n : 0);
    const auto registered = static_cast<unsigned>(gameObjects_.size());
    const unsigned total = (registered <= kTotalObjectsLimit - 1 ? kTotalObjectsLimit - registered : 0) + countObjectsToPopOfType("");
    return std::min(perItem, total);
}

// ---- removal ------------------------------------------------------------------------------------

void HXGlobalGameObjectsCache::removeObjectAnimated(HXGameObject* object, bool animated) {
    if (!object) return;
    // An unregistered object is ignored, so a repeated request, or one for another collection's
    // object, does nothing.
    auto it = std::find_if(gameObjects_.begin(), gameObjects_.end(), [&](const Ptr<HXGameObject>& o) { return o.get() == object; });
    if (it == gameObjects_.end()) return;
    Ptr<HXGameObject> keep(object);
    auto* decor = dynamic_cast<HXDecorItemProtocol*>(object);
    if (animated) {
        b2Vec2 at;
        bool hasPosition = decor && decor->physicsPosition(at);
        if (!hasPosition && object->objBody()) {
            at = object->objBody()->GetPosition();
            hasPosition = true;
        }
        if (hasPosition) {
            const Point p{at.x * HXPTMRatio, at.y * HXPTMRatio};
            // The item's own effect has priority; if it reports none, a shared puff is restarted.
            // Puffs are used in turn, so in a full pool it is the one started longest ago.
            if (!(decor && decor->removeObjectEmitters(p)) && !objectsRemoveEmitters_.empty()) {
                QKParticleSystem* puff = objectsRemoveEmitters_[emitterCursor_ % objectsRemoveEmitters_.size()].get();
                puff->setPosition(p);
                puff->resetSystem();
                emitterCursor_ = (emitterCursor_ + 1) % kTotalObjectsLimit;
            }
        }
    }
    if (dynamic_cast<HXDragableItemProtocol*>(object))
        if (HXGameLayer* layer = gameLayer_.get()) layer->holdingDragItemWillDestroy(object);
    // The hook runs while the object is still registered and alive through keep. It may add or
    // remove objects, which invalidates the iterator, so the position is searched again before
    // erasing.
    object->objectWillRemoveFromCache();
    it = std::find_if(gameObjects_.begin(), gameObjects_.end(), [&](const Ptr<HXGameObject>& o) { return o.get() == object; });
    if (it != gameObjects_.end()) gameObjects_.erase(it);
}

void HXGlobalGameObjectsCache::objectDidSuicide(Notification* n) {
    if (!n) return;
    removeObjectAnimated(dynamic_cast<HXGameObject*>(n->object().object()), false);
}

void HXGlobalGameObjectsCache::removeAllObjects() {
    if (NewGrumbo* main = getMainCharacter()) main->cacheWillRemoveAllObjects();
    // Taken objects go too, unlike in the limit passes. One that an earlier removal has already
    // taken along is skipped, as it is no longer registered.
    std::vector<Ptr<HXGameObject>> objects = gameObjects_;
    for (auto& o : objects) removeObjectAnimated(o.get(), true);
}

void HXGlobalGameObjectsCache::itemControllerDidSwitch() {
    std::vector<Ptr<HXGameObject>> objects = gameObjects_;
    for (auto& o : objects) {
        auto* decor = dynamic_cast<HXDecorItemProtocol*>(o.get());
        if (decor && decor->shouldReleaseOnSwitchItem()) removeObjectAnimated(o.get(), true);
    }
}

// ---- queries ---------------------------------------------------------------------------------------

std::vector<Ptr<HXGameObject>> HXGlobalGameObjectsCache::getObjectsFiltered(
    const std::function<bool(HXGameObject*)>& keep) const {
    std::vector<Ptr<HXGameObject>> out;
    for (const auto& o : gameObjects_)
        if (keep(o.get())) out.push_back(o);
    return out;
}

std::vector<Ptr<HXGameObject>> HXGlobalGameObjectsCache::getObjectsMemberOfClass(const std::string& className) const {
    return getObjectsFiltered([&](HXGameObject* o) { return o->className() == className; });
}

std::vector<Ptr<HXGameObject>> HXGlobalGameObjectsCache::getObjectsKindOfClass(const std::string& className) const {
    return getObjectsFiltered([&](HXGameObject* o) { return ClassRegistry::shared().isKindOf(o->className(), className); });
}

std::vector<Ptr<HXGameObject>> HXGlobalGameObjectsCache::getObjectsOfType(const std::string& itemID) const {
    if (itemID.empty()) return {};
    return getObjectsFiltered([&](HXGameObject* o) {
        auto* decor = dynamic_cast<HXDecorItemProtocol*>(o);
        return decor && decor->getItemID() == itemID;
    });
}

unsigned HXGlobalGameObjectsCache::countMembersOfClass(const std::string& className) const {
    unsigned n = 0;
    for (const auto& o : gameObjects_) n += o->className() == className;
    for (const auto& o : burningObjects_) n += o->className() == className;
    return n;
}

// ---- characters --------------------------------------------------------------------------------------

NewGrumbo* HXGlobalGameObjectsCache::getMainCharacter() const {
    if (characters_.empty()) return nullptr;
    // With the first character knocked out and the second standing, the second is returned. When
    // all are down the first still is, so a result does not mean that somebody is standing;
    // isAnyGrumboAlive tells that.
    for (const auto& c : characters_)
        if (c && !c->isKnockedOut()) return c.get();
    return characters_.front().get();
}

bool HXGlobalGameObjectsCache::isAnyGrumboAlive() const {
    return std::any_of(characters_.begin(), characters_.end(), [](const Ptr<NewGrumbo>& c) { return c && !c->isKnockedOut(); });
}

NewGrumbo* HXGlobalGameObjectsCache::getRandomCharacter() const {
    if (characters_.empty()) return nullptr;
    return characters_[static_cast<size_t>(Random::range(0, static_cast<int>(characters_.size()) - 1))].get();
}

NewGrumbo* HXGlobalGameObjectsCache::getClosestCharaterToLocation(const b2Vec2& location) const {
    NewGrumbo* best = nullptr;
    float bestDistance = 0;
    for (const auto& c : characters_) {
        if (!c || !c->body()) continue;
        const float d = (c->body()->GetPosition() - location).LengthSquared();
        // Squares order distances the same way without a root: offsets (3, 4) and (6, 0) give 25
        // and 36, so the first wins. On a tie the earlier character stays.
        if (!best || d < bestDistance) {
            best = c.get();
            bestDistance = d;
        }
    }
    return best;
}

// ---- burning ---------------------------------------------------------------------------------------------

void HXGlobalGameObjectsCache::addNewBurningObject(HXGameObject* object) {
    if (!object) return;
    for (auto& o : burningObjects_)
        if (o.get() == object) return;
    // The reference is separate from the registry's: an object removed there stays alive here
    // until removeBurningObject or a clear drops it.
    burningObjects_.emplace_back(object);
}

void HXGlobalGameObjectsCache::removeBurningObject(HXGameObject* object) {
    burningObjects_.erase(std::remove_if(burningObjects_.begin(), burningObjects_.end(),
                                         [&](const Ptr<HXGameObject>& o) { return o.get() == object; }),
                          burningObjects_.end());
}
