/*
 * Turns touches into orders for the single monster made in init(). One finger is tracked at a
 * time: it sets the target, its moves renew it, and its end sends the cloud on. init() succeeds
 * even when the monster could not be made, so the methods check for it before use.
 */
#include "items/gadgets/HXSmokeMonsterController.h"

#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXSmokeMonsterController, HXGameItemController);

HXSmokeMonsterController::HXSmokeMonsterController() = default;

HXSmokeMonsterController::~HXSmokeMonsterController() {
    if (!smokeMonster_) return;
    // A hold is ended in the normal way first, which frees the doll; then the remaining selectors
    // are removed before the reference is dropped.
    if (smokeMonster_->currentState() == HXSmokeMonster::kStateHolding) smokeMonster_->releaseCatchedBody();
    NSObjectScheduling::unscheduleAllSelectors(smokeMonster_.get());
    smokeMonster_ = nullptr;
}

bool HXSmokeMonsterController::init() {
    if (!HXGameItemController::init()) return false;
    setIsInterceptTouches(true);  // a finger on the doll calls the monster over him, it does not drag him
    currentTouch_ = nullptr;
    smokeMonster_ = make<HXSmokeMonster>();
    if (!smokeMonster_->init()) smokeMonster_ = nullptr;
    return true;
}

void HXSmokeMonsterController::touchesBegin(const QKTouchSet& touches) {
    // Further fingers are ignored while the first is still tracked.
    if (currentTouch_.get() || touches.empty()) return;
    currentTouch_ = touches.front().get();
    if (!smokeMonster_) return;
    smokeMonster_->setFingerDown(true);
    smokeMonster_->setMonsterTarget(QKDirector::sharedDirector()->convertToGL(touches.front()->locationInView()));
}

void HXSmokeMonsterController::touchesMoved(const QKTouchSet&) {
    QKTouch* touch = currentTouch_.get();
    if (touch && smokeMonster_) smokeMonster_->setMonsterTarget(QKDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

void HXSmokeMonsterController::touchesEnded(const QKTouchSet&) {
    if (!currentTouch_.get()) return;
    currentTouch_ = nullptr;
    if (!smokeMonster_) return;
    smokeMonster_->setFingerDown(false);
    // This is asked for even when the cloud already sits idle at its target, so the next update
    // looks for a doll there. During a hold the monster refuses it.
    smokeMonster_->setCurrentState(HXSmokeMonster::kStateGoing);
}

void HXSmokeMonsterController::gameWillResetObjects() {
    if (smokeMonster_ && smokeMonster_->currentState() == HXSmokeMonster::kStateHolding)
        smokeMonster_->releaseCatchedBody();
}
