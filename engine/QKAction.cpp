#include "engine/QKAction.h"

#include <algorithm>
#include <cfloat>

#include "platform/Log.h"

// ---- QKActionInterval --------------------------------------------------------------

QKActionInterval::QKActionInterval(float duration) { initWithDuration(duration); }

bool QKActionInterval::initWithDuration(float d) {
    // A zero duration would divide by zero in step; the shortest one stands in for it.
    duration_ = (d == 0) ? FLT_EPSILON : d;
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void QKActionInterval::startWithTarget(Object* target) {
    QKFiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void QKActionInterval::step(float dt) {
    // The first step only starts the clock: the time before it belongs to the frame
    // in which the action was added.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    update(std::clamp(elapsed_ / std::max(duration_, FLT_EPSILON), 0.0f, 1.0f));
}

// ---- QKRepeatForever -----------------------------------------------------------------

Ptr<QKRepeatForever> QKRepeatForever::actionWithAction(QKActionInterval* inner) {
    if (!inner) {
        QKLog("QKRepeatForever: no action to repeat");
        return nullptr;
    }
    auto r = make<QKRepeatForever>();
    r->inner_ = inner;
    return r;
}

Ptr<QKAction> QKRepeatForever::copy() const {
    if (!inner_) return make<QKRepeatForever>();
    auto inner = ptr_cast<QKActionInterval>(inner_->copy());
    return actionWithAction(inner.get());
}

void QKRepeatForever::startWithTarget(Object* target) {
    QKAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void QKRepeatForever::step(float dt) {
    if (!inner_) return;
    inner_->step(dt);
    if (!inner_->isDone()) return;
    // Start over, carrying the time that ran past the end into the new round.
    const float overshoot = inner_->elapsed() - inner_->duration();
    inner_->startWithTarget(target_);
    inner_->step(0);
    inner_->step(overshoot);
}

// ---- QKSpeed -------------------------------------------------------------------------

Ptr<QKSpeed> QKSpeed::actionWithActionSpeed(QKActionInterval* inner, float speed) {
    if (!inner) {
        QKLog("QKSpeed: no action to run");
        return nullptr;
    }
    auto s = make<QKSpeed>();
    s->inner_ = inner;
    s->speed_ = speed;
    return s;
}

Ptr<QKAction> QKSpeed::copy() const {
    if (!inner_) return make<QKSpeed>();
    auto inner = ptr_cast<QKActionInterval>(inner_->copy());
    return actionWithActionSpeed(inner.get(), speed_);
}

// A wrapper made without an inner action (by name, say) does nothing and is done at once.
bool QKSpeed::isDone() const { return !inner_ || inner_->isDone(); }

void QKSpeed::startWithTarget(Object* target) {
    QKAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void QKSpeed::stop() {
    if (inner_) inner_->stop();
    QKAction::stop();
}

void QKSpeed::step(float dt) {
    if (inner_) inner_->step(dt * speed_);
}
