/*
 * Turns a tap into a jelly on the stage and takes it off again on a reset. The weak currentJelly_
 * is what blocks a second jelly, and it empties by itself when the jelly dies.
 */
#include "items/gadgets/HXJellyController.h"

#include <algorithm>

#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXJellyController, HXGameItemController);

bool HXJellyController::init() {
    if (!HXGameItemController::init()) return false;
    checkOtherJelly();
    return true;
}

void HXJellyController::checkOtherJelly() {
    currentJelly_ = nullptr;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const Ptr<HXGameObject>& o : registry->gameObjects())
            if (auto* jelly = dynamic_cast<HXJelly*>(o.get())) {
                currentJelly_ = jelly;
                return;
            }
}

void HXJellyController::touchesBegin(const QKTouchSet& touches) {
    if (touches.empty()) return;
    Point p = QKDirector::sharedDirector()->convertToGL(touches.front()->locationInView());
    // A tap at 2 m across is moved to 5 m, so the jelly still appears, only further in.
    p.x = std::clamp(p.x, 5 * HXPTMRatio, 27 * HXPTMRatio);
    p.y = std::clamp(p.y, 6 * HXPTMRatio, 18 * HXPTMRatio);
    if (currentJelly_.get()) return;
    auto jelly = make<HXJelly>();
    if (!jelly->init()) return;
    currentJelly_ = jelly.get();
    if (!jelly->initPhysicWithPosition(p)) {
        // Without this, a jelly whose bodies could not be made would stay noted as current until
        // it is freed.
        currentJelly_ = nullptr;
        return;
    }
    // The local pointer lets go on return, so the registry's hold is what keeps the jelly alive.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(jelly.get());
}

void HXJellyController::removeJelly() {
    // A strong reference, so that the jelly lives through its own removal from the registry.
    Ptr<HXJelly> jelly(currentJelly_.get());
    currentJelly_ = nullptr;
    if (!jelly) return;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        if (registry->isRegistered(jelly.get())) registry->removeObjectAnimated(jelly.get(), false);
}
