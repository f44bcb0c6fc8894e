// A touch button: calls its target when a touch begins on it and ends without moving
// (any movement cancels the press). The call may take the button as its argument. The
// target is not held (a button usually belongs to its target).
#pragma once

#include <string>

#include "engine/QKLayer.h"
#include "platform/Selector.h"

class QKButton : public QKLayer {
public:
    static Ptr<QKButton> buttonWithTargetSelector(Object* target, SEL_CallFunc selector);
    static Ptr<QKButton> buttonWithTargetSelector(Object* target, SEL_CallFuncO selector);
    QKButton();
    bool initWithTargetSelector(Object* target, SEL_CallFunc selector);
    bool initWithTargetSelector(Object* target, SEL_CallFuncO selector);

    void setTargetSelector(Object* target, SEL_CallFunc selector);
    void setTargetSelector(Object* target, SEL_CallFuncO selector);
    void setIsSelected(bool on);
    bool isSelected() const { return isSelected_; }
    const std::string& soundName() const { return soundName_; }
    void setSoundName(const std::string& s) { soundName_ = s; }
    // Makes the prepared call (nothing without one, or when the target is gone).
    void activate();

    void touchesBeganWithEvent(const QKTouchSet& touches, QKEvent* event) override;
    void touchesMovedWithEvent(const QKTouchSet& touches, QKEvent* event) override;
    void touchesEndedWithEvent(const QKTouchSet& touches, QKEvent* event) override;

protected:
    virtual void isSelectedChanged() {}

    WeakPtr<Object> target_;
    SEL_CallFunc selector_ = nullptr;
    SEL_CallFuncO selectorWithSender_ = nullptr;
    bool isSelected_ = false;
    std::string soundName_;
};
