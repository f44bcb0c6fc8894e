// The motion tail: points follow the body (at most 35), the strength is refreshed while
// the point is fast and fades by the factor a frame otherwise, one-sided tails vanish
// while the body spins their way, and the alphas of the strip as drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "items/framework/HXItemTail.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// A stage with no gravity and one round dynamic body. The tests in this file set the body's
// velocity by hand and call the tail's update without stepping the world, so the body stays at (5,
// 5) and the speed a tail reads is exactly the one set.
struct ItemTailTest : ItemsTest {
    b2Body* body = nullptr;
    void SetUp() override {
        ItemsTest::SetUp();
        HXWorld->SetGravity(b2Vec2(0, 0));
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = b2Vec2(5, 5);
        body = physics->createBody(bd);
        b2CircleShape c;
        c.m_radius = 0.5f;
        body->CreateFixture(&c, 1.0f);
    }
};
}  // namespace

TEST_F(ItemTailTest, TheStrengthIsRefreshedWhileFastAndFadesOtherwise) {
    auto tail = HXItemTail::tailWithBodyOffset(body, b2Vec2(0, 0));
    ASSERT_TRUE(tail);
    EXPECT_FLOAT_EQ(tail->tailHalfHeight(), HXPTMRatio * 0.3f);
    tail->startCalculatingTailFadindCoef(1.0f);
    body->SetLinearVelocity(b2Vec2(30, 0));
    tail->update(kDt);
    EXPECT_FLOAT_EQ(tail->tailFadeCoeff(), 1.0f) << "above 20 m/s: full strength";
    EXPECT_EQ(tail->pointsCount(), 1u);

    // The fade starts from the full strength left by the fast frame, so ten slow frames leave
    // 0.88^10, about 0.279.
    body->SetLinearVelocity(b2Vec2(10, 0));
    float expected = 1.0f;
    for (int i = 0; i < 10; ++i) {
        tail->update(kDt);
        expected *= 0.88f;
    }
    EXPECT_NEAR(tail->tailFadeCoeff(), expected, 1e-5f) << "slow: 0.88 a frame";
    EXPECT_EQ(tail->pointsCount(), 11u) << "points keep coming";
    // Fifty slow frames in all: 0.88^36 is still just over 0.01 and the 37th falls under it, so
    // the snap to 0 comes within this loop. The 51 updates would also give 51 points, which shows
    // the cap at work.
    for (int i = 0; i < 40; ++i) tail->update(kDt);
    EXPECT_EQ(tail->tailFadeCoeff(), 0.0f) << "below 0.01 it snaps to 0";
    EXPECT_EQ(tail->pointsCount(), HXItemTail::kMaxPoints);

    // The newest pair stands square to the motion, half the height to each side.
    const Point o0 = tail->vertexOffsetAt(0), o1 = tail->vertexOffsetAt(1);
    // The body moves along x, so the pair differs in y only. Which of the two is the upper one is
    // left open; the second must mirror the first.
    EXPECT_NEAR(o0.x, 0, 1e-4f);
    EXPECT_NEAR(std::fabs(o0.y), tail->tailHalfHeight(), 1e-3f);
    EXPECT_NEAR(o1.y, -o0.y, 1e-4f);
}

TEST_F(ItemTailTest, OneSidedTailsHaveNoPointsWhileTheBodySpinsTheirWay) {
    struct Case {
        bool left, right;
        float spin;
        bool points;
    };
    // Positive spin is counter-clockwise in Box2D: a left-sided tail loses its points at +3 rad/s,
    // a right-sided one at -3, and the opposite spin leaves each its points.
    const Case cases[] = {{true, false, 3, false}, {true, false, -3, true}, {false, true, -3, false}, {false, true, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        // A new tail for each case, so that points from the case before cannot count.
        auto tail = HXItemTail::tailWithBodyOffset(body, b2Vec2(0, 0));
        tail->setIsLeftSided(c.left);
        tail->setIsRightSided(c.right);
        body->SetLinearVelocity(b2Vec2(30, 0));
        body->SetAngularVelocity(c.spin);
        for (int i = 0; i < 3; ++i) tail->update(kDt);
        EXPECT_EQ(tail->pointsCount() > 0, c.points);
    }
}

TEST_F(ItemTailTest, TheStripFadesAsTheProductAlongItAndAHandFedHeadIsClear) {
    auto tail = make<HXItemTail>();
    ASSERT_TRUE(tail->init());
    for (int i = 0; i < 5; ++i) tail->insertNewPoint(Point(10.0f * i, 0));
    tail->setTailFadeCoeff(1.0f);
    tail->draw();
    const auto& a = tail->lastDrawAlphas();
    ASSERT_EQ(a.count, 5u);
    EXPECT_EQ(a[0], 0) << "no body: the newest pair is clear";
    // n = 5: running products of (1 - i/4) from 255.
    float run = 255;
    // The factors 0.75, 0.5, 0.25 and 0 give 191.25, 95.6, 23.9 and 0, which the cast cuts to 191,
    // 95, 23 and 0.
    for (unsigned i = 1; i < 5; ++i) {
        run *= 1.0f - i / 4.0f;
        EXPECT_EQ(a[i], static_cast<uint8_t>(run)) << i;
    }
    // Linear fade takes each factor alone, without the running product. Point 1 is 191 either way;
    // point 2 tells the modes apart, 127 here against 95 before.
    tail->setUsesLinearFade(true);
    tail->draw();
    EXPECT_EQ(tail->lastDrawAlphas()[1], static_cast<uint8_t>(255 * 0.75f));
    EXPECT_EQ(tail->lastDrawAlphas()[2], static_cast<uint8_t>(255 * 0.5f));
}

TEST_F(ItemTailTest, TailsFromTheDefinitionFollowItsKeysAndTheMirror) {
    auto one = definition({{"SpriteFrameName", Value("TestBrick.png")},
                           {"FlipX", Value(true)},
                           {"FadeDuration", Value(0.0f)},
                           {"Tails", Value(definition({{"Offset", Value(point(0.5f, 0.2f))},
                                                       {"IsRightSided", Value(true)},
                                                       {"TailHalfHeight", Value(0.2f)},
                                                       {"MinTailSpeed", Value(8.0f)},
                                                       {"TailColor", Value(Dictionary::create({{"r", Value(255)}, {"g", Value(120)}, {"b", Value(0)}}))}}))}});
    auto o = objectWith(one.get(), b2Vec2(6, 6));
    ASSERT_TRUE(o);
    ASSERT_EQ(o->tails().size(), 1u) << "one dictionary, one tail";
    Ptr<HXItemTail> tail = ptr_cast<HXItemTail>(o->tails()[0]);
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->tailedBody(), o->objBody());
    EXPECT_FLOAT_EQ(tail->bodyOffset().x, -0.5f) << "mirrored in x";
    EXPECT_FLOAT_EQ(tail->bodyOffset().y, 0.2f);
    EXPECT_TRUE(tail->isLeftSided());
    EXPECT_FALSE(tail->isRightSided()) << "the sides swap with the mirror";
    EXPECT_FLOAT_EQ(tail->tailHalfHeight(), 0.2f * HXPTMRatio);
    EXPECT_FLOAT_EQ(tail->minTailSpeed(), 8);
    // The definition has no key for this, so it is the default that shows.
    EXPECT_FALSE(tail->isTailHeightChangable());
    EXPECT_EQ(tail->color(), (qkColor3B{255, 120, 0}));
    // The tail hangs on the game layer itself, so the object has to take it off there when it
    // disappears. The test's own pointer keeps the tail readable after the object's list is
    // emptied.
    EXPECT_EQ(tail->parent(), layer.get());
    EXPECT_EQ(tail->zOrder(), 300);
    o->disappear();
    EXPECT_TRUE(o->tails().empty());
    EXPECT_EQ(tail->parent(), nullptr);
}
