// The game's own interval actions beside the stock ones:
//   QKMoveCenterTo/By   – moves the node's centre (the middle of its content)
//   QKMoveAnchorTo/By   – moves the anchor point (normalised), the node's content slides
//   QKSkewXTo/By, QKSkewYTo/By – skews on one axis, leaving the other alone
//   QKRound             – one full turn around a centre, ending where it started
//   QKTintAmbientTo     – tweens the node's ambient colour (the tint its subtree inherits)
//   QKBlockAction       – the general tool: a start block and an update block
//   QKCountTo           – counts a label's text from one integer to another
// and the canned animations of large objects rolling onto and off the stage.
#pragma once

#include <functional>
#include <string>

#include "engine/QKActionInterval.h"
#include "platform/Geometry.h"

class QKMoveCenterTo : public QKActionInterval {
public:
    static Ptr<QKMoveCenterTo> actionWithDurationCenterPosition(float d, Point p) {
        return make<QKMoveCenterTo>(d, p);
    }
    QKMoveCenterTo(float d, Point p) : QKActionInterval(d), endPosition_(p) {}
    QK_PLAIN_ACTION_COPY(QKMoveCenterTo)
    void startWithTarget(Object* target) override;
    void update(float t) override;

protected:
    Point endPosition_, startPosition_, delta_;
};

class QKMoveCenterBy : public QKMoveCenterTo {
public:
    static Ptr<QKMoveCenterBy> actionWithDurationCenterPosition(float d, Point offset) {
        return make<QKMoveCenterBy>(d, offset);
    }
    QKMoveCenterBy(float d, Point offset) : QKMoveCenterTo(d, offset) {}
    QK_PLAIN_ACTION_COPY(QKMoveCenterBy)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKMoveCenterBy>(duration_, -endPosition_); }
    void startWithTarget(Object* target) override;
};

class QKMoveAnchorTo : public QKActionInterval {
public:
    static Ptr<QKMoveAnchorTo> actionWithDurationAnchor(float d, Point a) { return make<QKMoveAnchorTo>(d, a); }
    QKMoveAnchorTo(float d, Point a) : QKActionInterval(d), endAnchor_(a) {}
    QK_PLAIN_ACTION_COPY(QKMoveAnchorTo)
    void startWithTarget(Object* target) override;
    void update(float t) override;

protected:
    Point endAnchor_, startAnchor_, delta_;
};

class QKMoveAnchorBy : public QKMoveAnchorTo {
public:
    static Ptr<QKMoveAnchorBy> actionWithDurationAnchor(float d, Point offset) { return make<QKMoveAnchorBy>(d, offset); }
    QKMoveAnchorBy(float d, Point offset) : QKMoveAnchorTo(d, offset) {}
    QK_PLAIN_ACTION_COPY(QKMoveAnchorBy)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKMoveAnchorBy>(duration_, -endAnchor_); }
    void startWithTarget(Object* target) override;
};

// Skew on one axis (degrees). `By` adds to the skew at the start; `To` ends at the value.
class QKSkewXBy : public QKActionInterval {
public:
    static Ptr<QKSkewXBy> actionWithDurationSkew(float d, float s) { return make<QKSkewXBy>(d, s); }
    QKSkewXBy(float d, float s) : QKActionInterval(d), deltaSkew_(s) {}
    QK_PLAIN_ACTION_COPY(QKSkewXBy)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKSkewXBy>(duration_, -deltaSkew_); }
    void startWithTarget(Object* target) override;
    void update(float t) override;

protected:
    float startSkew_ = 0, deltaSkew_;
};

class QKSkewXTo : public QKSkewXBy {
public:
    static Ptr<QKSkewXTo> actionWithDurationSkew(float d, float s) { return make<QKSkewXTo>(d, s); }
    QKSkewXTo(float d, float s) : QKSkewXBy(d, 0), endSkew_(s) {}
    QK_PLAIN_ACTION_COPY(QKSkewXTo)
    Ptr<QKFiniteTimeAction> reverse() const override { return nullptr; }
    void startWithTarget(Object* target) override;

private:
    float endSkew_;
};

class QKSkewYBy : public QKActionInterval {
public:
    static Ptr<QKSkewYBy> actionWithDurationSkew(float d, float s) { return make<QKSkewYBy>(d, s); }
    QKSkewYBy(float d, float s) : QKActionInterval(d), deltaSkew_(s) {}
    QK_PLAIN_ACTION_COPY(QKSkewYBy)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKSkewYBy>(duration_, -deltaSkew_); }
    void startWithTarget(Object* target) override;
    void update(float t) override;

protected:
    float startSkew_ = 0, deltaSkew_;
};

class QKSkewYTo : public QKSkewYBy {
public:
    static Ptr<QKSkewYTo> actionWithDurationSkew(float d, float s) { return make<QKSkewYTo>(d, s); }
    QKSkewYTo(float d, float s) : QKSkewYBy(d, 0), endSkew_(s) {}
    QK_PLAIN_ACTION_COPY(QKSkewYTo)
    Ptr<QKFiniteTimeAction> reverse() const override { return nullptr; }
    void startWithTarget(Object* target) override;

private:
    float endSkew_;
};

// One full turn around the centre: counter-clockwise, or clockwise with rightDirection.
class QKRound : public QKActionInterval {
public:
    static Ptr<QKRound> actionWithDurationCenterRightDirection(float d, Point center, bool right) {
        return make<QKRound>(d, center, right);
    }
    QKRound(float d, Point center, bool right);
    QK_PLAIN_ACTION_COPY(QKRound)
    void startWithTarget(Object* target) override;
    void update(float t) override;

private:
    float deltaAngle_;  // radians per second
    float radius_ = 0;
    Point center_, startPoint_;
};

// Tweens the ambient colour; each component stays within 0..1.
class QKTintAmbientTo : public QKActionInterval {
public:
    static Ptr<QKTintAmbientTo> actionWithDurationColor4F(float d, qkColor4F c) { return make<QKTintAmbientTo>(d, c); }
    static Ptr<QKTintAmbientTo> actionWithDurationColor3B(float d, qkColor3B c);
    static Ptr<QKTintAmbientTo> actionWithDurationOpacity(float d, uint8_t opacity);
    QKTintAmbientTo(float d, qkColor4F c) : QKActionInterval(d), to_(c) {}
    QK_PLAIN_ACTION_COPY(QKTintAmbientTo)
    void startWithTarget(Object* target) override;
    void update(float t) override;

private:
    qkColor4F to_, from_;
};

// Drives anything over time. The start block runs once at the start, with the target
// and the duration, which it may change before the first step; the update block runs
// at every step with the target and the (possibly eased) time fraction. Both blocks
// are kept by the action and its copies; a missing block does nothing.
class QKBlockAction : public QKActionInterval {
public:
    using UpdateBlock = std::function<void(Object* target, float t)>;
    using StartBlock = std::function<void(Object* target, float& duration)>;
    static Ptr<QKBlockAction> actionWithDurationUpdateActionStartAction(float d, UpdateBlock update,
                                                                        StartBlock start) {
        return make<QKBlockAction>(d, std::move(update), std::move(start));
    }
    QKBlockAction(float d, UpdateBlock update, StartBlock start)
        : QKActionInterval(d), updateAction_(std::move(update)), startAction_(std::move(start)) {}
    QK_PLAIN_ACTION_COPY(QKBlockAction)
    void startWithTarget(Object* target) override;
    void update(float t) override;

private:
    UpdateBlock updateAction_;
    StartBlock startAction_;
};

// Sets the label's text (QKLabelProtocol) to the count, "%d", truncated toward zero.
class QKCountTo : public QKActionInterval {
public:
    static Ptr<QKCountTo> actionWithDurationFromCountToCount(float d, int from, int to) {
        return make<QKCountTo>(d, from, to);
    }
    QKCountTo(float d, int from, int to) : QKActionInterval(d), fromCount_(from), toCount_(to) {}
    QK_PLAIN_ACTION_COPY(QKCountTo)
    void update(float t) override;

private:
    int fromCount_, toCount_;
};

// The parameters of the large-object animations.
struct FlyData {
    float duration = 0;
    Point destination;
    Point unusedPoint;
    float skew = 0;       // degrees
    bool moveByCenter = false;
};

// Moves to the destination with an eased overshoot while skewing and rocking.
Ptr<QKFiniteTimeAction> largeObjectAppearAnimationWithData(const FlyData& data);
Ptr<QKFiniteTimeAction> largeObjectDissapearAnimationWithData(const FlyData& data);

// Node animations nothing in the game starts.
// A move from above to (x, y − 24h) eased in, up to (x, y + 19h), down to (x, y); h is half
// the content scale factor.
void appearFromTopWithBounceAtPositionWithDuration(QKNode* node, Point p, float duration = 0.25f);
// Five quick random moves around the position and back; nothing for an amplitude ≤ 0.
void shakeWithAmplitudeAtPosition(QKNode* node, float amplitude, Point p);
// After the delay: the sound (through the hook, when a name and a hook are given), and a
// scale to 1 with an elastic-out ease of period 0.6.
using QKSystemSoundHook = std::function<void(const std::string& name)>;
void setSystemSoundHook(QKSystemSoundHook hook);
void doElasticScaleInAnimationWithDurationSoundNameAfterDelay(QKNode* node, float duration,
                                                              const std::string& soundName, float delay);
