// The household things and food of the catalogue: the baseball bat's knock-out count, the
// keyboard's keys, the pie on the face, the pea soup's flight, the slop, the nitrogen ice,
// the vase on the head, the trash can, the hot dog and the roach spray.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXBate.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
struct HomeAndFoodTest : CatalogueItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(50.0);

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::setShared(clock);
        loadCatalogue("HXShapes", "HomeAndFood");
        NewGrumbo::setTesterHoldsFlag("Idle", true);  // the doll does nothing of its own
        layer->onEnter();
    }
    void TearDown() override {
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        registry()->characters().clear();
        layer->onExit();
        Clock::setShared(nullptr);
        CatalogueItemsTest::TearDown();
    }
    template <class T>
    Ptr<T> made(const char* name, b2Vec2 at) {
        return ptr_cast<T>(HXObjectFactory::sharedFactory()->createNewObjectInPosition(name, at));
    }
    void addDoll() {
        ItemsTest::addDoll();
        registry()->characters().push_back(grumbo);
    }
    static long counter(const char* key) { return HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(key); }
    // Flings the object at the doll's trunk from 8 m to its left until its hit on the doll is counted.
    bool fling(HXSimpleObject* o, float speed) {
        b2Body* trunk = grumbo->body();
        o->objBody()->SetTransform(trunk->GetPosition() - b2Vec2(8, 0), 0);
        o->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        o->objBody()->SetAngularVelocity(0);
        o->objBody()->SetGravityScale(0);
        for (int i = 0; i < 30; ++i) {
            physics->step(kDt, 10, 3);
            const bool hit = o->pendingGrumboHit();
            o->update(kDt);
            if (hit) return true;
        }
        ADD_FAILURE() << "no counted hit; the object is at " << o->objBody()->GetPosition().x << " m, the trunk at " << trunk->GetPosition().x << " m";
        return false;
    }
};

// ---- baseball bat -------------------------------------------------------------------------

TEST_F(HomeAndFoodTest, TheBatCountsEveryHitAfterWhichTheDollIsKnockedOut) {
    addDoll();
    HXWorld->SetGravity(b2Vec2(0, 0));
    Ptr<HXBate> bat = made<HXBate>("BaseballBat", b2Vec2(4, 12));
    ASSERT_TRUE(bat);
    struct Case {
        float health;  // the doll's health before the hit
        bool knockedOutBefore;
        long counted;
    };
    const Case cases[] = {
        {NewGrumbo::kFullHealth, false, 0},  // the doll stands the hit
        {0.5f, false, 1},                    // the hit knocks him out
        {0.5f, true, 1},                     // he was out already: the test is only after the hit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        if (c.knockedOutBefore != grumbo->isKnockedOut()) {
            ASSERT_TRUE(c.knockedOutBefore);
            grumbo->knockOut(NewGrumbo::kKnockOutTime);
        }
        grumbo->setHealth(c.health);
        const long before = counter(HXBate::kKnockOutsCounter);
        ASSERT_TRUE(fling(bat.get(), 60)) << "the bat should reach the doll";
        EXPECT_EQ(counter(HXBate::kKnockOutsCounter), before + c.counted);
        for (int i = 0; i < 12; ++i) bat->update(kDt);  // past the hit's tenth of a second
    }
}
}  // namespace
