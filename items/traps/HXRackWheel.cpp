/*
 * Slides the wheel's sprite between a place below the field and its working place, while the node
 * itself stays put.
 */
#include "items/traps/HXRackWheel.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"

bool HXRackWheel::init() {
    wheelSprite_ = QKSprite::spriteWithSpriteFrameName("Rack1.png");
    if (!wheelSprite_) return false;
    wheelSprite_->setPosition(Point(6 * HXPTMRatio, -10 * HXPTMRatio));
    addChild(wheelSprite_.get());
    return true;
}

// Rises 1 m too far, then settles at (6, 6.3) m, the centre that HXRackController measures angles
// from; change both together. Stopping earlier actions keeps a running descent from fighting the
// rise.
void HXRackWheel::showWheel() {
    if (!wheelSprite_) return;
    const float ptm = HXPTMRatio;
    wheelSprite_->stopAllActions();
    wheelSprite_->runAction(QKSequence::actionOneTwo(QKMoveTo::actionWithDurationPosition(0.25f, Point(6 * ptm, 7.3f * ptm)).get(),
                                                     QKMoveTo::actionWithDurationPosition(0.25f, Point(6 * ptm, 6.3f * ptm)).get())
                                .get());
}

void HXRackWheel::hideWheelWithRemove(bool remove) {
    if (!wheelSprite_) return;
    const float ptm = HXPTMRatio;
    wheelSprite_->stopAllActions();
    Ptr<QKFiniteTimeAction> down =
        QKSequence::actionOneTwo(QKMoveTo::actionWithDurationPosition(0.25f, Point(6 * ptm, 7.3f * ptm)).get(),
                                 QKMoveTo::actionWithDurationPosition(0.25f, Point(6 * ptm, -10 * ptm)).get());
    if (remove) {
        // The block holds the node weakly: it neither keeps the wheel alive through its own
        // sprite's action nor touches it once it is gone.
        WeakPtr<QKNode> self(this);
        down = QKSequence::actionOneTwo(down.get(), QKCallBlock::actionWithBlock([self] {
                                            if (QKNode* n = self.get()) n->removeFromParentWithCleanup();
                                        }).get());
    }
    wheelSprite_->runAction(down.get());
}
