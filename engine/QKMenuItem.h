// The base of menu items: a node that calls its target (with itself as the argument)
// or a block when activated, and can be selected (pressed) and enabled. The target is
// not held.
#pragma once

#include <functional>

#include "engine/QKNode.h"
#include "platform/Selector.h"

class QKMenuItem : public QKNode {
public:
    using Block = std::function<void(Object* sender)>;
    static Ptr<QKMenuItem> itemWithTargetSelector(Object* target, SEL_CallFuncO selector);
    bool initWithTargetSelector(Object* target, SEL_CallFuncO selector);
    bool initWithBlock(Block block);

    // The item's box in its parent's space.
    Rect rect();
    virtual void activate();
    virtual void selected() { isSelected_ = true; }
    virtual void unselected() { isSelected_ = false; }
    virtual void setIsEnabled(bool on) { isEnabled_ = on; }
    bool isEnabled() const { return isEnabled_; }
    bool isSelected() const { return isSelected_; }
    void setTargetSelector(Object* target, SEL_CallFuncO selector);
    void setBlock(Block block) { block_ = std::move(block); }

protected:
    WeakPtr<Object> target_;
    SEL_CallFuncO selector_ = nullptr;
    Block block_;
    bool isEnabled_ = true;
    bool isSelected_ = false;
};
