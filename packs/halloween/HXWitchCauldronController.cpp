/*
 * Creates the cauldron through the base class, registers it and keeps only a weak reference to it;
 * around a game reset it moves the doll's reappearing point aside and then back to the centre.
 */
#include "packs/halloween/HXWitchCauldronController.h"

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "packs/halloween/HXWitchCauldron.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWitchCauldronController, HXGameItemController);

namespace {
NewGrumbo* statisticsDoll() {
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    return stats ? stats->grumbo() : nullptr;
}
}  // namespace

Ptr<HXGameObject> HXWitchCauldronController::createObjectAtPos(const b2Vec2& point) {
    Ptr<HXGameObject> made = HXObjectCreateController::createObjectAtPos(point);
    if (!made) return nullptr;
    cauldron_ = made;
    made_ = true;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(made.get());
    return made;
}

// Gives null once the cauldron is gone, since the weak reference does not keep it alive.
HXWitchCauldron* HXWitchCauldronController::cauldron() const { return dynamic_cast<HXWitchCauldron*>(cauldron_.get()); }

void HXWitchCauldronController::gameWillResetObjects() {
    // Until a cauldron has been made, resets leave the doll's reappearing point alone.
    if (!made_) return;
    if (NewGrumbo* g = statisticsDoll()) g->setRecycleAppearPointTo(b2Vec2(22, 12));
}

void HXWitchCauldronController::gameDidResetObjects() {
    if (!made_) return;
    if (NewGrumbo* g = statisticsDoll()) g->setRecycleAppearPointToCenter();
}
