// Tweens any float property by name: the target (a QKActionTweenDelegate) is told the
// value for the key at every step, from `from` to `to`.
//
//   node->runAction(QKActionTween::actionWithDurationKeyFromTo(1, "width", 100, 300));
#pragma once

#include <string>

#include "engine/QKActionInterval.h"

class QKActionTweenDelegate {
public:
    virtual ~QKActionTweenDelegate() = default;
    virtual void updateTweenActionForKey(float value, const std::string& key) = 0;
};

class QKActionTween : public QKActionInterval {
public:
    static Ptr<QKActionTween> actionWithDurationKeyFromTo(float d, const std::string& key, float from, float to) {
        return make<QKActionTween>(d, key, from, to);
    }
    QKActionTween(float d, std::string key, float from, float to)
        : QKActionInterval(d), key_(std::move(key)), from_(from), to_(to) {}
    QK_PLAIN_ACTION_COPY(QKActionTween)
    Ptr<QKFiniteTimeAction> reverse() const override { return make<QKActionTween>(duration_, key_, to_, from_); }
    void update(float t) override {
        if (auto* d = dynamic_cast<QKActionTweenDelegate*>(target_)) d->updateTweenActionForKey(to_ - (to_ - from_) * (1 - t), key_);
    }

private:
    std::string key_;
    float from_, to_;
};
