/*
 * Checks the lifetime rules of reference-counted objects and the registry that creates them by
 * name. Small test types count themselves in and out through a caller's integer, so a leak shows
 * as a count left above zero and an early release as one too low. The registry half works on types
 * registered at namespace scope, before any test runs.
 */
#include <gtest/gtest.h>

#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace {

// Counts live instances through the caller's integer, which must outlive every object that points
// to it.
struct Tracked : Object {
    explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
    ~Tracked() override { --*alive_; }
    int* alive_;
};

TEST(WeakPtr, ZeroesWhenTheObjectGoes) {
    int alive = 0;
    auto p = make<Tracked>(&alive);
    WeakPtr<Tracked> w(p);
    WeakPtr<Tracked> copy = w;
    EXPECT_EQ(w.get(), p.get());
    // lock() answers a strong reference: p and the temporary make two. The temporary dies with the
    // statement, so the next line still drops the last reference.
    EXPECT_EQ(w.lock()->retainCount(), 2);
    p = nullptr;
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(w.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(copy.lock());
}

// A weak handle locked from inside the destructor (a notification, a callback) must not
// bring the object back: that would destroy it twice.
struct LocksItself : Object {
    WeakPtr<LocksItself> self;
    bool* result;
    explicit LocksItself(bool* r) : result(r) {}
    ~LocksItself() override { *result = static_cast<bool>(self.lock()); }
};

TEST(WeakPtr, LockDuringDestructionAnswersNull) {
    // Starts as true so that a destructor that never ran would fail the test too.
    bool locked = true;
    auto p = make<LocksItself>(&locked);
    p->self = p.get();
    p = nullptr;
    EXPECT_FALSE(locked);
}

// Each death autoreleases a successor one level shallower, down to depth 0. A start at depth 5
// therefore makes six objects in all, five of them born during the drain.
struct AutoreleasesOnDeath : Object {
    AutoreleasesOnDeath(int* alive, int depth) : alive_(alive), depth_(depth) { ++*alive_; }
    ~AutoreleasesOnDeath() override {
        --*alive_;
        if (depth_ > 0) (new AutoreleasesOnDeath(alive_, depth_ - 1))->autorelease();
    }
    int* alive_;
    int depth_;
};

TEST(AutoreleasePool, ObjectsAutoreleasedWhileDrainingGoInTheSameDrain) {
    int alive = 0;
    {
        ScopedAutoreleasePool pool;
        (new AutoreleasesOnDeath(&alive, 5))->autorelease();
        EXPECT_EQ(AutoreleasePool::pendingCount(), 1u);
        // Releasing only what was pending at the start would leave the depth 4 object alive, so
        // the drain has to go on until the pool is empty.
        AutoreleasePool::drain();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(AutoreleasePool::pendingCount(), 0u);
    }
}

TEST(AutoreleasePool, NestedPoolsHoldTheirOwn) {
    int alive = 0;
    ScopedAutoreleasePool outer;
    auto* kept = new Tracked(&alive);
    kept->autorelease();
    {
        ScopedAutoreleasePool inner;
        (new Tracked(&alive))->autorelease();
        (new Tracked(&alive))->retain()->autorelease()->release();  // retained once more, released
        // One in the outer pool and two in the inner. The chained one goes from count 1 to 2 with
        // retain, owes one release to the pool, and is back at 1 after release, so the inner pool
        // frees it.
        EXPECT_EQ(alive, 3);
    }
    EXPECT_EQ(alive, 1);  // the inner pool released its two
    // With the inner pool gone, the outer one is current again and lets go of kept.
    AutoreleasePool::drain();
    EXPECT_EQ(alive, 0);
}

TEST(Object, ClassNameIsTheBareName) {
    int alive = 0;
    // Tracked lives in an unnamed namespace, and no trace of that may show in the name.
    EXPECT_EQ(make<Tracked>(&alive)->className(), "Tracked");
}

// ---- class registry ----------------------------------------------------------

struct RegTestAnimal : Object {};
struct RegTestDog : RegTestAnimal {};
struct RegTestPuppy : RegTestDog {};
struct RegTestShape : Object {};
struct RegTestCycleA : Object {};
struct RegTestCycleB : Object {};
GRUMBO_REGISTER_ROOT_CLASS(RegTestAnimal);
GRUMBO_REGISTER_CLASS(RegTestDog, RegTestAnimal);
GRUMBO_REGISTER_CLASS(RegTestPuppy, RegTestDog);
GRUMBO_REGISTER_ABSTRACT_CLASS(RegTestShape, Object);
// The registered bases form a loop that C++ inheritance could not express; both types really
// derive from Object. Bases are looked up by name, so a walk upwards has to notice that it is
// going round.
GRUMBO_REGISTER_CLASS(RegTestCycleA, RegTestCycleB);
GRUMBO_REGISTER_CLASS(RegTestCycleB, RegTestCycleA);

TEST(ClassRegistry, KindsFollowTheRegisteredBases) {
    auto& r = ClassRegistry::shared();
    struct Case {
        const char* name;
        const char* of;
        bool kind;
    };
    const Case cases[] = {
        {"RegTestPuppy", "RegTestAnimal", true}, {"RegTestPuppy", "RegTestDog", true},
        {"RegTestPuppy", "RegTestPuppy", true},  {"RegTestAnimal", "RegTestDog", false},
        {"RegTestDog", "RegTestShape", false},   {"RegTestUnknown", "RegTestAnimal", false},
        {"RegTestDog", "RegTestUnknown", false}, {"RegTestUnknown", "RegTestUnknown", false},
        {"RegTestCycleA", "RegTestPuppy", false},  // a loop of bases ends
    };
    // A registered class is a kind of itself, but an unregistered name is a kind of nothing, not
    // even of itself.
    for (const auto& c : cases) EXPECT_EQ(r.isKindOf(c.name, c.of), c.kind) << c.name << " of " << c.of;
    EXPECT_EQ(r.baseOf("RegTestPuppy"), "RegTestDog");
}

TEST(ClassRegistry, CreatesByName) {
    auto& r = ClassRegistry::shared();
    EXPECT_NE(dynamic_cast<RegTestPuppy*>(r.create("RegTestPuppy").get()), nullptr);
    EXPECT_TRUE(createObjectOfClass<RegTestDog>("RegTestPuppy"));
    // The object must be of the template's type or below: a puppy passes as a dog, an animal does
    // not pass as a puppy.
    EXPECT_FALSE(createObjectOfClass<RegTestPuppy>("RegTestAnimal"));  // of another kind
    LogCapture log;
    // An abstract class is known to the registry but cannot be created. It answers null and logs
    // its name, as an unknown class does.
    EXPECT_FALSE(r.create("RegTestShape"));
    EXPECT_TRUE(log.contains("RegTestShape"));
    EXPECT_FALSE(r.create("RegTestUnknown"));
    EXPECT_TRUE(log.contains("RegTestUnknown"));
    EXPECT_FALSE(r.registerClass("RegTestDog", "Object", nullptr));  // the first registration stays
    EXPECT_EQ(r.baseOf("RegTestDog"), "RegTestAnimal");
}

}  // namespace
