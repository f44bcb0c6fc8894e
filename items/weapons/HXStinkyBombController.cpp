/*
 * Adds a delayed reaction of the doll to an ordinary throw. Each throw made while
 * startActionWasRunning_ is false schedules its own call of startAroundRunning, which queues the
 * run action and sets that flag. The throw itself is left to the base class and does not wait for
 * the reaction.
 */
#include "items/weapons/HXStinkyBombController.h"

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionRunningAroundTheScreen.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXStinkyBombController, HXTrajectoryObjectController);

Ptr<HXGameObject> HXStinkyBombController::createObjectAtPosAngleWithVelocity(Point pos, float angle, Point velocity) {
    if (!startActionWasRunning_)
        runSelectorAfterDelay(this, callfunc_selector(HXStinkyBombController::startAroundRunning), kRunDelay);
    return HXTrajectoryObjectController::createObjectAtPosAngleWithVelocity(pos, angle, velocity);
}

void HXStinkyBombController::startAroundRunning() {
    // Counted before the tests, so attempts that come to nothing are included.
    ++runAttempts_;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* grumbo = registry ? registry->getMainCharacter() : nullptr;
    if (!grumbo || !grumbo->speech() || !grumbo->speech()->canGrumboTalk() || !grumbo->actionManager()) return;
    grumbo->resetInactivity();
    auto run = make<HXGrumboActionRunningAroundTheScreen>();
    if (!run->initDefaultWithGrumbo(grumbo)) return;
    grumbo->actionManager()->enqueueAction(run.get());
    // Set only after the action is queued; an attempt that returned early leaves the next throw
    // free to schedule another.
    startActionWasRunning_ = true;
}
