/*
 * Drives the phase of a named animation on the target node from an action's progress, and repeats
 * such a run endlessly or a set number of times. A run starts by placing the node at the first
 * phase and collecting the animation's callbacks; updates then move the phase and send the
 * messages of the callbacks it has reached. The repeating actions own an inner action and restart
 * it with setWeight false, so the weight is left alone between cycles while the callback list is
 * filled afresh.
 */
#include "engine/QKCustomAnimate.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

// ---- QKCustomAnimateFromTo ---------------------------------------------------------------------

void QKCustomAnimateFromTo::startWithTargetSetWeight(Object* target, bool setWeight) {
    setWeight_ = setWeight;
    callBacks_.clear();
    if (QKAnimatedNode* node = qkAnimatedTargetNode(target)) {
        node->setTimeByAnimationNameUpdateLinearTransform(from_, animationName_, false);
        if (setWeight) node->setWeightByAnimationName(1, animationName_);
        if (const Array* list = node->callbacksByAnimationName(animationName_))
            for (const Value& v : *list)
                if (auto* c = v.objectAs<QKAnimationDataCallback>()) callBacks_.emplace_back(c);
    }
    QKActionInterval::startWithTarget(target);
}

void QKCustomAnimateFromTo::update(float t) {
    // Held for the whole call: a callback's message can lead to the target being released.
    Ptr<QKAnimatedNode> node(qkAnimatedTargetNode(target_));
    if (!node) return;
    const float phase = from_ + t * (to_ - from_);
    node->setTimeByAnimationNameUpdateLinearTransform(phase, animationName_, true);
    const bool forward = to_ > from_;
    // Fired callbacks leave the list first: a delegate may stop this action meanwhile.
    std::vector<Ptr<QKAnimationDataCallback>> due;
    // Running from 1 to 0, a callback at 0.5 is due once the phase is 0.5 or less; equal ends
    // count as backward.
    auto reached = [&](const Ptr<QKAnimationDataCallback>& c) {
        return forward ? phase >= c->time() : phase <= c->time();
    };
    for (const auto& c : callBacks_)
        if (reached(c)) due.push_back(c);
    callBacks_.erase(std::remove_if(callBacks_.begin(), callBacks_.end(), reached), callBacks_.end());
    for (const auto& c : due) node->sendMessageWithName(c->message());
}

void QKCustomAnimateFromTo::stop() {
    if (setWeight_) {
        if (QKAnimatedNode* node = qkAnimatedTargetNode(target_)) {
            // The pose is computed while the weight is still 1; at weight 0 the animation would no
            // longer contribute to it.
            node->updateValues();
            node->setWeightByAnimationName(0, animationName_);
        }
    }
    QKActionInterval::stop();
}

// ---- QKCustomAnimateForever ------------------------------------------------------------------

Ptr<QKCustomAnimateForever> QKCustomAnimateForever::actionWithAction(QKCustomAnimate* action) {
    if (!action) {
        QKLog("QKCustomAnimateForever: no animation to repeat");
        return nullptr;
    }
    return make<QKCustomAnimateForever>(action);
}

Ptr<QKAction> QKCustomAnimateForever::copy() const {
    // The inner action holds per-run state, so the copy gets its own.
    return make<QKCustomAnimateForever>(ptr_cast<QKCustomAnimate>(other_->copy()).get());
}

void QKCustomAnimateForever::startWithTarget(Object* target) {
    QKAction::startWithTarget(target);
    other_->startWithTargetSetWeight(target, false);
    if (QKAnimatedNode* node = qkAnimatedTargetNode(target)) node->setWeightByAnimationName(1, other_->animationName());
}

void QKCustomAnimateForever::step(float dt) {
    other_->step(dt);
    if (!other_->isDone()) return;
    // The part of this step the finished cycle used; the new cycle's first tick counts
    // as no time, so it shows phase 0 in this frame.
    const float used = dt + other_->duration() - other_->elapsed();
    // With duration 1 and elapsed 1.15 after a step of 0.25, used is 0.10.
    other_->startWithTargetSetWeight(target_, false);
    other_->step(used);
}

void QKCustomAnimateForever::stop() {
    other_->stop();
    QKAction::stop();
}

// ---- QKCustomAnimateRepeat ----------------------------------------------------------------------

Ptr<QKCustomAnimateRepeat> QKCustomAnimateRepeat::actionWithActionTimes(QKCustomAnimate* action, unsigned times) {
    if (!action) {
        QKLog("QKCustomAnimateRepeat: no animation to repeat");
        return nullptr;
    }
    return make<QKCustomAnimateRepeat>(action, times);
}

// A null action is replaced by an empty one of zero length, so other_ is never null.
QKCustomAnimateRepeat::QKCustomAnimateRepeat(QKCustomAnimate* action, unsigned times)
    : QKActionInterval(action ? action->duration() * static_cast<float>(times) : 0),
      other_(action ? action : make<QKCustomAnimate>(0, "").get()),
      times_(times) {}

Ptr<QKAction> QKCustomAnimateRepeat::copy() const {
    return make<QKCustomAnimateRepeat>(ptr_cast<QKCustomAnimate>(other_->copy()).get(), times_);
}

void QKCustomAnimateRepeat::startWithTarget(Object* target) {
    total_ = 0;
    QKActionInterval::startWithTarget(target);
    other_->startWithTargetSetWeight(target, false);
}

void QKCustomAnimateRepeat::update(float t) {
    if (total_ >= times_) return;
    const float a = t * static_cast<float>(times_);
    // With 3 times and t at 0.5, a is 1.5: the first cycle is finished at phase 1, total_ becomes
    // 1, and the next cycle opens at 0.5.
    if (a > static_cast<float>(total_ + 1)) {
        other_->update(1);
        ++total_;
        other_->stop();
        other_->startWithTargetSetWeight(target_, false);
        other_->update(total_ == times_ ? 0 : a - static_cast<float>(total_));
    } else {
        float r = std::fmod(a, 1.0f);
        // At the very end fmod gives 0, which would show the first phase; 1 keeps the last one,
        // and the count makes isDone() true.
        if (t == 1) {
            r = 1;
            ++total_;
        }
        other_->update(std::min(r, 1.0f));
    }
}

void QKCustomAnimateRepeat::stop() {
    other_->stop();
    QKActionInterval::stop();
}
