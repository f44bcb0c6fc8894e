// The touch dispatcher: receives the GL view's touches and hands them to delegates.
//
// Targeted delegates see one touch at a time. A touch goes to the targeted delegates
// in priority order (lower numbers first; equal priorities in the order they were
// added) until one claims it by answering true from touchBeganWithEvent; only the
// claimer hears that touch's moves, end or cancel. A claimer that swallows touches
// takes the touch away from every later delegate, targeted or standard.
//
// Standard delegates then see the set of touches that nobody swallowed, in priority
// order.
//
// Delegates are held while registered. Adding or removing a delegate while touches
// are being dispatched takes effect after that dispatch, in the order asked; a
// delegate removed during a dispatch hears nothing more of it.
#pragma once

#include <vector>

#include "engine/QKTouch.h"
#include "platform/Object.h"

// Common base of the two kinds of delegate (one object may be both).
class QKTouchDelegateProtocol {
public:
    virtual ~QKTouchDelegateProtocol() = default;
};

class QKTargetedTouchDelegate : public virtual QKTouchDelegateProtocol {
public:
    // True claims the touch.
    virtual bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) { return false; }
    virtual void touchMovedWithEvent(QKTouch* touch, QKEvent* event) {}
    virtual void touchEndedWithEvent(QKTouch* touch, QKEvent* event) {}
    virtual void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) {}
};

class QKStandardTouchDelegate : public virtual QKTouchDelegateProtocol {
public:
    virtual void touchesBeganWithEvent(const QKTouchSet& touches, QKEvent* event) {}
    virtual void touchesMovedWithEvent(const QKTouchSet& touches, QKEvent* event) {}
    virtual void touchesEndedWithEvent(const QKTouchSet& touches, QKEvent* event) {}
    virtual void touchesCancelledWithEvent(const QKTouchSet& touches, QKEvent* event) {}
};

class QKTouchDispatcher : public Object, public EAGLTouchDelegate {
public:
    static QKTouchDispatcher* sharedDispatcher();

    QKTouchDispatcher();
    ~QKTouchDispatcher() override;

    // Delegates must be Objects (they are held while registered). Adding a delegate
    // that is already registered as that kind does nothing.
    void addStandardDelegatePriority(QKStandardTouchDelegate* delegate, int priority);
    void addTargetedDelegatePrioritySwallowsTouches(QKTargetedTouchDelegate* delegate, int priority,
                                                    bool swallowsTouches);
    // Removes the delegate from both kinds.
    void removeDelegate(QKTouchDelegateProtocol* delegate);
    void removeAllDelegates();
    void setPriorityForDelegate(int priority, QKTouchDelegateProtocol* delegate);

    bool isDispatchEvents() const { return dispatchEvents_; }
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isLocked() const { return locked_ > 0; }

    size_t standardDelegateCount() const;
    size_t targetedDelegateCount() const;

    void touchesBeganWithEvent(const QKTouchSet& touches, QKEvent* event) override;
    void touchesMovedWithEvent(const QKTouchSet& touches, QKEvent* event) override;
    void touchesEndedWithEvent(const QKTouchSet& touches, QKEvent* event) override;
    void touchesCancelledWithEvent(const QKTouchSet& touches, QKEvent* event) override;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        Ptr<Object> holder;
        QKTouchDelegateProtocol* delegate = nullptr;
        QKStandardTouchDelegate* standard = nullptr;
        QKTargetedTouchDelegate* targeted = nullptr;
        int priority = 0;
        bool swallowsTouches = false;
        bool removed = false;            // removed during the dispatch in progress
        std::vector<Ptr<QKTouch>> claimed;  // targeted: the touches it claimed
    };
    struct Change {
        enum Kind { AddStandard, AddTargeted, Remove, RemoveAll, SetPriority };
        explicit Change(Kind k) : kind(k) {}
        Kind kind;
        QKTouchDelegateProtocol* delegate = nullptr;
        Ptr<Object> holder;  // keeps a delegate to be added alive until it is
        QKStandardTouchDelegate* standard = nullptr;
        QKTargetedTouchDelegate* targeted = nullptr;
        int priority = 0;
        bool swallowsTouches = false;
    };

    void dispatch(const QKTouchSet& touches, QKEvent* event, Phase phase);
    void apply(Change c);
    static void insertByPriority(std::vector<Handler>& list, Handler h);
    static Ptr<Object> holderOf(QKTouchDelegateProtocol* d);

    std::vector<Handler> standard_;
    std::vector<Handler> targeted_;
    std::vector<Change> pending_;  // changes asked for during a dispatch
    bool dispatchEvents_ = true;
    int locked_ = 0;
};
