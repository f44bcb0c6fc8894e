/*
 * Passes the end of an animation to the delegate and takes apart the masked sprite of a shirt.
 */
#include "wardrobe/HXWardrobeAnimationNode.h"

#include "items/framework/HXMaskedSprite.h"

Ptr<HXWardrobeAnimationNode> HXWardrobeAnimationNode::node() { return make<HXWardrobeAnimationNode>(); }

HXWardrobeAnimationNode::HXWardrobeAnimationNode() { setIsRenderInSubPixel(true); }

void HXWardrobeAnimationNode::animationDidFinished() {
    // The delegate may drop the last reference to this node, so it is held until the call returns.
    Ptr<HXWardrobeAnimationNode> keep(this);
    if (delegate_) delegate_->animationDidFinishedForNode(this);
}

void HXWardrobeAnimationNode::removeAnimationDidFinished() {
    Ptr<HXWardrobeAnimationNode> keep(this);
    if (delegate_) delegate_->removeAnimationDidFinishForNode(this);
}

void HXWardrobeAnimationNode::setMaskedSprite(HXMaskedSprite* sprite) { maskedSprite_ = sprite; }

void HXWardrobeAnimationNode::releaseMaskedSprite() {
    Ptr<HXMaskedSprite> m(maskedSprite_.get());
    if (m) {
        m->unschedule(schedule_selector(HXMaskedSprite::updateAnimation));
        // The sprite's pointers are cleared before maskBinder_ is destroyed below, so it never
        // points at a dead binder.
        m->setMainSpriteBinder(nullptr);
        m->setMaskBinder(nullptr);
        m->setMask(nullptr);
        m->removeAllChildrenWithCleanup(true);
        m->removeFromParentAndCleanup(true);
    }
    maskBinder_.reset();
    maskedSprite_ = nullptr;
}
