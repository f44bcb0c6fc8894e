/*
 * Checks the order in which a touch dispatcher hands touches to its delegates, whom a swallowed
 * touch is hidden from, and when changes to the delegate lists take hold. Recording delegates
 * append strings such as "sw.began1" to one shared log, so an expected list pins down both who was
 * called and in what order. The fixture gives each test a dispatcher of its own and feeds it
 * reused touches. The layer test works on the shared dispatcher instead, because layers register
 * there, and so empties it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/QKLayer.h"
#include "engine/QKTouchDispatcher.h"

namespace {
using Log = std::vector<std::string>;

// Takes the touches whose x is below `claimBelow`; writes every call into the log.
class Targeted : public Object, public QKTargetedTouchDelegate {
public:
    // The log is borrowed, not owned, so it has to outlive every call made to the delegate.
    Targeted(std::string name, Log* log, float claimBelow) : name_(std::move(name)), log_(log), claimBelow_(claimBelow) {}
    bool touchBeganWithEvent(QKTouch* t, QKEvent*) override {
        note("began", t);
        // The hook runs after the call is logged and before the claim is answered, so a test can
        // change the delegate lists in the middle of a dispatch. An unset std::function is
        // skipped, as calling it would throw.
        if (onBegan) onBegan();
        // Strictly below: with a limit of 15, touch 1 at x = 10 is claimed and touch 2 at x = 20
        // is not.
        return t->locationInView().x < claimBelow_;
    }
    void touchMovedWithEvent(QKTouch* t, QKEvent*) override { note("moved", t); }
    void touchEndedWithEvent(QKTouch* t, QKEvent*) override { note("ended", t); }
    void touchCancelledWithEvent(QKTouch* t, QKEvent*) override { note("cancelled", t); }
    std::function<void()> onBegan;

private:
    void note(const char* what, QKTouch* t) { log_->push_back(name_ + "." + what + std::to_string(t->touchId())); }
    std::string name_;
    Log* log_;
    float claimBelow_;
};

class Standard : public Object, public QKStandardTouchDelegate {
public:
    Standard(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    void touchesBeganWithEvent(const QKTouchSet& s, QKEvent*) override { note("began", s); }
    void touchesMovedWithEvent(const QKTouchSet& s, QKEvent*) override { note("moved", s); }
    void touchesEndedWithEvent(const QKTouchSet& s, QKEvent*) override { note("ended", s); }
    void touchesCancelledWithEvent(const QKTouchSet& s, QKEvent*) override { note("cancelled", s); }

private:
    // One entry for the whole set, with the ids run together: touches 2 and 3 in one call give
    // "std.began23", while two calls would give two entries.
    void note(const char* what, const QKTouchSet& s) {
        std::string ids;
        for (auto& t : s) ids += std::to_string(t->touchId());
        log_->push_back(name_ + "." + what + ids);
    }
    std::string name_;
    Log* log_;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    // Touch n lies at x = 10 n.
    QKTouchSet touches(std::initializer_list<long> ids) {
        QKTouchSet s;
        for (long id : ids) {
            // The reference points into the map, so the first use of an id fills its slot and
            // later calls find the same QKTouch again, as a finger keeps its touch from began to
            // ended.
            auto& t = touch_[id];
            if (!t) t = make<QKTouch>(id, Point(10.0f * static_cast<float>(id), 0), 0);
            s.push_back(t);
        }
        return s;
    }
    Ptr<QKTouchDispatcher> dispatcher = make<QKTouchDispatcher>();
    Ptr<QKEvent> event = make<QKEvent>();
    Log log;
    std::map<long, Ptr<QKTouch>> touch_;
};

TEST_F(TouchDispatcherTest, TargetedDelegatesClaimInPriorityOrderAndSwallowersHideTouches) {
    auto swallower = make<Targeted>("sw", &log, 15);  // claims touch 1
    auto sharer = make<Targeted>("sh", &log, 25);     // claims touches 1 and 2, does not swallow
    auto all = make<Standard>("std", &log);
    dispatcher->addStandardDelegatePriority(all, -100);  // standard ones always come after targeted ones
    dispatcher->addTargetedDelegatePrioritySwallowsTouches(sharer, 5, false);
    dispatcher->addTargetedDelegatePrioritySwallowsTouches(swallower, -5, true);

    dispatcher->touchesBeganWithEvent(touches({1, 2, 3}), event);
    // Touch 1 is claimed and swallowed by sw, so neither sh nor std hears of it. Touch 2 is
    // claimed by sh, which does not swallow, and touch 3 by nobody, so both reach std, in one call
    // after the targeted delegates are done.
    EXPECT_EQ(log, (Log{"sw.began1", "sw.began2", "sh.began2", "sw.began3", "sh.began3", "std.began23"}));

    log.clear();
    dispatcher->touchesMovedWithEvent(touches({1, 2, 3}), event);
    dispatcher->touchesEndedWithEvent(touches({1, 2}), event);
    dispatcher->touchesMovedWithEvent(touches({1}), event);  // ended: nobody claims it any more
    // Moves and ends go only to the targeted delegate that claimed the touch. The swallowed touch
    // 1 stays hidden from std until it has ended; then the claim is forgotten and its next move
    // arrives as "std.moved1".
    EXPECT_EQ(log, (Log{"sw.moved1", "sh.moved2", "std.moved23", "sw.ended1", "sh.ended2", "std.ended2", "std.moved1"}));
}

TEST_F(TouchDispatcherTest, EqualPrioritiesKeepTheOrderOfAdditionAndPrioritiesCanChange) {
    auto a = make<Standard>("a", &log), b = make<Standard>("b", &log), c = make<Standard>("c", &log);
    dispatcher->addStandardDelegatePriority(a, 0);
    dispatcher->addStandardDelegatePriority(b, 0);
    dispatcher->addStandardDelegatePriority(c, -1);
    dispatcher->addStandardDelegatePriority(a, -9);  // already there: nothing changes
    dispatcher->touchesBeganWithEvent(touches({1}), event);
    // Lower numbers come first. Had the second addition of a counted, a at -9 would stand before c
    // at -1.
    EXPECT_EQ(log, (Log{"c.began1", "a.began1", "b.began1"}));

    log.clear();
    dispatcher->setPriorityForDelegate(1, a);
    dispatcher->touchesEndedWithEvent(touches({1}), event);
    EXPECT_EQ(log, (Log{"c.ended1", "b.ended1", "a.ended1"}));
}

TEST_F(TouchDispatcherTest, ChangesDuringADispatchWaitUntilItEnds) {
    // A limit of 0 claims none of these touches, so the silence of the other delegates below comes
    // from the list changes alone, not from swallowing.
    auto first = make<Targeted>("first", &log, 0);
    auto second = make<Targeted>("second", &log, 0);
    auto newcomer = make<Standard>("new", &log);
    dispatcher->addTargetedDelegatePrioritySwallowsTouches(first, 0, false);
    dispatcher->addTargetedDelegatePrioritySwallowsTouches(second, 1, false);
    first->onBegan = [&] {
        dispatcher->removeDelegate(second);  // hears nothing more of this dispatch
        dispatcher->addStandardDelegatePriority(newcomer, 0);
        // The counts still show the lists from before the dispatch, although second is already
        // being skipped.
        EXPECT_EQ(dispatcher->targetedDelegateCount(), 2u);
        EXPECT_EQ(dispatcher->standardDelegateCount(), 0u);
    };
    dispatcher->touchesBeganWithEvent(touches({1}), event);
    EXPECT_EQ(log, (Log{"first.began1"}));
    EXPECT_EQ(dispatcher->targetedDelegateCount(), 1u);
    EXPECT_EQ(dispatcher->standardDelegateCount(), 1u);

    // Added and removed again in one dispatch: gone afterwards.
    log.clear();
    auto passing = make<Standard>("passing", &log);
    first->onBegan = [&] {
        dispatcher->addStandardDelegatePriority(passing, 0);
        dispatcher->removeDelegate(passing);
    };
    dispatcher->touchesBeganWithEvent(touches({2}), event);
    // The one left is newcomer, registered when the first dispatch ended.
    EXPECT_EQ(dispatcher->standardDelegateCount(), 1u);

    // Everything removed from inside a dispatch.
    first->onBegan = [&] { dispatcher->removeAllDelegates(); };
    log.clear();
    dispatcher->touchesBeganWithEvent(touches({3}), event);
    // The registered newcomer would have heard touch 3 after first, but the removal silences it
    // within the same dispatch.
    EXPECT_EQ(log, (Log{"first.began3"}));
    EXPECT_EQ(dispatcher->targetedDelegateCount() + dispatcher->standardDelegateCount(), 0u);
}

TEST_F(TouchDispatcherTest, DispatchCanBeSwitchedOffAndDelegatesAreHeldWhileRegistered) {
    WeakPtr<Standard> watch;
    {
        auto s = make<Standard>("s", &log);
        watch = s;
        dispatcher->addStandardDelegatePriority(s, 0);
    }
    dispatcher->setDispatchEvents(false);
    dispatcher->touchesBeganWithEvent(touches({1}), event);
    EXPECT_TRUE(log.empty());
    dispatcher->setDispatchEvents(true);
    dispatcher->touchesCancelledWithEvent(touches({1}), nullptr);  // the view's clearTouches has no event
    EXPECT_EQ(log, (Log{"s.cancelled1"}));
    // The local Ptr went with its block, so the dispatcher's hold alone keeps the delegate alive,
    // and removing it outside a dispatch lets go at once.
    EXPECT_FALSE(watch.expired());
    dispatcher->removeDelegate(watch.get());
    EXPECT_TRUE(watch.expired());
}

// A layer that takes single touches when asked to.
class TouchLayer : public QKLayer {
public:
    explicit TouchLayer(bool targeted) : targeted_(targeted) {}
    void registerWithTouchDispatcher() override {
        if (targeted_) QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, 0, true);
        else QKLayer::registerWithTouchDispatcher();
    }
    // Both kinds of call are counted in the same field, so one touch gives 1 whichever way the
    // layer registered.
    bool touchBeganWithEvent(QKTouch*, QKEvent*) override {
        ++began;
        return true;
    }
    void touchesBeganWithEvent(const QKTouchSet& s, QKEvent*) override { began += static_cast<int>(s.size()); }
    int began = 0;

private:
    bool targeted_;
};

TEST(LayerTouches, ARunningLayerWithTouchesEnabledIsRegisteredAsItsKind) {
    QKTouchDispatcher* d = QKTouchDispatcher::sharedDispatcher();
    d->removeAllDelegates();
    auto touch = make<QKTouch>(1, Point(), 0);
    for (bool targeted : {false, true}) {
        auto layer = make<TouchLayer>(targeted);
        layer->setIsTouchEnabled(true);
        EXPECT_EQ(d->standardDelegateCount() + d->targetedDelegateCount(), 0u) << "not running yet";
        layer->onEnter();
        EXPECT_EQ(d->targetedDelegateCount(), targeted ? 1u : 0u);
        EXPECT_EQ(d->standardDelegateCount(), targeted ? 0u : 1u);
        d->touchesBeganWithEvent({touch}, nullptr);
        EXPECT_EQ(layer->began, 1);

        layer->setIsTouchEnabled(false);
        EXPECT_EQ(d->standardDelegateCount() + d->targetedDelegateCount(), 0u);
        // Touches go back on so that onExit has a registration to take away; without this the zero
        // below would hold anyway.
        layer->setIsTouchEnabled(true);
        layer->onExit();
        EXPECT_EQ(d->standardDelegateCount() + d->targetedDelegateCount(), 0u);
    }
    auto plain = make<QKLayer>();
    EXPECT_FALSE(plain->isTouchEnabled());
    EXPECT_FALSE(plain->isRelativeAnchorPoint());
    EXPECT_EQ(plain->anchorPoint(), Point(0.5f, 0.5f));
}
}  // namespace
