/*
 * Turns touches into orders for one swarm object, which is made at init and again on the next
 * touch if a reset has dropped it. One touch is tracked at a time: it sets the target, its moves
 * update the target, and the end of touching switches the swarm to its catching state.
 */
#include "items/creatures/HXWaspController.h"

#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWaspController, HXGameItemController);

HXWaspController::HXWaspController() = default;

HXWaspController::~HXWaspController() {
    if (hive_) dropHive();
    removeAllChildrenWithCleanup(true);
}

bool HXWaspController::init() {
    if (!HXGameItemController::init()) return false;
    currentTouch_ = nullptr;
    createHive();
    return true;
}

void HXWaspController::createHive() {
    hive_ = make<HXHive>();
    if (!hive_->init()) hive_ = nullptr;
}

// Expects a hive. A body still in the swarm's grip is let go first, and its selectors are
// unscheduled before the reference held here goes.
void HXWaspController::dropHive() {
    if (hive_->currentState() == HXHive::kStateHolding) hive_->releaseCatchedBody();
    NSObjectScheduling::unscheduleAllSelectors(hive_.get());
    hive_ = nullptr;
}

Point HXWaspController::touchPoint(QKTouch* touch) const {
    return QKDirector::sharedDirector()->convertToGL(touch->locationInView());
}

void HXWaspController::touchesBegin(const QKTouchSet& touches) {
    if (currentTouch_.get() || touches.empty()) return;
    if (!hive_) createHive();
    currentTouch_ = touches.front().get();
    if (hive_) hive_->setHiveTarget(touchPoint(touches.front().get()));
}

void HXWaspController::touchesMoved(const QKTouchSet&) {
    QKTouch* touch = currentTouch_.get();
    if (touch && hive_) hive_->setHiveTarget(touchPoint(touch));
}

void HXWaspController::touchesEnded(const QKTouchSet&) {
    if (!currentTouch_.get()) return;
    currentTouch_ = nullptr;
    if (hive_) hive_->setCurrentState(HXHive::kStateCatching);
}

void HXWaspController::gameWillResetObjects() {
    if (hive_) dropHive();
}
