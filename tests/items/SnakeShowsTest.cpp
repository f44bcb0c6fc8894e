// The black mamba as the player makes it with a finger, read from its bodies and its drawing: the
// tail handle and the head, the rope between them, the finger's pull, the tapering strip, the
// head's two pictures facing the doll on either side, and the jaw that snaps when it bites.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "items/creatures/HXSnake.h"
#include "items/creatures/HXSnakeController.h"
#include "platform/DelayedPerform.h"
#include "tests/items/CreatureShowsSupport.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

struct SnakeShowsTest : SelectedControllerDollTest {  // the doll the head is flung at
    void frames(int n) { scene(n); }
    // The snake a finger makes at the point.
    HXSnake* snakeAt(HXSnakeController* c, long id, Point at) {
        c->touchesBegin({touchAt(id, at)});
        HXSnake* made = nullptr;
        for (const auto& s : registry()->getObjectsKindOf<HXSnake>()) made = s.get();
        return made;
    }
};

TEST_F(SnakeShowsTest, ItsTailHandleHeadRopeAndStripAreBuiltAndItsHeadFacesTheDollFromEitherSide) {
    auto* c = select<HXSnakeController>("");
    struct Side {
        const char* what;
        float dx, direction;
        float rotation1, rotation2, anchorX, y1, y2;
        bool flipped;
    };
    const float k = QKDirector::sharedDirector()->contentScaleFactor() == 1 ? 1.0f : 2.5f;
    const Side sides[] = {{"the doll on the left", 80, -1, 180, 150, 0.9f, -2 * k, 8 * k, false},
                          {"the doll on the right", -80, 1, 0, 30, 0.1f, 2 * k, -8 * k, true}};
    long id = 1;
    for (const Side& side : sides) {
        SCOPED_TRACE(side.what);
        frames(30);  // past the spacing of touch events
        const Point at(trunk().x + side.dx, trunk().y + 40);
        HXSnake* snake = snakeAt(c, id++, at);
        ASSERT_TRUE(snake);
        EXPECT_FLOAT_EQ(snake->headDirection(), side.direction);
        // The tail handle: a heavy box under the finger that meets nothing.
        b2Body* holder = snake->objBody();
        ASSERT_TRUE(holder && holder->GetFixtureList());
        const b2Fixture* hf = holder->GetFixtureList();
        const auto* box = static_cast<const b2PolygonShape*>(hf->GetShape());
        EXPECT_NEAR(box->m_vertices[2].x - box->m_vertices[0].x, 1.0f, 1e-4f);
        EXPECT_NEAR(box->m_vertices[2].y - box->m_vertices[0].y, 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(box->m_radius, 0.01f);
        EXPECT_FLOAT_EQ(hf->GetDensity(), 300);
        EXPECT_FLOAT_EQ(hf->GetFriction(), 10);
        EXPECT_FLOAT_EQ(hf->GetRestitution(), 0);
        EXPECT_EQ(hf->GetFilterData().maskBits, 0);
        EXPECT_FALSE(holder->IsSleepingAllowed());
        EXPECT_FLOAT_EQ(holder->GetLinearDamping(), 0);
        // The head: a small light box, off centre, damped, that meets everything.
        b2Body* head = snake->taserBody();
        ASSERT_TRUE(head && head->GetFixtureList());
        const b2Fixture* tf = head->GetFixtureList();
        const auto* hb = static_cast<const b2PolygonShape*>(tf->GetShape());
        EXPECT_NEAR(hb->m_centroid.x, 0.05f, 1e-4f);
        EXPECT_NEAR(hb->m_centroid.y, 0.1f, 1e-4f);
        EXPECT_NEAR(hb->m_vertices[2].x - hb->m_vertices[0].x, 0.2f, 1e-4f);
        EXPECT_FLOAT_EQ(tf->GetDensity(), 30);
        EXPECT_FLOAT_EQ(tf->GetFriction(), 10);
        EXPECT_EQ(tf->GetFilterData().maskBits, 0xFFFF);
        EXPECT_FLOAT_EQ(head->GetLinearDamping(), 0.3f);
        EXPECT_FLOAT_EQ(head->GetAngularDamping(), 0.8f);
        EXPECT_FALSE(head->IsSleepingAllowed());
        // Flung at the doll: 100 times the offset to its trunk in points (a point either way for
        // the finger's place on the screen).
        const Point d(trunk().x - at.x, trunk().y - at.y);
        EXPECT_NEAR(head->GetLinearVelocity().x, 100 * d.x, 100);
        EXPECT_NEAR(head->GetLinearVelocity().y, 100 * d.y, 100);
        // The rope, 10 m at most, and the finger's pull on the handle.
        const b2DistanceJoint* rope = nullptr;
        b2MouseJoint* pull = nullptr;
        for (const b2JointEdge* e = holder->GetJointList(); e; e = e->next) {
            if (e->joint->GetType() == e_distanceJoint && e->other == head) rope = static_cast<const b2DistanceJoint*>(e->joint);
            if (e->joint->GetType() == e_mouseJoint) pull = static_cast<b2MouseJoint*>(e->joint);
        }
        ASSERT_TRUE(rope && pull);
        EXPECT_NEAR(rope->GetMaxLength(), 10, 1e-3f);
        EXPECT_FALSE(rope->GetCollideConnected());
        EXPECT_FLOAT_EQ(pull->GetMaxForce(), 300000);
        float stiffness = 0, damping = 0;
        b2LinearStiffness(stiffness, damping, 30, 0.7f, pull->GetBodyA(), pull->GetBodyB());
        EXPECT_NEAR(pull->GetStiffness(), stiffness, 1e-3f * stiffness) << "30 Hz";
        EXPECT_NEAR(pull->GetDamping(), damping, 1e-3f * damping) << "damping 0.7";
        // The strip tapers to the tail and leaves its last two segments to the head's pictures.
        ASSERT_TRUE(snake->line());
        const cppArray<float>& scales = snake->line()->pathScale();
        ASSERT_EQ(scales.count, 20u);
        const float taper[] = {std::pow(0.9f, 16.0f), std::pow(0.9f, 8.0f), std::pow(0.9f, 4.0f), 0.81f, 0.9f};
        for (uint32_t i = 0; i < 20; ++i)
            EXPECT_NEAR(scales[i], i < 5 ? taper[i] : i < 18 ? 1.0f : 0.0f, 1e-4f) << "segment " << i;
        EXPECT_EQ(snake->line()->zOrder(), 600);
        // The head's two pictures.
        QKNode* node = snake->head();
        ASSERT_EQ(node->children().size(), 2u);
        EXPECT_EQ(node->zOrder(), 750);
        QKSprite* jaw = snake->head2();
        QKSprite* top = nullptr;
        for (const Ptr<QKNode>& ch : node->children())
            if (ch.get() != jaw) top = dynamic_cast<QKSprite*>(ch.get());
        ASSERT_TRUE(top && jaw);
        EXPECT_FLOAT_EQ(top->rotation(), side.rotation1);
        EXPECT_FLOAT_EQ(jaw->rotation(), side.rotation2);
        for (QKSprite* s : {top, jaw}) {
            EXPECT_NEAR(s->anchorPoint().x, side.anchorX, 1e-4f);
            EXPECT_NEAR(s->anchorPoint().y, 0.5f, 1e-4f);
            EXPECT_EQ(s->flipX(), side.flipped);
        }
        EXPECT_NEAR(top->position().y, side.y1, 1e-3f);
        EXPECT_NEAR(jaw->position().y, side.y2, 1e-3f);
        c->touchesEnded({touchAt(id - 1, at)});
        frames(12);
    }
}

TEST_F(SnakeShowsTest, ItsJawSnapsThirtyDegreesInAFifthOfASecondWhenItBites) {
    auto* c = select<HXSnakeController>("");
    HXSnake* snake = snakeAt(c, 1, Point(trunk().x - 60, trunk().y + 30));
    ASSERT_TRUE(snake);
    CreatureShowsSampler rec;
    QKSprite* jaw = snake->head2();
    rec.watch("jaw", [jaw] { return jaw->rotation(); });
    int bit = -1;
    for (int i = 0; i < 120 && bit < 0; ++i) {
        frames(1);
        rec.sample();
        if (snake->bites() > 0) bit = rec.frames() - 1;
    }
    ASSERT_GE(bit, 0) << "the flung head never bit";
    for (int i = 0; i < 20; ++i) {
        frames(1);
        rec.sample();
    }
    // The doll is to the right: the jaw turns by -30 (by 30 for a doll on the left).
    for (const std::string& m : showKeyMisses(rec.series("jaw"), bit, 1, {showAt(0.2f, -30)}, 0.3f, true)) ADD_FAILURE() << "the snap: " << m;
}

}  // namespace
