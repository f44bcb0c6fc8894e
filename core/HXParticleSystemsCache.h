// Particle systems made from files on the game layer (z 700 unless given), stopped
// until the caller starts them; and systems kept by name for sharing.
#pragma once

#include <map>
#include <string>

#include "engine/QKParticleSystem.h"
#include "platform/Object.h"

class HXGameLayer;
class QKParticleSystem;

class HXParticleSystemsCache : public Object {
public:
    static constexpr int kSystemZ = 700;

    // The cache of the current game scene's game layer; null without one.
    static HXParticleSystemsCache* sharedCache();
    // A new system from the file on the shared cache's layer; null without one.
    static Ptr<QKParticleSystem> systemWithFile(const std::string& file) { return systemWithFileZOrder(file, kSystemZ); }
    static Ptr<QKParticleSystem> systemWithFileZOrder(const std::string& file, int z);

    HXParticleSystemsCache();
    ~HXParticleSystemsCache() override;
    bool initWithLayer(HXGameLayer* layer);

    Ptr<QKParticleSystem> createSystemWithFile(const std::string& file) { return createSystemWithFileZOrder(file, kSystemZ); }
    Ptr<QKParticleSystem> createSystemWithFileZOrder(const std::string& file, int z);

    QKParticleSystem* getParticleSystemForName(const std::string& name) { return getParticleSystemForNameZOrder(name, kSystemZ); }
    QKParticleSystem* getParticleSystemForNameZOrder(const std::string& name, int z);
    void addSystemByName(QKParticleSystem* system, const std::string& name);
    bool isParticleSystemAlreadyExist(const std::string& name) const { return systemMap_.count(name) != 0; }
    void removeSystemByName(const std::string& name);
    void rescheduleAllSystems();

private:
    WeakPtr<HXGameLayer> gameLayer_;
    std::map<std::string, Ptr<QKParticleSystem>> systemMap_;
};
