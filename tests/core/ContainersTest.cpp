/*
 * Checks a growing array, a pointer wrapper whose policy decides ownership, and a map that retains
 * its object keys and owns its plain values. Ownership is read from outside: retain counts for
 * objects, a log for farewell calls and a static counter of live records. That counter is shared,
 * so the tests that use it set it to zero first. Inner scopes end the containers before the last
 * checks, which then see what their destructors released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/HXObjcToCppMap.h"
#include "core/HXTouchInfo.h"
#include "engine/cppArray.h"
#include "engine/cppAutoPointer.h"
#include "platform/Object.h"

namespace {

// Copies the range from begin to end, so that one comparison checks both the count and the order.
template <class T>
std::vector<T> items(const cppArray<T>& a) {
    return std::vector<T>(a.begin(), a.end());
}

// Records the calls the registry's farewell policy makes.
class Farewell : public Object {
public:
    // The log is borrowed and written to from the destructor, so it must outlive the object.
    explicit Farewell(std::vector<std::string>* log) : log_(log) {}
    ~Farewell() override { log_->push_back("dealloc"); }
    void objectWillRemoveFromCache() { log_->push_back("willRemove"); }

private:
    std::vector<std::string>* log_;
};

// Counts constructions minus destructions. The declared copy constructor leaves the type without a
// move constructor, so a move is a counted copy too, and assignment leaves the count alone.
struct Counted {
    static int live;
    int v;
    Counted(int x = 0) : v(x) { ++live; }
    Counted(const Counted& o) : v(o.v) { ++live; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --live; }
    bool operator==(const Counted& o) const { return v == o.v; }
};
int Counted::live = 0;

}  // namespace

TEST(CppArray, GrowsByDoublingAndKeepsElements) {
    cppArray<int> a(10);
    for (int i = 0; i < 10; ++i) a.append(i);
    EXPECT_EQ(a.max, 10u);
    a.append(10);
    EXPECT_EQ(a.max, 20u);
    EXPECT_EQ(items(a), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // Doubling zero would stay at zero, so an array without capacity has to step to 1 first.
    cppArray<int> z(0);
    std::vector<uint32_t> caps;
    for (int i = 0; i < 3; ++i) {
        z.append(i);
        caps.push_back(z.max);
    }
    EXPECT_EQ(caps, (std::vector<uint32_t>{1, 2, 4}));
}

TEST(CppArray, RemovalKeepsOrSwapsOrder) {
    struct Case {
        bool ordered;
        // Without order the last element fills the gap: removing b from a b c d gives a d c. With
        // order the rest moves up: a c d.
        std::vector<char> expected;
    } cases[] = {{false, {'a', 'd', 'c'}}, {true, {'a', 'c', 'd'}}};
    for (const Case& c : cases) {
        cppArray<char> a(4);
        for (char ch : {'a', 'b', 'c', 'd'}) a.append(ch);
        EXPECT_TRUE(c.ordered ? a.removeOrdered('b') : a.removeUnordered('b'));
        EXPECT_EQ(items(a), c.expected) << (c.ordered ? "ordered" : "unordered");
        // A value that is not there gives false and leaves the three elements alone.
        EXPECT_FALSE(c.ordered ? a.removeOrdered('x') : a.removeUnordered('x'));
        EXPECT_EQ(a.count, 3u);
    }
}

TEST(CppArray, CopyAndSelfAssignment) {
    cppArray<int> a(3);
    for (int i : {1, 2, 3, 4}) a.append(i);
    // An assignment that gave up its storage before copying would lose the elements here.
    a = *&a;
    EXPECT_EQ(items(a), (std::vector<int>{1, 2, 3, 4}));
    cppArray<int> b(1);
    b.append(9);
    b = a;
    // The copy takes over the capacity as well as the elements: b began with room for 1.
    EXPECT_EQ(b.max, a.max);
    EXPECT_EQ(items(b), items(a));
    a.clear();
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(b.count, 4u);  // a real copy
}

TEST(CppArray, AppendingItsOwnElementWhileFullCopiesItBeforeGrowing) {
    cppArray<std::string> a(2);
    a.append("first element, longer than a short string");
    a.append("second");
    // The array must be full, or the next append would not grow. Its argument refers into the
    // storage that growing replaces, so it has to be copied while that storage is still valid. The
    // capacity becomes 4, and the append after it fits without growing.
    ASSERT_EQ(a.count, a.max);
    ASSERT_TRUE(a.append(a[0]));
    ASSERT_TRUE(a.append(a[1]));
    EXPECT_EQ(items(a), (std::vector<std::string>{"first element, longer than a short string", "second",
                                                  "first element, longer than a short string", "second"}));
}

TEST(CppArray, ElementsWithDestructorsAreDestroyed) {
    Counted::live = 0;
    {
        cppArray<Counted> a(1);
        for (int i = 0; i < 5; ++i) a.append(Counted(i));  // grows twice, moving live elements
        EXPECT_EQ(Counted::live, 5);
        // The argument is a temporary compared by value and gone after the statement. The two
        // removals take the count from 5 to 3.
        a.removeUnordered(Counted(1));
        a.removeOrdered(Counted(3));
        EXPECT_EQ(Counted::live, 3);
        cppArray<Counted> b = a;
        EXPECT_EQ(Counted::live, 6);
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(CppAutoPointer, PoliciesRetainReleaseAndFarewell) {
    using namespace cppAutoPointerPolicies;
    std::vector<std::string> log;
    {
        auto obj = make<Farewell>(&log);
        {
            // make leaves one reference, held by obj; p adds the second and q the third.
            cppAutoPointer<Farewell*, PolicyRetain> p(obj.get());
            EXPECT_EQ(obj->retainCount(), 2);
            cppAutoPointer<Farewell*, PolicyRetain> q = p;
            EXPECT_EQ(obj->retainCount(), 3);
            q = *&q;  // self-assignment keeps it
            EXPECT_EQ(obj->retainCount(), 3);
        }
        EXPECT_EQ(obj->retainCount(), 1);
        EXPECT_TRUE(log.empty());  // plain retain only releases

        cppAutoPointer<Farewell*, PolicyGameObject> g(obj.get());
        // g now holds the last reference, so the reset below ends the object.
        obj = nullptr;
        g.reset();
        EXPECT_EQ(g.get(), nullptr);
    }
    // The farewell call has to come before the release, because that release destroys the object.
    EXPECT_EQ(log, (std::vector<std::string>{"willRemove", "dealloc"}));
}

TEST(CppAutoPointer, DeletingPolicyHasOneOwner) {
    using namespace cppAutoPointerPolicies;
    Counted::live = 0;
    {
        cppAutoPointer<Counted*, PolicyDelete> a(new Counted(1));
        // Deleting the old pointer before storing the new one would leave a holding a dead record.
        a = a.get();  // the same record again: still owned once
        // Moving empties the source; otherwise both wrappers would delete the same record.
        cppAutoPointer<Counted*, PolicyDelete> b(std::move(a));
        EXPECT_EQ(a.get(), nullptr);
        EXPECT_EQ(Counted::live, 1);
        // Taking a new record deletes the one b owned, so one is left alive.
        b = new Counted(2);
        EXPECT_EQ(Counted::live, 1);
        static_assert(!PolicyDelete::copyable);
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(HXObjcToCppMap, OwnsValuesAndRetainsKeys) {
    Counted::live = 0;
    auto k1 = make<Object>();
    auto k2 = make<Object>();
    {
        HXObjcToCppMap<Object, Counted> map;
        // The map takes ownership of the new value and adds a reference to the key.
        map.set(k1.get(), new Counted(1));
        map.set(k2.get(), new Counted(2));
        EXPECT_EQ(k1->retainCount(), 2);
        EXPECT_EQ(map.get(k2.get())->v, 2);
        map.set(k2.get(), new Counted(3));  // replaced: the old value is deleted
        EXPECT_EQ(Counted::live, 2);
        // Replacing a value does not retain its key a second time.
        EXPECT_EQ(k2->retainCount(), 2);
        map.remove(k1.get());
        EXPECT_EQ(map.get(k1.get()), nullptr);
        EXPECT_EQ(k1->retainCount(), 1);
        EXPECT_EQ(Counted::live, 1);
        EXPECT_EQ(map.count(), 1u);
    }
    // The map's destructor deletes the value that was left and gives back its key.
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(k2->retainCount(), 1);
}

TEST(HXObjcToCppMap, TouchMapReleasesTheObjectOfARemovedTouch) {
    auto touch = make<Object>();
    auto item = make<Object>();
    HXObjcToCppMap<Object, HXTouchInfo<Object*>> map;
    // The touch info holds its own reference to the item, which makes two.
    map.set(touch.get(), new HXTouchInfo<Object*>(item.get(), Point(10, 20)));
    EXPECT_EQ(item->retainCount(), 2);
    EXPECT_EQ(map.get(touch.get())->location, Point(10, 20));

    struct Visitor : HXObjcToCppMap<Object, HXTouchInfo<Object*>>::IEnumerator {
        HXObjcToCppMap<Object, HXTouchInfo<Object*>>* map;
        int seen = 0;
        void visit(Object* key, HXTouchInfo<Object*>*) override {
            ++seen;
            // This deletes the info just passed in and drops the map's reference to the key, so a
            // visitor must not use the info afterwards. The key lives on through the test's own
            // Ptr.
            map->remove(key);  // removing while visiting is allowed
        }
    } v;
    v.map = &map;
    map.enumerate(v);
    EXPECT_EQ(v.seen, 1);
    EXPECT_EQ(item->retainCount(), 1);
    EXPECT_EQ(touch->retainCount(), 1);
}
