// The engine's instant actions: each acts once, when it is started (so a sequence
// makes it act at its turn), and is done at once.
//   QKPlace, QKShow, QKHide, QKToggleVisibility  – node state
//   QKCallFunc   – a selector of a target, no argument
//   QKCallFuncN  – a selector of a target, with the node the action runs on
//   QKCallFuncO  – a selector of a target, with an object
//   QKCallBlock  – a block; QKCallBlockN passes the node the action runs on
//   QKCallFuncI  – a recorded call: the one message sent to the recorder is replayed
//                  on its invoke target when the action starts
// Call actions hold their target (and object) until they are released, so a pending
// call never reaches a freed object.
#pragma once

#include <functional>
#include <tuple>
#include <utility>

#include "engine/QKAction.h"
#include "engine/QKActionInterval.h"
#include "platform/Geometry.h"
#include "platform/Selector.h"

class QKPlace : public QKActionInstant {
public:
    static Ptr<QKPlace> actionWithPosition(Point p) { return make<QKPlace>(p); }
    explicit QKPlace(Point p) : position_(p) {}
    QK_PLAIN_ACTION_COPY(QKPlace)
    void startWithTarget(Object* target) override;

private:
    Point position_;
};

class QKShow : public QKActionInstant {
public:
    static Ptr<QKShow> action() { return make<QKShow>(); }
    QK_PLAIN_ACTION_COPY(QKShow)
    Ptr<QKFiniteTimeAction> reverse() const override;
    void startWithTarget(Object* target) override;
};

class QKHide : public QKActionInstant {
public:
    static Ptr<QKHide> action() { return make<QKHide>(); }
    QK_PLAIN_ACTION_COPY(QKHide)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKShow>(); }
    void startWithTarget(Object* target) override;
};

class QKToggleVisibility : public QKActionInstant {
public:
    static Ptr<QKToggleVisibility> action() { return make<QKToggleVisibility>(); }
    QK_PLAIN_ACTION_COPY(QKToggleVisibility)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKToggleVisibility>(); }
    void startWithTarget(Object* target) override;
};

class QKCallFunc : public QKActionInstant {
public:
    static Ptr<QKCallFunc> actionWithTargetSelector(Object* target, SEL_CallFunc sel) {
        return make<QKCallFunc>(target, sel);
    }
    QKCallFunc(Object* target, SEL_CallFunc sel) : callTarget_(target), selector_(sel) {}
    QK_PLAIN_ACTION_COPY(QKCallFunc)
    void startWithTarget(Object* target) override;
    virtual void execute();
    Object* targetCallback() const { return callTarget_.get(); }
    SEL_CallFunc selector() const { return selector_; }

private:
    Ptr<Object> callTarget_;
    SEL_CallFunc selector_;
};

class QKCallFuncN : public QKActionInstant {
public:
    static Ptr<QKCallFuncN> actionWithTargetSelector(Object* target, SEL_CallFuncN sel) {
        return make<QKCallFuncN>(target, sel);
    }
    QKCallFuncN(Object* target, SEL_CallFuncN sel) : callTarget_(target), selector_(sel) {}
    QK_PLAIN_ACTION_COPY(QKCallFuncN)
    void startWithTarget(Object* target) override;

private:
    Ptr<Object> callTarget_;
    SEL_CallFuncN selector_;
};

class QKCallFuncO : public QKActionInstant {
public:
    static Ptr<QKCallFuncO> actionWithTargetSelectorObject(Object* target, SEL_CallFuncO sel, Object* object) {
        return make<QKCallFuncO>(target, sel, object);
    }
    QKCallFuncO(Object* target, SEL_CallFuncO sel, Object* object)
        : callTarget_(target), selector_(sel), object_(object) {}
    QK_PLAIN_ACTION_COPY(QKCallFuncO)
    void startWithTarget(Object* target) override;
    Object* object() const { return object_.get(); }

private:
    Ptr<Object> callTarget_;
    SEL_CallFuncO selector_;
    Ptr<Object> object_;
};

class QKCallBlock : public QKActionInstant {
public:
    using Block = std::function<void()>;
    static Ptr<QKCallBlock> actionWithBlock(Block block) { return make<QKCallBlock>(std::move(block)); }
    explicit QKCallBlock(Block block) : block_(std::move(block)) {}
    QK_PLAIN_ACTION_COPY(QKCallBlock)
    void startWithTarget(Object* target) override;

private:
    Block block_;
};

class QKCallBlockN : public QKActionInstant {
public:
    using Block = std::function<void(Object* target)>;
    static Ptr<QKCallBlockN> actionWithBlock(Block block) { return make<QKCallBlockN>(std::move(block)); }
    explicit QKCallBlockN(Block block) : block_(std::move(block)) {}
    QK_PLAIN_ACTION_COPY(QKCallBlockN)
    void startWithTarget(Object* target) override;

private:
    Block block_;
};

// A recorder of one call. Make it for the object the call is for, send the call to
// it with invoke (a later call replaces an earlier one), run it (typically after a
// delay): when it starts it makes the call on the invoke target.
//
//   auto rec = QKCallFuncI::actionWithTarget(layer);
//   rec->invoke(&QKNode::reorderChildZ, grave, 303);
//
// The arguments are kept by value: a raw object pointer is not retained (keep the
// object alive, or pass a Ptr). A call whose target is not of the member's class is
// logged and skipped; a recorder that received no call does nothing.
class QKCallFuncI : public QKActionInstant {
public:
    static Ptr<QKCallFuncI> actionWithTarget(Object* target) { return make<QKCallFuncI>(target); }
    explicit QKCallFuncI(Object* target) : invokeTarget_(target) {}
    QK_PLAIN_ACTION_COPY(QKCallFuncI)

    template <class T, class R, class... P, class... A>
    void invoke(R (T::*member)(P...), A&&... args) {
        record([member, stored = std::make_tuple(std::forward<A>(args)...)](Object* target) {
            T* receiver = dynamic_cast<T*>(target);
            if (!receiver) return false;
            std::apply([&](auto&... a) { (receiver->*member)(a...); }, stored);
            return true;
        });
    }
    bool hasInvocation() const { return static_cast<bool>(invocation_); }
    Object* invokeTarget() const { return invokeTarget_.get(); }

    void startWithTarget(Object* target) override;

private:
    // Answers false when the target is not of the recorded member's class.
    using Invocation = std::function<bool(Object*)>;
    void record(Invocation call) { invocation_ = std::move(call); }
    Invocation invocation_;
    Ptr<Object> invokeTarget_;
};
