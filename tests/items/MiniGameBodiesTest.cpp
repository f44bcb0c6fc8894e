// The bodies of the stage games and the pictures on them, as the games make them: each kind of
// mushroom from the factory (stem and cap pictures, the cap's place and bob, the eyes, price,
// vertical rate, where it enters, its box, its damping and the joint that carries it), the
// floor under them, the restoring bonus, and the fish the player grabs (its box, its
// turn, its light gravity, its picture and the grip's joint). Values from the games' rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameObjectData.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "minigames/HXMashroomBonus.h"
#include "minigames/HXMushroomBonusDelegate.h"
#include "minigames/HXMushroomFactory.h"
#include "minigames/HXMushroomFloor.h"
#include "minigames/HXSpankFish.h"
#include "minigames/HXSpankGameController.h"
#include "minigames/HXStrongMushroom.h"
#include "tests/items/MiniGameTestSupport.h"
#include "tests/support/DrawnTestSupport.h"

namespace {

// A body's one fixture: its box in the body's frame (metres), its amounts and its filter.
struct MiniGameBodiesBox {
    b2Vec2 low, high;
    float density, friction, restitution;
    bool sensor;
};

void miniGameBodiesExpectBox(b2Body* body, const MiniGameBodiesBox& box) {
    ASSERT_TRUE(body);
    const b2Fixture* f = body->GetFixtureList();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetNext(), nullptr) << "one fixture";
    ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
    const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
    b2Vec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (int i = 0; i < poly->m_count; ++i) {
        lo = b2Min(lo, poly->m_vertices[i]);
        hi = b2Max(hi, poly->m_vertices[i]);
    }
    EXPECT_EQ(poly->m_count, 4) << "a box";
    EXPECT_NEAR(lo.x, box.low.x, 1e-3);
    EXPECT_NEAR(lo.y, box.low.y, 1e-3);
    EXPECT_NEAR(hi.x, box.high.x, 1e-3);
    EXPECT_NEAR(hi.y, box.high.y, 1e-3);
    EXPECT_FLOAT_EQ(f->GetDensity(), box.density);
    EXPECT_FLOAT_EQ(f->GetFriction(), box.friction);
    EXPECT_FLOAT_EQ(f->GetRestitution(), box.restitution);
    EXPECT_EQ(f->IsSensor(), box.sensor);
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(f->GetFilterData().groupIndex, 0);
}

// A mouse joint that pulls its body at `hz` with damping `ratio` and up to `forcePerKg` times
// its mass.
void miniGameBodiesExpectPull(b2MouseJoint* joint, b2Body* body, float forcePerKg, float hz, float ratio) {
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->GetBodyB(), body);
    EXPECT_EQ(joint->GetBodyA()->GetType(), b2_staticBody) << "held from the ground";
    EXPECT_FALSE(joint->GetCollideConnected());
    const float mass = body->GetMass(), omega = 2 * b2_pi * hz;
    EXPECT_NEAR(joint->GetMaxForce(), forcePerKg * mass, 1e-3f * forcePerKg * mass);
    EXPECT_NEAR(joint->GetStiffness(), mass * omega * omega, 1e-3f * mass * omega * omega);
    EXPECT_NEAR(joint->GetDamping(), 2 * mass * ratio * omega, 1e-3f * mass * omega);
}

b2MouseJoint* miniGameBodiesMouseJointOf(b2Body* body) {
    for (b2JointEdge* e = body ? body->GetJointList() : nullptr; e; e = e->next)
        if (e->joint->GetType() == e_mouseJoint) return static_cast<b2MouseJoint*>(e->joint);
    return nullptr;
}

struct MiniGameBodiesMisses : Object, HXMushroomBonusDelegate {
    int getGrumboFallCount() override { return 0; }
};

struct MiniGameBodiesTest : MiniGameStageTest {
    void SetUp() override { setUpWithSheets({"AllGamesAtlas", "FishSlappingGame", "MushroomsGame"}); }
    static Point metres(float x, float y) { return Point(x * HXPTMRatio, y * HXPTMRatio); }
};

}  // namespace

// Every kind as the factory makes it: its pictures, the cap's place (scaled with the mushroom's
// size) and bob, the eyes, the price and the vertical rate; and the body all kinds share.
TEST_F(MiniGameBodiesTest, EachMushroomKindHasItsLookPriceAndRateOnTheSameCarriedBox) {
    const float m = HXPTMRatio, w = HXWorldSize.x;
    struct Eye { float x, y; };
    struct Case {
        int shifts[3];
        const char* kind;
        const char* stem;
        const char* cap;
        Point capAt;
        int eyes;
        Eye left, right;
        int price;
        float rate;
        bool leaves;
    };
    const Case cases[] = {
        {{100, 100, 100}, "HXGeneralMushroom", "Game_Shrooms_Red_Dow.png", "Game_Shrooms_Red_Up.png", Point(1.0f, 2.0f), 2, {0.47f, 0.9f}, {1.57f, 0.9f}, 1, 0.09f, false},
        {{0, 100, 100}, "HXJumperMushroom", "Game_Shrooms_Bl_Dow.png", "Game_Shrooms_Bl_Up.png", Point(0.9f, 2.0f), 2, {0.4f, 0.8f}, {1.37f, 0.8f}, 2, 0.09f, false},
        {{0, 0, 100}, "HXStrongMushroom", "Game_Shrooms_Vio_Dow.png", "Game_Shrooms_Vio_Up.png", Point(1.1f, 1.8f), 0, {}, {}, 5, 0.08f, false},
        {{0, 0, 0}, "HXDeathMushroom", "Game_Shrooms_Gren_Dow.png", "Game_Shrooms_Gren_Up.png", Point(0.9f, 2.0f), 2, {0.37f, 0.82f}, {1.33f, 0.82f}, 0, 0.09f, true},
    };
    HXMushroomFactory factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        factory.setShifts(c.shifts);
        for (int side = 0; side < 6; ++side) {
            Ptr<HXMushroom> mushroom = factory.createMushroom();
            ASSERT_TRUE(mushroom);
            ASSERT_EQ(mushroom->className(), c.kind);
            EXPECT_EQ(mushroom->price(), c.price);
            EXPECT_FLOAT_EQ(mushroom->mushroomSpeed().y, c.rate);
            EXPECT_EQ(mushroom->shouldLeaveScreen(), c.leaves);
            const float s = mushroom->sizeFactor();
            EXPECT_GE(s, 0.95f - 1e-5f);
            EXPECT_LE(s, 1.05f + 1e-5f);
            QKSprite* stem = mushroom->stipeSprite();
            QKSprite* cap = mushroom->mushroomHeadSprite();
            ASSERT_TRUE(stem && cap);
            EXPECT_TRUE(showsFrame(stem, c.stem));
            EXPECT_TRUE(showsFrame(cap, c.cap));
            EXPECT_EQ(stem->parent(), layer.get());
            EXPECT_EQ(stem->zOrder(), 100);
            EXPECT_FLOAT_EQ(stem->scaleX(), s);
            EXPECT_FLOAT_EQ(stem->anchorPoint().x, 0.5f);
            EXPECT_FLOAT_EQ(stem->anchorPoint().y, 0.45f * s);
            EXPECT_EQ(cap->parent(), stem);
            EXPECT_EQ(cap->zOrder(), 2);
            EXPECT_FLOAT_EQ(cap->scaleX(), s);
            EXPECT_NEAR(cap->position().x, c.capAt.x * s * m, 1e-3);
            EXPECT_NEAR(cap->position().y, c.capAt.y * s * m, 1e-3);
            // The eyes (no doll to look at: they stay at their places).
            std::vector<QKNode*> eyes;
            for (const Ptr<QKNode>& child : stem->children())
                if (auto* sprite = dynamic_cast<QKSprite*>(child.get()); sprite && showsFrame(sprite, "Game_Shrooms_Eye.png"))
                    eyes.push_back(sprite);
            ASSERT_EQ(static_cast<int>(eyes.size()), c.eyes);
            if (c.eyes) {
                EXPECT_NEAR(eyes[0]->position().x, c.left.x * m, 1e-3);
                EXPECT_NEAR(eyes[0]->position().y, c.left.y * m, 1e-3);
                EXPECT_NEAR(eyes[1]->position().x, c.right.x * m, 1e-3);
                EXPECT_NEAR(eyes[1]->position().y, c.right.y * m, 1e-3);
            }
            // It enters from either side, just off the screen, heading inwards.
            b2Body* body = mushroom->objBody();
            ASSERT_TRUE(body);
            const float step = mushroom->mushroomSpeed().x;
            EXPECT_GE(std::abs(step), 0.030f - 1e-6f);
            EXPECT_LE(std::abs(step), 0.069f + 1e-6f);
            EXPECT_FLOAT_EQ(body->GetPosition().x, step > 0 ? -1.5f : w + 1.5f);
            EXPECT_FLOAT_EQ(body->GetPosition().y, 1.8f);
            EXPECT_EQ(body->GetType(), b2_dynamicBody);
            EXPECT_TRUE(body->IsFixedRotation());
            EXPECT_FALSE(body->IsSleepingAllowed());
            EXPECT_FLOAT_EQ(body->GetLinearDamping(), 5);
            EXPECT_FLOAT_EQ(body->GetAngularDamping(), 2.5f);
            EXPECT_FLOAT_EQ(body->GetGravityScale(), 1);
            const GameObjectData* data = HXBodyData(body);
            ASSERT_TRUE(data);
            EXPECT_EQ(data->type, 1);
            EXPECT_EQ(data->kind, 33);
            EXPECT_EQ(data->sprite, stem);
            miniGameBodiesExpectBox(body, {b2Vec2(-1.5f, 0.8f), b2Vec2(1.5f, 1.6f), 4000, 0.8f, 0.25f, false});
            miniGameBodiesExpectPull(mushroom->mushroomJoint(), body, 30000, 30, 0.7f);
            if (c.eyes == 0) {
                // The strong kind's three cracks, hidden until it is trampled.
                auto* strong = static_cast<HXStrongMushroom*>(mushroom.get());
                struct Crack { const char* frame; QKNode* on; float x, y; };
                const Crack cracks[] = {{"Game_Shrooms_Vio_Up1.png", cap, 1.4f, 0.73f},
                                        {"Game_Shrooms_Vio_Dow1.png", stem, 1.5f, 0.65f},
                                        {"Game_Shrooms_Vio_Dow2.png", stem, 0.45f, 0.75f}};
                ASSERT_EQ(strong->hitSprites().size(), 3u);
                for (size_t i = 0; i < 3; ++i) {
                    QKSprite* crack = strong->hitSprites()[i].get();
                    EXPECT_TRUE(showsFrame(crack, cracks[i].frame)) << i;
                    EXPECT_EQ(crack->parent(), cracks[i].on) << i;
                    EXPECT_FALSE(crack->visible()) << i;
                    EXPECT_NEAR(crack->position().x, cracks[i].x * m, 1e-3) << i;
                    EXPECT_NEAR(crack->position().y, cracks[i].y * m, 1e-3) << i;
                    if (cracks[i].on == stem) {
                        EXPECT_EQ(crack->zOrder(), 1) << i;
                    }
                }
            }
            // The cap bobs 0.3 m (times the size) up and down, half a second each way.
            const float rest = cap->position().y;
            float top = rest, bottom = rest;
            for (int f = 0; f < 60; ++f) {
                tick(kDt);
                top = std::max(top, cap->position().y);
                bottom = std::min(bottom, cap->position().y);
                if (f == 29) {
                    EXPECT_NEAR(cap->position().y, rest + 0.3f * s * m, 0.02f * m) << "up after 0.5 s";
                }
            }
            EXPECT_NEAR(top - rest, 0.3f * s * m, 0.02f * m);
            EXPECT_NEAR(bottom, rest, 0.02f * m);
            mushroom->mushroomWillRemove();
        }
    }
}

// The floor under the mushrooms: a static slab from 0.5 to 2.3 m high reaching past both edges.
// The bonus: a thin spinning sensor at 3.3 m under the top edge, invisible until it flies.
TEST_F(MiniGameBodiesTest, TheFloorIsASolidSlabAndTheBonusAThinSpinningSensor) {
    const float w = HXWorldSize.x, h = HXWorldSize.y;
    auto floor = make<HXMushroomFloor>();
    ASSERT_TRUE(floor->init());
    b2Body* slab = floor->objBody();
    ASSERT_TRUE(slab);
    EXPECT_EQ(slab->GetType(), b2_staticBody);
    EXPECT_FLOAT_EQ(slab->GetPosition().x, 16);
    EXPECT_FLOAT_EQ(slab->GetPosition().y, 1.4f);
    miniGameBodiesExpectBox(slab, {b2Vec2(-w, -0.9f), b2Vec2(w, 0.9f), 4000, 0.8f, 0.25f, false});
    ASSERT_TRUE(HXBodyData(slab));
    EXPECT_EQ(HXBodyData(slab)->type, 0);

    auto misses = make<MiniGameBodiesMisses>();
    Ptr<HXMashroomBonus> bonus = HXMashroomBonus::bonusWithDelegate(misses.get());
    ASSERT_TRUE(bonus && bonus->objBody() && bonus->bonusSprite());
    b2Body* body = bonus->objBody();
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 0);
    EXPECT_FLOAT_EQ(body->GetPosition().y, h - 3.3f);
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_FALSE(body->IsSleepingAllowed());
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 5);
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 2.5f);
    miniGameBodiesExpectBox(body, {b2Vec2(-0.1f, -0.5f), b2Vec2(0.1f, 0.5f), 4000, 0.8f, 0.25f, true});
    EXPECT_FLOAT_EQ(bonus->speed(), 0.15f);
    QKSprite* sprite = bonus->bonusSprite();
    EXPECT_TRUE(showsFrame(sprite, "Game_Shrooms_Button.png"));
    EXPECT_EQ(sprite->opacity(), 0);
    EXPECT_EQ(sprite->parent(), layer.get());
    EXPECT_EQ(sprite->zOrder(), 100);
    const float turn = sprite->rotation();
    tick(0.5f);
    EXPECT_NEAR(std::fmod(sprite->rotation() - turn + 360, 360), 90, 4) << "180 degrees a second";
    bonus->bonusWillRemove();
}

// The fish the player grabs: a long light box turned to lie right of the finger, its picture
// over the stage, held by a stiff joint at the finger.
TEST_F(MiniGameBodiesTest, TheGrabbedFishIsALongBoxRightOfTheFingerOnAStiffGrip) {
    auto* game = putControllerOnLayer<HXSpankGameController>(layer.get(), controller, nullptr);
    ASSERT_TRUE(game);
    const b2Vec2 finger(12, 9);
    Ptr<QKTouch> t = down(1, finger);
    HXSpankFish* fish = game->spankFish();
    ASSERT_TRUE(fish && fish->objBody());
    b2Body* body = fish->objBody();
    EXPECT_NEAR(body->GetPosition().x, finger.x + 1.9f, 1e-3);
    EXPECT_NEAR(body->GetPosition().y, finger.y, 1e-3);
    EXPECT_NEAR(body->GetAngle(), b2_pi, 1e-4);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 0);
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 0);
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.1f);
    EXPECT_FALSE(body->IsSleepingAllowed());
    EXPECT_FALSE(body->IsFixedRotation());
    EXPECT_FALSE(body->IsBullet());
    miniGameBodiesExpectBox(body, {b2Vec2(-9.4f, -1.0f), b2Vec2(0.4f, 1.0f), 1, 0, 0, false});
    const GameObjectData* data = HXBodyData(body);
    ASSERT_TRUE(data && data->sprite);
    EXPECT_EQ(data->type, 1);
    auto* picture = dynamic_cast<QKSprite*>(data->sprite);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(showsFrame(picture, "Game_Fish.png"));
    EXPECT_FLOAT_EQ(picture->anchorPoint().x, 0.9f);
    EXPECT_FLOAT_EQ(picture->anchorPoint().y, 0.4f);
    EXPECT_EQ(picture->parent(), layer.get());
    EXPECT_EQ(picture->zOrder(), 300);
    b2MouseJoint* grip = miniGameBodiesMouseJointOf(body);
    miniGameBodiesExpectPull(grip, body, 3e8f, 30, 0.7f);
    ASSERT_TRUE(grip);
    EXPECT_NEAR(grip->GetTarget().x, finger.x, 1e-3);
    EXPECT_NEAR(grip->GetTarget().y, finger.y, 1e-3);
    EXPECT_FALSE(fish->isCollisionsEnabled()) << "the doll is not standing yet";
    up(t);
    EXPECT_EQ(game->spankFish(), nullptr);
}

// Fish slapping: the doll comes in from 30 m up over x = 5 m, is pulled back over it as he
// falls, and is welded by both legs at the left leg once he stands; letting go of the fish turns
// the needle back to nought, 0.0125 s for each degree it stood at.
TEST_F(MiniGameBodiesTest, TheDollFallsInOverFiveMetresIsWeldedByTheLegsAndTheNeedleFallsBack) {
    auto* game = putControllerOnLayer<HXSpankGameController>(layer.get(), controller, nullptr);
    ASSERT_TRUE(game);
    EXPECT_NEAR(grumbo->body()->GetPosition().x, 5, 1.5f);
    EXPECT_GT(grumbo->body()->GetPosition().y, 25) << "dropped in from 30 m";
    // Pushed off to the side, the spring brings him back over 5 m while he falls.
    grumbo->body()->SetTransform(b2Vec2(9, grumbo->body()->GetPosition().y), 0);
    for (int i = 0; i < 30; ++i) {
        physics->step(kDt, 10, 3);
        tick(kDt);
    }
    EXPECT_LT(grumbo->body()->GetPosition().x, 9) << "pulled back towards 5 m";
    grumbo->body()->SetTransform(grumbo->body()->GetPosition(), 0);
    grumbo->body()->SetAngularVelocity(0);
    const b2Vec2 anchor = grumbo->leftLeg()->GetWorldCenter();
    game->grumboLanded();
    ASSERT_TRUE(game->isWelded());
    int welds = 0;
    for (b2Joint* j = HXWorld->GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_weldJoint || j->GetBodyA() != HXGroundBody) continue;
        if (j->GetBodyB() != grumbo->leftLeg() && j->GetBodyB() != grumbo->rightLeg()) continue;
        ++welds;
        EXPECT_NEAR(j->GetAnchorA().x, anchor.x, 1e-3) << "both welds at the left leg";
        EXPECT_NEAR(j->GetAnchorA().y, anchor.y, 1e-3);
    }
    EXPECT_EQ(welds, 2);
    // The needle: standing at 60 degrees when the fish is let go, back at 0 in 0.75 s.
    Ptr<QKTouch> t = down(1, b2Vec2(20, 12));
    ASSERT_TRUE(game->spankFish());
    QKSprite* needle = game->powerArrow();
    ASSERT_TRUE(needle);
    needle->stopAllActions();
    needle->setRotation(60);
    up(t);
    int frames = 0;
    for (; frames < 120 && needle->rotation() > 1e-3f; ++frames) tick(kDt);
    EXPECT_NEAR(static_cast<float>(frames) * kDt, 60 * 0.0125f, 3 * kDt);
}
