// The drone's rules over its meal, as the doll and the player meet them: which of the doll's
// flags it holds at each stage (quiet and idle from the start, no ground reaction while caged,
// off the screen from the right leg on, and all let go when it goes); every eaten part held in
// its mouth, the last as well; the cage's walls either side of the doll and its roof; the head
// snatched in flight only when the mouth passes near it; the spit turned with the head, mirrored
// for a drone that faces right; the dump of the meal, the egg and the item.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboFlagsManager.h"
#include "core/HXGlobalStatistic.h"
#include "items/creatures/HXAlien.h"
#include "items/creatures/HXAlienController.h"
#include "items/creatures/HXAlienEgg.h"
#include "platform/StateDump.h"
#include "tests/items/CreatureRulesSupport.h"

namespace {

struct AlienRulesTest : AlienItemStage {
    bool raised(const char* flag) const { return grumbo->flagManger()->isFlagRaised(flag); }
};

TEST_F(AlienRulesTest, TheDollsFlagsFollowTheMealFromTheHatchToTheDronesGoing) {
    Ptr<HXAlien> a = hatchedAt(b2Vec2(grumbo->body()->GetPosition().x + 12, 3));
    ASSERT_TRUE(a);
    struct Stage {
        float at;  // seconds from the hatch
        const char* what;
        bool speech, ground, offScreen, idle;  // the flags DisableSpeech, DisableGroundCollisionReaction, OutOfScreen, Idle
    };
    // Lands at 2.5 s; head, left arm, right arm, left leg at 2.5 to 5.2 s; right leg at 6.1 s;
    // trunk at 7.0 s; the eaten animation at 7.4 s lets go of speech and the ground reaction.
    const Stage stages[] = {
        {0.5f, "coming out", true, false, false, true},   {2.3f, "in flight", true, false, false, true},
        {2.8f, "caged, the head eaten", true, true, false, true}, {5.9f, "the left leg eaten", true, true, false, true},
        {6.3f, "the right leg eaten", true, true, true, true},  {7.2f, "the trunk eaten", true, true, true, true},
        {7.7f, "the meal over", false, false, true, true},
    };
    float t = 0;
    for (const Stage& s : stages) {
        play(s.at - t);
        t = s.at;
        SCOPED_TRACE(s.what);
        EXPECT_EQ(raised("DisableSpeech"), s.speech);
        EXPECT_EQ(raised("DisableGroundCollisionReaction"), s.ground);
        EXPECT_EQ(raised("OutOfScreen"), s.offScreen);
        EXPECT_EQ(raised("Idle"), s.idle);
        EXPECT_EQ(a->bodyBounds() != nullptr, s.ground) << "the cage pens the doll while it is eaten";
    }
    for (int i = 0; i < 60 * 8 && registry()->isRegistered(a.get()); ++i) play(kDt);
    ASSERT_FALSE(registry()->isRegistered(a.get()));
    a = nullptr;
    for (const char* flag : {"DisableSpeech", "DisableGroundCollisionReaction", "OutOfScreen", "Idle", "DisableAccelerometr"})
        EXPECT_FALSE(raised(flag)) << flag << " is let go with the drone";
}

TEST_F(AlienRulesTest, TheCagePensTheDollWithAWallEitherSideAndARoofOverIt) {
    const b2Vec2 torso = grumbo->body()->GetPosition();
    Ptr<HXAlien> a = hatchedAt(b2Vec2(torso.x + 12, 3));
    ASSERT_TRUE(a);
    play(2.7f);
    b2Body* cage = a->bodyBounds();
    ASSERT_TRUE(cage);
    // Each box by where it stands in the cage: walls 3.3 m left and right, the roof 7 m up.
    struct Box {
        float x, y;
        const char* what;
        bool found = false;
    } boxes[] = {{-3.3f, 7, "the left wall"}, {3.3f, 7, "the right wall"}, {0, 7, "the roof"}};
    int fixtures = 0;
    for (b2Fixture* fx = cage->GetFixtureList(); fx; fx = fx->GetNext(), ++fixtures) {
        const b2AABB box = fx->GetAABB(0);
        const b2Vec2 c = cage->GetLocalPoint(0.5f * (box.lowerBound + box.upperBound));
        for (Box& b : boxes)
            if (std::fabs(c.x - b.x) < 0.05f && std::fabs(c.y - b.y) < 0.05f) b.found = true;
    }
    EXPECT_EQ(fixtures, 3);
    for (const Box& b : boxes) EXPECT_TRUE(b.found) << b.what;
    // The doll stays penned between the walls while it is eaten.
    for (int f = 0; f < 3 * 60; ++f) {
        play(kDt);
        if (!a->bodyBounds()) break;
        const float x = grumbo->body()->GetPosition().x - cage->GetPosition().x;
        ASSERT_LT(std::fabs(x), 3.3f) << "the trunk left the cage at frame " << f;
    }
}

TEST_F(AlienRulesTest, EveryEatenPartIsHeldInTheMouthTheTrunkToo) {
    Ptr<HXAlien> a = hatchedAt(b2Vec2(grumbo->body()->GetPosition().x + 12, 3));
    ASSERT_TRUE(a);
    play(7.2f);  // all six parts eaten, before the eaten animation starts
    ASSERT_EQ(a->eatenCount(), 6);
    ASSERT_FALSE(a->leaving());
    const Point m = a->mouthPoint();
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        SCOPED_TRACE(testing::Message() << "part " << i);
        b2MouseJoint* j = a->eatJoints()[i];
        ASSERT_TRUE(j);
        EXPECT_NEAR(j->GetTarget().x, m.x / HXPTMRatio, 0.3f) << "pulled to the mouth";
        EXPECT_NEAR(j->GetTarget().y, m.y / HXPTMRatio, 0.3f);
        EXPECT_TRUE(j->GetBodyB()->IsFixedRotation());
    }
    play(0.6f);  // the trunk's half second of shrinking
    for (int i = 0; i < kGrumboPartsCount; ++i)
        EXPECT_NEAR(grumbo->getSpriteForPart(grumbo->getPartBodyForType(i))->scale(), 0, 1e-3f) << "part " << i << " shrunk away";
    // Leaving, the parts go with the mouth off the stage.
    for (int i = 0; i < 60 * 4 && !a->leaving(); ++i) play(kDt);
    ASSERT_TRUE(a->leaving());
    play(0.8f);
    const Point out = a->mouthPoint();
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        b2MouseJoint* j = a->eatJoints()[i];
        ASSERT_TRUE(j) << i;
        EXPECT_NEAR(j->GetTarget().x, out.x / HXPTMRatio, 0.3f) << "part " << i << " carried off";
    }
}

TEST_F(AlienRulesTest, TheHeadIsSnatchedInFlightOnlyWhenTheMouthPassesNearIt) {
    struct Case {
        const char* what;
        float dollAway;  // metres the doll is carried off after the hatch, before the leap
        bool snatched;
    };
    const Case cases[] = {{"the doll where it stood", 0, true}, {"the doll carried 14 m away", 14, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        registry()->removeAllObjects();
        grumbo->resetPosition();
        play(1.0f);
        const float trunk = grumbo->body()->GetPosition().x;
        Ptr<HXAlien> a = hatchedAt(b2Vec2(trunk + 12, 3));
        ASSERT_TRUE(a);
        if (k.dollAway > 0)
            for (int i = 0; i < kGrumboPartsCount; ++i)
                if (b2Body* b = grumbo->getPartBodyForType(i)) b->SetTransform(b->GetPosition() - b2Vec2(k.dollAway, 0), b->GetAngle());
        bool heldInFlight = false;
        for (int i = 0; i < 60 * 3 && a->eatenCount() == 0; ++i) {
            play(kDt);
            if (a->isJumping() && a->grumboHeadJoint()) heldInFlight = true;
        }
        EXPECT_EQ(a->headSnatched(), k.snatched);
        EXPECT_EQ(heldInFlight, k.snatched);
        EXPECT_EQ(a->eatenCount(), 1) << "either way it lands and eats the head";
    }
}

TEST_F(AlienRulesTest, TheSpitTurnsWithTheHeadAndIsMirroredForADroneFacingRight) {
    const float trunk = grumbo->body()->GetPosition().x;
    for (float side : {12.0f, -12.0f}) {
        SCOPED_TRACE(side > 0 ? "born right, facing left" : "born left, facing right");
        Ptr<HXAlien> a = hatchedAt(b2Vec2(trunk + side, 3));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->isAlienFlipped(), side < 0);
        float last = 0;
        for (float t : {0.7f, 1.5f, 3.3f}) {
            play(t - last);
            last = t;
            const float head = a->getGlobalRotationForNode(a->part("head"));
            const float spit = a->spitSystem()->rotation();
            EXPECT_NEAR(std::remainder(spit - (side < 0 ? 180 - head : head), 360.0f), 0, 0.5f) << "at " << t << " s";
        }
        registry()->removeAllObjects();
    }
}

TEST_F(AlienRulesTest, TheDumpTellsTheMealTheEggAndTheItemAsTheyStand) {
    const float trunk = grumbo->body()->GetPosition().x;
    Ptr<HXAlien> a = hatchedAt(b2Vec2(trunk + 12, 3));
    ASSERT_TRUE(a);
    play(4.6f);  // landed at 2.5 s: the head, then the left arm and the right arm 0.9 s apart
    ASSERT_TRUE(thrownEgg(b2Vec2(10, 12)));
    const nlohmann::json j = StateDump::collect()["alien"];
    EXPECT_EQ(j["controller"], true);
    EXPECT_EQ(j["eggDefinition"], true) << "the catalogue gives the egg";
    ASSERT_EQ(j["drones"].size(), 1u);
    const nlohmann::json& d = j["drones"][0];
    EXPECT_EQ(d["stage"], "eating");
    EXPECT_EQ(d["flipped"], false) << "born right of the doll";
    EXPECT_EQ(d["eatenParts"], nlohmann::json({false, true, true, true, false, false})) << "by part: trunk, head, arms, legs";
    EXPECT_EQ(d["eatenOrder"], nlohmann::json({1, 3, 2})) << "the head, the left arm, the right arm";
    EXPECT_EQ(d["eatJoints"], 3);
    EXPECT_EQ(d["headSnatched"], true);
    EXPECT_EQ(d["paid"], true);
    EXPECT_EQ(d["leaps"], 1);
    EXPECT_EQ(d["cage"], true);
    ASSERT_EQ(d["target"].size(), 2u);
    EXPECT_NEAR(d["target"][0].get<float>(), -25, 1e-3) << "it will leave off the left";
    ASSERT_EQ(j["eggs"].size(), 1u);
    const nlohmann::json& e = j["eggs"][0];
    EXPECT_EQ(e["side"], -1) << "made on the left half";
    EXPECT_EQ(e["phase"], "rolling");
    EXPECT_EQ(e["base"], false);
    EXPECT_EQ(e["settled"], false);
    EXPECT_EQ(e["hatched"], false);
    EXPECT_EQ(e["static"], false);
}

}  // namespace
