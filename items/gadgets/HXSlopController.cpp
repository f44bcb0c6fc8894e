/*
 * Counts slop through increaseSlopCount() and turns the count into the doll's frown and throwing
 * up; the destructor undoes what is left on the field.
 */
#include "items/gadgets/HXSlopController.h"

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "items/framework/StreamControllerSupport.h"
#include "items/gadgets/HXHouseholdDump.h"
#include "items/gadgets/HXSlopPiece.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXSlopController, HXGameItemController);

bool HXSlopController::initWithDictionary(const Dictionary* dict) {
    if (!HXParticleSystemController::initWithDictionary(dict)) return false;
    HXPublishHouseholdSection();
    slopCount_ = 0;
    return true;
}

HXSlopController::~HXSlopController() {
    stopGrumboVomiting();
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const Ptr<HXSlopPiece>& piece : registry->getObjectsKindOf<HXSlopPiece>())
            registry->removeObjectAnimated(piece.get(), false);
}

void HXSlopController::increaseSlopCount() {
    // Counted even without a doll, while the reactions below need one.
    ++slopCount_;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* grumbo = registry ? registry->getMainCharacter() : nullptr;
    if (!grumbo) return;
    // Equality sets the frown once, at the tenth piece, rather than on each later one.
    if (slopCount_ == kFrownCount)
        if (HXGrumboFace* face = grumbo->face()) face->setMood(1);
    // Reaching the limit or passing it both count: if the count grew to 620 with no doll, the next
    // piece with one present sets the throwing up off at once.
    if (slopCount_ < kVomitCount) return;
    if (HXGrumboFace* face = grumbo->face()) face->setMood(0);
    grumbo->resetInactivity();
    auto vomit = make<HXGrumboActionVomit>();
    if (vomit->initDefaultWithGrumbo(grumbo))
        if (HXGrumboActionManager* actions = grumbo->actionManager()) actions->replaceCurrentAction(vomit.get());
    // Starts again even when the action could not be set up, so the next attempt needs another
    // 500.
    slopCount_ = 0;
    ++vomits_;
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKeyByValue(kPouredCounter, kPouredCount);
}
