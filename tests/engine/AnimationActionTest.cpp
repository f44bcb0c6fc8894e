// The animation actions on an animated node, stepped frame by frame as the action
// manager does: callbacks fired once per run (or per cycle) at the phases they lie at,
// weights during and after a run, cycles that wrap without moving the node back,
// repeats, cross-fades and weight moves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/QKBlendingCustomeAnimate.h"
#include "engine/QKCustomAnimate.h"
#include "engine/QKSetPhaseFromTo.h"
#include "engine/QKSetWeightTo.h"
#include "tests/engine/AnimationTestSupport.h"

using namespace animtest;

namespace {

struct Message {
    float elapsed;
    std::string name;
};

class AnimationActionTest : public WalkerTest, public QKAnimatedNodeDelegate {
protected:
    // One part moved by a ramp of +100 over the phase, with callbacks.
    Ptr<QKAnimatedNode> walker(const std::vector<std::pair<float, std::string>>& callbacks) {
        auto part = nodePlist("part", "Walker_Head.png", pose(0, 0),
                              {{"posX", channelPlist({{0, 0}, {1, 100}}, 0.01f, true)}});
        auto node = make<QKAnimatedNode>();
        node->initWithAnimationKey(fileOf({part}, callbacks).get(), "walk");
        node->addAnimationForKey(fileOf({part}).get(), "rest");
        node->setDelegate(this);
        return node;
    }
    void animatedNodeDidSendMessage(QKAnimatedNode*, const std::string& m) override {
        messages.push_back({clock, m});
    }
    // Starts the action and steps it like the action manager: dt per frame, stopped
    // when done. Answers whether it finished within the frames.
    bool run(QKAction* action, Object* node, float dt, int frames) {
        clock = 0;
        action->startWithTarget(node);
        for (int i = 0; i < frames; ++i) {
            action->step(dt);
            if (action->isDone()) {
                action->stop();
                return true;
            }
            clock += dt;
        }
        return false;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : messages) out.push_back(m.name);
        return out;
    }
    float x(QKAnimatedNode* n) const { return n->QKNodeTransform().x; }

    float clock = 0;
    std::vector<Message> messages;
};

}  // namespace

TEST_F(AnimationActionTest, CustomAnimateFiresEachCallbackOnceAtItsPhase) {
    auto node = walker({{0.75f, "late"}, {0.25f, "early"}});
    auto action = QKCustomAnimate::actionWithDurationAnimationName(2, "walk");
    action->startWithTarget(node.get());
    EXPECT_FLOAT_EQ(node->weightByAnimationName("walk"), 1);
    clock = 0;
    for (int i = 0; i < 20 && !action->isDone(); ++i, clock += 0.125f) action->step(i ? 0.125f : 0);
    action->stop();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].name, "early");
    EXPECT_FLOAT_EQ(messages[0].elapsed, 0.5f);  // the first frame with 0.5 s elapsed
    EXPECT_EQ(messages[1].name, "late");
    EXPECT_FLOAT_EQ(messages[1].elapsed, 1.5f);
    EXPECT_FLOAT_EQ(node->weightByAnimationName("walk"), 0);
    EXPECT_NEAR(x(node.get()), 100, 1e-3f);  // the whole ramp

    // A second run fires them again; a backward run from 0.8 to 0.2 fires what lies
    // ahead of its start at once, then what it reaches, and never what it does not reach.
    messages.clear();
    run(QKCustomAnimate::actionWithDurationAnimationName(2, "walk").get(), node.get(), 0.125f, 100);
    EXPECT_EQ(names(), (std::vector<std::string>{"early", "late"}));
    auto odd = walker({{0.1f, "a"}, {0.5f, "b"}, {0.9f, "c"}});
    messages.clear();
    run(QKCustomAnimateFromTo::actionWithDurationAnimationNameFromTo(1, "walk", 0.8f, 0.2f).get(), odd.get(), 0.125f,
        100);
    ASSERT_EQ(names(), (std::vector<std::string>{"c", "b"}));
    EXPECT_FLOAT_EQ(messages[0].elapsed, 0);
    EXPECT_FLOAT_EQ(odd->timeByAnimationName("walk"), 0.2f);
}

TEST_F(AnimationActionTest, ForeverRestartsEachCycleWithoutMovingBack) {
    auto node = walker({{0.5f, "step"}});
    auto forever = QKCustomAnimateForever::actionWithAction(QKCustomAnimate::actionWithDurationAnimationName(1, "walk").get());
    EXPECT_FALSE(run(forever.get(), node.get(), 0.125f, 1));
    EXPECT_FLOAT_EQ(node->weightByAnimationName("walk"), 1);
    float last = x(node.get());
    for (int i = 0; i < 40; ++i) {
        forever->step(0.125f);
        EXPECT_GE(x(node.get()), last - 1e-3f) << "frame " << i;
        last = x(node.get());
        if (i == 7) {
            EXPECT_FLOAT_EQ(node->timeByAnimationName("walk"), 0);  // the frame a cycle ends
        }
    }
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(messages.size(), 5u);  // once per cycle
    EXPECT_GT(last, 400);
    forever->stop();
    EXPECT_FLOAT_EQ(node->weightByAnimationName("walk"), 1);
}

TEST_F(AnimationActionTest, RepeatRunsItsCycles) {
    auto node = walker({{0.5f, "step"}});
    auto repeat = QKCustomAnimateRepeat::actionWithActionTimes(QKCustomAnimate::actionWithDurationAnimationName(1, "walk").get(), 3);
    EXPECT_FLOAT_EQ(repeat->duration(), 3);
    EXPECT_TRUE(run(repeat.get(), node.get(), 0.1f, 40));
    EXPECT_EQ(repeat->total(), 3u);
    EXPECT_NEAR(clock, 3, 0.15f);
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_FLOAT_EQ(node->weightByAnimationName("walk"), 0);  // weights are the caller's
}

TEST_F(AnimationActionTest, BlendingCrossFadesTheWeights) {
    auto node = walker({});
    node->setWeightByAnimationName(0.8f, "walk");
    node->setWeightByAnimationName(0.6f, "rest");
    auto blend = QKBlendingCustomeAnimate::actionWithDurationCurAnimationNextAnimation(1, "walk", "rest");
    blend->startWithTarget(node.get());
    EXPECT_FLOAT_EQ(node->weightByAnimationName("rest"), 0);
    blend->step(0);
    blend->step(0.5f);
    EXPECT_FLOAT_EQ(node->weightByAnimationName("walk"), 0.4f);
    EXPECT_FLOAT_EQ(node->weightByAnimationName("rest"), 0.5f);
}

TEST_F(AnimationActionTest, SetPhaseWrapsWholeCycles) {
    auto node = walker({{0.25f, "a"}, {0.75f, "b"}});
    auto phase = QKSetPhaseFromTo::actionWithDurationAnimationNameFromTo(3, "walk", 0, 3);
    phase->startWithTarget(node.get());
    float last = x(node.get());
    for (int i = 0; i <= 12; ++i) {
        phase->step(i ? 0.25f : 0);
        EXPECT_GE(x(node.get()), last - 1e-3f);
        last = x(node.get());
        if (i == 6) {  // x = 1.5
            EXPECT_FLOAT_EQ(node->timeByAnimationName("walk"), 0.5f);
            EXPECT_EQ(phase->phaseCycle(), 1u);
            EXPECT_NEAR(last, 150, 1e-2f);
        }
    }
    EXPECT_TRUE(phase->isDone());
    EXPECT_NEAR(last, 300, 1e-2f);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));

    // Backwards from 1 to −1: down to 0, the wrap, and down again from the last callback.
    auto back = walker({{0.25f, "a"}, {0.75f, "b"}});
    messages.clear();
    run(QKSetPhaseFromTo::actionWithDurationAnimationNameFromTo(2, "walk", 1, -1).get(), back.get(), 0.125f, 100);
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "a", "b", "a"}));
    EXPECT_NEAR(x(back.get()), -200, 1e-2f);

    // A callback at exactly the end phase does not fire; nor one behind the start.
    auto edge = walker({{1, "end"}});
    messages.clear();
    run(QKSetPhaseFromTo::actionWithDurationAnimationName(1, "walk").get(), edge.get(), 0.125f, 100);
    EXPECT_TRUE(messages.empty());

    // By a delta from where the phase is.
    auto by = walker({});
    by->setTimeByAnimationNameUpdateLinearTransform(0.5f, "walk", false);
    run(QKSetPhaseBy::actionWithDurationAnimationNameBy(1, "walk", 0.25f).get(), by.get(), 0.125f, 100);
    EXPECT_FLOAT_EQ(by->timeByAnimationName("walk"), 0.75f);
    EXPECT_NEAR(x(by.get()), 25, 1e-2f);
}

TEST_F(AnimationActionTest, WeightMovesWrapWithinZeroAndOne) {
    auto node = walker({});
    struct Case {
        const char* what;
        float start;
        Ptr<QKSetWeightTo> action;
        float t, want;
    } cases[] = {
        {"to 1 from 1", 1, QKSetWeightTo::actionWithDurationAnimationName(1, "walk"), 1, 1},
        {"to 0 from 0.5", 0.5f, QKSetWeightTo::actionWithDurationAnimationNameTo(1, "walk", 0), 1, 0},
        {"by 0.5 from 0.5", 0.5f, QKSetWeightBy::actionWithDurationAnimationNameBy(1, "walk", 0.5f), 1, 1},
        {"by 0.75 from 0.5, at the end", 0.5f, QKSetWeightBy::actionWithDurationAnimationNameBy(1, "walk", 0.75f), 1, 0.25f},
        {"to 1.5", 0, QKSetWeightTo::actionWithDurationAnimationNameTo(1, "walk", 1.5f), 1, 0.5f},
        {"to -0.25", 0, QKSetWeightTo::actionWithDurationAnimationNameTo(1, "walk", -0.25f), 1, 0.75f},
        {"to -2", 0, QKSetWeightTo::actionWithDurationAnimationNameTo(1, "walk", -2), 1, 0},
    };
    for (const Case& c : cases) {
        node->setWeightByAnimationName(c.start, "walk");
        c.action->startWithTarget(node.get());
        c.action->update(c.t);
        EXPECT_NEAR(node->weightByAnimationName("walk"), c.want, 1e-5f) << c.what;
    }
    node->setWeightByAnimationName(1, "walk");
    auto fade = QKSpawnBlending::blendingWithDurationFromAnimationToAnimation(1, "walk", "rest");
    run(fade.get(), node.get(), 0.25f, 10);
    EXPECT_FLOAT_EQ(node->weightByAnimationName("walk"), 0);
    EXPECT_FLOAT_EQ(node->weightByAnimationName("rest"), 1);
}

TEST_F(AnimationActionTest, ActionsOnAnotherTargetDoNothing) {
    auto plain = QKNode::node();
    auto action = QKCustomAnimate::actionWithDurationAnimationName(1, "walk");
    EXPECT_TRUE(run(action.get(), plain.get(), 0.5f, 10));
    auto copy = ptr_cast<QKCustomAnimate>(action->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->animationName(), "walk");
}
