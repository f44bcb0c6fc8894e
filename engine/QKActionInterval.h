// The engine's interval actions: actions that run over a duration and are stepped
// with the time fraction t from 0 to 1 (the first step after the start uses 0, the
// last exactly 1).
//   composition   QKSequence, QKSpawn, QKRepeat, QKDelayTime
//   geometry      QKMoveTo/By, QKRotateTo/By, QKScaleTo/By, QKJumpTo/By, QKBezierTo/By
//   colour        QKFadeIn, QKFadeOut, QKFadeTo, QKTintTo, QKTintBy, QKBlink
// Geometry actions act on nodes; colour actions on nodes with a colour and an opacity
// (QKRGBAProtocol). On any other target they do nothing.
//
//   node->runAction(QKSequence::actions({QKMoveBy::actionWithDurationPosition(1, Point(100, 0)).get(),
//                                        QKCallFunc::actionWithTargetSelector(obj, callfunc_selector(HXFoo::done)).get()}));
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/QKAction.h"
#include "platform/Geometry.h"

class QKNode;

// The node an action runs on; null for a target that is not a node.
QKNode* qkActionTargetNode(Object* target);

// A fresh, unstarted copy of an action whose fields are plain values.
template <class T>
Ptr<QKAction> qkCopyPlainAction(const T& action) {
    Ptr<T> c = make<T>(action);
    c->setTarget(nullptr);
    c->setOriginalTarget(nullptr);
    c->setTag(QKAction::kActionTagInvalid);
    return c;
}
#define QK_PLAIN_ACTION_COPY(Cls) \
    Ptr<QKAction> copy() const override { return qkCopyPlainAction(*this); }

// A copy of a finite action as a finite action (null for null).
Ptr<QKFiniteTimeAction> qkCopyFiniteAction(const QKFiniteTimeAction* action);

// ---- composition ------------------------------------------------------------------------

// Runs one action after the other. Each part is started when its turn comes, brought
// to its end (update 1) and stopped when the next one begins, even when a long step
// jumps over it; an instant part acts exactly once.
class QKSequence : public QKActionInterval {
public:
    static Ptr<QKSequence> actionOneTwo(QKFiniteTimeAction* one, QKFiniteTimeAction* two);
    // Nested pairs from the left; null entries are skipped. Null for an empty list.
    static Ptr<QKFiniteTimeAction> actionsWithArray(const std::vector<Ptr<QKFiniteTimeAction>>& actions);
    static Ptr<QKFiniteTimeAction> actions(std::initializer_list<QKFiniteTimeAction*> actions);

    QKSequence(QKFiniteTimeAction* one, QKFiniteTimeAction* two);
    Ptr<QKAction> copy() const override;
    Ptr<QKFiniteTimeAction> reverse() const override;
    void startWithTarget(Object* target) override;
    void stop() override;
    void update(float t) override;

    QKFiniteTimeAction* first() const { return actions_[0].get(); }
    QKFiniteTimeAction* second() const { return actions_[1].get(); }

private:
    Ptr<QKFiniteTimeAction> actions_[2];
    float split_ = 0;
    int last_ = -1;  // the part updated last; -1 before the first update
    bool lastStopped_ = false;
};

// Runs actions together; the shorter one is padded with a delay so that both end
// with the spawn.
class QKSpawn : public QKActionInterval {
public:
    static Ptr<QKSpawn> actionOneTwo(QKFiniteTimeAction* one, QKFiniteTimeAction* two);
    static Ptr<QKFiniteTimeAction> actionsWithArray(const std::vector<Ptr<QKFiniteTimeAction>>& actions);
    static Ptr<QKFiniteTimeAction> actions(std::initializer_list<QKFiniteTimeAction*> actions);

    QKSpawn(QKFiniteTimeAction* one, QKFiniteTimeAction* two);
    Ptr<QKAction> copy() const override;
    Ptr<QKFiniteTimeAction> reverse() const override;
    void startWithTarget(Object* target) override;
    void stop() override;
    void update(float t) override;

private:
    Ptr<QKFiniteTimeAction> one_, two_;
};

// Runs an action a number of times in a row (an instant action acts that many times).
class QKRepeat : public QKActionInterval {
public:
    static Ptr<QKRepeat> actionWithActionTimes(QKFiniteTimeAction* action, unsigned times);
    QKRepeat(QKFiniteTimeAction* action, unsigned times);
    Ptr<QKAction> copy() const override;
    Ptr<QKFiniteTimeAction> reverse() const override;
    void startWithTarget(Object* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    QKFiniteTimeAction* innerAction() const { return inner_.get(); }

private:
    Ptr<QKFiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned total_ = 0;  // rounds finished
};

// Does nothing for its duration.
class QKDelayTime : public QKActionInterval {
public:
    static Ptr<QKDelayTime> actionWithDuration(float d) { return make<QKDelayTime>(d); }
    using QKActionInterval::QKActionInterval;
    QK_PLAIN_ACTION_COPY(QKDelayTime)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKDelayTime>(duration_); }
};

// ---- geometry -----------------------------------------------------------------------------

class QKMoveTo : public QKActionInterval {
public:
    static Ptr<QKMoveTo> actionWithDurationPosition(float d, Point p) { return make<QKMoveTo>(d, p); }
    QKMoveTo(float d, Point p) : QKActionInterval(d), endPosition_(p) {}
    QK_PLAIN_ACTION_COPY(QKMoveTo)
    void startWithTarget(Object* target) override;
    void update(float t) override;

protected:
    Point endPosition_, startPosition_, delta_;
};

class QKMoveBy : public QKMoveTo {
public:
    static Ptr<QKMoveBy> actionWithDurationPosition(float d, Point delta) { return make<QKMoveBy>(d, delta); }
    QKMoveBy(float d, Point delta) : QKMoveTo(d, Point()) { delta_ = delta; }
    QK_PLAIN_ACTION_COPY(QKMoveBy)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKMoveBy>(duration_, -delta_); }
    void startWithTarget(Object* target) override;
};

// Turns the shorter way to the angle (degrees, clockwise).
class QKRotateTo : public QKActionInterval {
public:
    static Ptr<QKRotateTo> actionWithDurationAngle(float d, float a) { return make<QKRotateTo>(d, a); }
    QKRotateTo(float d, float a) : QKActionInterval(d), dstAngle_(a) {}
    QK_PLAIN_ACTION_COPY(QKRotateTo)
    void startWithTarget(Object* target) override;
    void update(float t) override;

private:
    float dstAngle_, startAngle_ = 0, diffAngle_ = 0;
};

class QKRotateBy : public QKActionInterval {
public:
    static Ptr<QKRotateBy> actionWithDurationAngle(float d, float a) { return make<QKRotateBy>(d, a); }
    QKRotateBy(float d, float a) : QKActionInterval(d), angle_(a) {}
    QK_PLAIN_ACTION_COPY(QKRotateBy)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKRotateBy>(duration_, -angle_); }
    void startWithTarget(Object* target) override;
    void update(float t) override;

private:
    float angle_, startAngle_ = 0;
};

class QKScaleTo : public QKActionInterval {
public:
    static Ptr<QKScaleTo> actionWithDurationScale(float d, float s) { return make<QKScaleTo>(d, s, s); }
    static Ptr<QKScaleTo> actionWithDurationScaleXScaleY(float d, float sx, float sy) {
        return make<QKScaleTo>(d, sx, sy);
    }
    QKScaleTo(float d, float sx, float sy) : QKActionInterval(d), endScaleX_(sx), endScaleY_(sy) {}
    QK_PLAIN_ACTION_COPY(QKScaleTo)
    void startWithTarget(Object* target) override;
    void update(float t) override;

protected:
    float endScaleX_, endScaleY_;
    float startScaleX_ = 1, startScaleY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale by the factors.
class QKScaleBy : public QKScaleTo {
public:
    static Ptr<QKScaleBy> actionWithDurationScale(float d, float s) { return make<QKScaleBy>(d, s, s); }
    static Ptr<QKScaleBy> actionWithDurationScaleXScaleY(float d, float sx, float sy) {
        return make<QKScaleBy>(d, sx, sy);
    }
    using QKScaleTo::QKScaleTo;
    QK_PLAIN_ACTION_COPY(QKScaleBy)
    Ptr<QKFiniteTimeAction> reverse() const override;
    void startWithTarget(Object* target) override;
};

// Jumps along a line: `jumps` arcs of the height while moving by the offset.
class QKJumpBy : public QKActionInterval {
public:
    static Ptr<QKJumpBy> actionWithDurationPositionHeightJumps(float d, Point p, float height, unsigned jumps) {
        return make<QKJumpBy>(d, p, height, jumps);
    }
    QKJumpBy(float d, Point p, float height, unsigned jumps)
        : QKActionInterval(d), delta_(p), height_(height), jumps_(jumps) {}
    QK_PLAIN_ACTION_COPY(QKJumpBy)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKJumpBy>(duration_, -delta_, height_, jumps_); }
    void startWithTarget(Object* target) override;
    void update(float t) override;

protected:
    Point startPosition_, delta_;
    float height_;
    unsigned jumps_;
};

class QKJumpTo : public QKJumpBy {
public:
    static Ptr<QKJumpTo> actionWithDurationPositionHeightJumps(float d, Point p, float height, unsigned jumps) {
        return make<QKJumpTo>(d, p, height, jumps);
    }
    QKJumpTo(float d, Point p, float height, unsigned jumps) : QKJumpBy(d, p, height, jumps), end_(p) {}
    QK_PLAIN_ACTION_COPY(QKJumpTo)
    Ptr<QKFiniteTimeAction> reverse() const override { return nullptr; }
    void startWithTarget(Object* target) override;

private:
    Point end_;
};

// A cubic curve: end position and two control points.
struct qkBezierConfig {
    Point endPosition;
    Point controlPoint_1;
    Point controlPoint_2;
};

// Moves along a cubic curve relative to the start. With rotationFromTrack the node
// also turns along its track (plus rotationShift degrees).
class QKBezierBy : public QKActionInterval {
public:
    static Ptr<QKBezierBy> actionWithDurationBezier(float d, const qkBezierConfig& c) { return make<QKBezierBy>(d, c); }
    QKBezierBy(float d, const qkBezierConfig& c) : QKActionInterval(d), config_(c) {}
    QK_PLAIN_ACTION_COPY(QKBezierBy)
    // The curve backwards; the rotation settings are not carried over.
    Ptr<QKFiniteTimeAction> reverse() const override;
    void startWithTarget(Object* target) override;
    void update(float t) override;

    bool rotationFromTrack() const { return rotationFromTrack_; }
    void setRotationFromTrack(bool on) { rotationFromTrack_ = on; }
    float rotationShift() const { return rotationShift_; }
    void setRotationShift(float degrees) { rotationShift_ = degrees; }

protected:
    qkBezierConfig config_;  // relative to the start while running
    Point startPosition_;
    bool rotationFromTrack_ = false;
    float rotationShift_ = 0;
};

// The same with absolute points, turned relative at the start.
class QKBezierTo : public QKBezierBy {
public:
    static Ptr<QKBezierTo> actionWithDurationBezier(float d, const qkBezierConfig& c) { return make<QKBezierTo>(d, c); }
    QKBezierTo(float d, const qkBezierConfig& c) : QKBezierBy(d, c), absolute_(c) {}
    QK_PLAIN_ACTION_COPY(QKBezierTo)
    Ptr<QKFiniteTimeAction> reverse() const override { return nullptr; }
    void startWithTarget(Object* target) override;

private:
    qkBezierConfig absolute_;
};

// ---- colour ------------------------------------------------------------------------------

class QKFadeTo : public QKActionInterval {
public:
    static Ptr<QKFadeTo> actionWithDurationOpacity(float d, uint8_t o) { return make<QKFadeTo>(d, o); }
    QKFadeTo(float d, uint8_t o) : QKActionInterval(d), toOpacity_(o) {}
    QK_PLAIN_ACTION_COPY(QKFadeTo)
    void startWithTarget(Object* target) override;
    void update(float t) override;

private:
    uint8_t toOpacity_, fromOpacity_ = 255;
};

// Opacity from 0 to 255.
class QKFadeIn : public QKActionInterval {
public:
    static Ptr<QKFadeIn> actionWithDuration(float d) { return make<QKFadeIn>(d); }
    using QKActionInterval::QKActionInterval;
    QK_PLAIN_ACTION_COPY(QKFadeIn)
    Ptr<QKFiniteTimeAction> reverse() const override;
    void update(float t) override;
};

// Opacity from 255 to 0.
class QKFadeOut : public QKActionInterval {
public:
    static Ptr<QKFadeOut> actionWithDuration(float d) { return make<QKFadeOut>(d); }
    using QKActionInterval::QKActionInterval;
    QK_PLAIN_ACTION_COPY(QKFadeOut)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKFadeIn>(duration_); }
    void update(float t) override;
};

class QKTintTo : public QKActionInterval {
public:
    static Ptr<QKTintTo> actionWithDurationRedGreenBlue(float d, uint8_t r, uint8_t g, uint8_t b) {
        return make<QKTintTo>(d, qkColor3B{r, g, b});
    }
    QKTintTo(float d, qkColor3B c) : QKActionInterval(d), to_(c) {}
    QK_PLAIN_ACTION_COPY(QKTintTo)
    void startWithTarget(Object* target) override;
    void update(float t) override;

private:
    qkColor3B to_, from_;
};

// Adds signed amounts to each colour channel.
class QKTintBy : public QKActionInterval {
public:
    static Ptr<QKTintBy> actionWithDurationRedGreenBlue(float d, int16_t r, int16_t g, int16_t b) {
        return make<QKTintBy>(d, r, g, b);
    }
    QKTintBy(float d, int16_t r, int16_t g, int16_t b) : QKActionInterval(d), deltaR_(r), deltaG_(g), deltaB_(b) {}
    QK_PLAIN_ACTION_COPY(QKTintBy)
    Ptr<QKFiniteTimeAction> reverse() const override {
        return make<QKTintBy>(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                              static_cast<int16_t>(-deltaB_));
    }
    void startWithTarget(Object* target) override;
    void update(float t) override;

private:
    int16_t deltaR_, deltaG_, deltaB_;
    int16_t fromR_ = 0, fromG_ = 0, fromB_ = 0;
};

// Hides and shows the node `blinks` times; it ends visible as it started.
class QKBlink : public QKActionInterval {
public:
    static Ptr<QKBlink> actionWithDurationBlinks(float d, unsigned blinks) { return make<QKBlink>(d, blinks); }
    QKBlink(float d, unsigned blinks) : QKActionInterval(d), times_(blinks) {}
    QK_PLAIN_ACTION_COPY(QKBlink)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKBlink>(duration_, times_); }
    void startWithTarget(Object* target) override;
    void stop() override;
    void update(float t) override;

private:
    unsigned times_;
    bool originalVisible_ = true;
};
