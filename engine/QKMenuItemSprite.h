// A menu item that shows one of three nodes: normal, selected (while pressed) and
// disabled (when not enabled; the normal one when there is none).
#pragma once

#include "engine/QKMenuItem.h"
#include "engine/QKProtocols.h"

// The three nodes are children of the item as well as held in its slots, so change them through
// the setters, which keep both in step.
class QKMenuItemSprite : public QKMenuItem, public QKRGBAProtocol {
public:
    static Ptr<QKMenuItemSprite> itemFromNormalSpriteSelectedSpriteTargetSelector(QKNode* normal, QKNode* selected,
                                                                                 Object* target, SEL_CallFuncO sel);
    static Ptr<QKMenuItemSprite> itemFromNormalSpriteSelectedSpriteDisabledSpriteTargetSelector(
        QKNode* normal, QKNode* selected, QKNode* disabled, Object* target, SEL_CallFuncO sel);
    // Selected and disabled may be null; their slots then stay empty.
    bool initFromNormalSpriteSelectedSpriteDisabledSpriteTargetSelector(QKNode* normal, QKNode* selected,
                                                                       QKNode* disabled, Object* target,
                                                                       SEL_CallFuncO sel);

    // Also takes over the node's content size as the item's own; the other two setters leave the
    // size alone.
    void setNormalImage(QKNode* n);
    void setSelectedImage(QKNode* n);
    void setDisabledImage(QKNode* n);
    QKNode* normalImage() const { return normalImage_.get(); }
    QKNode* selectedImage() const { return selectedImage_.get(); }
    QKNode* disabledImage() const { return disabledImage_.get(); }

    // These three change the base flag first and then choose the visible node again.
    void selected() override;
    void unselected() override;
    void setIsEnabled(bool on) override;

    void setColor(qkColor3B c) override;
    qkColor3B color() const override;
    uint8_t opacity() const override;
    void setOpacity(uint8_t o) override;

private:
    // Swaps the child in one slot, null emptying it, and refreshes what is shown.
    void replace(Ptr<QKNode>& slot, QKNode* n);
    // Has to run after any change to a slot or to the enabled or selected flag.
    void showOne();

    Ptr<QKNode> normalImage_, selectedImage_, disabledImage_;
};
