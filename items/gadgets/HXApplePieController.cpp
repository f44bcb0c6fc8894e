/*
 * Keeps the doll running for as long as this controller lives: one running action is queued when
 * it is set up, and the same action is taken off the queue when it is destroyed.
 */
#include "items/gadgets/HXApplePieController.h"

#include "character/HXGrumboActionManager.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXApplePieController, HXGameItemController);

bool HXApplePieController::initWithDictionary(const Dictionary* dict) {
    if (!HXTrajectoryObjectController::initWithDictionary(dict)) return false;
    NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic() ? HXGlobalStatistic::sharedStatistic()->grumbo() : nullptr;
    // A missing doll is no failure: the controller still works, and runningAction_ stays null,
    // which tells the destructor there is nothing to dequeue.
    if (!grumbo || !grumbo->actionManager()) return true;
    runningAction_ = make<HXGrumboActionRunning>();
    if (runningAction_->initDefaultWithGrumbo(grumbo))
        grumbo->actionManager()->enqueueAction(runningAction_.get());
    else
        runningAction_ = nullptr;
    return true;
}

HXApplePieController::~HXApplePieController() {
    if (!runningAction_) return;
    if (NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic() ? HXGlobalStatistic::sharedStatistic()->grumbo() : nullptr)
        if (HXGrumboActionManager* actions = grumbo->actionManager()) actions->dequeueAction(runningAction_.get());
    runningAction_ = nullptr;
}
