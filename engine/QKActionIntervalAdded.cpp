/*
 * Runs the added interval actions and assembles the ready-made node animations from them. The
 * tweening actions record the node's value in startWithTarget, and update then computes the new
 * value from that record and t instead of adding to the last step, so skipped or uneven steps
 * cause no drift and update depends on a prior start. Subclasses reuse the base start and
 * afterwards replace the delta. The large-object functions return an unstarted action for the
 * caller to run, while the last three animations start theirs on the node directly; the sound hook
 * is the only state shared across calls.
 */
#include "engine/QKActionIntervalAdded.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelProtocol.h"
#include "engine/QKNode.h"
#include "platform/Clock.h"

// ---- centre and anchor moves -----------------------------------------------------------------

void QKMoveCenterTo::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) startPosition_ = n->centerPosition();
    // Recomputed at every start, so a rerun or copied action sets out from where the node is then.
    // From (10, 0) to (30, 0) the delta is (20, 0), and t = 0.5 gives (20, 0).
    delta_ = endPosition_ - startPosition_;
}

void QKMoveCenterTo::update(float t) {
    if (QKNode* n = qkActionTargetNode(target_)) n->setCenterPosition(startPosition_ + delta_ * t);
}

void QKMoveCenterBy::startWithTarget(Object* target) {
    QKMoveCenterTo::startWithTarget(target);
    // Must follow the base start, which has just filled delta_ as if endPosition_ were a point.
    // With offset (50, 0) from (10, 0) the base leaves (40, 0); replacing it makes the centre end
    // at (60, 0).
    delta_ = endPosition_;  // the offset given
}

void QKMoveAnchorTo::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) startAnchor_ = n->anchorPoint();
    delta_ = endAnchor_ - startAnchor_;
}

void QKMoveAnchorTo::update(float t) {
    if (QKNode* n = qkActionTargetNode(target_)) n->setAnchorPoint(startAnchor_ + delta_ * t);
}

void QKMoveAnchorBy::startWithTarget(Object* target) {
    QKMoveAnchorTo::startWithTarget(target);
    // As in QKMoveCenterBy, endAnchor_ holds an offset here, so the base's difference is
    // overwritten.
    delta_ = endAnchor_;
}

// ---- skews ------------------------------------------------------------------------------------

void QKSkewXBy::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) startSkew_ = n->skewX();
}

void QKSkewXBy::update(float t) {
    if (QKNode* n = qkActionTargetNode(target_)) n->setSkewX(startSkew_ + deltaSkew_ * t);
}

void QKSkewXTo::startWithTarget(Object* target) {
    QKSkewXBy::startWithTarget(target);
    // The constructor passes 0 as the delta because the real one depends on startSkew_, which the
    // base start has just read. Going from 10 to -5 degrees gives -15.
    deltaSkew_ = endSkew_ - startSkew_;
}

void QKSkewYBy::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) startSkew_ = n->skewY();
}

void QKSkewYBy::update(float t) {
    if (QKNode* n = qkActionTargetNode(target_)) n->setSkewY(startSkew_ + deltaSkew_ * t);
}

void QKSkewYTo::startWithTarget(Object* target) {
    QKSkewYBy::startWithTarget(target);
    deltaSkew_ = endSkew_ - startSkew_;
}

// ---- round --------------------------------------------------------------------------------------

QKRound::QKRound(float d, Point center, bool right) : QKActionInterval(d), center_(center) {
    // The base constructor has already set duration_. A duration of 4 gives about 1.57 radians per
    // second.
    const float turn = 2 * 3.14159265358979f / duration_;
    deltaAngle_ = right ? -turn : turn;
}

void QKRound::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) startPoint_ = n->position();
    radius_ = startPoint_.distance(center_);
}

void QKRound::update(float t) {
    QKNode* n = qkActionTargetNode(target_);
    if (!n) return;
    // Multiplying by the duration cancels the division in the constructor, so t = 1 is a full turn
    // of 2π either way.
    const float a = t * deltaAngle_ * duration_;
    const float c = std::cos(a), s = std::sin(a);
    // Rotates the offset the node had at the start, so the distance to the centre is kept. Around
    // (0, 0) from (10, 0), t = 0.25 gives (0, 10), or (0, -10) with right set.
    const Point r = startPoint_ - center_;
    n->setPosition(center_ + Point(r.x * c - r.y * s, r.x * s + r.y * c));
}

// ---- ambient tint -------------------------------------------------------------------------------

Ptr<QKTintAmbientTo> QKTintAmbientTo::actionWithDurationColor3B(float d, qkColor3B c) {
    // Alpha is part of the target colour, so this also brings the ambient alpha to 1.
    return make<QKTintAmbientTo>(d, qkColor4F{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1});
}

Ptr<QKTintAmbientTo> QKTintAmbientTo::actionWithDurationOpacity(float d, uint8_t opacity) {
    // The target is white with the given alpha, so any existing tint fades out along the way.
    return make<QKTintAmbientTo>(d, qkColor4F{1, 1, 1, std::clamp(opacity / 255.0f, 0.0f, 1.0f)});
}

void QKTintAmbientTo::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) from_ = n->ambientColor();
}

void QKTintAmbientTo::update(float t) {
    QKNode* n = qkActionTargetNode(target_);
    if (!n) return;
    // An easing wrapper can pass t outside 0..1. From 0.5 to 1 at t = 1.1 the sum is 1.05, which
    // is held at 1.
    auto mix = [t](float a, float b) { return std::clamp(a + (b - a) * t, 0.0f, 1.0f); };
    n->setAmbientColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b), mix(from_.a, to_.a)});
}

// ---- blocks ----------------------------------------------------------------------------------------

void QKBlockAction::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (!startAction_) return;
    // The block gets this local by reference; the action's duration is touched only if the block
    // changed it.
    float d = duration_;
    StartBlock start = startAction_;
    start(target, d);
    if (d != duration_) initWithDuration(d);  // keeps the zero-duration rule; the clock is still at 0
}

void QKBlockAction::update(float t) {
    if (!updateAction_) return;
    // Calls a copy, so the captures outlive the call even if the block releases this action. State
    // that a block changes in its own by-value captures is therefore lost after each step; keep it
    // behind a pointer or reference.
    UpdateBlock block = updateAction_;
    block(target_, t);
}

// ---- count ----------------------------------------------------------------------------------------

void QKCountTo::update(float t) {
    auto* label = dynamic_cast<QKLabelProtocol*>(target_);
    if (!label) return;
    // From 0 to 10, t = 0.59 shows 5; from 0 to -10 it shows -5.
    const int n = static_cast<int>(fromCount_ + t * static_cast<float>(toCount_ - fromCount_));
    // The longest 32-bit value, -2147483648, needs 11 characters and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", n);
    label->setString(buf);
}

// ---- large objects ----------------------------------------------------------------------------------

namespace {
Ptr<QKActionInterval> moveTo(const FlyData& data) {
    if (data.moveByCenter) return QKMoveCenterTo::actionWithDurationCenterPosition(data.duration, data.destination).get();
    return QKMoveTo::actionWithDurationPosition(data.duration, data.destination).get();
}

QKFiniteTimeAction* raw(const Ptr<QKFiniteTimeAction>& a) { return a.get(); }
}  // namespace

// All three tracks last d, so the spawn needs no padding. With d = 1 and s = 10 the skew reaches
// 10 at 0.4, -5 at 0.8 and 0 at 1, while the rotation waits until 0.5, gains 7 degrees by 0.75 and
// loses them by 1. Keep the fractions of each sequence adding up to 1 when changing them.
Ptr<QKFiniteTimeAction> largeObjectAppearAnimationWithData(const FlyData& data) {
    const float d = data.duration, s = data.skew;
    auto move = QKEaseBackInOut::actionWithAction(moveTo(data).get());
    auto skews = QKSequence::actions({QKSkewXTo::actionWithDurationSkew(0.4f * d, s).get(),
                                      QKSkewXTo::actionWithDurationSkew(0.4f * d, -0.5f * s).get(),
                                      QKSkewXTo::actionWithDurationSkew(0.2f * d, 0).get()});
    auto rock = QKSequence::actions({QKDelayTime::actionWithDuration(0.5f * d).get(),
                                     QKRotateBy::actionWithDurationAngle(0.25f * d, 7).get(),
                                     QKRotateBy::actionWithDurationAngle(0.25f * d, -7).get()});
    return QKSpawn::actions({move.get(), raw(skews), raw(rock)});
}

Ptr<QKFiniteTimeAction> largeObjectDissapearAnimationWithData(const FlyData& data) {
    const float d = data.duration, s = data.skew;
    // This ease pulls back before it speeds away, and only the move is eased. Skew and rotation
    // both peak at 0.4 d and return to rest over the remaining 0.6 d.
    auto move = QKEaseBackIn::actionWithAction(moveTo(data).get());
    auto skews = QKSequence::actions({QKSkewXTo::actionWithDurationSkew(0.4f * d, s).get(),
                                      QKSkewXTo::actionWithDurationSkew(0.6f * d, 0).get()});
    auto rock = QKSequence::actions({QKRotateBy::actionWithDurationAngle(0.4f * d, 7).get(),
                                     QKRotateBy::actionWithDurationAngle(0.6f * d, -7).get()});
    return QKSpawn::actions({move.get(), raw(skews), raw(rock)});
}

// ---- node animations ----------------------------------------------------------------------------------

namespace {
QKSystemSoundHook& soundHook() {
    // Built on first use, so the hook can be set even during static initialisation; it is empty
    // until then.
    static QKSystemSoundHook hook;
    return hook;
}
}  // namespace

void setSystemSoundHook(QKSystemSoundHook hook) { soundHook() = std::move(hook); }

void appearFromTopWithBounceAtPositionWithDuration(QKNode* node, Point p, float duration) {
    if (!node) return;
    const float h = qkHalfContentScaleFactor();
    // The start position is not set here, so the caller places the node above p first. The whole
    // run takes 2.2 times the duration, 0.55 s for the default. With p.y = 100 and h = 1 the stops
    // are 76, 119 and 100.
    auto fall = QKEaseIn::actionWithActionRate(
        QKMoveTo::actionWithDurationPosition(duration, Point(p.x, p.y - 24 * h)).get(), 2);
    node->runAction(QKSequence::actions({fall.get(),
                                         QKMoveTo::actionWithDurationPosition(0.4f * duration, Point(p.x, p.y + 19 * h)).get(),
                                         QKMoveTo::actionWithDurationPosition(0.8f * duration, p).get()})
                        .get());
}

void shakeWithAmplitudeAtPosition(QKNode* node, float amplitude, Point p) {
    if (!node || amplitude <= 0) return;
    float r[8];
    for (float& v : r) v = Random::unit();
    const float A = amplitude;
    // Two random numbers serve each of the first four points, which alternate right and left of p.
    // The 0.5 keeps every swing at least half the amplitude sideways, and the vertical range
    // shrinks from A to 0.2 A. The last point is exactly p, so no offset remains.
    const Point to[5] = {
        {p.x + A * (r[0] + 0.5f), p.y + A * (2 * r[1] - 1)},
        {p.x - A * (r[2] + 0.5f), p.y + 0.6f * A * (2 * r[3] - 1)},
        {p.x + A * (0.6f * r[4] + 0.5f), p.y + 0.4f * A * (2 * r[5] - 1)},
        {p.x - A * (0.6f * r[6] + 0.5f), p.y + 0.2f * A * (2 * r[7] - 1)},
        p,
    };
    std::vector<Ptr<QKFiniteTimeAction>> moves;
    // The moves are absolute, so a node standing elsewhere ends at p, after 0.1 s in total.
    for (const Point& q : to) moves.push_back(QKMoveTo::actionWithDurationPosition(0.02f, q).get());
    node->runAction(QKSequence::actionsWithArray(moves).get());
}

void doElasticScaleInAnimationWithDurationSoundNameAfterDelay(QKNode* node, float duration,
                                                              const std::string& soundName, float delay) {
    if (!node) return;
    // The name is captured by value because the block runs after this function has returned. The
    // hook is looked up only then, so one set during the delay is used.
    auto sound = QKCallBlock::actionWithBlock([soundName] {
        if (!soundName.empty() && soundHook()) soundHook()(soundName);
    });
    // Scales from whatever scale the node has when the delay ends, so the caller sets the small
    // starting scale. The elastic ease swings past 1 before settling.
    auto scale = QKEaseElasticOut::actionWithActionPeriod(QKScaleTo::actionWithDurationScale(duration, 1).get(), 0.6f);
    node->runAction(
        QKSequence::actions({QKDelayTime::actionWithDuration(delay).get(), sound.get(), scale.get()}).get());
}
