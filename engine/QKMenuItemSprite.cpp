/*
 * Holds up to three child nodes and keeps one of them visible according to the enabled and pressed
 * flags. The setters go through replace, which swaps the child and then calls showOne; the state
 * changes let the base class update its flag and then call showOne as well. Colour and opacity are
 * written to all three nodes but read from the normal one.
 */
#include "engine/QKMenuItemSprite.h"

namespace {
// A dynamic_cast of null gives null, so callers need one test for both an empty slot and a node
// without colour.
QKRGBAProtocol* rgba(QKNode* n) { return dynamic_cast<QKRGBAProtocol*>(n); }
}  // namespace

Ptr<QKMenuItemSprite> QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(QKNode* normal,
                                                                                        QKNode* selected,
                                                                                        Object* target,
                                                                                        SEL_CallFuncO sel) {
    return itemFromNormalSpriteSelectedSpriteDisabledSpriteTargetSelector(normal, selected, nullptr, target, sel);
}

Ptr<QKMenuItemSprite> QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteDisabledSpriteTargetSelector(
    QKNode* normal, QKNode* selected, QKNode* disabled, Object* target, SEL_CallFuncO sel) {
    auto i = make<QKMenuItemSprite>();
    i->initFromNormalSpriteSelectedSpriteDisabledSpriteTargetSelector(normal, selected, disabled, target, sel);
    return i;
}

bool QKMenuItemSprite::initFromNormalSpriteSelectedSpriteDisabledSpriteTargetSelector(QKNode* normal,
                                                                                     QKNode* selected,
                                                                                     QKNode* disabled,
                                                                                     Object* target,
                                                                                     SEL_CallFuncO sel) {
    // Must come first: it sets the enabled and selected flags that showOne reads during the
    // setters below.
    initWithTargetSelector(target, sel);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void QKMenuItemSprite::replace(Ptr<QKNode>& slot, QKNode* n) {
    // Setting the same node again would otherwise remove it with cleanup and add it back.
    if (slot.get() == n) return;
    // The slot still holds the old node while it is being removed; the assignment below lets go of
    // it.
    if (slot) removeChildCleanup(slot, true);
    slot = n;
    if (n) {
        // Bottom-left anchor at the origin, so the nodes share one corner and a swap does not
        // shift the picture.
        n->setAnchorPoint(Point());
        n->setPosition(Point());
        addChild(n);
    }
    showOne();
}

void QKMenuItemSprite::setNormalImage(QKNode* n) {
    replace(normalImage_, n);
    // The normal node alone sets the item's size, and with it the hit box; a null one leaves the
    // size as it was.
    if (n) setContentSize(n->contentSize());
}
void QKMenuItemSprite::setSelectedImage(QKNode* n) { replace(selectedImage_, n); }
void QKMenuItemSprite::setDisabledImage(QKNode* n) { replace(disabledImage_, n); }

void QKMenuItemSprite::showOne() {
    QKNode* shown = normalImage_.get();
    // The disabled state outranks the pressed one. A pressed item that is disabled without a
    // disabled node shows the normal node, because the second test needs isEnabled_.
    if (!isEnabled_ && disabledImage_) shown = disabledImage_.get();
    else if (isEnabled_ && isSelected_ && selectedImage_) shown = selectedImage_.get();
    for (QKNode* n : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
        if (n) n->setVisible(n == shown);
}

void QKMenuItemSprite::selected() {
    QKMenuItem::selected();
    showOne();
}

void QKMenuItemSprite::unselected() {
    QKMenuItem::unselected();
    showOne();
}

void QKMenuItemSprite::setIsEnabled(bool on) {
    QKMenuItem::setIsEnabled(on);
    showOne();
}

void QKMenuItemSprite::setColor(qkColor3B c) {
    // Hidden nodes are coloured too, so the colour stays the same when the state changes.
    for (QKNode* n : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
        if (QKRGBAProtocol* p = rgba(n)) p->setColor(c);
}

qkColor3B QKMenuItemSprite::color() const {
    QKRGBAProtocol* p = rgba(normalImage_.get());
    return p ? p->color() : qkColor3B{255, 255, 255};
}

uint8_t QKMenuItemSprite::opacity() const {
    // Without a normal node that has opacity, the item counts as fully opaque.
    QKRGBAProtocol* p = rgba(normalImage_.get());
    return p ? p->opacity() : 255;
}

void QKMenuItemSprite::setOpacity(uint8_t o) {
    for (QKNode* n : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
        if (QKRGBAProtocol* p = rgba(n)) p->setOpacity(o);
}
