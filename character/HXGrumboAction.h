// One thing the character does on its own for a while (a walk, a jump, lying down ...):
// it moves the doll's bodies and ends itself after its duration (negative: never by
// itself), with an optional periodic update (negative period: none, 0: every frame).
// The action manager runs one at a time; its end is told to the completion delegate.
#pragma once

#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFlag.h"
#include "character/HXGrumboActionCompletionDelegate.h"
#include "platform/Object.h"

class NewGrumbo;

class HXGrumboAction : public Object {
public:
    HXGrumboAction() = default;
    ~HXGrumboAction() override;

    virtual bool initWithGrumboActionDurationPeriod(NewGrumbo* grumbo, float duration, float period);
    // Each kind of action has its own duration and period; the base class has none (false).
    virtual bool initDefaultWithGrumbo(NewGrumbo* grumbo);
    virtual void startAction();
    virtual void update(float dt);
    // Ends the action (stops its timers, drops its flags) and tells the delegate; safe to repeat.
    virtual void suicide();
    virtual void applicationBecomesActive(bool active) { (void)active; }
    virtual bool isInterruptableWithGrumboTouch() const { return isInterruptableWithGrumboTouch_; }
    virtual bool isInterruptableWithGrumboDeath() const { return isInterruptableWithGrumboDeath_; }
    // The kind of action, for the log and the state dump.
    virtual const char* actionName() const { return "Action"; }

    NewGrumbo* grumbo() const { return grumbo_.get(); }
    float duration() const { return duration_; }
    float updatePeriod() const { return updatePeriod_; }
    bool isInactivityAction() const { return isInactivityAction_; }
    void setIsInactivityAction(bool a) { isInactivityAction_ = a; }
    int priority() const { return priority_; }
    void setPriority(int p) { priority_ = p; }
    // The delegate is an object that also adopts the protocol (held weakly: it outlives
    // the actions it runs, and the manager and its current action would hold each other).
    template <class D>
    void setCompletionDelegate(D* delegate) {
        completionDelegateObject_ = delegate;
        completionDelegate_ = delegate;
    }
    void clearCompletionDelegate() {
        completionDelegateObject_ = nullptr;
        completionDelegate_ = nullptr;
    }
    HXGrumboActionCompletionDelegate* completionDelegate() const {
        return completionDelegateObject_ ? completionDelegate_ : nullptr;
    }
    HXFlagsHandler& flagsHandler() { return flagsHandler_; }
    bool isStarted() const { return started_; }
    bool isEnded() const { return ended_; }
    // The end of the duration (a delayed call).
    void durationEnded() { suicide(); }

protected:
    // The update's scheduled form.
    void periodicUpdate(float dt) { update(dt); }

    WeakPtr<NewGrumbo> grumbo_;
    float duration_ = -1;
    float updatePeriod_ = -1;
    bool isInactivityAction_ = false;
    int priority_ = 0;
    WeakPtr<Object> completionDelegateObject_;
    HXGrumboActionCompletionDelegate* completionDelegate_ = nullptr;
    HXFlagsHandler flagsHandler_;
    bool isInterruptableWithGrumboTouch_ = true;
    bool isInterruptableWithGrumboDeath_ = true;
    bool started_ = false;
    bool ended_ = false;
};
