#include "core/HXObjectFactory.h"

#include <algorithm>

#include "character/NewGrumbo.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/NSDictionaryInheritance.h"
#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "ui/HXMiniHelp.h"

namespace {
Ptr<HXObjectFactory>& sharedSlot() {
    static Ptr<HXObjectFactory> factory;
    return factory;
}
}  // namespace

HXObjectFactory* HXObjectFactory::sharedFactory() {
    Ptr<HXObjectFactory>& slot = sharedSlot();
    if (!slot) {
        slot = make<HXObjectFactory>();
        slot->init();
    }
    return slot.get();
}

void HXObjectFactory::purgeSharedFactory() { sharedSlot() = nullptr; }

HXObjectFactory::HXObjectFactory() = default;
HXObjectFactory::~HXObjectFactory() = default;

bool HXObjectFactory::init() {
    Dictionary* file = QKFileCache::dictionaryWithFileShared(kDefinitionsFile);
    if (!file) QKLog("HXObjectFactory: no definitions in %s", kDefinitionsFile);
    return initWithDefinitions(file);
}

bool HXObjectFactory::initWithDefinitions(const Dictionary* definitions) {
    definitionFile_ = definitions ? Ptr<Dictionary>(const_cast<Dictionary*>(definitions)) : make<Dictionary>();
    cachedDefinitions_.clear();
    return true;
}

// ---- definitions -----------------------------------------------------------------------------

const Dictionary* HXObjectFactory::resolve(const std::string& name, std::vector<std::string>& chain) {
    if (auto it = cachedDefinitions_.find(name); it != cachedDefinitions_.end()) return it->second.get();
    const Dictionary* entry = definitionFile_ ? definitionFile_->dictionaryForKey(name) : nullptr;
    if (!entry) return nullptr;
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        std::string loop;
        for (const auto& n : chain) loop += n + " -> ";
        QKLog("HXObjectFactory: the definition %s inherits from itself (%s%s); refused", name.c_str(), loop.c_str(),
              name.c_str());
        chain.clear();  // tells every definition of the chain that it loops
        return nullptr;
    }
    chain.push_back(name);
    const Dictionary* parent = nullptr;
    const Value& parentName = entry->objectForKey("Parent");
    if (parentName.isString()) {
        parent = resolve(parentName.str(), chain);
        if (chain.empty()) return nullptr;  // a loop further up: nothing of it is cached
    }
    chain.pop_back();
    // An unknown parent counts as empty.
    Ptr<Dictionary> resolved = subClassWithParent(entry, parent);
    cachedDefinitions_[name] = resolved;
    return resolved.get();
}

const Dictionary* HXObjectFactory::itemDefinitionWithName(const std::string& name) {
    std::vector<std::string> chain;
    return resolve(name, chain);
}

std::string HXObjectFactory::getItemIDForName(const std::string& name) {
    const Dictionary* def = itemDefinitionWithName(name);
    return def ? def->stringValueForKeyDefaultValue("itemID", "") : std::string();
}

unsigned HXObjectFactory::getMaxObjectsWithDictionary(const Dictionary* def) {
    if (!def) return 0;
    const auto maxObjects = static_cast<unsigned>(def->unsignedIntegerValueForKeyDefaultValue("maxObjects", 0));
    const auto fast = static_cast<unsigned>(def->unsignedIntegerValueForKeyDefaultValue("maxObjectsPerfClas4S", 0));
    if (fast == 0) return maxObjects;
    return QKDevice::currentDevice()->performanceClass() >= 3 ? fast : maxObjects;
}

unsigned HXObjectFactory::getMaxObjectsForName(const std::string& name) {
    return getMaxObjectsWithDictionary(itemDefinitionWithName(name));
}

std::string HXObjectFactory::getItemClassForName(const std::string& name) {
    const Dictionary* def = itemDefinitionWithName(name);
    return def ? def->stringValueForKeyDefaultValue("ClassName", "") : std::string();
}

// ---- deciding ------------------------------------------------------------------------------------

bool HXObjectFactory::canCreateNewObjectWithDictionaryInPosition(const Dictionary* def, const b2Vec2& position) {
    if (!def) return false;
    if (def->boolValueForKeyDefaultValue("BringsGrumboToLife", false)) {
        NewGrumbo* grumbo = NewGrumbo::mainCharacter();
        if (!grumbo || !grumbo->isKnockedOut()) {
            HXMiniHelp::sharedHelp()->showMessage("AwakeGrumboHelp");
            return false;
        }
    }
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    const unsigned limit = getMaxObjectsWithDictionary(def);
    if (cache) {
        const bool room = limit != 0 ? cache->canAddNewObjectOfTypeLimit(def->stringValueForKeyDefaultValue("itemID", ""), limit)
                                     : cache->canAddNewObject();
        if (!room) return false;
    }
    return checkPositionAccessibilityForClassInPositionMinDistanse(
        def->stringValueForKeyDefaultValue("ClassName", ""), position,
        def->floatValueForKeyDefaultValue("minDistanceBetweenElements", 0));
}

bool HXObjectFactory::canCreateNewObjectInPosition(const std::string& name, const b2Vec2& position) {
    return canCreateNewObjectWithDictionaryInPosition(itemDefinitionWithName(name), position);
}

bool HXObjectFactory::checkPositionAccessibilityForClassInPositionMinDistanse(const std::string& className,
                                                                              const b2Vec2& position, float minDistance) {
    if (!(minDistance > 0)) return true;
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    if (!cache) return true;
    for (const auto& o : cache->getObjectsKindOfClass(className)) {
        if (!o->objBody()) continue;
        if ((o->objBody()->GetPosition() - position).Length() < minDistance) return false;
    }
    return true;
}

bool HXObjectFactory::canAddNewObjectWithReserved(const std::string& name, unsigned reserved) {
    const Dictionary* def = itemDefinitionWithName(name);
    if (!def) return false;
    if (!def->boolValueForKeyDefaultValue("usesGameObjectsCache", true)) return true;
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    if (!cache) return true;
    return cache->canAddNewObjectsOfTypeLimit(def->stringValueForKeyDefaultValue("itemID", ""),
                                              getMaxObjectsWithDictionary(def)) > reserved;
}

// ---- creating --------------------------------------------------------------------------------------

Ptr<HXGameObject> HXObjectFactory::createNewObjectInPositionWithCreationBlock(const std::string& name,
                                                                              const b2Vec2& position,
                                                                              const CreationBlock& block) {
    const Dictionary* def = itemDefinitionWithName(name);
    if (!def) {
        QKLog("HXObjectFactory: no definition named %s", name.c_str());
        return nullptr;
    }
    const std::string className = def->stringValueForKeyDefaultValue("ClassName", "");
    const bool usesCache = def->boolValueForKeyDefaultValue("usesGameObjectsCache", true);
    const unsigned limit = getMaxObjectsWithDictionary(def);
    if (!ClassRegistry::shared().isKindOf(className, "HXGameObject")) {
        QKLog("HXObjectFactory: %s names the class \"%s\", which is no game object class", name.c_str(), className.c_str());
        return nullptr;
    }
    if (!canCreateNewObjectWithDictionaryInPosition(def, position)) return nullptr;
    Ptr<HXGameObject> object = block ? block(className, def) : nullptr;
    if (!object) return nullptr;
    object->setObjectDefinitionName(name);
    if (usesCache)
        if (HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache()) cache->addNewObjectWithLimit(object.get(), limit);
    return object;
}

namespace {
// A new, uninitialised instance of a game object class; null (logged) otherwise.
template <class Protocol>
std::pair<Ptr<HXGameObject>, Protocol*> makeInstance(const std::string& className) {
    Ptr<HXGameObject> object = createObjectOfClass<HXGameObject>(className);
    auto* protocol = dynamic_cast<Protocol*>(object.get());
    if (object && !protocol) {
        QKLog("HXObjectFactory: the class %s cannot be made from a definition", className.c_str());
        return {nullptr, nullptr};
    }
    return {object, protocol};
}
}  // namespace

Ptr<HXGameObject> HXObjectFactory::createNewObjectInPosition(const std::string& name, const b2Vec2& position) {
    return createNewObjectInPositionWithCreationBlock(name, position, [&](const std::string& cls, const Dictionary* def) {
        auto [object, init] = makeInstance<HXGameObjectProtocolDefault>(cls);
        return init && init->initWithDictionaryPosition(def, position) ? object : nullptr;
    });
}

Ptr<HXGameObject> HXObjectFactory::createNewObjectInPositionWithUserData(const std::string& name, const b2Vec2& position,
                                                                         Object* userData) {
    return createNewObjectInPositionWithCreationBlock(name, position, [&](const std::string& cls, const Dictionary* def) {
        auto [object, init] = makeInstance<HXGameObjectProtocolDefault>(cls);
        return init && init->initWithDictionaryPositionUserData(def, position, userData) ? object : nullptr;
    });
}

Ptr<HXGameObject> HXObjectFactory::createMissileObjectPositionVelocityAngleAngularVelocity(
    const std::string& name, const b2Vec2& position, const b2Vec2& velocity, float angle, float angularVelocity) {
    return createNewObjectInPositionWithCreationBlock(name, position, [&](const std::string& cls, const Dictionary* def) {
        Ptr<HXGameObject> object = createObjectOfClass<HXGameObject>(cls);
        if (auto* missile = dynamic_cast<HXMissileObjectProtocol*>(object.get()))
            return missile->initWithDictionaryPositionVelocityAngleAngularVelocity(def, position, velocity, angle,
                                                                                   angularVelocity)
                       ? object
                       : nullptr;
        auto* init = dynamic_cast<HXGameObjectProtocolDefault*>(object.get());
        if (!init || !init->initWithDictionaryPosition(def, position)) return Ptr<HXGameObject>();
        if (b2Body* body = object->objBody()) {
            body->SetLinearVelocity(velocity);
            body->SetAngularVelocity(angularVelocity);
        }
        return object;
    });
}

Ptr<HXGameObject> HXObjectFactory::createPistolObjectPositionTarget(const std::string& name, const b2Vec2& position,
                                                                    b2Body* target) {
    return createNewObjectInPositionWithCreationBlock(name, position, [&](const std::string& cls, const Dictionary* def) {
        auto [object, init] = makeInstance<HXPistolObjectProtocol>(cls);
        return init && init->initWithStartPositionTargetAndInfo(position, target, def) ? object : nullptr;
    });
}
