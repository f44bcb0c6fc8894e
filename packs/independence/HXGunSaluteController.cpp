/*
 * Turns touches into a cannon on the stage and a stream of aim points for it. The controller keeps
 * only a weak reference, so each use locks it first and does nothing once the cannon is gone.
 */
#include "packs/independence/HXGunSaluteController.h"

#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGunSaluteController, HXGameItemController);

HXGunSaluteController::~HXGunSaluteController() {
    if (Ptr<HXGunSalute> gun = gun_.lock())
        if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
            registry->removeObjectAnimated(gun.get(), true);
}

void HXGunSaluteController::touchesBegin(const QKTouchSet& touches) {
    if (!gun_.lock()) {
        auto gun = make<HXGunSalute>();
        if (gun->init())
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) {
                registry->addNewObject(gun.get());
                // The reference is weak and the local pointer ends with this block, so the
                // registration above must come first to keep the cannon alive.
                gun_ = gun;
            }
    }
    aim(touches);
}

void HXGunSaluteController::touchesMoved(const QKTouchSet& touches) { aim(touches); }

void HXGunSaluteController::aim(const QKTouchSet& touches) {
    Ptr<HXGunSalute> gun = gun_.lock();
    if (!gun) return;
    for (const auto& touch : touches) {
        const Point p = HXGameLayer::touchLocation(touch.get());
        gun->setTarget(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio));
    }
}
