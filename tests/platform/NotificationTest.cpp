/*
 * Pins down who hears a post when observers come, go or die around it. Each test registers
 * handlers on the fixture's own center, posts, and compares the recorded calls in order, so both
 * the set of handlers and their sequence count. The center holds its observers weakly, and that
 * makes destruction in the middle of a post the case to watch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NotificationCenter.h"

namespace {

// Adds nothing to Object; the tests need only its identity and its lifetime.
struct Observer : Object {};

class NotificationTest : public ::testing::Test {
protected:
    NotificationCenter center;  // a private centre: no other test's observers
    std::vector<std::string> calls;
};

TEST_F(NotificationTest, NamesPayloadAndTheCatchAll) {
    auto a = make<Observer>(), b = make<Observer>();
    center.addObserver(a, "score", [&](Notification* n) {
        calls.push_back("a:" + n->object().asString() + ":" + n->userInfo()->objectForKey("by").asString());
    });
    // The catch-all hears both posts. For "score" it comes after a, because handlers run in the
    // order they were added.
    center.addObserver(b, "", [&](Notification* n) { calls.push_back("b:" + n->name()); });
    center.postNotificationName("score", Value(10), Dictionary::create({{"by", Value("bonus")}}));
    center.postNotificationName("other");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:10:bonus", "b:score", "b:other"}));
}

TEST_F(NotificationTest, RemovingAndAddingDuringAPost) {
    auto first = make<Observer>(), second = make<Observer>(), third = make<Observer>(), late = make<Observer>();
    // The body goes on using its captures after removing its own registration, so the center must
    // keep a running handler alive until it returns.
    center.addObserver(first, "go", [&](Notification*) {
        calls.push_back("first");
        center.removeObserver(first.get());   // itself
        center.removeObserver(second.get());  // one not reached yet
        center.addObserver(late, "go", [&](Notification*) { calls.push_back("late"); });
    });
    center.addObserver(second, "go", [&](Notification*) { calls.push_back("second"); });
    center.addObserver(third, "go", [&](Notification*) { calls.push_back("third"); });
    center.postNotificationName("go");
    // A removal counts at once, even for a handler later in the same post, while an addition waits
    // for the next post. So second is skipped and late is not called yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    center.postNotificationName("go");  // the one added during the first post now hears it
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
    EXPECT_EQ(center.observerCount(), 2u);
}

TEST_F(NotificationTest, DestroyedObserversAreNeverCalled) {
    auto keep = make<Observer>();
    auto gone = make<Observer>();
    center.addObserver(gone, "x", [&](Notification*) { calls.push_back("gone"); });
    center.addObserver(keep, "x", [&](Notification*) { calls.push_back("keep"); });
    // Drops the last strong reference. Registration must not retain the observer, and the count
    // falls without any post to clean up.
    gone = nullptr;
    EXPECT_EQ(center.observerCount(), 1u);
    center.postNotificationName("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"keep"}));
}

TEST_F(NotificationTest, AnObserverDestroyedByAnEarlierHandlerOfThePost) {
    auto killer = make<Observer>();
    auto victim = make<Observer>();
    center.addObserver(killer, "x", [&](Notification*) {
        calls.push_back("killer");
        // The victim is still alive when the post begins, so checking observers once at the start
        // is not enough; it has to be done before each call.
        victim = nullptr;
    });
    center.addObserver(victim, "x", [&](Notification*) { calls.push_back("victim"); });
    center.postNotificationName("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
}

// An observer whose destructor posts what it observes is not called half destroyed.
struct PostsOnDeath : Object {
    // Set by the test after make() and used in the destructor, so the center must outlive the
    // object.
    NotificationCenter* center;
    std::vector<std::string>* calls;
    ~PostsOnDeath() override { center->postNotificationName("dying"); }
};

TEST_F(NotificationTest, AnObserverPostingFromItsDestructor) {
    auto o = make<PostsOnDeath>();
    o->center = &center;
    o->calls = &calls;
    auto witness = make<Observer>();
    center.addObserver(o, "dying", [&](Notification*) { calls.push_back("dying observer"); });
    center.addObserver(witness, "dying", [&](Notification*) { calls.push_back("witness"); });
    // The destructor posts "dying" while its own registration may still be listed. By then the
    // weak reference must answer null, which leaves the witness alone to be called.
    o = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"witness"}));
}

TEST_F(NotificationTest, TokensAndObserverlessHandlers) {
    auto o = make<Observer>();
    size_t t1 = center.addObserver(nullptr, "x", [&](Notification*) { calls.push_back("free"); });
    center.addObserver(o, "x", [&](Notification*) { calls.push_back("o:x"); });
    center.addObserver(o, "y", [&](Notification*) { calls.push_back("o:y"); });
    // Removes one name only; the registration of o for "y" stays and is heard below.
    center.removeObserver(o.get(), "x");
    center.postNotificationName("x");
    center.postNotificationName("y");
    // This handler has no observer object to remove it by, so the token identifies it. The third
    // post then reaches nobody.
    center.removeObserverToken(t1);
    center.postNotificationName("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"free", "o:y"}));
    // Nothing is checked afterwards: the test asks only that posting null returns without a crash.
    center.postNotification(nullptr);
}

}  // namespace
