/*
 * Turns touches into guns through touchMap_, the one piece of state the handlers share:
 * touchesBegin fills it, touchesMoved looks guns up in it and touchesEnded empties it again. A
 * touch without an entry is ignored by the later handlers, so a failed creation needs no further
 * care.
 */
#include "items/weapons/HXPistolController.h"

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXHilzController.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXPistolController, HXGameItemController);

HXPistolController::HXPistolController() = default;

HXPistolController::~HXPistolController() {
    HXHilzController::sharedController()->removeALLHilz();
    HXBulletController::sharedController()->removeALLBullets();
    touchMap_.clear();
}

Pistol* HXPistolController::pistolForTouch(QKTouch* touch) const {
    Held* held = touchMap_.get(touch);
    return held ? held->pistol.get() : nullptr;
}

void HXPistolController::touchesBegin(const QKTouchSet& touches) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    for (const auto& t : touches) {
        const b2Vec2 p = HXGameLayer::touchLocationInMetres(t.get());
        NewGrumbo* grumbo = registry ? registry->getClosestCharaterToLocation(p) : nullptr;
        // With no cache or no character near, the target body is null and the gun is still asked
        // for.
        Ptr<HXGameObject> gun = HXObjectFactory::sharedFactory()->createPistolObjectPositionTarget(
            itemName(), p, grumbo ? grumbo->body() : nullptr);
        auto pistol = ptr_cast<Pistol>(gun);
        if (!pistol) continue;
        touchMap_.set(t.get(), new Held{pistol});
    }
}

void HXPistolController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& t : touches)
        if (Pistol* pistol = pistolForTouch(t.get())) pistol->movePistolTo(HXGameLayer::touchLocationInMetres(t.get()));
}

void HXPistolController::touchesEnded(const QKTouchSet& touches) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    for (const auto& t : touches) {
        Pistol* pistol = pistolForTouch(t.get());
        if (!pistol) continue;
        // The map entry must outlive this call: pistol is a raw pointer and the entry's Ptr is the
        // reference held here.
        if (registry) registry->removeObjectAnimated(pistol, false);
        touchMap_.remove(t.get());
    }
}

// Fingers still down after a reset find no entry, so their later moves and lifts do nothing.
void HXPistolController::gameWillResetObjects() { touchMap_.clear(); }
