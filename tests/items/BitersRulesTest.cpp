// The rules of the creatures that bite and hang on: the piranha's seat on each part, its chews at
// their random times, its flaps once a second and its let-go when torn away fast; the jaws' and the
// false teeth's tugs, bites and hops at their intervals, none while a finger holds them; the
// dump of the fish and of the biters.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "items/creatures/HXBitingObject.h"
#include "items/creatures/HXFalseTeeth.h"
#include "items/creatures/HXPiranha.h"
#include "items/creatures/HXPiranhaController.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/StateDump.h"
#include "tests/items/CreatureRulesSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// ---- the piranha -------------------------------------------------------------------------------

struct PiranhaRulesTest : CreatureControllerStage<HXPiranhaController> {
    PiranhaRulesTest() : CreatureControllerStage("Piranha") {}
    // A fish thrown by a short drag to the left, from the right of the stage.
    HXPiranha* throwFish() {
        auto t = touchAt(1, pointsOf(b2Vec2(30, 14)));
        layer->touchesBeganWithEvent({t}, nullptr);
        t->moveTo(QKDirector::sharedDirector()->convertToUI(pointsOf(b2Vec2(28, 14))), 0.1);
        layer->touchesMovedWithEvent({t}, nullptr);
        layer->touchesEndedWithEvent({t}, nullptr);
        HXPiranha* last = nullptr;
        for (const auto& o : registry()->gameObjects())
            if (auto* p = dynamic_cast<HXPiranha*>(o.get())) last = p;
        return last;
    }
    // The stage cleared, the doll standing anew, and a fish thrown that has flown a moment.
    HXPiranha* freshFish() {
        registry()->removeAllObjects();
        grumbo->resetPosition();
        runScene(0.2f);
        HXPiranha* p = throwFish();
        if (p) runScene(0.1f);
        return p;
    }
    // The fish held with its mouth on the part until it bites (false if it never does in 2 s):
    // it is put a little further right each frame, until its mouth meets the part.
    bool biteOn(HXPiranha* p, b2Body* part) {
        for (int i = 0; i < 120 && !p->isBiting(); ++i) {
            holdBy(p, part, i);
            runScene(kDt);
        }
        return p->isBiting();
    }
    static void holdBy(HXPiranha* p, b2Body* part, int frame) {
        p->objBody()->SetTransform(part->GetWorldCenter() + b2Vec2(0.8f + 0.1f * (frame % 12), -0.3f), 0);
        p->objBody()->SetLinearVelocity(b2Vec2(0, 0));
    }
};

TEST_F(PiranhaRulesTest, AFishSitsOnALimbsCentreAndOffTheCentreOfTheHeadOrTrunkAndEachBitePaysTwo) {
    struct Case {
        int part;
        const char* name;
        bool onCentre;
    };
    const Case cases[] = {{kGrumboPartBody, "Body", false},         {kGrumboPartHead, "Head", false},
                          {kGrumboPartRightArm, "RightArm", true}, {kGrumboPartLeftArm, "LeftArm", true},
                          {kGrumboPartRightLeg, "RightLeg", true}, {kGrumboPartLeftLeg, "LeftLeg", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HXPiranha* p = freshFish();
        ASSERT_TRUE(p);
        b2Body* part = grumbo->getPartBodyForType(k.part);
        const long bucks = HXGlobalStatistic::sharedStatistic()->money();
        // The fish is held over the part, and only this part: the others are out of its way.
        ASSERT_TRUE(biteOn(p, part)) << "the fish at " << p->objBody()->GetPosition().x << "," << p->objBody()->GetPosition().y << " part at " << part->GetWorldCenter().x << "," << part->GetWorldCenter().y << " biting " << p->bitedPartName();
        EXPECT_EQ(p->bitedPartName(), k.name);
        EXPECT_EQ(picked->bitesOn(k.name), 1);
        EXPECT_EQ(p->biteJoint()->GetBodyB(), part) << "welded to the part it bit";
        EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money() - bucks, 2) << "a bite pays 2 bucks";
        const nlohmann::json dump = StateDump::collect()["piranhas"];
        EXPECT_EQ(dump["bitedParts"][k.name], 1) << "the dump lists the part";
        ASSERT_EQ(dump["fish"].size(), 1u);
        EXPECT_EQ(dump["fish"][0]["biting"], true);
        EXPECT_EQ(dump["fish"][0]["part"], k.name);
        EXPECT_EQ(dump["fish"][0]["flipped"], false) << "thrown to the left";
        const float off = (p->objBody()->GetPosition() - part->GetWorldCenter()).Length();
        if (k.onCentre) EXPECT_LT(off, 0.01f) << "on a limb's centre";
        else EXPECT_GT(off, 0.05f) << "off the centre of the head or trunk";
    }
}

TEST_F(PiranhaRulesTest, ABitingFishChewsAtItsRandomTimesAndFlapsOnceASecond) {
    Random::seed(7);
    HXPiranha* p = throwFish();
    ASSERT_TRUE(p);
    runScene(0.1f);
    // Six seconds of a fish kept on the head: the shakes may tear it off, and it is put back.
    std::vector<float> chewGaps, flapsAt;
    float t = 0, lastChew = -1;
    unsigned bitesSeen = p->bites();
    int hold = 0;
    for (int f = 0; f < 6 * 60; ++f) {
        if (!p->isBiting() && !p->needToBite() && p->biteDelay() < 0) holdBy(p, grumbo->head(), hold++);
        const unsigned chews = p->chews();
        const float jump = p->jumpDelay();
        runScene(kDt);
        t += kDt;
        if (p->bites() != bitesSeen) {  // a new bite: its chews are timed among themselves
            bitesSeen = p->bites();
            lastChew = -1;
        }
        if (p->isBiting() && p->chews() != chews) {
            if (lastChew >= 0) chewGaps.push_back(t - lastChew);
            lastChew = t;
        }
        if (p->jumpDelay() > jump) flapsAt.push_back(t);
    }
    // Each chew comes 0.3, 0.4, 0.5 or 0.6 s after the one before.
    ASSERT_GE(chewGaps.size(), 3u);
    for (size_t k = 0; k < chewGaps.size(); ++k) {
        EXPECT_GE(chewGaps[k], 0.3f - 1e-4f) << "chew " << k;
        EXPECT_LE(chewGaps[k], 0.6f + 2 * kDt) << "chew " << k;
    }
    // One flap a second, biting or not.
    ASSERT_GE(flapsAt.size(), 5u);
    EXPECT_LE(flapsAt.size(), 7u);
    for (size_t k = 1; k < flapsAt.size(); ++k) EXPECT_NEAR(flapsAt[k] - flapsAt[k - 1], 1.0f, 2 * kDt) << "flap " << k;
}

TEST_F(PiranhaRulesTest, AFishTornAwayFasterThanSeventyMetresASecondLetsGoAndASlowerOneHangsOn) {
    struct Case {
        float speed;
        bool holds;
    };
    for (const Case& k : {Case{60, true}, Case{80, false}}) {
        SCOPED_TRACE(testing::Message() << k.speed << " m/s");
        HXPiranha* p = freshFish();
        ASSERT_TRUE(p);
        ASSERT_TRUE(biteOn(p, grumbo->leftLeg()));
        p->objBody()->SetLinearVelocity(b2Vec2(k.speed, 0));
        p->update(kDt);
        EXPECT_EQ(p->isBiting(), k.holds);
        if (!k.holds) {
            EXPECT_EQ(picked->bitesOn("LeftLeg"), 0) << "the part is free again";
            EXPECT_GT(p->biteDelay(), 0.9f) << "and the fish waits a second before it bites again";
        }
    }
}

// ---- the jaws and the false teeth ------------------------------------------------------------

struct JawsRulesTest : ItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100);
    void SetUp() override {
        ItemsTest::SetUp();
        Clock::setShared(clock);
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        for (const char* name : {"FakeTeeth_bottom-jaw.png", "FakeTeeth_top-jaw.png"})
            frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), name);
        addDoll();
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        ItemsTest::TearDown();
        Clock::setShared(nullptr);
    }
    b2Vec2 trunk() const { return grumbo->body()->GetPosition(); }
    // The biters of both kinds, made at a point of the stage.
    Ptr<HXSimpleObject> biter(bool teeth, b2Vec2 at) {
        if (teeth) {
            Ptr<Dictionary> def = definition({{"itemID", Value("TestTeeth")}, {"SpriteFrameName", Value("TestBrick.png")},
                                              {"PhysicalBody", Value(definition({{"Density", Value(1.0)}}))}});
            return objectWith<HXFalseTeeth>(def.get(), at);
        }
        Ptr<Dictionary> def = definition({{"itemID", Value("TestJaws")},
                                          {"SpriteFrameName", Value("TestBrick.png")},
                                          {"BottomJawSprite", Value("TestBrick.png")},
                                          {"TopJawSprite", Value("TestBrick.png")},
                                          {"Money", Value(2.0)},
                                          {"Damage", Value(10.0)},
                                          {"PhysicalBody", Value(definition({{"Density", Value(1.0)}}))}});
        return objectWith<HXBitingObject>(def.get(), at);
    }
    static float actionTime(HXSimpleObject* o) {
        if (auto* t = dynamic_cast<HXFalseTeeth*>(o)) return t->actionTime();
        return static_cast<HXBitingObject*>(o)->actionTime();
    }
    static unsigned bites(HXSimpleObject* o) {
        if (auto* t = dynamic_cast<HXFalseTeeth*>(o)) return t->bites();
        return static_cast<HXBitingObject*>(o)->bites();
    }
};

TEST_F(JawsRulesTest, ClungTheyTugEveryQuarterSecondAndBiteOnceASecondAndHeldTheyDoNeither) {
    for (bool teeth : {false, true}) {
        SCOPED_TRACE(teeth ? "the false teeth" : "the jaws");
        Ptr<HXSimpleObject> o = biter(teeth, trunk() - b2Vec2(6, 0));
        ASSERT_TRUE(o);
        o->clingTo(grumbo->leftArm());
        ASSERT_TRUE(o->clingJoint());
        int tugs = 0;
        const unsigned bitten = bites(o.get());
        for (int f = 0; f < 2 * 60; ++f) {
            const float before = actionTime(o.get());
            const b2Vec2 v = o->objBody()->GetLinearVelocity();
            o->update(kDt);
            if (actionTime(o.get()) < before) {
                ++tugs;
                // The jaws tug along the diagonal, by as much across as up.
                const b2Vec2 dv = o->objBody()->GetLinearVelocity() - v;
                if (!teeth) {
                    EXPECT_GT(dv.Length(), 0) << "a tug pulls, frame " << f;
                    EXPECT_NEAR(dv.x, dv.y, 1e-3f * dv.Length() + 1e-6f) << "frame " << f;
                }
            }
            EXPECT_LE(actionTime(o.get()), 0.25f + 2 * kDt) << "no tug is skipped, frame " << f;
        }
        EXPECT_GE(tugs, 7) << "a tug every quarter of a second";
        EXPECT_LE(tugs, 8);
        EXPECT_EQ(bites(o.get()) - bitten, 2u) << "a bite at once and one a second later";
        // A finger on them: no tug, no bite.
        o->setIsObjectTaken(true);
        const unsigned held = bites(o.get());
        int heldTugs = 0;
        for (int f = 0; f < 2 * 60; ++f) {
            const float before = actionTime(o.get());
            o->update(kDt);
            if (actionTime(o.get()) < before) ++heldTugs;
        }
        EXPECT_EQ(heldTugs, 0);
        EXPECT_EQ(bites(o.get()), held);
    }
}

TEST_F(JawsRulesTest, FreeOnTheFloorTheyHopAfterHalfASecondAndNotMoreOften) {
    for (bool teeth : {false, true}) {
        SCOPED_TRACE(teeth ? "the false teeth" : "the jaws");
        // Far to the left, dropped on the floor; the search waits two seconds.
        Ptr<HXSimpleObject> o = biter(teeth, b2Vec2(3, 2));
        ASSERT_TRUE(o);
        int hops = 0;
        std::vector<float> spins;  // the turn each hop gives, seen a frame later
        for (int f = 0; f < 110; ++f) {
            const float before = actionTime(o.get());
            const float turning = o->objBody()->GetAngularVelocity();
            frame({o.get()});
            if (actionTime(o.get()) < before) {
                ++hops;
                EXPECT_GT(o->objBody()->GetLinearVelocity().y, 3) << "each hop leaps up, hop " << hops;
                frame({o.get()});
                spins.push_back(o->objBody()->GetAngularVelocity() - turning);
            }
        }
        EXPECT_GE(hops, 1) << "it hops once it has sat half a second on the floor";
        EXPECT_LE(hops, 3) << "and never sooner than half a second after the last";
        for (size_t i = 1; i < spins.size(); ++i)
            EXPECT_LT(spins[i] * spins[i - 1], 0) << "each hop spins it the other way, hop " << i + 1;
    }
}

TEST_F(JawsRulesTest, TheDumpTellsEachBiterInTheOrderTheyWereMade) {
    Ptr<HXSimpleObject> jaws = biter(false, trunk() - b2Vec2(6, 0));
    Ptr<HXSimpleObject> teeth = biter(true, trunk() + b2Vec2(8, 0));
    ASSERT_TRUE(jaws && teeth);
    jaws->clingTo(grumbo->leftArm());
    jaws->update(kDt);
    teeth->setIsObjectTaken(true);
    const nlohmann::json all = StateDump::collect()["biters"];
    const nlohmann::json* j = nullptr;
    const nlohmann::json* t = nullptr;
    for (const nlohmann::json& e : all) {
        if (e["itemID"] == "TestJaws") j = &e;
        if (e["itemID"] == "TestTeeth") t = &e;
    }
    ASSERT_TRUE(j && t);
    EXPECT_EQ((*j)["class"], "HXBitingObject");
    EXPECT_EQ((*j)["clung"], true);
    EXPECT_EQ((*j)["bittenPart"], "leftArm");
    EXPECT_EQ((*j)["flipped"], false) << "left of the trunk it faces right";
    EXPECT_EQ((*j)["bites"], 1);
    EXPECT_EQ((*j)["held"], false);
    EXPECT_EQ((*t)["class"], "HXFalseTeeth");
    EXPECT_EQ((*t)["clung"], false);
    EXPECT_EQ((*t)["bittenPart"], "");
    EXPECT_EQ((*t)["flipped"], true) << "right of the trunk it faces left";
    EXPECT_EQ((*t)["held"], true);
}

}  // namespace
