// The action base classes: timed changes of a target. An action is started on a
// target by an action manager, stepped every tick until done, then stopped.
//   QKAction            – the base (target, original target, tag)
//   QKFiniteTimeAction  – an action with a duration
//   QKActionInterval    – runs over its duration, update(t) with t from 0 to 1
//   QKActionInstant     – done at once
//   QKRepeatForever, QKSpeed – wrappers of an interval action
#pragma once

#include "platform/Object.h"

class QKAction : public Object {
public:
    static constexpr int kActionTagInvalid = -1;

    // A fresh, unstarted action with the same settings (sequences copy their parts).
    virtual Ptr<QKAction> copy() const = 0;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Object* target) {
        originalTarget_ = target;
        target_ = target;
    }
    virtual void stop() { target_ = nullptr; }
    // dt: seconds since the last step.
    virtual void step(float dt) {}
    // t: 0 to 1 over the duration (interval actions); 1 for instant ones.
    virtual void update(float t) {}

    Object* target() const { return target_; }
    void setTarget(Object* t) { target_ = t; }
    Object* originalTarget() const { return originalTarget_; }
    void setOriginalTarget(Object* t) { originalTarget_ = t; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    // Targets are held by the action manager's entry while the action runs.
    Object* originalTarget_ = nullptr;
    Object* target_ = nullptr;
    int tag_ = kActionTagInvalid;
};

class QKFiniteTimeAction : public QKAction {
public:
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // The action that undoes this one; null when it has none.
    virtual Ptr<QKFiniteTimeAction> reverse() const { return nullptr; }

protected:
    float duration_ = 0;
};

class QKActionInterval : public QKFiniteTimeAction {
public:
    explicit QKActionInterval(float duration = 0);
    bool initWithDuration(float d);
    float elapsed() const { return elapsed_; }
    bool isDone() const override { return elapsed_ >= duration_; }
    void startWithTarget(Object* target) override;
    void step(float dt) override;

protected:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

class QKActionInstant : public QKFiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override { update(1); }
};

// Repeats an interval action until stopped.
class QKRepeatForever : public QKAction {
public:
    static Ptr<QKRepeatForever> actionWithAction(QKActionInterval* inner);
    Ptr<QKAction> copy() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Object* target) override;
    void step(float dt) override;
    QKActionInterval* innerAction() const { return inner_.get(); }

private:
    Ptr<QKActionInterval> inner_;
};

// Runs an interval action at a changeable speed.
class QKSpeed : public QKAction {
public:
    static Ptr<QKSpeed> actionWithActionSpeed(QKActionInterval* inner, float speed);
    Ptr<QKAction> copy() const override;
    bool isDone() const override;
    void startWithTarget(Object* target) override;
    void stop() override;
    void step(float dt) override;
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

private:
    Ptr<QKActionInterval> inner_;
    float speed_ = 1;
};
