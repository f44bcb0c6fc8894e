// The cruise missile meeting the doll: flying at him from either side, it blows up where it
// touches him, not past him.
#include <gtest/gtest.h>

#include <cmath>

#include "items/weapons/HXTomahawk.h"
#include "items/weapons/HXWeaponTrajectory.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

struct TomahawkRulesTest : SelectedControllerDollTest {
    void SetUp() override {
        SelectedControllerDollTest::SetUp();
        if (HasFatalFailure()) return;
        NewGrumbo::setTesterHoldsFlag("Idle", true);
    }
    void TearDown() override {
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        SelectedControllerDollTest::TearDown();
    }
};

}  // namespace

TEST_F(TomahawkRulesTest, AMissileFlyingAtTheDollBlowsUpWhereItTouchesHim) {
    struct Case {
        const char* what;
        float side;  // where the path starts, from the trunk: -1 left, +1 right
    } cases[] = {{"from the left", -1}, {"from the right", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grumbo->resetPosition();
        for (int i = 0; i < kGrumboPartsCount; ++i) grumbo->getPartBodyForType(i)->SetGravityScale(0);  // he hangs where he is
        const b2Vec2 trunk = grumbo->body()->GetWorldCenter();
        // Three dots a metre apart, 10 m to his side, heading at him: the missile rides them,
        // then flies on at him.
        Ptr<HXWeaponTrajectory> path = HXWeaponTrajectory::node();
        for (int i = 0; i < 3; ++i)
            path->addNewDotAtPosition(Point((trunk.x + c.side * (10 - i)) * HXPTMRatio, trunk.y * HXPTMRatio));
        auto m = make<HXTomahawk>();
        const Point p0 = path->getSpriteAtIndex(0)->position();
        ASSERT_TRUE(m->initWithDictionaryPositionUserData(brickDefinition({{"ExplosionSpriteScale", Value(1.0f)}}, "TestTomahawk").get(),
                                                          b2Vec2(p0.x / HXPTMRatio, p0.y / HXPTMRatio), path.get()));
        registry()->addNewObject(m.get());
        float lastX = m->objBody()->GetPosition().x;
        for (int i = 0; i < 40 && !m->isExploded(); ++i) {
            if (m->objBody()) lastX = m->objBody()->GetPosition().x;
            scene(1);
        }
        EXPECT_TRUE(m->isExploded()) << "it met him";
        EXPECT_LT((lastX - trunk.x) * -c.side, 0.5f) << "not past him";
        EXPECT_GT((lastX - trunk.x) * c.side, 0) << "on the side it came from";
        EXPECT_LT(std::fabs(lastX - trunk.x), 4) << "at him";
        registry()->removeAllObjects();
        for (int i = 0; i < kGrumboPartsCount; ++i) grumbo->getPartBodyForType(i)->SetGravityScale(1);
    }
}
