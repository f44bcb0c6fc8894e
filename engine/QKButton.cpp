/*
 * Follows a press through the touch callbacks and ends it in a call on the target. The selected
 * flag is the only state between the callbacks, so an end without a surviving press does nothing.
 * Of the two selector members at most one is set, which tells activate whether to pass the button.
 */
#include "engine/QKButton.h"

Ptr<QKButton> QKButton::buttonWithTargetSelector(Object* target, SEL_CallFunc selector) {
    auto b = make<QKButton>();
    b->initWithTargetSelector(target, selector);
    return b;
}

Ptr<QKButton> QKButton::buttonWithTargetSelector(Object* target, SEL_CallFuncO selector) {
    auto b = make<QKButton>();
    b->initWithTargetSelector(target, selector);
    return b;
}

QKButton::QKButton() { setIsTouchEnabled(true); }

bool QKButton::initWithTargetSelector(Object* target, SEL_CallFunc selector) {
    setTargetSelector(target, selector);
    return true;
}

bool QKButton::initWithTargetSelector(Object* target, SEL_CallFuncO selector) {
    setTargetSelector(target, selector);
    return true;
}

void QKButton::setTargetSelector(Object* target, SEL_CallFunc selector) {
    // A null argument keeps the earlier call in place instead of clearing it.
    if (!target || !selector) return;
    target_ = target;
    selector_ = selector;
    selectorWithSender_ = nullptr;
}

void QKButton::setTargetSelector(Object* target, SEL_CallFuncO selector) {
    if (!target || !selector) return;
    target_ = target;
    selectorWithSender_ = selector;
    selector_ = nullptr;
}

void QKButton::setIsSelected(bool on) {
    // The hook below runs only on a real change, so repeated touches don't trigger it again.
    if (on == isSelected_) return;
    isSelected_ = on;
    isSelectedChanged();
}

void QKButton::activate() {
    // Strong references to the target and the button last through the call, because the called
    // method may release either one.
    Ptr<Object> target(target_.get());
    if (!target) return;
    Ptr<QKButton> keep(this);
    if (selector_) (target.get()->*selector_)();
    else if (selectorWithSender_) (target.get()->*selectorWithSender_)(this);
}

void QKButton::touchesBeganWithEvent(const QKTouchSet& touches, QKEvent* event) {
    for (auto& t : touches)
        if (containsWorldPoint(locationInGL(t))) setIsSelected(true);
}

void QKButton::touchesMovedWithEvent(const QKTouchSet& touches, QKEvent* event) { setIsSelected(false); }

void QKButton::touchesEndedWithEvent(const QKTouchSet& touches, QKEvent* event) {
    if (!isSelected_) return;
    // Deselects first, so the button already shows its normal state when the target's method runs.
    setIsSelected(false);
    activate();
}
