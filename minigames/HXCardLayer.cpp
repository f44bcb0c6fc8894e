/*
 * Sorts a tap by the card's running actions first and needChangeAnimation_ second, then asks the
 * delegate to change the card or to finish. The card is held weakly, so it is locked before use,
 * and the delegate is skipped once the card is gone. The icon's confetti hangs on the running
 * scene, not on this layer, and is found again by kIconConfettiTag.
 */
#include "minigames/HXCardLayer.h"

#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKScene.h"
#include "platform/Log.h"
#include "ui/HXConfettiSystem.h"
#include "ui/HXWindow.h"

Ptr<HXCardLayer> HXCardLayer::layerWithCard(QKSprite* card) {
    auto l = make<HXCardLayer>();
    return l->initWithCard(card) ? l : Ptr<HXCardLayer>();
}

bool HXCardLayer::initWithCard(QKSprite* card) {
    card_ = WeakPtr<QKSprite>(card);
    return true;
}

HXCardLayer::~HXCardLayer() {
    cardID_.clear();
    delegate_.set(nullptr);
}

void HXCardLayer::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

// card_ is weak, so something else must own the icon. `keep` holds the layer alive while the old
// card leaves its parent.
void HXCardLayer::changeCardToIcon(QKSprite* icon) {
    if (!icon) return;
    Ptr<HXCardLayer> keep(this);
    icon->setVisible(true);
    icon->setPosition(hxWinCenter());
    if (Ptr<QKSprite> old = card_.lock()) old->removeFromParentAndCleanup(true);
    card_ = WeakPtr<QKSprite>(icon);
    QKScene* scene = QKDirector::hasDirector() ? QKDirector::sharedDirector()->runningScene() : nullptr;
    Ptr<HXConfettiSystem> confetti = HXConfettiSystem::confettiWithFile("SlotsConfettiSystem.plist");
    if (!confetti || !scene) return;
    const Size win = hxWinSize();
    confetti->setNeedDampingReset(true);
    confetti->setDontCollideGround(true);
    confetti->setPosition(Point(win.width / 2, win.height + 10));
    confetti->setPosVar(Point(win.width / 2, 7));
    // Runs until the finishing tap calls stopSystem; auto-remove then takes the finished system
    // off the scene.
    confetti->setDuration(kQKParticleDurationInfinity);
    confetti->setAutoRemoveOnFinish(true);
    confetti->resetSystem();
    scene->removeChildByTagCleanup(kIconConfettiTag, true);
    scene->addChildZTag(confetti.get(), 1, kIconConfettiTag);
}

bool HXCardLayer::touchBeganWithEvent(QKTouch*, QKEvent*) {
    Ptr<HXCardLayer> keep(this);
    Ptr<QKSprite> card = card_.lock();
    if (card && card->numberOfRunningActions() > 0) {
        ++tapsTaken_;
        return true;
    }
    HXCardLayerDelegate* d = delegate_.get();
    if (needChangeAnimation_) {
        ++tapsTaken_;
        // Cleared before the delegate call, so the next tap with the card at rest finishes, unless
        // the flag is set again.
        needChangeAnimation_ = false;
        if (d && card) d->showChangeAnimationForCard(card.get());
        return true;
    }
    if (d && card) d->finishtWinningAnimationWithCard(card.get());
    if (QKDirector::hasDirector())
        if (QKScene* scene = QKDirector::sharedDirector()->runningScene())
            if (auto* confetti = dynamic_cast<QKParticleSystem*>(scene->getChildByTag(kIconConfettiTag)))
                confetti->stopSystem();
    return false;
}
