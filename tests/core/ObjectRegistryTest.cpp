// The object registry: the per-item and total limits, who may be removed, the removal
// puffs, removal on request, clearing the field, and the character queries.
#include <gtest/gtest.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "engine/QKParticleSystem.h"
#include "tests/core/FieldTestSupport.h"

namespace {
// A registered thing at a place (metres), of an item, optionally refusing removal or
// showing its own removal effect.
class Thing : public HXGameObject, public HXDecorItemProtocol, public HXDragableItemProtocol {
public:
    // Runs init() in the body, after the item and the place are set, so make<Thing>() gives an
    // object that is ready to register.
    Thing(std::string item, b2Vec2 at) : item_(std::move(item)), at_(at) { init(); }
    std::string getItemID() const override { return item_; }
    bool shouldReleaseOnSwitchItem() const override { return releaseOnSwitch; }
    bool shouldRemoveOnOverload(const std::string&) override { return removable; }
    // Answers with a fixed place and needs no body, so tests can work out exactly where a puff
    // must appear.
    bool physicsPosition(b2Vec2& out) const override {
        out = at_;
        return true;
    }
    // Returning true tells the registry that the object showed its own effect, and no puff is
    // used. The point is recorded only then, so (-1, -1) means it was not asked to.
    bool removeObjectEmitters(Point p) override {
        if (ownEffect) ownEffectAt = p;
        return ownEffect;
    }
    bool queryTouchPoint(const b2Vec2&) override { return false; }
    void deattach() override { ++deattached; }
    void objectWillRemoveFromCache() override { ++willRemove; }

    bool removable = true;
    bool releaseOnSwitch = false;
    bool ownEffect = false;
    Point ownEffectAt{-1, -1};
    int deattached = 0;
    int willRemove = 0;

private:
    std::string item_;
    b2Vec2 at_;
};

struct ObjectRegistryTest : FieldTest {
    // Registers n objects at x = 2, 3, 4 and so on, in order of age. The weak pointers leave
    // ownership to the registry, so an entry turns null when its object is removed. A limit of 0
    // sets none for the item.
    std::vector<WeakPtr<Thing>> add(const std::string& item, int n, unsigned limit) {
        std::vector<WeakPtr<Thing>> out;
        for (int i = 0; i < n; ++i) {
            auto t = make<Thing>(item, b2Vec2(2.0f + i, 5.0f));
            registry()->addNewObjectWithLimit(t.get(), limit);
            out.emplace_back(t.get());
        }
        return out;
    }
    // The puffs that were started (a stopped system has not been restarted).
    int startedPuffs() const {
        int n = 0;
        for (const auto& p : registry()->objectsRemoveEmitters()) n += p->active();
        return n;
    }
};
}  // namespace

TEST_F(ObjectRegistryTest, MakesTwelvePuffsOnTheLayer) {
    // The puffs exist, idle, before anything is removed. That is what lets startedPuffs() count
    // active ones as removals shown.
    ASSERT_EQ(registry()->objectsRemoveEmitters().size(), 12u);
    for (const auto& p : registry()->objectsRemoveEmitters()) {
        EXPECT_EQ(p->parent(), layer.get());
        EXPECT_EQ(p->zOrder(), 800);
        EXPECT_FALSE(p->active());
    }
}

TEST_F(ObjectRegistryTest, ItemLimitRemovesTheOldestOfTheItemWithAPuff) {
    // Six objects stay well below the total limit of 12, so whatever goes was removed by the limit
    // of 3 for Ball. The two Others must not count towards it.
    auto first = add("Ball", 3, 3);
    add("Other", 2, 0);
    add("Ball", 1, 3);
    EXPECT_FALSE(first[0]) << "the oldest ball is freed";
    EXPECT_TRUE(first[1] && first[2]);
    EXPECT_EQ(registry()->getObjectsOfType("Ball").size(), 3u);
    EXPECT_EQ(registry()->getObjectsOfType("Other").size(), 2u);
    EXPECT_EQ(startedPuffs(), 1);
    EXPECT_EQ(registry()->emitterCursor(), 1u);
    // The puff appears where the ball was, converted at 15 points a metre: (2, 5) becomes (30,
    // 75).
    const Point puff = registry()->objectsRemoveEmitters()[0]->position();
    EXPECT_FLOAT_EQ(puff.x, 2.0f * 15);
    EXPECT_FLOAT_EQ(puff.y, 5.0f * 15);
}

TEST_F(ObjectRegistryTest, DraggedObjectsStayAndSkipTheTotalPass) {
    auto balls = add("Ball", 3, 3);
    for (auto& b : balls) b->setIsObjectTaken(true);
    add("Other", 9, 0);  // 12 on the field
    // Ball is at its limit of 3, so the per-item pass runs, but it finds dragged balls alone and
    // removes nothing. The nine Others could be removed, so a total pass would have brought the
    // count back to 12.
    add("Ball", 1, 3);
    EXPECT_EQ(registry()->getObjectsOfType("Ball").size(), 4u);
    EXPECT_EQ(registry()->gameObjects().size(), 13u) << "a per-item pass, even an empty one, skips the total pass";
}

// Each row: objects registered before (all of item "Other"), which of them are dragged
// or refuse removal, the new object's limit, and which of the old ones must be gone.
struct TotalCase {
    int before;
    std::vector<int> dragged;
    std::vector<int> refusing;
    unsigned limit;
    std::vector<int> gone;
    // Counts the new object too: 12 before, one gone and one added gives 12 again.
    size_t after;
};

TEST_F(ObjectRegistryTest, TotalLimitTable) {
    // The cap is the larger of 12 and the new object's limit. With 20 on the field and a limit of
    // 20 one must go; with 15 there is room, and the count rises to 16.
    const TotalCase cases[] = {
        {12, {}, {}, 0, {0}, 12},        // the oldest goes
        {12, {0}, {}, 0, {1}, 12},       // the oldest is dragged: the second-oldest goes
        {12, {}, {0, 1}, 0, {2}, 12},    // refusing objects stay
        {11, {}, {}, 0, {}, 12},         // room left
        {20, {}, {}, 20, {0}, 20},       // a higher item limit raises the cap
        {15, {}, {}, 20, {}, 16},        // under that cap nothing goes
        {12, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, {}, 13},  // nothing removable: over the limit
    };
    for (const TotalCase& c : cases) {
        SCOPED_TRACE("before " + std::to_string(c.before) + " limit " + std::to_string(c.limit));
        registry()->removeAllObjects();
        // The old objects get a limit at least as large as their number. Without it the total cap
        // of 12 would already remove some of the 20 while the row is being set up.
        auto old = add("Other", c.before, static_cast<unsigned>(std::max(c.before, 12)));
        for (int i : c.dragged) old[i]->setIsObjectTaken(true);
        for (int i : c.refusing) old[i]->removable = false;
        auto fresh = make<Thing>("New", b2Vec2(1, 1));
        registry()->addNewObjectWithLimit(fresh.get(), c.limit);
        for (int i = 0; i < c.before; ++i) {
            const bool shouldGo = std::find(c.gone.begin(), c.gone.end(), i) != c.gone.end();
            // A null weak pointer shows that the object was freed, not merely taken off the list.
            EXPECT_EQ(!old[i], shouldGo) << "object " << i;
        }
        EXPECT_EQ(registry()->gameObjects().size(), c.after);
        EXPECT_TRUE(registry()->isRegistered(fresh.get()));
        for (auto& o : old)
            if (o) o->setIsObjectTaken(false);
    }
}

TEST_F(ObjectRegistryTest, RoomLeftCountsRemovableObjects) {
    // A full field still has room as long as something on it can be removed. Once all twelve
    // refuse, the answer turns to no.
    auto things = add("Other", 12, 0);
    EXPECT_TRUE(registry()->canAddNewObject());
    for (auto& t : things) t->removable = false;
    EXPECT_FALSE(registry()->canAddNewObject());
    // No Ball is registered, so its own limit would allow 3, but the full field with nothing
    // removable brings this down to 0.
    EXPECT_EQ(registry()->canAddNewObjectsOfTypeLimit("Ball", 3), 0u);
    things[0]->removable = true;
    EXPECT_EQ(registry()->canAddNewObjectsOfTypeLimit("", 0), 1u);

    registry()->removeAllObjects();
    add("Ball", 2, 3);
    EXPECT_EQ(registry()->canAddNewObjectsOfTypeLimit("Ball", 3), 3u) << "2 removable + 1 free place";
    // Without an item limit the total counts: 2 removable objects and 10 free places make 12.
    EXPECT_EQ(registry()->canAddNewObjectsOfTypeLimit("Ball", 0), 12u);
}

TEST_F(ObjectRegistryTest, PuffsCycleAndOwnEffectsKeepTheCursor) {
    auto things = add("Other", 13, 0);  // the 13th add removed the oldest: cursor 1
    EXPECT_EQ(registry()->emitterCursor(), 1u);
    // Strong pointers keep the objects readable after their removal. The first thing is already
    // gone, so held[i] is things[i + 1].
    std::vector<Ptr<Thing>> held;
    for (auto& t : things)
        if (t) held.emplace_back(t.get());
    // Eleven removals take the cursor from 1 to 12, which wraps round to 0.
    for (int i = 0; i < 11; ++i) registry()->removeObjectAnimated(held[i].get(), true);
    EXPECT_EQ(registry()->emitterCursor(), 0u) << "twelve puffs used, the next is the first again";
    held[11]->ownEffect = true;
    registry()->removeObjectAnimated(held[11].get(), true);
    EXPECT_EQ(registry()->emitterCursor(), 0u);
    // held[11] is the thing with index 12, at x = 2 + 12 = 14 metres, so its effect is asked for
    // at 210 points.
    EXPECT_FLOAT_EQ(held[11]->ownEffectAt.x, (2.0f + 12) * 15);
}

TEST_F(ObjectRegistryTest, RemovalTellsTheObjectAndTheLayerOnce) {
    auto t = make<Thing>("Ball", b2Vec2(3, 3));
    registry()->addNewObject(t.get());
    registry()->removeObjectAnimated(t.get(), false);
    // The second call finds the object no longer registered and must not notify it again. The
    // test's own pointer keeps it alive for the check.
    registry()->removeObjectAnimated(t.get(), false);
    EXPECT_EQ(t->willRemove, 1);
    EXPECT_FALSE(registry()->isRegistered(t.get()));
    EXPECT_EQ(registry()->emitterCursor(), 0u) << "not animated: no puff";
}

TEST_F(ObjectRegistryTest, SuicideLetsTheObjectGoAndDeallocIsPostedOnce) {
    int deallocs = 0;
    auto watcher = make<Object>();
    NotificationCenter::defaultCenter().addObserver(watcher.get(), kObjectDidDeallocNotification,
                                                    [&](Notification*) { ++deallocs; });
    auto things = add("Ball", 1, 0);
    // The registry holds the last strong pointer, so leaving it frees the object at once, and the
    // notification is counted before the next line.
    things[0]->postSuicideNotification();
    EXPECT_FALSE(things[0]);
    EXPECT_TRUE(registry()->gameObjects().empty());
    EXPECT_EQ(deallocs, 1);
    EXPECT_EQ(registry()->emitterCursor(), 0u) << "a suicide goes without a puff";
    // The observer writes to the local deallocs by reference, so it has to be taken off before the
    // test returns; objects freed later would otherwise write to a variable that is gone.
    NotificationCenter::defaultCenter().removeObserver(watcher.get());
}

TEST_F(ObjectRegistryTest, SwitchingItemsReleasesOnlyThoseThatAsk) {
    auto things = add("Ball", 3, 0);
    // The middle one asks to go, so a loop that loses its place while removing would show in a
    // neighbour.
    things[1]->releaseOnSwitch = true;
    registry()->itemControllerDidSwitch();
    EXPECT_TRUE(things[0] && things[2]);
    EXPECT_FALSE(things[1]);
}

TEST_F(ObjectRegistryTest, QueriesByClassItemAndProtocol) {
    add("Ball", 2, 0);
    registry()->addNewBurningObject(registry()->gameObjects()[0].get());
    // Adding the same object a second time must leave one entry in the burning list.
    registry()->addNewBurningObject(registry()->gameObjects()[0].get());
    EXPECT_EQ(registry()->burningObjects().size(), 1u);
    // Both lists are counted: 2 registered and 1 burning make 3.
    EXPECT_EQ(registry()->countMembersOfClass(registry()->gameObjects()[0]->className()), 3u)
        << "a burning registered object counts twice";
    // An empty item name matches nothing here; it does not stand for any item.
    EXPECT_TRUE(registry()->getObjectsOfType("").empty());
    EXPECT_EQ(registry()->getObjectsConformsToProtocol<HXDragableItemProtocol>().size(), 2u);
}

TEST_F(ObjectRegistryTest, NoCharactersAnswersNull) {
    // With no characters on the field the queries answer null instead of picking from an empty
    // list, so callers have to check the result.
    EXPECT_EQ(registry()->getMainCharacter(), nullptr);
    EXPECT_EQ(registry()->getRandomCharacter(), nullptr);
    EXPECT_EQ(registry()->getClosestCharaterToLocation(b2Vec2(1, 1)), nullptr);
    EXPECT_FALSE(registry()->isAnyGrumboAlive());
}
