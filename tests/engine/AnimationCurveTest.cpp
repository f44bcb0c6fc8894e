// Sampled curves, key frames, channels and node transforms of the skeletal animation:
// the interpolation and clamping of a curve, the bezier segments sampled from key
// frames (straight handles give straight lines, the values hold before the first and
// after the last key), the ramp taken out for root motion, and the editing operations.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/QKAnimatedTransform.h"
#include "tests/engine/AnimationTestSupport.h"

using namespace animtest;

TEST(AnimationCurve, InterpolatesBetweenSamplesAndHoldsTheEnds) {
    const float samples[] = {0, 10, 20};
    auto f = QKFunction::functionWithValuesCountStartXStep(samples, 3, 0, 0.5f);
    struct Case {
        float x, want;
    } cases[] = {{0.25f, 5}, {0.5f, 10}, {0.75f, 15}, {1, 20}, {7, 20}, {-0.25f, 0}, {-3, 0}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(f->valueAtX(c.x), c.want) << "x " << c.x;
    EXPECT_FLOAT_EQ(f->valueAtIndex(9), 20);
    EXPECT_EQ(f->AABB(), Rect(0, 0, 1, 20));

    const float one = 4;
    auto single = QKFunction::functionWithValuesCountStartXStep(&one, 1, 0.3f, 1);
    for (float x : {-1.0f, 0.3f, 0.5f, 100.0f}) EXPECT_FLOAT_EQ(single->valueAtX(x), 4);
}

TEST(AnimationCurve, BezierSegmentWithHandlesOnItsKeysIsAStraightLine) {
    const Point p[4] = {{0, 0}, {0, 0}, {1, 10}, {1, 10}};
    auto f = QKFunction::bezierFunctionWithPointsAndStep(p, 0.1f);
    ASSERT_EQ(f->valuesCount(), 11u);
    // Up to the bisection's tolerance (a fifth of a step in phase, so two in value).
    for (uint32_t i = 0; i < 11; ++i) EXPECT_NEAR(f->valueAtIndex(i), static_cast<float>(i), 0.2f) << i;
    EXPECT_FLOAT_EQ(f->firstValue(), 0);
    EXPECT_FLOAT_EQ(f->lastValue(), 10);
}

TEST(AnimationCurve, BezierSegmentFollowsItsHandles) {
    // An ease-in-out: flat at both keys, through the middle at half time.
    const Point p[4] = {{0, 0}, {0.5f, 0}, {0.5f, 10}, {1, 10}};
    auto f = QKFunction::bezierFunctionWithPointsAndValuesCount(p, 101);
    EXPECT_NEAR(f->valueAtX(0.5f), 5, 0.05f);
    EXPECT_LT(f->valueAtX(0.1f), 1.0f);
    EXPECT_GT(f->valueAtX(0.9f), 9.0f);
    for (float x = 0.01f; x < 1; x += 0.01f) EXPECT_LE(f->valueAtX(x - 0.01f), f->valueAtX(x) + 1e-4f);
}

TEST(AnimationCurve, SamplingIsBoundedWhateverTheStep) {
    // Segments and channels never ask for more samples than the limit: a step of 0, a
    // tiny one or keys far apart give at most kQKFunctionMaxSampledValues.
    const Point wide[4] = {{0, 0}, {0, 0}, {1e30f, 1}, {1e30f, 1}};
    EXPECT_EQ(QKFunction::bezierFunctionWithPointsAndStep(wide, 0.01f)->valuesCount(), kQKFunctionMaxSampledValues);
    const Point p[4] = {{0, 0}, {0, 0}, {1, 1}, {1, 1}};
    EXPECT_EQ(QKFunction::bezierFunctionWithPointsAndStep(p, 0)->valuesCount(), kQKFunctionMaxSampledValues);
    const Point backwards[4] = {{1, 0}, {1, 0}, {0, 1}, {0, 1}};
    EXPECT_EQ(QKFunction::bezierFunctionWithPointsAndStep(backwards, 0.1f)->valuesCount(), 2u);
    for (float step : {0.0f, 1e-9f, -1.0f, NAN}) {
        auto c = channel({{0, 0}, {1, 10}}, step);
        EXPECT_LE(c->function()->valuesCount(), kQKFunctionMaxSampledValues) << step;
        EXPECT_NEAR(c->valueAtTime(0.5f), 5, 0.1f) << step;
    }
}

TEST(AnimationChannel, SamplesCoverPhasesZeroToOne) {
    auto c = channel({{0, 0}, {1, 10}}, 0.1f);
    ASSERT_EQ(c->function()->valuesCount(), 11u);
    for (int i = 0; i <= 10; ++i) EXPECT_NEAR(c->function()->valueAtIndex(static_cast<uint32_t>(i)), i, 0.2f);

    // Before the first key the first value, after the last key the last.
    auto late = channel({{0.2f, 3}, {0.6f, 7}}, 0.1f);
    EXPECT_FLOAT_EQ(late->function()->valueAtIndex(0), 3);
    EXPECT_FLOAT_EQ(late->function()->valueAtIndex(1), 3);
    for (uint32_t i = 7; i <= 10; ++i) EXPECT_FLOAT_EQ(late->function()->valueAtIndex(i), 7);

    auto one = channel({{0.3f, 4}});
    for (float t : {0.0f, 0.3f, 0.9f}) EXPECT_FLOAT_EQ(one->valueAtTime(t), 4);
}

TEST(AnimationChannel, ExcludedRampBecomesLinearValues) {
    // A rise and a fall back: the ramp from the first to the last key is flat.
    auto bump = channel({{0, 0}, {0.5f, 10}, {1, 0}}, 0.1f, true);
    auto plain = channel({{0, 0}, {0.5f, 10}, {1, 0}}, 0.1f, false);
    EXPECT_FLOAT_EQ(bump->linearDeltaValue(), 0);
    for (float t = 0; t <= 1; t += 0.1f) EXPECT_NEAR(bump->valueAtTime(t), plain->valueAtTime(t), 1e-4f);

    // A straight walk: the curve keeps nothing, the ramp carries it all.
    auto walk = channel({{0, 0}, {0.5f, 10}, {1, 20}}, 0.1f, true);
    for (float t = 0; t <= 1; t += 0.1f) EXPECT_NEAR(walk->valueAtTime(t), 0, 0.25f) << t;
    EXPECT_NEAR(walk->linearValueAtTime(0.5f), 10, 1e-4f);
    EXPECT_NEAR(walk->linearValueAtTime(1), 20, 1e-4f);
    EXPECT_FLOAT_EQ(plain->linearValueAtTime(0.5f), 0);
}

TEST(AnimationChannel, FindsTheKeyFrameBeforeAPhase) {
    auto c = channel({{0.1f, 0}, {0.4f, 1}, {0.4f, 2}, {0.8f, 3}});
    struct Case {
        float t;
        int want;
    } cases[] = {{0, -1}, {0.1f, 0}, {0.3f, 0}, {0.4f, 2}, {0.5f, 2}, {0.8f, 3}, {1, 3}};
    for (const Case& k : cases) EXPECT_EQ(c->firstFrameBeforeTime(k.t), k.want) << k.t;
}

TEST(AnimationKeyFrame, HandleModes) {
    auto f = make<QKMutableAnimatedTransformFrame>();
    f->initWithValueAtTime(10, 0.5f);
    f->setLeftControlPoint(Point(0.4f, 8));
    EXPECT_EQ(f->rightControlPoint(), Point(0.6f, 12));  // mirrored
    f->setValue(Point(0.6f, 11));                        // handles move along
    EXPECT_EQ(f->leftControlPoint(), Point(0.5f, 9));
    f->setType(1);
    f->setRightControlPoint(Point(0.9f, 0));
    EXPECT_EQ(f->leftControlPoint(), Point(0.5f, 9));  // independent
    f->setType(0);
    EXPECT_EQ(f->leftControlPoint(), f->value());
    f->setLeftControlPoint(Point(0, 0));
    EXPECT_EQ(f->leftControlPoint(), f->value());  // type 0 has no handles
    EXPECT_FALSE(f->frameByModifyingTimeWithFactor(2));
    auto doubled = f->frameByApplyingFloatModifier([](float v) { return v * 2; });
    EXPECT_EQ(doubled->value(), Point(0.6f, 22));
    EXPECT_FALSE(doubled->isMutable());
}

TEST(AnimationChannelEditing, AddingNearAKeyMovesItAndTimeScalingCutsAtOne) {
    auto c = channel({{0, 0}, {0.5f, 5}, {1, 10}}, 0.1f)->mutableCopy();
    EXPECT_EQ(c->addFrameAtTimeWithValue(0.52f, 7), 1u);  // within one step of 0.5: moved
    EXPECT_EQ(c->framesCount(), 3u);
    EXPECT_EQ(c->frameAtIndex(1)->value(), Point(0.52f, 7));
    EXPECT_EQ(c->addFrameAtTimeWithValue(0.75f, 1), 2u);  // inserted
    EXPECT_EQ(c->framesCount(), 4u);
    EXPECT_EQ(c->frameAtIndex(2)->value(), Point(0.75f, 1));
    EXPECT_NEAR(c->valueAtTime(0.7f), 7 - 6 * (0.18f / 0.23f), 0.25f);  // sampled again

    auto s = channel({{0, 0}, {0.3f, 3}, {0.6f, 6}, {1, 10}}, 0.01f)->mutableCopy();
    s->modifyTimeWithFactor(2);
    ASSERT_EQ(s->framesCount(), 3u);
    EXPECT_FLOAT_EQ(s->frameAtIndex(1)->value().x, 0.6f);
    EXPECT_FLOAT_EQ(s->frameAtIndex(2)->value().x, 1);
    EXPECT_NEAR(s->frameAtIndex(2)->value().y, 5, 0.05f);  // the old value at phase 0.5

    auto refused = make<QKMutableAnimatedTransformFrame>();
    refused->initWithValueAtTime(1, 1.5f);
    s->setFrameAtIndex(refused.get(), 1);  // past the next key: refused
    EXPECT_FLOAT_EQ(s->frameAtIndex(1)->value().x, 0.6f);
}

TEST(AnimationTransform, PosesFromChannelsAndEmptySlotsReadZero) {
    auto t = QKAnimatedTransform::transformWithTimeStep(0.1f);
    for (float at : {0.0f, 0.5f, 1.0f}) expectPose(t->transformAtTime(at), pose(0, 0, 0, 1, 1, 0, 0));

    auto values = Dictionary::create();
    values->setObjectForKey(Value(channelPlist({{0, 2}, {1, 4}})), "posX");
    values->setObjectForKey(Value(channelPlist({{0, 0}, {1, 30}}, 0.01f, true)), "rot");
    values->setObjectForKey(Value(channelPlist({{0, 9}})), "custom");
    auto plist = Dictionary::create();
    plist->setObjectForKey(Value(values), "transformValues");
    auto read = QKAnimatedTransform::transformWithPlistRepresentation(plist.get());
    expectPose(read->transformAtTime(0.5f), pose(3, 0, 0, 0, 0, 0, 0), 0.05f);  // no "scX": scale 0
    expectPose(read->linearTransformAtTime(0.5f), pose(0, 0, 15, 0, 0, 0, 0), 1e-3f);
    EXPECT_EQ(read->anchorPoint(), Point(0, 0));
    EXPECT_EQ(read->linearSources().size(), 1u);
    EXPECT_TRUE(read->transformValueForKey("custom"));

    // Storing a channel of another time step resamples a copy; the linear list follows.
    read->setTimeStep(0.05f);
    read->setTransformValueForKey(channel({{0, 1}, {1, 2}}, 0.2f), "rot");
    EXPECT_FLOAT_EQ(read->transformValueForKey("rot")->timeStep(), 0.05f);
    EXPECT_TRUE(read->linearSources().empty());
}
