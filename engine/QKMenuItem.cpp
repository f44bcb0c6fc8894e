/*
 * Gives a menu item its box for hit tests and its firing: when enabled it calls the block if there
 * is one, otherwise the selector on the target.
 */
#include "engine/QKMenuItem.h"

Ptr<QKMenuItem> QKMenuItem::itemWithTargetSelector(Object* target, SEL_CallFuncO selector) {
    auto i = make<QKMenuItem>();
    i->initWithTargetSelector(target, selector);
    return i;
}

bool QKMenuItem::initWithTargetSelector(Object* target, SEL_CallFuncO selector) {
    setAnchorPoint(Point(0.5f, 0.5f));
    setTargetSelector(target, selector);
    isEnabled_ = true;
    isSelected_ = false;
    return true;
}

bool QKMenuItem::initWithBlock(Block block) {
    initWithTargetSelector(nullptr, nullptr);
    block_ = std::move(block);
    return true;
}

void QKMenuItem::setTargetSelector(Object* target, SEL_CallFuncO selector) {
    target_ = target;
    selector_ = selector;
}

Rect QKMenuItem::rect() {
    // With the anchor at 0.5, an item of 40 by 20 at (100, 50) starts at (80, 40).
    return Rect(position_.x - contentSize_.width * anchorPoint_.x, position_.y - contentSize_.height * anchorPoint_.y,
                contentSize_.width, contentSize_.height);
}

void QKMenuItem::activate() {
    if (!isEnabled_) return;
    Ptr<QKMenuItem> keep(this);
    if (block_) {
        // The copy stays alive if the block replaces block_ while it runs.
        Block b = block_;
        b(this);
        return;
    }
    // Held strongly for the call; a target that is gone gives null and nothing fires.
    Ptr<Object> target(target_.get());
    if (target && selector_) (target.get()->*selector_)(this);
}
