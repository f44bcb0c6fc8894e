/*
 * Runs actions over a time fraction from 0 to 1, alone or combined in sequences, spawns and
 * repeats. Starting an action captures the target's current state, and update derives the new
 * value from that state and the fraction instead of adding to the last value, so uneven steps do
 * not pile up errors. The combining actions hold their parts and pass start, update and stop on to
 * them; a part must be started before it is updated. Node properties change only if the target is
 * a node, while colour and opacity go through the qkRGBA functions.
 */
#include "engine/QKActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/QKNode.h"
#include "engine/QKRGBAAccess.h"
#include "platform/Log.h"

// Answers null for a null target or one that is not a node, so callers test the result before use.
QKNode* qkActionTargetNode(Object* target) { return dynamic_cast<QKNode*>(target); }

Ptr<QKFiniteTimeAction> qkCopyFiniteAction(const QKFiniteTimeAction* action) {
    if (!action) return nullptr;
    // copy() answers the general action type, so the result is cast back to a finite action.
    return ptr_cast<QKFiniteTimeAction>(action->copy());
}

namespace {
// The parts' total duration as an interval action stores it.
float sum(const QKFiniteTimeAction* a, const QKFiniteTimeAction* b) {
    // A missing part counts as 0, which agrees with the empty delay the constructor puts in its
    // place.
    return (a ? a->duration() : 0) + (b ? b->duration() : 0);
}

using Builder = Ptr<QKFiniteTimeAction> (*)(QKFiniteTimeAction*, QKFiniteTimeAction*);

// Folds a list into nested pairs from the left.
Ptr<QKFiniteTimeAction> fold(const std::vector<Ptr<QKFiniteTimeAction>>& list, Builder pair) {
    Ptr<QKFiniteTimeAction> result;
    for (const auto& a : list) {
        // Missing entries are skipped, so pair never gets a null.
        if (!a) continue;
        // Three actions a, b, c become pair(pair(a, b), c). A single action comes back as it is,
        // without a wrapper, and an empty list gives null.
        result = result ? pair(result.get(), a.get()) : a;
    }
    return result;
}

std::vector<Ptr<QKFiniteTimeAction>> listOf(std::initializer_list<QKFiniteTimeAction*> actions) {
    return std::vector<Ptr<QKFiniteTimeAction>>(actions.begin(), actions.end());
}
}  // namespace

// ---- QKSequence ---------------------------------------------------------------------------

QKSequence::QKSequence(QKFiniteTimeAction* one, QKFiniteTimeAction* two) : QKActionInterval(sum(one, two)) {
    // An empty delay stands in for a missing part, so both entries are non-null and the other
    // methods use them unchecked.
    actions_[0] = one ? one : make<QKDelayTime>(0).get();
    actions_[1] = two ? two : make<QKDelayTime>(0).get();
}

Ptr<QKSequence> QKSequence::actionOneTwo(QKFiniteTimeAction* one, QKFiniteTimeAction* two) {
    if (!one || !two) QKLog("QKSequence: a part is missing; it is left out");
    return make<QKSequence>(one, two);
}

Ptr<QKFiniteTimeAction> QKSequence::actionsWithArray(const std::vector<Ptr<QKFiniteTimeAction>>& actions) {
    return fold(actions, [](QKFiniteTimeAction* a, QKFiniteTimeAction* b) -> Ptr<QKFiniteTimeAction> {
        return make<QKSequence>(a, b);
    });
}

Ptr<QKFiniteTimeAction> QKSequence::actions(std::initializer_list<QKFiniteTimeAction*> actions) {
    return actionsWithArray(listOf(actions));
}

Ptr<QKAction> QKSequence::copy() const {
    // Both parts are copied, because a part keeps start values and progress that two running
    // sequences cannot share.
    return make<QKSequence>(qkCopyFiniteAction(actions_[0].get()).get(), qkCopyFiniteAction(actions_[1].get()).get());
}

Ptr<QKFiniteTimeAction> QKSequence::reverse() const {
    // The parts swap places and each is reversed: a then b becomes reversed b then reversed a. One
    // part without a reverse leaves the whole without one.
    auto a = actions_[1]->reverse(), b = actions_[0]->reverse();
    if (!a || !b) return nullptr;
    return make<QKSequence>(a.get(), b.get());
}

void QKSequence::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    // The first part's share of the whole; a part of no duration takes none.
    const float total = actions_[0]->duration() + actions_[1]->duration();
    // Durations 1 and 3 give 0.25. If both are 0 the split is 0, and the first update goes
    // straight to the second part after completing the first.
    split_ = total > 0 ? actions_[0]->duration() / total : 0;
    // No part has started yet. Each is started in update when its turn comes, so the second part
    // captures the state the first one left behind.
    last_ = -1;
    lastStopped_ = false;
}

void QKSequence::stop() {
    // Only the part now running needs a stop, and lastStopped_ keeps a second call from stopping
    // it again.
    if (last_ >= 0 && !lastStopped_) actions_[last_]->stop();
    lastStopped_ = true;
    QKActionInterval::stop();
}

void QKSequence::update(float t) {
    Object* target = originalTarget_;
    const int found = t < split_ ? 0 : 1;
    float local;
    if (found == 0) {
        // Rescales t to the part's own range. With a split of 0.25, t = 0.1 is 0.4 of the first
        // part and t = 0.5 is a third of the second. The tests keep a split of 0 or 1 from
        // dividing by zero.
        local = split_ > 0 ? t / split_ : 1;
    } else {
        local = split_ < 1 ? (t - split_) / (1 - split_) : 1;
    }
    if (found == 1 && last_ != 1) {
        // The first part ends before the second begins, also when it never ran.
        if (last_ == -1) actions_[0]->startWithTarget(target);
        // The final update puts the first part exactly at its end, even if the last step fell
        // short of it or jumped over it.
        actions_[0]->update(1);
        actions_[0]->stop();
    } else if (found == 0 && last_ == 1) {
        // Running backwards (a reversing wrapper): the second part goes back to its start.
        actions_[1]->update(0);
        actions_[1]->stop();
    }
    if (found != last_) {
        // Runs on every change of part, so a part entered again is started again and captures
        // fresh values.
        actions_[found]->startWithTarget(target);
        lastStopped_ = false;
    } else if (actions_[found]->duration() == 0) {
        return;  // an instant part acts once
    }
    last_ = found;
    // An ease can send t below 0 or above 1. The parts still get a fraction within range, so a
    // sequence does not overshoot.
    actions_[found]->update(std::clamp(local, 0.0f, 1.0f));
}

// ---- QKSpawn ------------------------------------------------------------------------------

QKSpawn::QKSpawn(QKFiniteTimeAction* one, QKFiniteTimeAction* two)
    : QKActionInterval(std::max(one ? one->duration() : 0, two ? two->duration() : 0)) {
    one_ = one ? one : make<QKDelayTime>(0).get();
    two_ = two ? two : make<QKDelayTime>(0).get();
    // Durations 1 and 3 turn the first part into a sequence of itself and a delay of 2. Parts of
    // equal length stay as they are.
    const float d1 = one_->duration(), d2 = two_->duration();
    // The shorter part is followed by a delay, so both take the spawn's whole time and an
    // instant part sits in a sequence, which makes it act once.
    if (d1 > d2) two_ = make<QKSequence>(two_.get(), make<QKDelayTime>(d1 - d2).get()).get();
    else if (d2 > d1) one_ = make<QKSequence>(one_.get(), make<QKDelayTime>(d2 - d1).get()).get();
}

Ptr<QKSpawn> QKSpawn::actionOneTwo(QKFiniteTimeAction* one, QKFiniteTimeAction* two) {
    if (!one || !two) QKLog("QKSpawn: a part is missing; it is left out");
    return make<QKSpawn>(one, two);
}

Ptr<QKFiniteTimeAction> QKSpawn::actionsWithArray(const std::vector<Ptr<QKFiniteTimeAction>>& actions) {
    return fold(actions, [](QKFiniteTimeAction* a, QKFiniteTimeAction* b) -> Ptr<QKFiniteTimeAction> {
        return make<QKSpawn>(a, b);
    });
}

Ptr<QKFiniteTimeAction> QKSpawn::actions(std::initializer_list<QKFiniteTimeAction*> actions) {
    return actionsWithArray(listOf(actions));
}

Ptr<QKAction> QKSpawn::copy() const {
    // The parts of this spawn are already padded, so they are put in directly instead of being
    // measured and padded once more.
    auto c = make<QKSpawn>(nullptr, nullptr);
    c->one_ = qkCopyFiniteAction(one_.get());
    c->two_ = qkCopyFiniteAction(two_.get());
    // Built from nulls, the copy has a duration of 0 and needs the real one.
    c->initWithDuration(duration_);
    return c;
}

Ptr<QKFiniteTimeAction> QKSpawn::reverse() const {
    // A padded part is a sequence, so its reverse has the delay's turn first and the action's
    // last. A short part that ran at the beginning then runs at the end.
    auto a = one_->reverse(), b = two_->reverse();
    if (!a || !b) return nullptr;
    return make<QKSpawn>(a.get(), b.get());
}

void QKSpawn::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void QKSpawn::stop() {
    one_->stop();
    two_->stop();
    QKActionInterval::stop();
}

void QKSpawn::update(float t) {
    // The second part is updated last, so where both set the same property its value is the one
    // that stays.
    one_->update(t);
    two_->update(t);
}

// ---- QKRepeat -----------------------------------------------------------------------------

QKRepeat::QKRepeat(QKFiniteTimeAction* action, unsigned times)
    : QKActionInterval((action ? action->duration() : 0) * static_cast<float>(times)),
      inner_(action ? action : make<QKDelayTime>(0).get()),
      times_(times) {}

Ptr<QKRepeat> QKRepeat::actionWithActionTimes(QKFiniteTimeAction* action, unsigned times) {
    // The constructor would accept null and repeat an empty delay; the factory answers null
    // instead.
    if (!action) {
        QKLog("QKRepeat: no action to repeat");
        return nullptr;
    }
    return make<QKRepeat>(action, times);
}

Ptr<QKAction> QKRepeat::copy() const { return make<QKRepeat>(qkCopyFiniteAction(inner_.get()).get(), times_); }

Ptr<QKFiniteTimeAction> QKRepeat::reverse() const {
    auto r = inner_->reverse();
    return r ? make<QKRepeat>(r.get(), times_) : nullptr;
}

void QKRepeat::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    // total_ counts the finished rounds. As long as it is below times_ a round is open and the
    // inner action is started; with times_ at 0 it is never started.
    total_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void QKRepeat::stop() {
    // After the last round update has already stopped the inner action, so it is stopped here only
    // in the middle of a round.
    if (total_ < times_) inner_->stop();
    total_ = times_;
    QKActionInterval::stop();
}

// Finished rounds end the action even if its own clock has not run out, and a repeat of 0 times is
// done at once.
bool QKRepeat::isDone() const { return total_ >= times_ || QKActionInterval::isDone(); }

void QKRepeat::update(float t) {
    if (total_ >= times_) return;
    // With 4 times, t = 0.6 gives 2.4 rounds: two are finished and the third is at 0.4.
    const float rounds = t * static_cast<float>(times_);
    // The limit keeps a t above 1 from counting more rounds than were asked for.
    const unsigned finished = std::min(times_, static_cast<unsigned>(rounds));
    const bool instant = inner_->duration() == 0;
    // Every round that the step passed ends (update 1, stop) before the next begins.
    while (total_ < finished || (instant && t >= 1 && total_ < times_)) {
        inner_->update(1);
        inner_->stop();
        ++total_;
        // The new start captures the state the last round left, so a relative move goes on from
        // there: three rounds of 10 move by 30. After the last round nothing is started.
        if (total_ < times_) inner_->startWithTarget(originalTarget_);
    }
    // An instant action gets no update within a round, only the one that ends it.
    if (total_ < times_ && !instant) inner_->update(rounds - static_cast<float>(total_));
}

// ---- moves ----------------------------------------------------------------------------------

void QKMoveTo::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) startPosition_ = n->position();
    // Fixed once at the start: from 40 to 100 the delta is 60, and t = 0.5 sets 70.
    delta_ = endPosition_ - startPosition_;
}

void QKMoveTo::update(float t) {
    if (QKNode* n = qkActionTargetNode(target_)) n->setPosition(startPosition_ + delta_ * t);
}

void QKMoveBy::startWithTarget(Object* target) {
    // The start of QKMoveTo overwrites delta_ with the way to endPosition_, so the given offset is
    // saved and put back afterwards.
    const Point delta = delta_;
    QKMoveTo::startWithTarget(target);
    delta_ = delta;
}

// ---- rotations ------------------------------------------------------------------------------

void QKRotateTo::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    QKNode* n = qkActionTargetNode(target);
    startAngle_ = n ? std::fmod(n->rotation(), 360.0f) : 0;
    // The difference is moved by one full turn when it exceeds half a turn. From 350 to 10 it is
    // -340, which becomes 20, so the node turns forward and ends at 370 instead of going nearly
    // all the way back.
    diffAngle_ = std::fmod(dstAngle_, 360.0f) - startAngle_;
    if (diffAngle_ > 180) diffAngle_ -= 360;
    if (diffAngle_ < -180) diffAngle_ += 360;
}

void QKRotateTo::update(float t) {
    if (QKNode* n = qkActionTargetNode(target_)) n->setRotation(startAngle_ + diffAngle_ * t);
}

void QKRotateBy::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    QKNode* n = qkActionTargetNode(target);
    // Neither the start angle nor angle_ is reduced to one turn, so an angle of 720 gives two full
    // turns.
    startAngle_ = n ? n->rotation() : 0;
}

void QKRotateBy::update(float t) {
    if (QKNode* n = qkActionTargetNode(target_)) n->setRotation(startAngle_ + angle_ * t);
}

// ---- scales ---------------------------------------------------------------------------------

void QKScaleTo::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) {
        startScaleX_ = n->scaleX();
        startScaleY_ = n->scaleY();
    }
    // Each axis has its own delta, so the two can grow at different rates.
    deltaX_ = endScaleX_ - startScaleX_;
    deltaY_ = endScaleY_ - startScaleY_;
}

void QKScaleTo::update(float t) {
    if (QKNode* n = qkActionTargetNode(target_)) {
        n->setScaleX(startScaleX_ + deltaX_ * t);
        n->setScaleY(startScaleY_ + deltaY_ * t);
    }
}

Ptr<QKFiniteTimeAction> QKScaleBy::reverse() const {
    if (endScaleX_ == 0 || endScaleY_ == 0) return nullptr;  // a scale to 0 cannot be undone
    // The reciprocal factors bring the scale back: a factor of 2 is undone by 0.5.
    return make<QKScaleBy>(duration_, 1 / endScaleX_, 1 / endScaleY_);
}

void QKScaleBy::startWithTarget(Object* target) {
    QKScaleTo::startWithTarget(target);
    // For this class the end scale is a factor. The base start must run first to read the start
    // scale; its deltas are then replaced. From 2 with a factor of 3 the delta is 4 and the scale
    // ends at 6.
    deltaX_ = startScaleX_ * endScaleX_ - startScaleX_;
    deltaY_ = startScaleY_ * endScaleY_ - startScaleY_;
}

// ---- jumps ----------------------------------------------------------------------------------

void QKJumpBy::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) startPosition_ = n->position();
}

void QKJumpBy::update(float t) {
    QKNode* n = qkActionTargetNode(target_);
    if (!n) return;
    // The position within the current jump, from 0 to 1. With 2 jumps, t = 0.25 gives 0.5.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // 4 × frac × (1 - frac) is a parabola that is 0 at both ends of a jump and 1 in the middle, so
    // height_ is the peak. The vertical part of the move is added evenly on top.
    const float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    n->setPosition(startPosition_ + Point(delta_.x * t, y));
}

void QKJumpTo::startWithTarget(Object* target) {
    QKJumpBy::startWithTarget(target);
    // Needs the start position, so it follows the base start.
    delta_ = end_ - startPosition_;
}

// ---- bezier ---------------------------------------------------------------------------------

namespace {
float bezierAt(float a, float b, float c, float d, float t) {
    // The cubic Bezier weights, which add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

Ptr<QKFiniteTimeAction> QKBezierBy::reverse() const {
    qkBezierConfig r;
    // The points are offsets from the start, so the way back measures them from the old end and
    // swaps the control points. On one axis, controls 20 and 70 with end 100 become -30 and -80
    // with end -100.
    r.endPosition = -config_.endPosition;
    r.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    r.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    return make<QKBezierBy>(duration_, r);
}

void QKBezierBy::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) startPosition_ = n->position();
}

void QKBezierBy::update(float t) {
    QKNode* n = qkActionTargetNode(target_);
    if (!n) return;
    const qkBezierConfig& c = config_;
    // The curve's first point is 0 because the configured points are offsets from the start
    // position.
    const Point next = startPosition_ + Point(bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                                              bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
    if (rotationFromTrack_) {
        // The direction of this step, taken from where the node is now, so it must be read before
        // the new position is set.
        const Point d = next - n->position();
        // Turns the direction into degrees with the sign flipped: a step along (0, 1) gives -90.
        // Without movement the angle is 0.
        const float angle = (d.x == 0 && d.y == 0) ? 0 : -std::atan2(d.y, d.x) * 57.29578f;
        n->setRotation(angle + rotationShift_);
    }
    n->setPosition(next);
}

void QKBezierTo::startWithTarget(Object* target) {
    QKBezierBy::startWithTarget(target);
    // Offsets are worked out from absolute_ at each start, so the action can run again from
    // another place and still reach the same end.
    config_.endPosition = absolute_.endPosition - startPosition_;
    config_.controlPoint_1 = absolute_.controlPoint_1 - startPosition_;
    config_.controlPoint_2 = absolute_.controlPoint_2 - startPosition_;
}

// ---- fades and tints ------------------------------------------------------------------------

void QKFadeTo::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    fromOpacity_ = qkRGBAOpacity(target, 255);
}

void QKFadeTo::update(float t) {
    // The cast drops the fraction, so opacities are rounded down on the way.
    qkRGBASetOpacity(target_, static_cast<uint8_t>(fromOpacity_ + (toOpacity_ - fromOpacity_) * t));
}

Ptr<QKFiniteTimeAction> QKFadeIn::reverse() const { return make<QKFadeOut>(duration_); }

// Does not look at the current opacity: a fade in begins at 0 and a fade out at 255, whatever the
// target had.
void QKFadeIn::update(float t) { qkRGBASetOpacity(target_, static_cast<uint8_t>(255 * t)); }

void QKFadeOut::update(float t) { qkRGBASetOpacity(target_, static_cast<uint8_t>(255 * (1 - t))); }

void QKTintTo::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    from_ = qkRGBAColor(target, qkWHITE);
}

void QKTintTo::update(float t) {
    // The difference is computed as an int, so a channel can also fall: from 200 to 50, t = 0.5
    // gives 125.
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
    qkRGBASetColor(target_, {mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

void QKTintBy::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    const qkColor3B c = qkRGBAColor(target, qkWHITE);
    fromR_ = c.r;
    fromG_ = c.g;
    fromB_ = c.b;
}

void QKTintBy::update(float t) {
    auto channel = [t](int16_t from, int16_t delta) {
        // The limit comes before the narrowing cast: 200 plus 100 becomes 255, where a bare cast
        // would wrap to 44.
        return static_cast<uint8_t>(std::clamp(static_cast<int>(from + delta * t), 0, 255));
    };
    qkRGBASetColor(target_, {channel(fromR_, deltaR_), channel(fromG_, deltaG_), channel(fromB_, deltaB_)});
}

// ---- blink ----------------------------------------------------------------------------------

void QKBlink::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    // Remembered so that stop can restore it, whichever phase the blinking is in.
    if (QKNode* n = qkActionTargetNode(target)) originalVisible_ = n->visible();
}

void QKBlink::stop() {
    // Uses target_ before the base stop runs.
    if (QKNode* n = qkActionTargetNode(target_)) n->setVisible(originalVisible_);
    QKActionInterval::stop();
}

void QKBlink::update(float t) {
    QKNode* n = qkActionTargetNode(target_);
    if (!n || isDone()) return;
    // One blink's share of the time; at least one blink is assumed, so times_ of 0 does not divide
    // by zero.
    const float slice = 1.0f / static_cast<float>(std::max(1u, times_));
    // Each blink is hidden first and visible in its second half. With 2 blinks the slice is 0.5: t
    // = 0.1 hides the node, 0.3 shows it and 0.6 hides it again.
    n->setVisible(std::fmod(t, slice) > slice / 2);
}
