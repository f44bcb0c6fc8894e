/*
 * Makes particle systems from files and puts them on the game layer, which it holds weakly, so a
 * vanished layer just means the system gets no parent. The static calls go through the cache of
 * the current layer and give null without one. Named systems stay in a map that keeps them alive
 * off the layer, so a later request can put the same one back.
 */
#include "core/HXParticleSystemsCache.h"

#include "core/HXGameLayer.h"
#include "engine/QKParticleSystem.h"
#include "platform/Log.h"

HXParticleSystemsCache* HXParticleSystemsCache::sharedCache() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    return layer ? layer->particleSystemsCache() : nullptr;
}

Ptr<QKParticleSystem> HXParticleSystemsCache::systemWithFileZOrder(const std::string& file, int z) {
    HXParticleSystemsCache* cache = sharedCache();
    return cache ? cache->createSystemWithFileZOrder(file, z) : nullptr;
}

HXParticleSystemsCache::HXParticleSystemsCache() = default;
HXParticleSystemsCache::~HXParticleSystemsCache() = default;

bool HXParticleSystemsCache::initWithLayer(HXGameLayer* layer) {
    gameLayer_ = layer;
    systemMap_.clear();
    return true;
}

Ptr<QKParticleSystem> HXParticleSystemsCache::createSystemWithFileZOrder(const std::string& file, int z) {
    Ptr<QKParticleSystem> system = QKParticleSystem::systemWithFile(file);
    if (!system) return nullptr;
    if (HXGameLayer* layer = gameLayer_.get()) layer->addChildZTag(system.get(), z, kQKNodeTagInvalid);
    return system;
}

// Shares one system per name. The z counts when the system is made or has lost its parent; one
// still on a node keeps its old z.
QKParticleSystem* HXParticleSystemsCache::getParticleSystemForNameZOrder(const std::string& name, int z) {
    auto it = systemMap_.find(name);
    if (it != systemMap_.end()) {
        QKParticleSystem* system = it->second.get();
        if (!system->parent())
            if (HXGameLayer* layer = gameLayer_.get()) layer->addChildZTag(system, z, kQKNodeTagInvalid);
        return system;
    }
    Ptr<QKParticleSystem> system = createSystemWithFileZOrder(name, z);
    if (!system) return nullptr;
    systemMap_[name] = system;
    return system.get();
}

void HXParticleSystemsCache::addSystemByName(QKParticleSystem* system, const std::string& name) {
    // The first system under a name stays; a second is ignored.
    if (!system || systemMap_.count(name)) return;
    systemMap_[name] = Ptr<QKParticleSystem>(system);
}

void HXParticleSystemsCache::removeSystemByName(const std::string& name) {
    auto it = systemMap_.find(name);
    if (it == systemMap_.end()) return;
    // This copy keeps the system alive after the erase, so it can still be taken off its parent.
    Ptr<QKParticleSystem> system = it->second;
    systemMap_.erase(it);
    system->removeFromParentWithCleanup();
}

void HXParticleSystemsCache::rescheduleAllSystems() {
    for (auto& [name, system] : systemMap_) {
        system->unscheduleUpdate();
        system->scheduleUpdateWithPriority(1);
    }
}
