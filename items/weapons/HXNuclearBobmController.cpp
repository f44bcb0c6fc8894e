/*
 * Drops bombs on taps and runs the white flash that follows a blast. touchesBegin makes a bomb and
 * becomes its delegate; the bomb then calls back when it explodes, which starts the flash and
 * restarts the wait, and when it is removed, which releases it. draw moves the flash on one step
 * per frame. An older bomb loses its delegate when a new one replaces it, so only the newest
 * reports here.
 */
#include "items/weapons/HXNuclearBobmController.h"

#include <algorithm>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXShading.h"
#include "items/weapons/HXNuclearBomb.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXNuclearBobmController, HXGameItemController);

HXNuclearBobmController::HXNuclearBobmController() = default;

HXNuclearBobmController::~HXNuclearBobmController() {
    if (HXShading* shading = HXGameScene::sharedShading()) shading->fadeToWithDurationIsFinish(alphaBomb_, 0, true);
    if (currentBomb_ && currentBomb_->delegate() == this) currentBomb_->setDelegate(nullptr);
    currentBomb_ = nullptr;
}

bool HXNuclearBobmController::init() {
    if (!HXGameItemController::init()) return false;
    if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->removeGasoline();
    currentBomb_ = nullptr;
    lastExplosionTime_ = -1e300;
    return true;
}

void HXNuclearBobmController::touchesBegin(const QKTouchSet& touches) {
    if (touches.empty()) return;
    const double now = Clock::sharedNow();
    if (now - lastExplosionTime_ <= kDropInterval) return;
    // Set before the bomb is made, so a drop that yields no bomb uses up the wait too.
    lastExplosionTime_ = now;
    const Point at = HXGameLayer::touchLocation(touches.front().get());
    const std::string name = itemName().empty() ? std::string(kDefinition) : itemName();
    Ptr<HXGameObject> object =
        HXObjectFactory::sharedFactory()->createNewObjectInPosition(name, b2Vec2(at.x / HXPTMRatio, at.y / HXPTMRatio));
    if (auto* bomb = dynamic_cast<HXNuclearBomb*>(object.get())) {
        if (currentBomb_ && currentBomb_->delegate() == this) currentBomb_->setDelegate(nullptr);
        currentBomb_ = bomb;
        bomb->setDelegate(this);
    }
}

void HXNuclearBobmController::bombExplodedInPosition(HXNuclearBomb*, Point) {
    lastExplosionTime_ = Clock::sharedNow();
    alphaBomb_ = kFlashStart;
    if (HXShading* shading = HXGameScene::sharedShading())
        shading->fadeToWithDurationIsFinishZColor(kFlashStart, 0, false, kFlashZ, qkColor3B{255, 255, 255});
}

void HXNuclearBobmController::bombRemoved(HXNuclearBomb* bomb) {
    if (currentBomb_.get() == bomb) currentBomb_ = nullptr;
}

// The gap to 256 grows by a tenth each frame: 240 gives 256 - 1.1 × 16 = 238.4, then 236.64. From
// 240 the last steps are 25.3 and 2.2, not 0, and updateFlash needs that nonzero end value to
// reach its closing call.
float HXNuclearBobmController::nextFlashAlpha(float alpha) {
    if (alpha <= 10) return 0;
    return std::max(0.0f, 256 - 1.1f * (256 - alpha));
}

void HXNuclearBobmController::updateFlash() {
    if (alphaBomb_ == 0) return;
    HXShading* shading = HXGameScene::sharedShading();
    if (alphaBomb_ > 10) {
        alphaBomb_ = nextFlashAlpha(alphaBomb_);
        if (shading) shading->fadeToWithDurationIsFinish(alphaBomb_, 0, false);
        return;
    }
    alphaBomb_ = 0;
    if (shading) shading->fadeToWithDurationIsFinish(0, 0, true);
}

void HXNuclearBobmController::draw() { updateFlash(); }

// Changes nothing for a bomb still falling, or for one whose bones are already gone.
void HXNuclearBobmController::resetCurrentBomb() {
    if (currentBomb_) currentBomb_->resetGrumboWithPositionReset(NewGrumbo::mainCharacter(), true);
}

void HXNuclearBobmController::gameWillResetObjects() { resetCurrentBomb(); }

void HXNuclearBobmController::controllerWillChangedTo(const std::string*) {
    // From here on the old bomb finishes its cloud without reporting back.
    if (currentBomb_) currentBomb_->setDelegate(nullptr);
    resetCurrentBomb();
}
