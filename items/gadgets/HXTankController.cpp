/*
 * Puts a tank on stage through the base class's creation and keeps a weak link to it, which blocks
 * a second tank while the first lives. removeTank and objectDidSuicide both clear that link, so
 * the next touch can make a tank again.
 */
#include "items/gadgets/HXTankController.h"

#include <algorithm>

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "items/gadgets/HXCrushersDump.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXTankController, HXGameItemController);

bool HXTankController::initWithDictionary(const Dictionary* dict) {
    if (!HXObjectCreateController::initWithDictionary(dict)) return false;
    HXPublishCrushersSection();
    return true;
}

Ptr<HXGameObject> HXTankController::createObjectAtPos(const b2Vec2& point) {
    if (tank_.get()) return nullptr;  // one tank at a time
    Ptr<HXGameObject> made = HXObjectCreateController::createObjectAtPos(point);
    auto* tank = dynamic_cast<HXTank*>(made.get());
    if (!tank) return made;
    tank_ = tank;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        if (std::none_of(registry->gameObjects().begin(), registry->gameObjects().end(),
                         [tank](const Ptr<HXGameObject>& o) { return o.get() == tank; }))
            registry->addNewObject(tank);
    return made;
}

void HXTankController::removeTank() {
    if (HXTank* tank = tank_.get()) tank->removeWithAnimation(true);
    tank_ = nullptr;
}

void HXTankController::removeRequested() {
    HXTank* tank = tank_.get();
    // Asked before removeTank, which clears the link; afterwards there would be no tank left to
    // tell whether the doll is pressed.
    const bool flat = tank && tank->grumboIsPressed();
    removeTank();
    if (flat)
        if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->resetPosition();
    HXObjectCreateController::removeRequested();
}

void HXTankController::objectDidSuicide(Notification* n) {
    Object* gone = n ? n->object().object() : nullptr;
    // Only the tank's own notice clears the link; the base class still gets the notice for other
    // objects.
    if (gone && gone == static_cast<Object*>(tank_.get())) tank_ = nullptr;
    HXObjectCreateController::objectDidSuicide(n);
}
