// The gravity field's rules as the player meets them while a finger holds a field: a boulder
// every half second from one of the eight points on the stage's edges, thrown across the
// field; the doll's head whirled round his trunk counter-clockwise; the field let go, the
// boulders that hit him collide with each other again a tenth of a second later.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "items/gadgets/HXBoulder.h"
#include "items/gadgets/HXNewGravityController.h"
#include "tests/items/GadgetsRulesTestSupport.h"

namespace {

struct GadgetsGravityFieldRulesTest : GadgetsDisasterRulesTest {
    HXNewGravityController* field = nullptr;

    void SetUp() override {
        GadgetsDisasterRulesTest::SetUp();
        if (HasFatalFailure()) return;
        clock->advance(1);
        field = putControllerOnLayer<HXNewGravityController>(layer.get(), controller, nullptr);
        clock->advance(1);
    }
    std::vector<Ptr<HXBoulder>> boulders() const {
        std::vector<Ptr<HXBoulder>> out;
        for (const auto& o : registry()->gameObjects())
            if (auto* b = dynamic_cast<HXBoulder*>(o.get())) out.emplace_back(b);
        return out;
    }
};

TEST_F(GadgetsGravityFieldRulesTest, ABoulderComesEveryHalfSecondFromAnEdgePointThrownAcrossTheField) {
    ASSERT_TRUE(field);
    const b2Vec2 touch(16, 14);
    down(1, touch);
    for (int i = 0; i < 30 && !field->anchorBody(); ++i) frames(1);  // the field acts 0.3 s after the touch
    ASSERT_TRUE(field->anchorBody());
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    const b2Vec2 edges[8] = {{0, 0}, {W, 0}, {W, H}, {0, H}, {W / 2, 0}, {W / 2, H}, {0, H / 2}, {W, H / 2}};
    std::vector<Ptr<HXBoulder>> seen;  // held, so that no later boulder takes a gone one's place
    std::vector<int> arrivals;
    for (int frame = 1; frame <= 200; ++frame) {
        frames(1);
        for (const Ptr<HXBoulder>& b : boulders()) {
            if (std::find(seen.begin(), seen.end(), b) != seen.end()) continue;
            seen.push_back(b);
            arrivals.push_back(frame);
            SCOPED_TRACE(frame);
            const b2Body* body = b->objBody();
            ASSERT_TRUE(body);
            const b2Vec2 p = body->GetPosition();
            const b2Vec2* from = nullptr;
            for (const b2Vec2& e : edges)
                if ((e - p).Length() < 0.05f) from = &e;
            ASSERT_TRUE(from) << "made at (" << p.x << ", " << p.y << ")";
            // Thrown at right angles to the way to the field, turned counter-clockwise.
            const float delta = std::atan2(touch.y - from->y, touch.x - from->x);
            const b2Vec2 v = body->GetLinearVelocity();
            EXPECT_NEAR(v.x, -std::sin(delta) * 2000 / body->GetMass(), 0.02f * 2000 / body->GetMass());
            EXPECT_NEAR(v.y, std::cos(delta) * 2000 / body->GetMass(), 0.02f * 2000 / body->GetMass());
        }
    }
    ASSERT_GE(arrivals.size(), 6u);
    EXPECT_NEAR(arrivals.front(), 30, 2) << "the first half a second after the field starts";
    for (size_t i = 1; i < arrivals.size(); ++i) EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 30, 1) << i;
}

TEST_F(GadgetsGravityFieldRulesTest, TheHeadIsWhirledCounterClockwiseRoundTheTrunk) {
    ASSERT_TRUE(field);
    down(1, b2Vec2(16, 14));
    frames(18 + 30);
    ASSERT_TRUE(field->anchorBody());
    // Each frame ends with the head's velocity set to its pull into the trunk; the whirl's push
    // on it, 700 times its offset turned a quarter left, shows in the next step.
    float across = 0, expected = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        b2Body* head = grumbo->head();
        const b2Vec2 D = head->GetPosition() - grumbo->body()->GetPosition();
        const b2Vec2 left(-D.y / D.Length(), D.x / D.Length());
        const b2Vec2 before = head->GetLinearVelocity();
        physics->step(kDt, 10, 3);
        across += b2Dot(head->GetLinearVelocity() - before, left);
        expected += 700 * D.Length() * kDt;
    }
    EXPECT_GT(across, 0.5f * expected) << "pushed to the left of the way out from the trunk";
    EXPECT_LT(across, 1.5f * expected);
}

TEST_F(GadgetsGravityFieldRulesTest, BouldersThatHitTheDollCollideWithEachOtherAgainATenthAfterTheFieldEnds) {
    ASSERT_TRUE(field);
    auto t = down(1, b2Vec2(16, 14));
    frames(18 + 70);
    const std::vector<Ptr<HXBoulder>> hit = boulders();
    ASSERT_GE(hit.size(), 2u);
    for (const Ptr<HXBoulder>& b : hit) b->grumboWasHit();
    for (const Ptr<HXBoulder>& b : hit) {
        EXPECT_FALSE(b->contactReseted());
        EXPECT_EQ(b->objBody()->GetFixtureList()->GetFilterData().groupIndex, -1);
    }
    up(t);
    frames(4);
    EXPECT_FALSE(hit.back()->contactReseted()) << "still held apart 0.07 s after the field ends";
    frames(4);
    for (const Ptr<HXBoulder>& b : hit) {
        EXPECT_TRUE(b->contactReseted());
        for (const b2Fixture* f = b->objBody()->GetFixtureList(); f; f = f->GetNext()) EXPECT_EQ(f->GetFilterData().groupIndex, 0);
    }
    // The next field counts their next hit again.
    frames(20);
    down(2, b2Vec2(16, 14));
    frames(19);
    ASSERT_TRUE(field->anchorBody());
    for (const Ptr<HXBoulder>& b : hit) EXPECT_TRUE(b->avaliableContact());
}

}  // namespace
