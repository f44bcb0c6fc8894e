// The carrier of one dress or undress animation of a costume piece: a node on the game
// layer kept on one body of the character by its binder. It tells its delegate (the
// wardrobe loader) when its animation ends.
#pragma once

#include <memory>

#include "core/CNodeBinder.h"
#include "engine/QKNode.h"
#include "platform/Value.h"

class HXMaskedSprite;
class HXWardrobeAnimationNode;

class HXWardrobeAnimationNodeDelegate {
public:
    virtual ~HXWardrobeAnimationNodeDelegate() = default;
    virtual void animationDidFinishedForNode(HXWardrobeAnimationNode* node) = 0;
    virtual void removeAnimationDidFinishForNode(HXWardrobeAnimationNode* node) = 0;
};

class HXWardrobeAnimationNode : public QKNode {
public:
    static Ptr<HXWardrobeAnimationNode> node();
    HXWardrobeAnimationNode();

    // Ends of the animation (the last action of a sprite's sequence calls one of them).
    void animationDidFinished();
    void removeAnimationDidFinished();

    void setDelegate(HXWardrobeAnimationNodeDelegate* d) { delegate_ = d; }
    HXWardrobeAnimationNodeDelegate* delegate() const { return delegate_; }
    Dictionary* itemDef() const { return itemDef_.get(); }
    void setItemDef(Dictionary* def) { itemDef_ = def; }
    // The binder that keeps the node on its body (owned by the node; null when none).
    CBodyNodeBinder* binder() const { return binder_.get(); }
    void setBinder(std::unique_ptr<CBodyNodeBinder> binder) { binder_ = std::move(binder); }
    void destroyBinder() { binder_.reset(); }
    HXMaskedSprite* maskedSprite() const { return maskedSprite_.get(); }
    void setMaskedSprite(HXMaskedSprite* sprite);
    // The mask binder of the shirt's masked sprite (owned here; the sprite only points at it).
    void setMaskBinder(std::unique_ptr<CBodyNodeBinder> binder) { maskBinder_ = std::move(binder); }
    // Lets the masked sprite go: its binders destroyed, its mask cleared, its children and
    // itself removed.
    void releaseMaskedSprite();
    // The kind of animation running ("CapAnimation", "undress", ...), for the dump.
    const std::string& kind() const { return kind_; }
    void setKind(const std::string& k) { kind_ = k; }
    const std::string& partKey() const { return partKey_; }
    void setPartKey(const std::string& k) { partKey_ = k; }

    std::string className() const override { return "HXWardrobeAnimationNode"; }

private:
    HXWardrobeAnimationNodeDelegate* delegate_ = nullptr;  // the loader, which outlives its nodes
    Ptr<Dictionary> itemDef_;
    std::unique_ptr<CBodyNodeBinder> binder_;
    std::unique_ptr<CBodyNodeBinder> maskBinder_;
    WeakPtr<HXMaskedSprite> maskedSprite_;
    std::string kind_;
    std::string partKey_;
};
