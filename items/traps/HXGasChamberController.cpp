/*
 * Makes the chamber through the base controller, then adds a valve near the right edge that
 * reports to the chamber as its delegate. Both are held by weak pointers, so this class does not
 * keep either alive.
 */
#include "items/traps/HXGasChamberController.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGasChamberController, HXObjectCreateController);

Ptr<HXGameObject> HXGasChamberController::createObjectAtPos(const b2Vec2& point) {
    Ptr<HXGameObject> made = HXObjectCreateController::createObjectAtPos(point);
    Ptr<HXGasChamber> chamber(dynamic_cast<HXGasChamber*>(made.get()));
    chamber_ = chamber.get();
    auto valve = make<HXValve>();
    // If the valve cannot be set up, the chamber is still returned, just without one.
    if (!valve->initWithSpriteFrameNameBgrFrameNamePosition("GasChamber_button_0.png", "GasChamber_button_1.png",
                                                            b2Vec2(HXWorldSize.x - 3, HXWorldSize.y * 0.6f)))
        return made;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(valve.get());
    valve->setDelegate(chamber.get());
    valve_ = valve.get();
    runSelectorAfterDelay(valve.get(), callfunc_selector(HXValve::show), 0);
    return made;
}

void HXGasChamberController::removeChamber() {
    if (!chamber_ && !valve_) return;
    // Unhooked before the pointer is dropped; afterwards a valve that is still alive could not be
    // reached from here.
    if (HXValve* v = valve_.get()) v->setDelegate(nullptr);
    valve_ = nullptr;
}
