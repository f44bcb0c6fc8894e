// Delayed calls and scheduling for any object: nodes on the shared pair, other objects
// on a private pair that a scene ticks from its own update (as the game scene does).
// Time scale, cancelling, queries, and that a pending call keeps its receiver alive.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/NSObjectScheduling.h"
#include "engine/QKActionManager.h"
#include "engine/QKNode.h"
#include "engine/QKScheduler.h"

namespace {
constexpr float kFrame = 1 / 60.0f;

class Receiver : public Object, public QKUpdatable {
public:
    void fire() { fired.push_back(*clock); }
    void other() { ++others; }
    void take(Object* o) { got = o; }
    void update(float dt) override { updates.push_back(dt); }
    std::vector<double> fired;
    int others = 0;
    Object* got = nullptr;
    std::vector<float> updates;
    const double* clock = nullptr;
};

class NodeReceiver : public QKNode {
public:
    void fire() { fired.push_back(*clock); }
    std::vector<double> fired;
    const double* clock = nullptr;
};

// Stands in for the game scene: owns the private pair and ticks it from its update.
class PairOwner : public QKNode {
public:
    PairOwner() { NSObjectScheduling::setSchedulerActionManager(scheduler, manager); }
    void update(float dt) override { scheduler->tick(dt); }
    Ptr<QKScheduler> scheduler = make<QKScheduler>();
    Ptr<QKActionManager> manager = make<QKActionManager>(scheduler.get());
};

class DelayedCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = make<PairOwner>();
        owner->onEnter();
        owner->scheduleUpdate();
    }
    void TearDown() override {
        owner->cleanup();
        owner = nullptr;
        QKActionManager::purgeSharedManager();
        QKScheduler::purgeSharedScheduler();
    }
    // One frame of the director: the shared scheduler ticks with the frame's time.
    void frame() {
        QKScheduler::sharedScheduler()->tick(kFrame);
        now += kFrame;
    }
    void runUntil(double t) {
        while (now < t - 1e-9) frame();
    }
    Ptr<Receiver> receiver() {
        auto r = make<Receiver>();
        r->clock = &now;
        return r;
    }

    Ptr<PairOwner> owner;
    double now = 0;
};
}  // namespace

TEST_F(DelayedCallTest, RunsAfterItsDelayInTheEnginesTimeOnBothPairs) {
    for (bool isNode : {false, true}) {
        for (bool slowAtOneSecond : {false, true}) {
            now = 0;
            QKScheduler::sharedScheduler()->setTimeScale(1);
            auto plain = receiver();
            auto node = make<NodeReceiver>();
            node->clock = &now;
            node->onEnter();
            Object* r = isNode ? static_cast<Object*>(node.get()) : plain.get();
            if (isNode) runSelectorAfterDelay(r, callfunc_selector(NodeReceiver::fire), 2);
            else runSelectorAfterDelay(r, callfunc_selector(Receiver::fire), 2);
            runUntil(1);
            if (slowAtOneSecond) QKScheduler::sharedScheduler()->setTimeScale(0.5f);
            runUntil(4);
            const auto& fired = isNode ? node->fired : plain->fired;
            ASSERT_EQ(fired.size(), 1u) << "node " << isNode << " slow " << slowAtOneSecond;
            EXPECT_NEAR(fired[0], slowAtOneSecond ? 3.0 : 2.0, 2.5 * kFrame)
                << "node " << isNode << " slow " << slowAtOneSecond;
            node->onExit();
            node->cleanup();
        }
    }
}

TEST_F(DelayedCallTest, StopSelectorCancelsAndIsSelectorRunReports) {
    auto r = receiver();
    const auto fire = callfunc_selector(Receiver::fire), other = callfunc_selector(Receiver::other);
    EXPECT_FALSE(isSelectorRun(r.get(), fire));
    runSelectorAfterDelay(r, fire, 1);
    runSelectorAfterDelay(r, other, 1);
    EXPECT_TRUE(isSelectorRun(r.get(), fire));
    runUntil(0.3);
    EXPECT_NEAR(elapsedTimeForSelector(r.get(), fire), 0.3, 2 * kFrame);
    stopSelector(r.get(), fire);
    EXPECT_FALSE(isSelectorRun(r.get(), fire));
    EXPECT_TRUE(isSelectorRun(r.get(), other)) << "another selector's call stays";
    EXPECT_FLOAT_EQ(elapsedTimeForSelector(r.get(), fire), 0);
    stopSelector(r.get(), fire);  // nothing pending: nothing happens
    runUntil(2);
    EXPECT_TRUE(r->fired.empty());
    EXPECT_EQ(r->others, 1);
    EXPECT_FALSE(isSelectorRun(r.get(), other)) << "not pending once it has run";
}

TEST_F(DelayedCallTest, SelectorTagsAreStableDistinctAndAboveSmallTags) {
    const int a = qkSelectorTag(callfunc_selector(Receiver::fire));
    EXPECT_EQ(a, qkSelectorTag(callfunc_selector(Receiver::fire)));
    EXPECT_EQ(a, qkSelectorTag(&Receiver::fire)) << "with or without the cast to the base";
    EXPECT_NE(a, qkSelectorTag(callfunc_selector(Receiver::other)));
    EXPECT_NE(a, qkSelectorTag(callfuncO_selector(Receiver::take)));
    EXPECT_GT(a, 1 << 24);
}

namespace {
// Object is not the first base: a member pointer of this class and the same one cast
// to the Object base differ in their bytes.
struct Payload {
    virtual ~Payload() = default;
    double weight = 1;
};
class LateObject : public Payload, public Object {
public:
    void fire() { ++fired; }
    void other() {}
    int fired = 0;
};
}  // namespace

TEST_F(DelayedCallTest, SelectorsOfAClassWithAnotherFirstBaseFindTheirPendingCalls) {
    EXPECT_EQ(qkSelectorTag(&LateObject::fire), qkSelectorTag(callfunc_selector(LateObject::fire)));
    EXPECT_NE(qkSelectorTag(&LateObject::fire), qkSelectorTag(&LateObject::other));
    auto o = make<LateObject>();
    runSelectorAfterDelay(o.get(), callfunc_selector(LateObject::fire), 0.5f);
    EXPECT_TRUE(isSelectorRun(o.get(), &LateObject::fire));
    stopSelector(o.get(), &LateObject::fire);
    EXPECT_FALSE(isSelectorRun(o.get(), callfunc_selector(LateObject::fire)));
    runUntil(1);
    EXPECT_EQ(o->fired, 0) << "cancelled";
}

TEST_F(DelayedCallTest, APendingCallKeepsItsReceiverAliveUntilItRunsOrIsCancelled) {
    WeakPtr<Receiver> ran, cancelled;
    auto arg = make<Object>();
    WeakPtr<Object> argWatch = arg;
    {
        auto a = receiver(), b = receiver();
        ran = a;
        cancelled = b;
        runSelectorWithObjectAfterDelay(a, callfuncO_selector(Receiver::take), arg, 0.5f);
        runSelectorAfterDelay(b, callfunc_selector(Receiver::fire), 0.5f);
    }
    arg = nullptr;
    runUntil(0.2);
    ASSERT_FALSE(ran.expired());
    ASSERT_FALSE(cancelled.expired());
    EXPECT_FALSE(argWatch.expired()) << "the argument is held too";
    stopSelector(cancelled.get(), callfunc_selector(Receiver::fire));
    EXPECT_TRUE(cancelled.expired());
    runUntil(0.6);
    EXPECT_TRUE(ran.expired()) << "let go once it has run";
    EXPECT_TRUE(argWatch.expired());
}

TEST_F(DelayedCallTest, AZeroDelayWaitsForAPassAndForTheNodeToRun) {
    auto node = make<NodeReceiver>();
    node->clock = &now;
    runSelectorAfterDelay(node, callfunc_selector(NodeReceiver::fire), 0);
    EXPECT_TRUE(node->fired.empty());
    runUntil(0.5);
    EXPECT_TRUE(node->fired.empty()) << "a node out of the running scene waits";
    node->onEnter();
    EXPECT_TRUE(node->fired.empty());
    runUntil(0.6);
    EXPECT_EQ(node->fired.size(), 1u);
    node->onExit();
    node->cleanup();

    auto r = receiver();
    runSelectorAfterDelay(r, callfunc_selector(Receiver::fire), 0);
    EXPECT_TRUE(r->fired.empty()) << "never inside the request";
    runUntil(0.7);
    EXPECT_EQ(r->fired.size(), 1u);
}

TEST_F(DelayedCallTest, RecordedCallsReachTheReceiverAfterTheDelay) {
    auto layer = QKNode::node();
    auto sprite = QKNode::node();
    layer->addChildZ(sprite, 5);
    layer->onEnter();
    auto rec = runInvocationWithSelectorAfterDelay(layer, &QKNode::reorderChildZ, 0.1f);
    ASSERT_TRUE(rec);
    rec->invoke(&QKNode::reorderChildZ, sprite.get(), 303);
    EXPECT_TRUE(isSelectorRun(layer, &QKNode::reorderChildZ));
    EXPECT_EQ(sprite->zOrder(), 5);
    runUntil(0.05);
    EXPECT_EQ(sprite->zOrder(), 5) << "not before the delay";
    runUntil(0.2);
    EXPECT_EQ(sprite->zOrder(), 303);
    layer->onExit();
    layer->cleanup();
}

TEST_F(DelayedCallTest, ObjectsScheduleOnThePrivatePairAndDoNothingWithoutOne) {
    auto r = receiver();
    NSObjectScheduling::scheduleUpdate(r);
    NSObjectScheduling::scheduleInterval(r, schedule_selector(Receiver::update), 0.5f);
    QKScheduler::sharedScheduler()->setTimeScale(0.5f);
    frame();
    ASSERT_EQ(r->updates.size(), 1u);
    EXPECT_FLOAT_EQ(r->updates[0], kFrame * 0.5f) << "the time step as the scene received it";
    NSObjectScheduling::unscheduleAllSelectors(r);
    frame();
    EXPECT_EQ(r->updates.size(), 1u);

    // The pair goes with its owner: then nothing runs and nothing is pending.
    owner->cleanup();
    owner = nullptr;
    EXPECT_EQ(NSObjectScheduling::actionManager(), nullptr);
    auto lonely = receiver();
    EXPECT_EQ(runSelectorAfterDelay(lonely, callfunc_selector(Receiver::fire), 0.1f), nullptr);
    EXPECT_FALSE(isSelectorRun(lonely.get(), callfunc_selector(Receiver::fire)));
    owner = make<PairOwner>();  // for TearDown
}
