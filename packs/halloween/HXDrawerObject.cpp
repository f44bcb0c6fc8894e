/*
 * Turns a simple object into a glow: its fixtures are set to touch nothing, its sprite moves into
 * an additive batch on the game layer, and a second copy of the frame doubles the light. Without a
 * textured sprite init still succeeds, but stops after the fixtures.
 */
#include "packs/halloween/HXDrawerObject.h"

#include "core/HXGameLayer.h"
#include "engine/QKAction.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrame.h"
#include "packs/halloween/HXGhost.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDrawerObject, HXGameObject);

HXDrawerObject::~HXDrawerObject() {
    // The batch is a child of the game layer, not of this object, so it has to be taken off here
    // or the light would outlive its owner.
    if (batch_) batch_->removeFromParentWithCleanup();
}

bool HXDrawerObject::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    if (objBody_)
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext()) HXGhostTouchNothing(f);
    if (!sprite_ || !sprite_->texture()) return true;
    batch_ = QKSpriteBatchNode::batchNodeWithTextureCapacity(sprite_->texture(), 2);
    batch_->setBlendType(QKBlendAdditive);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(batch_.get(), kBatchZ);
    // Holds the sprite while it has no parent; the removal below skips cleanup so that actions
    // already on it survive the move.
    Ptr<QKSprite> keep = sprite_;
    if (sprite_->parent()) sprite_->removeFromParentAndCleanup(false);
    batch_->addChild(sprite_.get());
    sprite_->setBlendType(QKBlendAdditive);
    const QKDirector* d = QKDirector::sharedDirector();
    // At a content scale of 2, k is 6 and the sprite swings between 7.2 and 6 every 0.4 s.
    const float k = 3 * (d ? d->contentScaleFactor() : 1.0f);
    sprite_->runAction(QKRepeatForever::actionWithAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.2f, 1.2f * k).get(),
                                                                                 QKScaleTo::actionWithDurationScale(0.2f, k).get())
                                                            .get())
                           .get());
    if (Ptr<QKSpriteFrame> frame = sprite_->displayedFrame()) {
        Ptr<QKSprite> glow = QKSprite::spriteWithSpriteFrame(frame.get());
        if (glow) {
            // The copy is a child of the sprite, so it follows the pulse without an action of its
            // own.
            glow->setPosition(sprite_->anchorPointInPixels());
            sprite_->addChild(glow.get());
        }
    }
    for (auto& tail : tails())
        if (auto* t = dynamic_cast<QKTexturedNode*>(tail.get())) t->setBlendType(QKBlendAdditive);
    return true;
}
