/*
 * Puts the crank on the game layer, or adopts the one already standing there, reports where the
 * handle's centre is, and slides the crank away. The handle is a child of the base, so each move
 * is run on the base alone and carries both. The layer holds the base under a fixed tag, which is
 * how a later init finds it again.
 */
#include "items/traps/HXViseHandler.h"

#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"

bool HXViseHandler::init() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (QKNode* old = layer ? layer->getChildByTag(kHolderTag) : nullptr) {
        // The crank of the vise chosen before this one: reused unchanged.
        holder_ = dynamic_cast<QKSprite*>(old);
        // The handle is taken to be the base's last child, so anything added to the base after it
        // would be picked up as the handle.
        if (holder_ && !holder_->children().empty())
            rotator_ = dynamic_cast<QKSprite*>(holder_->children().back().get());
        if (holder_ && rotator_) return true;
    }
    holder_ = QKSprite::spriteWithSpriteFrameName("Vise2.png");
    rotator_ = QKSprite::spriteWithSpriteFrameName("Vise1.png");
    if (!holder_ || !rotator_) return false;
    const float ptm = HXPTMRatio;
    if (layer) layer->addChildZTag(holder_.get(), kHolderZ, kHolderTag);
    holder_->addChild(rotator_.get());
    holder_->setAnchorPoint(Point(0.5f, 0));
    holder_->setPosition(Point(6 * ptm, -6 * ptm));
    rotator_->setPosition(Point(holder_->contentSize().width / 2, 4.2f * ptm));
    // The base stands on its bottom-middle point and starts 6 m below the edge. It shoots up to
    // -0.3 m in 0.3 s, past its place, then springs down to -0.7 m.
    auto up = QKMoveTo::actionWithDurationPosition(0.3f, Point(6 * ptm, -0.3f * ptm));
    auto settle = QKEaseElasticOut::actionWithActionPeriod(
        QKMoveTo::actionWithDurationPosition(0.7f, Point(6 * ptm, -0.7f * ptm)).get(), 0.3f);
    holder_->runAction(QKSequence::actionOneTwo(up.get(), settle.get()).get());
    return true;
}

Point HXViseHandler::rotatorWorldPosition() const {
    if (!holder_ || !rotator_) return Point(0, 0);
    // The handle's place in the holder is counted from the holder's lower-left corner.
    const Point a = holder_->anchorPointInPixels();
    // Holds while the base is neither turned nor scaled. At rest the half widths cancel, giving x
    // = 6 m, and y = 4.2 - 0.7 = 3.5 m above the edge.
    return Point(rotator_->position().x + holder_->position().x - a.x,
                 rotator_->position().y + holder_->position().y - a.y);
}

void HXViseHandler::runHideAction() {
    if (!holder_) return;
    // A rise still running would go on setting the position against the slide down.
    holder_->stopAllActions();
    auto down = QKEaseBackIn::actionWithAction(
        QKMoveTo::actionWithDurationPosition(0.3f, Point(6 * HXPTMRatio, -6 * HXPTMRatio)).get());
    // The block works on the node it is handed and captures nothing, so the handler may be gone by
    // then.
    holder_->runAction(QKSequence::actionOneTwo(down.get(), QKCallBlockN::actionWithBlock([](Object* t) {
                                                       if (auto* n = dynamic_cast<QKNode*>(t)) n->removeFromParentWithCleanup();
                                                   }).get())
                           .get());
}
