/*
 * Exercises small process-wide services: random numbers, the clock, the main-thread queue, the
 * block helpers, device information and logging. Most of them keep static state that outlives a
 * test, so the order of calls matters. Tests that queue work name the calling thread as main
 * first, and those counting tasks drain leftovers before they start. The clock and device tests
 * put the default back at the end. Work queued for the main thread runs only inside a drain call,
 * so these tests pump the queue themselves.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <future>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/Blocks.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random::seed(1);
    std::mt19937 reference(1);  // the default seed is 1
    EXPECT_EQ(Random::next32(), reference());

    // Mixes four kinds of draw, so a replay must agree across all of them and not just in the raw
    // generator. A double holds 32-bit integers and floats exactly, so the vectors can be compared
    // with plain equality.
    auto run = [] {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::next32());
            out.push_back(Random::range(-3, 9));
            out.push_back(Random::unit());
            out.push_back(Random::between(2, 4));
        }
        return out;
    };
    Random::seed(12345);
    auto a = run();
    Random::seed(12345);
    EXPECT_EQ(run(), a);
    // Without this check a generator that ignored its seed after the first call could still pass.
    Random::seed(54321);
    EXPECT_NE(run(), a);
}

TEST(Random, RangesStayInBounds) {
    Random::seed(3);
    std::set<int> seen;
    // With five possible values, 2000 draws are plenty to meet each one, and the fixed seed makes
    // the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        int r = Random::range(-2, 2);
        EXPECT_GE(r, -2);
        EXPECT_LE(r, 2);
        seen.insert(r);
        EXPECT_EQ(Random::range(5, 5), 5);
        // Bounds given in the wrong order still mean the span between them: 9 and 7 give 7, 8 or
        // 9.
        int swapped = Random::range(9, 7);
        EXPECT_TRUE(swapped >= 7 && swapped <= 9);
        // The result is dropped because any int would be in range. The span holds 2^32 values, a
        // count that does not fit in 32 bits, so this call exercises the width arithmetic.
        Random::range(INT_MIN, INT_MAX);
        float u = Random::unit();
        EXPECT_TRUE(u >= 0 && u < 1);
        float m = Random::minusOneToOne();
        EXPECT_TRUE(m >= -1 && m < 1);
    }
    EXPECT_EQ(seen.size(), 5u);  // both ends are reached
}

TEST(Clock, SharedClockIsReplaceable) {
    double a = 0, b = 0;
    ASSERT_TRUE(Clock::shared().now(a));
    ASSERT_TRUE(Clock::shared().now(b));
    // Two readings in a row may be equal, so the clock is only required not to run backwards.
    EXPECT_LE(a, b);
    EXPECT_GT(Clock::shared().wallTime(), 1.6e9);

    // The test keeps its own pointer, so it can move the time and break the clock after handing it
    // over.
    auto manual = std::make_shared<ManualClock>(10);
    Clock::setShared(manual);
    manual->advance(1.0 / 60);
    ASSERT_TRUE(Clock::shared().now(a));
    EXPECT_DOUBLE_EQ(a, 10 + 1.0 / 60);
    manual->setBroken(true);
    EXPECT_FALSE(Clock::shared().now(a));
    // Null brings back a working default clock, so later tests do not inherit the broken one. The
    // manual clock is still alive here, which makes the address comparison below meaningful.
    Clock::setShared(nullptr);
    EXPECT_TRUE(Clock::shared().now(a));
    EXPECT_NE(&Clock::shared(), manual.get());
}

TEST(MainQueue, TasksFromOtherThreadsRunWhenDrained) {
    MainQueue::setMainThread();
    // Empties whatever earlier tests left behind; otherwise the task counts below would be off.
    MainQueue::drain();
    std::vector<int> order;
    // Joining at once means both tasks are queued before the first drain, and that the vector is
    // never touched by two threads together.
    std::thread([&] {
        EXPECT_FALSE(MainQueue::isMainThread());
        MainQueue::async([&] {
            order.push_back(1);
            MainQueue::async([&] { order.push_back(3); });  // the next drain
        });
        MainQueue::async([&] { order.push_back(2); });
    }).join();
    EXPECT_TRUE(order.empty());
    // The first task appends 1 and queues another, then the second appends 2. A drain leaves tasks
    // queued while it runs for the next one, so it reports 2 here and 1 afterwards.
    EXPECT_EQ(MainQueue::drain(), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainQueue::drain(), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainQueue, SyncWaitsForTheMainThread) {
    MainQueue::setMainThread();
    bool ranHere = false;
    MainQueue::sync([&] { ranHere = true; });  // on the main thread: at once
    EXPECT_TRUE(ranHere);

    std::atomic<bool> done{false};
    std::thread::id ranOn;
    bool threw = false;
    // Each sync call blocks the worker until this thread drains, so the loop below must pump the
    // queue before joining; joining first would deadlock. Only the flag is atomic, since the other
    // two results are read after the join.
    std::thread worker([&] {
        MainQueue::sync([&] { ranOn = std::this_thread::get_id(); });
        try {
            MainQueue::sync([] { throw std::runtime_error("boom"); });
        } catch (const std::runtime_error&) {
            threw = true;
        }
        done = true;
    });
    while (!done) MainQueue::drain();
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(threw);  // the task's failure reaches the waiting caller
}

TEST(Blocks, RunNowInTheBackgroundAndOnTheMainThread) {
    MainQueue::setMainThread();
    MainQueue::drain();
    std::string now;
    performBlockWithObject([&](const Value& v) { now = v.asString(); }, Value("here"));
    EXPECT_EQ(now, "here");

    // The object tells when it goes: the thread is detached, and may end after this test.
    struct Held : Object {
        // The promise is shared, so it stays valid for a destructor that runs after the test has
        // returned.
        explicit Held(std::shared_ptr<std::promise<void>> gone) : gone_(std::move(gone)) {}
        ~Held() override { gone_->set_value(); }
        std::shared_ptr<std::promise<void>> gone_;
    };
    auto gone = std::make_shared<std::promise<void>>();
    std::future<void> released = gone->get_future();
    // Shared for the same reason: the block copies the pointer and refers to no local of this
    // test.
    auto result = std::make_shared<std::promise<std::string>>();
    auto object = make<Held>(gone);
    performBlockInBackgroundWithObject(
        [result](const Value& v) {
            // The extra reference is balanced by the pool, so the object can go only once the pool
            // has been emptied as well.
            v.object()->retain()->autorelease();  // the thread's own pool takes it
            result->set_value(v.objectAs<Held>() ? "held" : "lost");
        },
        Value(object));
    object = nullptr;  // the block's copy keeps it
    EXPECT_EQ(result->get_future().get(), "held");
    // ...until the thread ends: its pool and the block's copy let go of it then.
    EXPECT_EQ(released.wait_for(std::chrono::seconds(30)), std::future_status::ready);

    std::string onMain;
    performBlockOnMainThreadWithObjectWaitUntilDone([&](const Value& v) { onMain = v.asString(); }, Value(1), true);
    EXPECT_EQ(onMain, "1");  // called from the main thread with wait: at once
    // Without waiting, the block is queued even when the caller is already on the main thread, so
    // the old text stays until the drain.
    performBlockOnMainThreadWithObjectWaitUntilDone([&](const Value& v) { onMain = v.asString(); }, Value(2), false);
    EXPECT_EQ(onMain, "1");
    MainQueue::drain();
    EXPECT_EQ(onMain, "2");
}

TEST(Bundle, DeviceFamilies) {
    auto info = [](std::vector<Value> families) {
        return Dictionary::create({{"UIDeviceFamily", Value(Array::create(std::move(families)))}});
    };
    // Known numbers become names joined by a slash, an unknown one such as 7 stays a number, and
    // numeric strings count as numbers. An empty list, a missing key and a null dictionary all
    // give an empty string.
    EXPECT_EQ(deviceFamilyStringForInfo(info({1, 2})), "iPhone/iPad");
    EXPECT_EQ(deviceFamilyStringForInfo(info({2})), "iPad");
    EXPECT_EQ(deviceFamilyStringForInfo(info({1, 7})), "iPhone/7");
    EXPECT_EQ(deviceFamilyStringForInfo(info({"1", "2"})), "iPhone/iPad");
    EXPECT_EQ(deviceFamilyStringForInfo(info({})), "");
    EXPECT_EQ(deviceFamilyStringForInfo(Dictionary::create()), "");
    EXPECT_EQ(deviceFamilyStringForInfo(nullptr), "");
    // Computed once; every later call answers the first result.
    EXPECT_EQ(deviceFamilyString(info({1, 2})), "iPhone/iPad");
    EXPECT_EQ(deviceFamilyString(info({2})), "iPhone/iPad");
}

TEST(Device, Profiles) {
    struct Case {
        const char* name;
        Size surface;
        float scale;
        const char* suffix;
        bool retina, tablet, fourInch;
        int perf;
        const char* model;
    };
    const Case cases[] = {
        {"phone", {480, 320}, 1, "", false, false, false, 2, "iPhone3,1"},
        {"phone-retina", {960, 640}, 2, "@ret", true, false, false, 3, "iPhone4,1"},
        {"phone-4inch", {1136, 640}, 2, "@4Inch", true, false, true, 3, "iPhone5,1"},
        {"tablet", {1024, 768}, 2, "@HD", false, true, false, 3, "iPad2,1"},
    };
    for (const auto& c : cases) {
        const DeviceProfile* p = DeviceProfile::named(c.name);
        // Stops the test on an unknown name, since the checks below dereference the pointer.
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->surfaceSize, c.surface);
        // The pixel size equals the surface size at either scale; the content scale is not
        // multiplied in.
        EXPECT_EQ(p->pixelSize, c.surface);
        EXPECT_EQ(p->contentScale, c.scale);
        EXPECT_EQ(p->suffix, c.suffix);
        EXPECT_EQ(p->retina, c.retina);
        EXPECT_EQ(p->tablet, c.tablet);
        EXPECT_EQ(p->fourInch, c.fourInch);
        EXPECT_EQ(p->performanceClass, c.perf);
        EXPECT_EQ(p->modelIdentifier, c.model);
    }
    EXPECT_EQ(DeviceProfile::named("watch"), nullptr);
    EXPECT_EQ(DeviceProfile::defaultProfile().name, "phone-4inch");
    EXPECT_EQ(DeviceProfile::current().name, "phone-4inch");
    DeviceProfile::setCurrent(*DeviceProfile::named("tablet"));
    EXPECT_EQ(DeviceProfile::current().suffix, "@HD");
    // The current profile is process-wide, so the default is put back for later tests.
    DeviceProfile::setCurrent(DeviceProfile::defaultProfile());
}

TEST(Log, OnceSinksAndLongLines) {
    LogCapture outer;
    {
        LogCapture inner;
        QKLogOnce("only once: services test");
        QKLogOnce("only once: services test");
        // The long line must arrive whole, not cut to the size of some formatting buffer.
        QKLog("%s", std::string(2000, 'x').c_str());
        EXPECT_EQ(inner.text(), "only once: services test\n" + std::string(2000, 'x') + "\n");
    }
    QKLog("after %d", 1);
    EXPECT_EQ(outer.text(), "after 1\n");  // the inner capture handed the sink back
}

}  // namespace
