// Ease curves: where each one starts, ends and overshoots, and that the inner action
// ends at exactly 1.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "tests/engine/TestProbe.h"

namespace {
// The time fraction an ease hands to its inner action for t.
using EaseMaker = std::function<Ptr<QKActionEase>(QKActionInterval*)>;
// A fresh probe sits inside the ease as its inner action and notes each time it is handed, so the
// last entry is the eased value. The target is set before the first update. The Ptr named probe
// stays here because makeEase gets only a raw pointer and times is read after the update.
float eased(const EaseMaker& makeEase, float t) {
    TestLog log;
    auto probe = make<Probe>("p", &log, 1);
    auto ease = makeEase(probe.get());
    auto target = make<Object>();
    ease->startWithTarget(target);
    ease->update(t);
    return probe->times.back();
}

template <class T>
EaseMaker plain() {
    // The typed factory result becomes a base Ptr by way of get(). The temporary Ptr lives until
    // the return value is built, so the ease has an owner throughout.
    return [](QKActionInterval* a) -> Ptr<QKActionEase> { return T::actionWithAction(a).get(); };
}

Ptr<QKActionEase> backOut(QKActionInterval* a, float amplitude) {
    auto e = QKEaseBackOut::actionWithAction(a);
    e->setAmplitudeScale(amplitude);
    return e.get();
}
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtExactlyOne) {
    const std::vector<std::pair<const char*, EaseMaker>> eases = {
        {"in", [](QKActionInterval* a) -> Ptr<QKActionEase> { return QKEaseIn::actionWithActionRate(a, 2).get(); }},
        {"out", [](QKActionInterval* a) -> Ptr<QKActionEase> { return QKEaseOut::actionWithActionRate(a, 3).get(); }},
        {"inout", [](QKActionInterval* a) -> Ptr<QKActionEase> { return QKEaseInOut::actionWithActionRate(a, 2).get(); }},
        {"sinein", plain<QKEaseSineIn>()}, {"sineout", plain<QKEaseSineOut>()}, {"sineinout", plain<QKEaseSineInOut>()},
        {"expin", plain<QKEaseExponentialIn>()}, {"expout", plain<QKEaseExponentialOut>()},
        {"expinout", plain<QKEaseExponentialInOut>()}, {"elasticin", plain<QKEaseElasticIn>()},
        {"elasticout", plain<QKEaseElasticOut>()}, {"elasticinout", plain<QKEaseElasticInOut>()},
        {"bouncein", plain<QKEaseBounceIn>()}, {"bounceout", plain<QKEaseBounceOut>()},
        {"bounceinout", plain<QKEaseBounceInOut>()}, {"backin", plain<QKEaseBackIn>()},
        {"backout", plain<QKEaseBackOut>()}, {"backinout", plain<QKEaseBackInOut>()},
    };
    // Inside this loop make names the curve's factory and hides the make<T>() template; eased lies
    // outside that scope and still reaches the template.
    for (const auto& [name, make] : eases) {
        // The start has a tolerance, the end has none. The tolerance is tight: a bare 2^(10(t -
        // 1)) gives about 0.00098 at 0 and would fail it.
        EXPECT_NEAR(eased(make, 0), 0, 1e-5) << name;
        EXPECT_EQ(eased(make, 1), 1.0f) << name;
    }
}

TEST(Ease, MidpointsAndOvershoots) {
    struct Case {
        const char* name;
        EaseMaker make;
        float t, expected, tol;
    };
    // Rate 2 squares going in (0.5 gives 0.25) and takes the root going out (0.25 gives 0.5).
    // Bounce out at 0.5 is 7.5625 * (0.5 - 6/11)^2 + 0.75 = 0.765625. Back out matches u*u*((s +
    // 1)*u + s) + 1 with u = t - 1: s = 1.70158 at 0.58 gives 1.1, and three times that s at 0.44
    // gives 1.53. The in-out dip at 0.25 matches s = 1.70158 * 1.525, and the peak at 0.75 mirrors
    // it around 0.5.
    const Case cases[] = {
        {"in rate 2", [](QKActionInterval* a) -> Ptr<QKActionEase> { return QKEaseIn::actionWithActionRate(a, 2).get(); },
         0.5f, 0.25f, 1e-6f},
        {"out rate 2", [](QKActionInterval* a) -> Ptr<QKActionEase> { return QKEaseOut::actionWithActionRate(a, 2).get(); },
         0.25f, 0.5f, 1e-6f},
        {"inout", [](QKActionInterval* a) -> Ptr<QKActionEase> { return QKEaseInOut::actionWithActionRate(a, 2).get(); },
         0.5f, 0.5f, 1e-6f},
        {"sine out", plain<QKEaseSineOut>(), 0.5f, 0.7071068f, 1e-5f},
        {"bounce out", plain<QKEaseBounceOut>(), 0.5f, 0.765625f, 1e-5f},
        {"back out peak", [](QKActionInterval* a) { return backOut(a, 1); }, 0.58f, 1.1f, 0.01f},
        {"back out ×3 peak", [](QKActionInterval* a) { return backOut(a, 3); }, 0.44f, 1.53f, 0.01f},
        // Every overshoot gives 0.5 halfway: the dip and the peak fix the overshoot itself.
        {"back in-out halfway", plain<QKEaseBackInOut>(), 0.5f, 0.5f, 1e-5f},
        {"back in-out dip", plain<QKEaseBackInOut>(), 0.25f, -0.0996818f, 1e-5f},
        {"back in-out peak", plain<QKEaseBackInOut>(), 0.75f, 1.0996818f, 1e-5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(eased(c.make, c.t), c.expected, c.tol) << c.name;

    // A smaller back-in amplitude dips less below zero.
    auto backIn = [](float amplitude) {
        // The amplitude is captured by value because the factory runs after backIn has returned.
        return [amplitude](QKActionInterval* a) -> Ptr<QKActionEase> {
            auto e = QKEaseBackIn::actionWithAction(a);
            e->setAmplitudeScale(amplitude);
            return e.get();
        };
    };
    // By t*t*((s + 1)*t - s) at 0.3, amplitude 1 gives about -0.080 and amplitude 0.4 about
    // -0.016.
    EXPECT_LT(eased(backIn(1), 0.3f), eased(backIn(0.4f), 0.3f));
    EXPECT_LT(eased(backIn(0.4f), 0.3f), 0);
    // Elastic eases swing past their end.
    EXPECT_GT(eased(plain<QKEaseElasticOut>(), 0.2f), 1.0f);
}

TEST(Ease, ReversesSwapInAndOutAndDropTheAmplitude) {
    TestLog log;
    auto probe = make<Probe>("p", &log, 2);
    auto out = QKEaseBackOut::actionWithAction(probe.get());
    out->setAmplitudeScale(3);
    EXPECT_EQ(out->reverse(), nullptr) << "an inner action without a reverse gives none";

    auto move = make<QKDelayTime>(2);
    auto backOutEase = QKEaseBackOut::actionWithAction(move.get());
    backOutEase->setAmplitudeScale(3);
    // The cast yields null for another class, so the assertion below checks the type as well as
    // the presence.
    auto rev = ptr_cast<QKEaseBackIn>(backOutEase->reverse());
    ASSERT_TRUE(rev);
    EXPECT_FLOAT_EQ(rev->amplitudeScale(), 1);
    EXPECT_FLOAT_EQ(rev->duration(), 2);
    EXPECT_TRUE(ptr_cast<QKEaseSineOut>(QKEaseSineIn::actionWithAction(move.get())->reverse()));
    // Unlike the reverse, a copy keeps the amplitude of 3.
    auto copy = ptr_cast<QKEaseBackOut>(backOutEase->copy());
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->amplitudeScale(), 3);
}
