/*
 * Gives actions their common life cycle: init stores the timings, startAction arms the timers, and
 * suicide is the common exit, reached from the duration timer, a knocked out doll or a caller.
 */
#include "character/HXGrumboAction.h"

#include "character/NewGrumbo.h"
#include "engine/NSObjectScheduling.h"

HXGrumboAction::~HXGrumboAction() { clearCompletionDelegate(); }

bool HXGrumboAction::initWithGrumboActionDurationPeriod(NewGrumbo* grumbo, float duration, float period) {
    grumbo_ = grumbo;
    duration_ = duration;
    updatePeriod_ = period;
    priority_ = 0;
    isInactivityAction_ = false;
    isInterruptableWithGrumboTouch_ = true;
    isInterruptableWithGrumboDeath_ = true;
    return true;
}

bool HXGrumboAction::initDefaultWithGrumbo(NewGrumbo*) { return false; }

void HXGrumboAction::startAction() {
    started_ = true;
    NewGrumbo* g = grumbo_.get();
    if (g && g->isKnockedOut()) {
        // Ends before any timer is armed, so a subclass that calls this start must look at
        // isEnded() before it schedules more.
        suicide();
        return;
    }
    if (duration_ >= 0) runSelectorAfterDelay(this, callfunc_selector(HXGrumboAction::durationEnded), duration_);
    if (updatePeriod_ >= 0) {
        NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrumboAction::periodicUpdate), updatePeriod_);
        // The first update comes at once with a dt of 0, not one period later.
        update(0);
    }
}

void HXGrumboAction::update(float) {}

void HXGrumboAction::suicide() {
    Ptr<HXGrumboAction> self(this);  // the delegate may let go of the last other hold
    ended_ = true;
    NSObjectScheduling::stopAllActions(this);
    NSObjectScheduling::unscheduleAllSelectors(this);
    flagsHandler_.removeAllFlags();
    // Told last, when the timers and flags are already gone.
    if (HXGrumboActionCompletionDelegate* d = completionDelegate()) d->actionFinished(this);
}
