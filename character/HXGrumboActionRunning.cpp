/*
 * Keeps the doll running by chaining walks at the fastest speed: update starts one when none is
 * active, and actionFinished takes its obstacle flag and frees the place for the next. The flag
 * then steers the following walk.
 */
#include "character/HXGrumboActionRunning.h"

#include "character/HXGrumboActionMove.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"

HXGrumboActionRunning::~HXGrumboActionRunning() {
    if (currentMoveAction_) currentMoveAction_->clearCompletionDelegate();
}

bool HXGrumboActionRunning::initDefaultWithGrumbo(NewGrumbo* grumbo) {
    if (!initWithGrumboActionDurationPeriod(grumbo, -1, kPeriod)) return false;
    isInterruptableWithGrumboTouch_ = false;
    isInterruptableWithGrumboDeath_ = false;
    return true;
}

HXGrumboActionMove* HXGrumboActionRunning::currentMoveAction() const {
    return static_cast<HXGrumboActionMove*>(currentMoveAction_.get());
}

// The first walk follows firstMoveActionDirection_, later ones the last obstacle flag; at 0 the
// doll goes left when less than kStageMiddle remains on its right. The offset aims at the stage's
// edge, and the walk itself stops short of it.
float HXGrumboActionRunning::nextOffsetForX(float x) {
    const float right = kStageWidth - x;
    bool toLeft;
    if (!firstActionHappend_) {
        firstActionHappend_ = true;
        toLeft = firstMoveActionDirection_ < 0 || (firstMoveActionDirection_ == 0 && right < kStageMiddle);
    } else {
        toLeft = cancelObstacleFlag_ > 0 || (cancelObstacleFlag_ == 0 && right < kStageMiddle);
    }
    return toLeft ? -x : right;
}

void HXGrumboActionRunning::update(float) {
    NewGrumbo* g = grumbo();
    if (!g || !g->body() || g->isKnockedOut() || currentMoveAction_) return;
    if (HXModHandler* mod = HXModHandler::sharedHandler(); mod && !mod->isGravitationEnabled()) return;
    auto walk = make<HXGrumboActionMove>();
    if (!walk->initWithGrumboOffsetStepLengthSpeed(g, nextOffsetForX(g->body()->GetPosition().x), stepLength_, 2)) return;
    // Stored before startAction, because the walk may end itself there and actionFinished must
    // recognise it.
    currentMoveAction_ = walk;
    walk->setCompletionDelegate(this);
    walk->startAction();
}

void HXGrumboActionRunning::actionFinished(HXGrumboAction* action) {
    if (action != currentMoveAction_.get()) return;
    cancelObstacleFlag_ = currentMoveAction()->obstacleFlag();
    currentMoveAction_ = nullptr;
}

void HXGrumboActionRunning::suicide() {
    Ptr<HXGrumboAction> self(this);
    if (Ptr<HXGrumboAction> walk = currentMoveAction_) {
        // Cut first, so that ending the walk here is not reported back as a finished one.
        walk->clearCompletionDelegate();
        currentMoveAction_ = nullptr;
        walk->suicide();
    }
    HXGrumboAction::suicide();
}
