// The blender's rules at their edges: the finger takes it within 4.5 m of its middle and a far
// finger is let go on its first move; the empty run shakes it left first, then right, twenty
// times a second until 2.1 s; the loaded run's start knocks the head and legs down the jar
// however it leans; the jar pulls parts back only while the loaded run works; the doll is thrown
// out toward the middle of the stage and jumps away from the blender; a swing into the doll
// knocks only when fast, at most once in 0.3 s; the loaded run clears his gas, sets his mood and
// lets his parts pass each other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionManager.h"
#include "damage/HXStinkyGasEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXBlender.h"
#include "items/traps/HXBlenderController.h"
#include "tests/items/TrapsShowsTestSupport.h"

namespace {

struct BlenderRulesTest : BlenderOnFieldTest {
    Ptr<HXGameItemController> controller;
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        if (blender) registry()->removeObjectAnimated(blender.get(), false);
        BlenderOnFieldTest::TearDown();
    }
    // A frame; whether the sound was played in its step (the player forgets what played as it ticks).
    bool frameHears(const char* sound) {
        physics->step(kDt, 10, 3);
        const bool heard = HXAudioPlayer::sharedPlayer()->singleSoundRecord(sound) != nullptr;
        blender->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
        return heard;
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) frame();
    }
    void loadDoll() {
        const b2Vec2 c = blender->objBody()->GetWorldPoint(b2Vec2(0, 5));
        grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* part) {
            part->SetTransform(c, 0);
            part->SetLinearVelocity(b2Vec2(0, 0));
        });
    }
    size_t blenders() {
        size_t n = 0;
        for (const auto& o : registry()->gameObjects()) n += dynamic_cast<HXBlender*>(o.get()) != nullptr;
        return n;
    }
    float distanceToJar(b2Body* part) { return (part->GetWorldCenter() - blender->objBody()->GetWorldCenter()).Length(); }
};

TEST_F(BlenderRulesTest, AFingerTakesTheBlenderWithinFourAndAHalfMetresAndAFarOneIsLetGoOnItsFirstMove) {
    auto* c = putControllerOnLayer<HXBlenderController>(layer.get(), controller, nullptr);
    ASSERT_TRUE(c);
    // The first finger puts the blender down where it touches and holds it.
    auto first = touchAt(1, pointsOf(b2Vec2(16, 6)));
    c->touchesBegin({first});
    ASSERT_EQ(blenders(), 1u);
    for (const auto& o : registry()->gameObjects())
        if (auto* b = dynamic_cast<HXBlender*>(o.get())) blender = b;
    ASSERT_TRUE(blender->blenderJoint()) << "held where it was put down";
    // A second finger while the first holds: ignored, the first still drags.
    auto second = touchAt(2, pointsOf(b2Vec2(6, 6)));
    c->touchesBegin({second});
    c->touchesMoved({second});
    c->touchesEnded({second});
    ASSERT_TRUE(blender->blenderJoint());
    first->moveTo(QKDirector::sharedDirector()->convertToUI(pointsOf(b2Vec2(18, 8))), 0.1);
    c->touchesMoved({first});
    EXPECT_NEAR(blender->blenderJoint()->GetTarget().x, 18, 1e-3f);
    EXPECT_NEAR(blender->blenderJoint()->GetTarget().y, 8, 1e-3f);
    c->touchesEnded({first});
    EXPECT_FALSE(blender->blenderJoint()) << "let go with the finger";
    // Within 4.5 m of its middle a finger takes it; beyond, it does not, and its first move
    // frees the controller for the next finger.
    blender->objBody()->SetTransform(b2Vec2(16, 6), 0);
    blender->objBody()->SetLinearVelocity(b2Vec2(0, 0));
    const b2Vec2 middle = blender->objBody()->GetWorldCenter();
    struct Row {
        float away;
        bool takes;
    } rows[] = {{4.4f, true}, {4.6f, false}};
    long id = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.away);
        auto t = touchAt(id++, pointsOf(middle + b2Vec2(row.away, 0)));
        c->touchesBegin({t});
        EXPECT_EQ(blender->blenderJoint() != nullptr, row.takes);
        t->moveTo(QKDirector::sharedDirector()->convertToUI(pointsOf(middle + b2Vec2(row.away, 1))), 0.1);
        c->touchesMoved({t});
        if (!row.takes) {
            // Not lifted, yet the next finger is followed: one near the middle takes it.
            auto next = touchAt(id++, pointsOf(middle));
            c->touchesBegin({next});
            EXPECT_TRUE(blender->blenderJoint()) << "the far finger was let go on its move";
            c->touchesEnded({next});
        }
        c->touchesEnded({t});
        EXPECT_FALSE(blender->blenderJoint());
    }
    EXPECT_EQ(blenders(), 1u) << "one blender for every finger";
}

TEST_F(BlenderRulesTest, TheEmptyRunShakesLeftFirstThenRightTwentyTimesASecondUntilTwoPointOneSeconds) {
    addDoll();
    grumbo->resetPositionAtPoint(b2Vec2(HXWorldSize.x - 4, 5));  // far from the jar
    place(b2Vec2(8, 3.5f));
    frames(1.0f);  // settled on the ground
    blender->fire();
    std::vector<std::pair<float, float>> kicks;  // (time, change of the sideways speed)
    float t = 0, vx = blender->objBody()->GetLinearVelocity().x;
    for (int i = 0; i < 60 * 3; ++i) {
        frame();
        t += kDt;
        const float now = blender->objBody()->GetLinearVelocity().x;
        if (std::fabs(now - vx) > 2) kicks.emplace_back(t, now - vx);
        vx = now;
    }
    ASSERT_GE(kicks.size(), 2u);
    EXPECT_LT(kicks.front().second, 0) << "the first shake goes left";
    for (size_t k = 1; k < kicks.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_LT(kicks[k].second * kicks[k - 1].second, 0) << "each shake the other way";
    }
    // One every 0.05 s from the tap until the button frees at 2.1 s.
    EXPECT_NEAR(static_cast<float>(kicks.size()), 2.1f / 0.05f, 2);
    EXPECT_NEAR(kicks.back().first, 2.1f, 0.06f);
}

TEST_F(BlenderRulesTest, TheLoadedRunStartsByKnockingTheHeadAndLegsDownTheJarHoweverItLeans) {
    addDoll();
    for (const float lean : {0.0f, 0.6f}) {
        SCOPED_TRACE(lean);
        if (blender) registry()->removeObjectAnimated(blender.get(), false);
        place(b2Vec2(16, 8));
        blender->objBody()->SetTransform(blender->objBody()->GetPosition(), lean);
        loadDoll();
        blender->fire();
        blender->update(kDt);
        ASSERT_TRUE(blender->blenderIsWorking());
        const b2Vec2 down(std::sin(lean), -std::cos(lean));  // the jar's own down
        struct Part {
            b2Body* body;
            float impulse;
        } parts[] = {{grumbo->head(), 8000}, {grumbo->leftLeg(), 4000}, {grumbo->rightLeg(), 4000}};
        for (const Part& p : parts) {
            const b2Vec2 momentum = p.body->GetMass() * p.body->GetLinearVelocity();
            EXPECT_NEAR(b2Dot(momentum, down), p.impulse, 1);
            EXPECT_NEAR(b2Cross(down, momentum), 0, 1);
        }
        EXPECT_NEAR(grumbo->body()->GetLinearVelocity().Length(), 0, 1e-3f) << "the trunk is not knocked";
    }
}

TEST_F(BlenderRulesTest, TheJarPullsAPartBackOnlyWhileTheLoadedRunWorks) {
    addDoll();
    place();
    struct Row {
        const char* run;
        bool pulls;
    } rows[] = {{"idle", false}, {"empty", false}, {"loaded", true}, {"release", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.run);
        if (std::string(row.run) == "empty") {
            grumbo->resetPositionAtPoint(b2Vec2(HXWorldSize.x - 4, 5));
            blender->fire();
            frame();
        } else if (std::string(row.run) == "loaded") {
            frames(2.2f);  // the empty run over
            loadDoll();
            blender->fire();
            frames(1.0f);
        } else if (std::string(row.run) == "release") {
            frames(6.5f);
        }
        ASSERT_EQ(blender->run(), row.run);
        // The last part of the doll's six put 6 m from the jar.
        b2Body* leg = grumbo->rightLeg();
        leg->SetTransform(blender->objBody()->GetWorldCenter() + b2Vec2(6, 0), 0);
        blender->update(kDt);
        EXPECT_EQ(distanceToJar(leg) < 0.01f, row.pulls);
    }
}

TEST_F(BlenderRulesTest, TheDollIsThrownOutTowardTheMiddleOfTheStageAndJumpsAwayFromTheBlender) {
    addDoll();
    struct Row {
        float x;     // where the blender stands
        float side;  // which way the trunk is thrown and the doll jumps
    } rows[] = {{HXWorldCenter.x - 8, 1}, {HXWorldCenter.x + 8, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        if (blender) registry()->removeObjectAnimated(blender.get(), false);
        place(b2Vec2(row.x, 3.5f));
        loadDoll();
        blender->fire();
        frames(7.12f);
        // The run has shaken it about: it and the doll in it go back to its side of the stage.
        const b2Vec2 back = b2Vec2(row.x, blender->objBody()->GetPosition().y) - blender->objBody()->GetPosition();
        blender->objBody()->SetTransform(blender->objBody()->GetPosition() + back, blender->objBody()->GetAngle());
        grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* p) { p->SetTransform(p->GetPosition() + back, p->GetAngle()); });
        // The throw at 7.15 s: the trunk's push, read across the blender's own work of the frame it comes.
        b2Vec2 thrown(0, 0), up(0, 1);
        for (int i = 0; i < 6 && thrown.Length() < 5000; ++i) {
            physics->step(kDt, 10, 3);
            const float angle = blender->objBody()->GetAngle();
            up = b2Vec2(-std::sin(angle), std::cos(angle));
            const b2Vec2 before = grumbo->body()->GetLinearVelocity();
            blender->update(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            tick(1);
            thrown = grumbo->body()->GetMass() * (grumbo->body()->GetLinearVelocity() - before);
        }
        // 20000 out of the jar's top, and 3000 along the stage toward its middle.
        const b2Vec2 aside = thrown - 20000 * up;
        EXPECT_NEAR(aside.x, 3000 * row.side, 100) << "toward the middle of the stage";
        EXPECT_NEAR(aside.y, 0, 100);
        // At 11.5 s he pulls himself together and 0.1 s later jumps away from the blender,
        // wherever he landed.
        frames(4.36f);
        const b2Vec2 to = blender->objBody()->GetPosition() + b2Vec2(row.side * 5, 4) - grumbo->body()->GetPosition();
        grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* p) { p->SetTransform(p->GetPosition() + to, p->GetAngle()); });
        HXGrumboActionJump* jump = nullptr;
        for (int i = 0; i < 20 && !jump; ++i) {
            frame();
            jump = dynamic_cast<HXGrumboActionJump*>(grumbo->actionManager()->currentAction());
        }
        ASSERT_TRUE(jump);
        EXPECT_FLOAT_EQ(jump->direction().x, 3 * row.side);
        EXPECT_FLOAT_EQ(jump->direction().y, 3);
        frames(1.5f);
    }
}

TEST_F(BlenderRulesTest, ItKnocksOnTheGroundAndHurtsTheDollOnlyWhenFasterThanTwentyMetresASecond) {
    addDoll();
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    struct Row {
        float speed;
        bool knocks;
    } rows[] = {{15, false}, {26, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        // Dropped onto the ground from just above it.
        if (blender) registry()->removeObjectAnimated(blender.get(), false);
        audio->update(10);  // what played before has played out
        place(b2Vec2(8, HXGroundHeight() + 1.5f + 1.0f));
        blender->objBody()->SetLinearVelocity(b2Vec2(0, -row.speed));
        bool knocked = false;
        for (int i = 0; i < 12 && !knocked; ++i) knocked = frameHears("shredder_drop.wav");
        EXPECT_EQ(knocked, row.knocks) << "the knock on the ground";
        // Swung sideways into the standing doll.
        registry()->removeObjectAnimated(blender.get(), false);
        audio->update(10);
        grumbo->resetPositionAtPoint(b2Vec2(HXWorldCenter.x, 4));
        grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) { p->SetLinearVelocity(b2Vec2(0, 0)); });
        const float health = grumbo->health();
        place(b2Vec2(grumbo->body()->GetPosition().x - 5, grumbo->body()->GetPosition().y - 1));
        blender->objBody()->SetGravityScale(0);
        blender->objBody()->SetLinearVelocity(b2Vec2(row.speed, 0));
        knocked = false;
        for (int i = 0; i < 30 && !knocked; ++i) {
            blender->objBody()->SetLinearVelocity(b2Vec2(row.speed, 0));
            knocked = frameHears("shredder_hit.wav");
        }
        EXPECT_EQ(knocked, row.knocks) << "the knock on the doll";
        EXPECT_EQ(grumbo->health() < health, row.knocks) << "it hurts";
    }
}

TEST_F(BlenderRulesTest, TheLoadedRunClearsTheDollsGasSetsHisMoodAndLetsHisPartsPassEachOther) {
    addDoll();
    place(b2Vec2(16, 8));
    ASSERT_TRUE(grumbo->stinkyGasEffect() && grumbo->face());
    grumbo->stinkyGasEffect()->addStinkyGas(5);
    grumbo->face()->setMood(3);
    ASSERT_EQ(grumbo->face()->mood(), 3);
    ASSERT_TRUE(grumbo->collideSelfParts());
    loadDoll();
    blender->fire();
    blender->update(kDt);
    ASSERT_TRUE(blender->blenderIsWorking());
    EXPECT_FLOAT_EQ(grumbo->stinkyGasEffect()->gasAmount(), 0);
    EXPECT_EQ(grumbo->face()->mood(), 1);
    EXPECT_FALSE(grumbo->collideSelfParts());
}

}  // namespace
