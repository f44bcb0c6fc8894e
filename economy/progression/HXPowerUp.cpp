/*
 * Plays a cached particle burst on the game layer and gives power-ups their default activation,
 * which reports to the delegate at once.
 */
#include "economy/progression/HXPowerUp.h"

#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/QKParticleSystem.h"

void HXPowerUpBurstOnGameLayer(const std::string& file, Point at, int z) {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    HXGameLayer* layer = scene ? scene->gameLayer() : nullptr;
    Ptr<QKParticleSystem> p = layer ? HXParticleSystemsCache::systemWithFileZOrder(file, z) : nullptr;
    if (!p) return;
    // The system comes from a cache and may still hang on a parent; a node can have just one, so
    // it is detached first.
    p->removeFromParentAndCleanup(false);
    p->setAutoRemoveOnFinish(true);
    p->setPosition(at);
    layer->addChildZ(p.get(), z);
    p->resetSystem();
}

void HXPowerUp::activate() {
    if (HXPowerUpDelegate* d = delegate()) d->powerUpDidActivated();
}
