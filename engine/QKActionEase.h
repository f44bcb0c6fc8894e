// Ease actions: wrap an interval action and hand it a reshaped time fraction.
//   rate     QKEaseIn (t^rate), QKEaseOut (t^(1/rate)), QKEaseInOut
//   sine     QKEaseSineIn, QKEaseSineOut, QKEaseSineInOut
//   exp      QKEaseExponentialIn, QKEaseExponentialOut, QKEaseExponentialInOut
//   elastic  QKEaseElasticIn, QKEaseElasticOut, QKEaseElasticInOut (period, 0.3 by default)
//   bounce   QKEaseBounceIn, QKEaseBounceOut, QKEaseBounceInOut
//   back     QKEaseBackIn, QKEaseBackOut, QKEaseBackInOut: overshoot 1.70158 × amplitudeScale
//            (the in-out curve keeps its fixed overshoot)
// Every ease ends with the inner action at exactly 1.
#pragma once

#include "engine/QKAction.h"

class QKActionEase : public QKActionInterval {
public:
    static Ptr<QKActionEase> actionWithAction(QKActionInterval* inner) { return make<QKActionEase>(inner); }
    explicit QKActionEase(QKActionInterval* inner);
    Ptr<QKAction> copy() const override { return make<QKActionEase>(copyInner().get()); }
    Ptr<QKFiniteTimeAction> reverse() const override;
    void startWithTarget(Object* target) override;
    void stop() override;
    void update(float t) override { inner_->update(t); }
    QKActionInterval* innerAction() const { return inner_.get(); }

protected:
    Ptr<QKActionInterval> copyInner() const;
    Ptr<QKActionInterval> reverseInner() const;  // null when the inner action has no reverse
    Ptr<QKActionInterval> inner_;
};

#define QK_EASE_BODY(Cls, Base)                                                                 \
public:                                                                                         \
    static Ptr<Cls> actionWithAction(QKActionInterval* inner) { return make<Cls>(inner); }     \
    using Base::Base;                                                                           \
    Ptr<QKAction> copy() const override { return copyEase<Cls>(); }                             \
    Ptr<QKFiniteTimeAction> reverse() const override;                                           \
    void update(float t) override;

// An ease with a rate (the exponent of the rate curves).
class QKEaseRateAction : public QKActionEase {
public:
    QKEaseRateAction(QKActionInterval* inner, float rate = 2) : QKActionEase(inner), rate_(rate) {}
    float rate() const { return rate_; }
    void setRate(float r) { rate_ = r; }

protected:
    template <class T>
    Ptr<QKAction> copyEase() const {
        return make<T>(copyInner().get(), rate_);
    }
    float rate_;
};

#define QK_RATE_EASE(Cls)                                                                              \
    class Cls : public QKEaseRateAction {                                                              \
        QK_EASE_BODY(Cls, QKEaseRateAction)                                                            \
        static Ptr<Cls> actionWithActionRate(QKActionInterval* inner, float rate) {                    \
            return make<Cls>(inner, rate);                                                             \
        }                                                                                              \
    };
QK_RATE_EASE(QKEaseIn)
QK_RATE_EASE(QKEaseOut)
QK_RATE_EASE(QKEaseInOut)
#undef QK_RATE_EASE

// The eases without a setting.
class QKEasePlain : public QKActionEase {
public:
    using QKActionEase::QKActionEase;

protected:
    template <class T>
    Ptr<QKAction> copyEase() const {
        return make<T>(copyInner().get());
    }
};

#define QK_PLAIN_EASE(Cls)                        \
    class Cls : public QKEasePlain {              \
        QK_EASE_BODY(Cls, QKEasePlain)            \
    };
QK_PLAIN_EASE(QKEaseSineIn)
QK_PLAIN_EASE(QKEaseSineOut)
QK_PLAIN_EASE(QKEaseSineInOut)
QK_PLAIN_EASE(QKEaseExponentialIn)
QK_PLAIN_EASE(QKEaseExponentialOut)
QK_PLAIN_EASE(QKEaseExponentialInOut)
QK_PLAIN_EASE(QKEaseBounceIn)
QK_PLAIN_EASE(QKEaseBounceOut)
QK_PLAIN_EASE(QKEaseBounceInOut)
#undef QK_PLAIN_EASE

// Elastic eases swing with a period (in units of the time fraction).
class QKEaseElastic : public QKActionEase {
public:
    QKEaseElastic(QKActionInterval* inner, float period = 0.3f) : QKActionEase(inner), period_(period) {}
    float period() const { return period_; }
    void setPeriod(float p) { period_ = p; }

protected:
    template <class T>
    Ptr<QKAction> copyEase() const {
        return make<T>(copyInner().get(), period_);
    }
    float period_;
};

#define QK_ELASTIC_EASE(Cls)                                                                          \
    class Cls : public QKEaseElastic {                                                                \
        QK_EASE_BODY(Cls, QKEaseElastic)                                                              \
        static Ptr<Cls> actionWithActionPeriod(QKActionInterval* inner, float period) {               \
            return make<Cls>(inner, period);                                                          \
        }                                                                                             \
    };
QK_ELASTIC_EASE(QKEaseElasticIn)
QK_ELASTIC_EASE(QKEaseElasticOut)
QK_ELASTIC_EASE(QKEaseElasticInOut)
#undef QK_ELASTIC_EASE

// Back eases overshoot by 1.70158 × amplitudeScale (1 by default).
class QKEaseBack : public QKActionEase {
public:
    using QKActionEase::QKActionEase;
    float amplitudeScale() const { return amplitudeScale_; }
    void setAmplitudeScale(float s) { amplitudeScale_ = s; }

protected:
    template <class T>
    Ptr<QKAction> copyEase() const {
        auto c = make<T>(copyInner().get());
        c->setAmplitudeScale(amplitudeScale_);
        return c;
    }
    float overshoot() const { return 1.70158f * amplitudeScale_; }
    float amplitudeScale_ = 1;
};

#define QK_BACK_EASE(Cls)                         \
    class Cls : public QKEaseBack {               \
        QK_EASE_BODY(Cls, QKEaseBack)             \
    };
QK_BACK_EASE(QKEaseBackIn)
QK_BACK_EASE(QKEaseBackOut)
QK_BACK_EASE(QKEaseBackInOut)
#undef QK_BACK_EASE
#undef QK_EASE_BODY

// The curves themselves, t from 0 to 1 (for tests and for actions that ease by hand).
float qkEaseBounceTime(float t);
