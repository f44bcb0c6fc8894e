// Actions that play the animations of a QKAnimatedNode (their target):
//   QKCustomAnimateFromTo    plays one animation from one phase to another over the
//                            duration, with root motion, firing each callback the
//                            phase reaches once per run; by default it gives the
//                            animation weight 1 for the run and 0 after it
//   QKCustomAnimate          the same from phase 0 to 1
//   QKCustomAnimateForever   repeats a QKCustomAnimate without end at weight 1; each
//                            cycle restarts at phase 0 without moving the node back
//   QKCustomAnimateRepeat    repeats a QKCustomAnimate a number of times (weights untouched)
// On a target that is not an animated node, or for a name it has no animation of,
// they do nothing. Copies carry every setting.
#pragma once

#include <string>
#include <vector>

#include "engine/QKActionInterval.h"
#include "engine/QKAnimatedNode.h"

// The animated node an action runs on; null for any other target.
inline QKAnimatedNode* qkAnimatedTargetNode(Object* target) { return dynamic_cast<QKAnimatedNode*>(target); }

class QKCustomAnimateFromTo : public QKActionInterval {
public:
    static Ptr<QKCustomAnimateFromTo> actionWithDurationAnimationNameFromTo(float d, const std::string& name,
                                                                            float from, float to) {
        return make<QKCustomAnimateFromTo>(d, name, from, to);
    }
    QKCustomAnimateFromTo(float d, const std::string& name, float from, float to)
        : QKActionInterval(d), animationName_(name), from_(from), to_(to) {}
    QK_PLAIN_ACTION_COPY(QKCustomAnimateFromTo)

    // Phase to from (no root motion); with setWeight the animation's weight becomes 1.
    void startWithTargetSetWeight(Object* target, bool setWeight);
    void startWithTarget(Object* target) override { startWithTargetSetWeight(target, true); }
    void update(float t) override;
    // With the weight set at start: the last pose stays on screen, then weight 0.
    void stop() override;
    const std::string& animationName() const { return animationName_; }
    float from() const { return from_; }
    float to() const { return to_; }

protected:
    std::string animationName_;
    float from_ = 0, to_ = 1;
    bool setWeight_ = false;
    std::vector<Ptr<QKAnimationDataCallback>> callBacks_;  // not yet fired in this run
};

class QKCustomAnimate : public QKCustomAnimateFromTo {
public:
    static Ptr<QKCustomAnimate> actionWithDurationAnimationName(float d, const std::string& name) {
        return make<QKCustomAnimate>(d, name);
    }
    QKCustomAnimate(float d, const std::string& name) : QKCustomAnimateFromTo(d, name, 0, 1) {}
    QK_PLAIN_ACTION_COPY(QKCustomAnimate)
};

class QKCustomAnimateForever : public QKAction {
public:
    static Ptr<QKCustomAnimateForever> actionWithAction(QKCustomAnimate* action);
    explicit QKCustomAnimateForever(QKCustomAnimate* action) : other_(action) {}
    Ptr<QKAction> copy() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Object* target) override;
    void step(float dt) override;
    void stop() override;
    QKCustomAnimate* innerAction() const { return other_.get(); }

private:
    Ptr<QKCustomAnimate> other_;
};

class QKCustomAnimateRepeat : public QKActionInterval {
public:
    static Ptr<QKCustomAnimateRepeat> actionWithActionTimes(QKCustomAnimate* action, unsigned times);
    QKCustomAnimateRepeat(QKCustomAnimate* action, unsigned times);
    Ptr<QKAction> copy() const override;
    void startWithTarget(Object* target) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override { return total_ >= times_; }
    unsigned total() const { return total_; }

private:
    Ptr<QKCustomAnimate> other_;
    unsigned times_ = 1;
    unsigned total_ = 0;
};
