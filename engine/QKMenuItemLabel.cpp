/*
 * Wraps a label node as a menu item and gives feedback by scaling the item and recolouring the
 * label. Press and release each run a short scale action under one tag, so a new one can find and
 * stop the one before. Text, colour and opacity are passed to the label through casts, and a label
 * without the matching protocol is left alone.
 */
#include "engine/QKMenuItemLabel.h"

#include "engine/QKActionInterval.h"

namespace {
constexpr int kZoomActionTag = 0x0c0c5002;
}  // namespace

Ptr<QKMenuItemLabel> QKMenuItemLabel::itemWithLabelTargetSelector(QKNode* label, Object* target, SEL_CallFuncO sel) {
    auto i = make<QKMenuItemLabel>();
    i->initWithLabelTargetSelector(label, target, sel);
    return i;
}

bool QKMenuItemLabel::initWithLabelTargetSelector(QKNode* label, Object* target, SEL_CallFuncO sel) {
    initWithTargetSelector(target, sel);
    originalScale_ = 1;
    colorBackup_ = {255, 255, 255};
    setLabel(label);
    return true;
}

void QKMenuItemLabel::setLabel(QKNode* label) {
    if (label_) removeChildCleanup(label_, true);
    label_ = label;
    if (!label) return;
    // With anchor and position both at the origin, the label covers the item's content box, which
    // takes the label's size below.
    label->setAnchorPoint(Point());
    label->setPosition(Point());
    addChild(label);
    setContentSize(label->contentSize());
}

void QKMenuItemLabel::setString(const std::string& text) {
    if (auto* l = dynamic_cast<QKLabelProtocol*>(label_.get())) {
        l->setString(text);
        // The hit box comes from the content size, so it must follow the new text.
        setContentSize(label_->contentSize());
    }
}

void QKMenuItemLabel::activate() {
    if (!isEnabled_) return;
    // The menu calls unselected just before this, so a shrink is usually running; it is cut short
    // and the scale set at once.
    stopActionByTag(kZoomActionTag);
    setScale(originalScale_);
    QKMenuItem::activate();
}

void QKMenuItemLabel::selected() {
    if (!isEnabled_) return;
    QKMenuItem::selected();
    // While a zoom runs, the current scale is a passing value. Taking 1.1 in mid-shrink as the
    // original would make the next press grow to 1.32, so the stored scale is kept.
    if (QKAction* a = getActionByTag(kZoomActionTag)) stopAction(a);
    else originalScale_ = scale();
    runAction(QKScaleTo::actionWithDurationScale(0.1f, originalScale_ * 1.2f))->setTag(kZoomActionTag);
}

void QKMenuItemLabel::unselected() {
    if (!isEnabled_) return;
    QKMenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    runAction(QKScaleTo::actionWithDurationScale(0.1f, originalScale_))->setTag(kZoomActionTag);
}

void QKMenuItemLabel::setIsEnabled(bool on) {
    // Without this test, disabling twice would save the disabled colour as the backup, and
    // enabling could not bring the real one back.
    if (isEnabled_ != on) {
        auto* l = dynamic_cast<QKRGBAProtocol*>(label_.get());
        if (l && !on) {
            colorBackup_ = l->color();
            l->setColor(disabledColor_);
        } else if (l) {
            l->setColor(colorBackup_);
        }
    }
    QKMenuItem::setIsEnabled(on);
}

void QKMenuItemLabel::setColor(qkColor3B c) {
    if (auto* l = dynamic_cast<QKRGBAProtocol*>(label_.get())) l->setColor(c);
}

qkColor3B QKMenuItemLabel::color() const {
    auto* l = dynamic_cast<QKRGBAProtocol*>(label_.get());
    return l ? l->color() : qkColor3B{255, 255, 255};
}

uint8_t QKMenuItemLabel::opacity() const {
    auto* l = dynamic_cast<QKRGBAProtocol*>(label_.get());
    return l ? l->opacity() : 255;
}

void QKMenuItemLabel::setOpacity(uint8_t o) {
    if (auto* l = dynamic_cast<QKRGBAProtocol*>(label_.get())) l->setOpacity(o);
}
