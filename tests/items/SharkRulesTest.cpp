// The shark's rules as the player drags it about: the jaws open and suck the trunk towards the
// mouth as it comes within 10 m; a flap every 3 s; a breath every 0.4 s that squeezes and restores
// in turn; the eye looks at the doll on either side; a tilted shark turns back level, its tail and
// spit turned with it; of the parts it welds in its mouth only the head pays and knocks out.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "items/creatures/HXShark.h"
#include "items/creatures/HXSharkController.h"
#include "platform/PropertyList.h"
#include "platform/StateDump.h"
#include "tests/items/CreatureRulesSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct SharkRulesTest : CreatureControllerStage<HXSharkController> {
    SharkRulesTest() : CreatureControllerStage("Shark") {}
    Ptr<QKTouch> finger;

    b2Vec2 trunk() const { return grumbo->body()->GetPosition(); }
    // The shark made under a finger at `at` (its mouth 7 m to the left of it).
    HXShark* grab(b2Vec2 at) {
        finger = down(1, at);
        return picked->shark();
    }
    // The finger, and so the mouth, moved to `at`; the shark put there at once.
    void carry(HXShark* s, b2Vec2 at) {
        move(finger, at);
        const b2Vec2 o = at - HXShark::mouthPoint(b2Vec2(0, 0), s->objBody()->GetAngle());
        s->objBody()->SetTransform(o, s->objBody()->GetAngle());
        s->objBody()->SetLinearVelocity(b2Vec2(0, 0));
    }
    void letGo() {
        if (finger) up(finger);
        finger = nullptr;
    }
};

TEST_F(SharkRulesTest, TheJawsOpenAndSuckTheTrunkInAsTheMouthComesWithinTenMetres) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "brought from the right" : "brought from the left");
        grumbo->resetPosition();
        runScene(1.0f);
        // The finger holds the shark 7 m behind its mouth, which faces left.
        const b2Vec2 from = trunk() + b2Vec2(side * 14 + 7, 1);
        HXShark* s = grab(from);
        ASSERT_TRUE(s);
        runScene(0.5f);
        EXPECT_FALSE(s->jawIsOpened()) << "14 m from the mouth";
        EXPECT_EQ(StateDump::collect()["shark"]["jawsOpen"], false);
        // The finger brings the mouth slowly nearer.
        auto mouthToTrunk = [&] {
            return (HXShark::mouthPoint(s->objBody()->GetPosition(), s->objBody()->GetAngle()) - trunk()).Length();
        };
        float before = mouthToTrunk(), at = -1;
        for (int f = 0; f < 120 && !s->jawIsOpened(); ++f) {
            move(finger, from - b2Vec2(side * 0.05f * f, 0));
            before = mouthToTrunk();
            runScene(kDt);
            if (s->jawIsOpened()) at = mouthToTrunk();
        }
        ASSERT_TRUE(s->jawIsOpened()) << "the mouth came within 10 m";
        EXPECT_LT(at, 10) << "open only within 10 m";
        EXPECT_GT(before, 9.5f) << "and as soon as it comes within them";
        EXPECT_GT(side * grumbo->body()->GetLinearVelocity().x, 5) << "the trunk is sucked towards the mouth";
        nlohmann::json dump = StateDump::collect()["shark"];
        EXPECT_EQ(dump["held"], true) << "by the finger";
        EXPECT_EQ(dump["jawsOpen"], true);
        EXPECT_EQ(dump["eatenCount"], 0);
        EXPECT_EQ(dump["kinematicSensors"], nlohmann::json({false, false, false})) << "solid until the first bite";
        runScene(0.3f);
        EXPECT_NEAR(s->lowerJawSprite()->rotation(), -30, 0.5f) << "the lower jaw drops";
        EXPECT_NEAR(s->upperJawSprite()->rotation(), 30, 0.5f) << "the upper jaw lifts";
        letGo();
        pickAgain();
    }
}

TEST_F(SharkRulesTest, AFlapEveryThreeSecondsAndABreathEveryFourTenthsThatSqueezesAndRestoresInTurn) {
    HXShark* s = grab(trunk() + b2Vec2(16, 8));
    ASSERT_TRUE(s);
    std::vector<float> flapsAt;
    std::vector<float> scaleY;
    for (int f = 1; f <= 7 * 60; ++f) {
        const unsigned flaps = s->flaps();
        carry(s, trunk() + b2Vec2(16, 8));
        runScene(kDt);
        if (s->flaps() != flaps) flapsAt.push_back(f * kDt);
        scaleY.push_back(s->bodySprite()->scaleY());
    }
    ASSERT_EQ(flapsAt.size(), 3u) << "flaps at 0, 3 and 6 s";
    EXPECT_LE(flapsAt[0], 2 * kDt);
    EXPECT_NEAR(flapsAt[1] - flapsAt[0], 3, 2 * kDt);
    EXPECT_NEAR(flapsAt[2] - flapsAt[1], 3, 2 * kDt);
    // The first breath restores, the next squeezes to 0.92 over 0.2 s, the next restores...
    auto at = [&](float t) { return scaleY[static_cast<size_t>(std::lround(t * 60)) - 1]; };
    EXPECT_FLOAT_EQ(at(0.3f), 1) << "the first breath keeps the shape";
    EXPECT_NEAR(at(0.7f), 0.92f, 0.005f) << "the second squeezes";
    EXPECT_NEAR(at(1.1f), 1, 0.005f) << "the third restores";
    EXPECT_NEAR(at(1.5f), 0.92f, 0.005f);
    EXPECT_NEAR(at(2.3f), 0.92f, 0.005f);
    EXPECT_NEAR(at(2.7f), 1, 0.005f);
}

TEST_F(SharkRulesTest, TheEyeLooksAtTheDollOnEitherSide) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "the doll left of the shark" : "the doll right of the shark");
        HXShark* s = grab(trunk() + b2Vec2(side * 16, 6));
        ASSERT_TRUE(s);
        carry(s, trunk() + b2Vec2(side * 16, 6));
        runScene(kDt);
        QKNode* eye = nullptr;
        for (const Ptr<QKNode>& c : s->upperJawSprite()->children()) eye = c.get();
        ASSERT_TRUE(eye);
        const b2Vec2 d = grumbo->body()->GetWorldCenter() - s->objBody()->GetPosition();
        const float ux = d.x / d.Length(), uy = d.y / d.Length();
        EXPECT_NEAR(eye->position().x, (2.6f + 0.23f * ux) * HXPTMRatio, 0.05f * HXPTMRatio) << "looks along x";
        EXPECT_NEAR(eye->position().y, (1.9f + 0.23f * uy) * HXPTMRatio, 0.05f * HXPTMRatio) << "and along y";
        EXPECT_LT(side * (eye->position().x - 2.6f * HXPTMRatio), 0) << "towards the doll";
        letGo();
        pickAgain();
    }
}

TEST_F(SharkRulesTest, ATiltedSharkTurnsBackLevelWithItsTailAndSpitTurnedAlong) {
    HXShark* s = grab(trunk() + b2Vec2(16, 10));
    ASSERT_TRUE(s);
    runScene(0.5f);
    for (float tilt : {0.6f, -0.6f, 1.2f, -1.2f}) {
        SCOPED_TRACE(testing::Message() << "tilted " << tilt << " rad");
        s->objBody()->SetTransform(s->objBody()->GetPosition(), tilt);
        s->objBody()->SetAngularVelocity(0);
        runScene(kDt);
        const float a = s->objBody()->GetAngle();
        EXPECT_NEAR(s->spit()->angle(), a * 180 / b2_pi + 180, 1) << "the spit leaves the mouth";
        QKSprite* tail = nullptr;
        for (const Ptr<QKNode>& n : layer->children())
            if (auto* sp = dynamic_cast<QKSprite*>(n.get()); sp && showsFrame(sp, "Shark1.png")) tail = sp;
        ASSERT_TRUE(tail);
        EXPECT_NEAR(tail->rotation(), -a * 180 / b2_pi, 1) << "the tail turns with the body";
        const float l = b2Vec2(2.5f, 0.1f).Length();
        const b2Vec2 o = s->objBody()->GetPosition();
        EXPECT_NEAR(tail->position().x, (o.x + l * std::cos(a + 0.23f)) * HXPTMRatio, 0.05f * HXPTMRatio) << "behind the body";
        EXPECT_NEAR(tail->position().y, (o.y + l * std::sin(a + 0.23f)) * HXPTMRatio, 0.05f * HXPTMRatio);
        // Within two thirds of a second it has turned through level.
        bool through = false;
        for (int f = 0; f < 40 && !through; ++f) {
            runScene(kDt);
            through = s->objBody()->GetAngle() * tilt < 0;
        }
        EXPECT_TRUE(through) << "it turns back towards level";
    }
}

TEST_F(SharkRulesTest, OnlyTheHeadPaysAndKnocksTheDollOutAsEachPartIsWeldedInTheMouth) {
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    // The shark held beside the trunk until it bites, then let go to eat.
    HXShark* s = grab(trunk() + b2Vec2(9, 0));
    ASSERT_TRUE(s);
    for (int i = 0; i < 600 && s->eatenCount() == 0; ++i) {
        s->sharkJoint()->SetTarget(trunk() + b2Vec2(2.5f, 0.3f));
        runScene(kDt);
    }
    ASSERT_GT(s->eatenCount(), 0);
    letGo();
    std::map<int, long> paid;      // by part index, what its weld paid
    std::map<int, bool> knocking;  // by part index, whether its weld knocked the doll out
    for (int f = 0; f < 60 * 12 && paid.size() < 6; ++f) {
        const bool pulling = s->isEatingGrumbo();
        b2Body* part = s->eatingBody();
        const long bucks = stats->money();
        const bool out = grumbo->isKnockedOut();
        runScene(kDt);
        if (pulling && !s->isEatingGrumbo() && part) {
            const int index = grumbo->getPartTypeForBodyPart(part);
            paid[index] = stats->money() - bucks;
            knocking[index] = !out && grumbo->isKnockedOut();
        }
    }
    ASSERT_EQ(paid.size(), 6u) << "all six parts welded in turn";
    for (const auto& [index, bucks] : paid) {
        SCOPED_TRACE(testing::Message() << "part " << index);
        EXPECT_EQ(bucks, index == kGrumboPartHead ? 12 : 0);
        if (index == kGrumboPartHead) {
            EXPECT_TRUE(knocking[index]) << "the head knocks it out";
        }
    }
}

}  // namespace
