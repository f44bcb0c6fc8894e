// The mutant rabbit's rules around a bite: which rabbits may bite what they touch (not an idle
// one, not a newborn in its first 1.5 s, not one a finger holds); a biting rabbit gives birth
// between 2 and 4 s after the bite unless it lets go first; torn away faster than 70 m/s it lets
// go, slower it hangs on; thrown it spins by the side of the doll it comes from, and a newborn is
// kicked out to its side and up; the dump tells each rabbit's state.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXObjectFactory.h"
#include "items/creatures/HXMutantRabbit.h"
#include "items/creatures/HXMutantRabbitController.h"
#include "platform/StateDump.h"
#include "tests/items/MutantRabbitTestSupport.h"

namespace {

struct RabbitRulesTest : MutantRabbitStageTest {
    Ptr<HXMutantRabbit> thrown(b2Vec2 at) {
        auto r = make<HXMutantRabbit>();
        if (!r->initWithDictionaryPosition(def("MutantRabbit"), at)) return nullptr;
        r->setDelegate(controller.get());
        r->setObjectDefinitionName("MutantRabbit");  // as the object factory names it
        return r;
    }
    Ptr<HXMutantRabbit> newborn(b2Vec2 at) {
        auto r = make<HXMutantRabbit>();
        if (!r->initWithDictionaryPositionUserData(def("MutantRabbit"), at, nullptr)) return nullptr;
        r->setDelegate(controller.get());
        return r;
    }
    // The rabbit's body on the part, as a contact of the step tells it.
    void touchPart(HXMutantRabbit* r, b2Body* part) {
        b2Body* own = r->objBody();
        own->SetTransform(part->GetPosition(), 0);
        own->SetLinearVelocity(b2Vec2(0, 0));
        physics->step(kDt, 10, 3);
        for (b2ContactEdge* e = own->GetContactList(); e; e = e->next)
            if (e->other == part && e->contact->IsTouching()) r->handleBeginContact(e->contact);
    }
    // A rabbit thrown from 3 m beside the part (no part listed as bitten yet), a frame in flight,
    // then touching the part: it bites in its next frame.
    Ptr<HXMutantRabbit> bitingOn(b2Body* part) {
        controller->removeAllBitedParts();
        Ptr<HXMutantRabbit> r = thrown(part->GetPosition() + b2Vec2(3, 0));
        if (!r) return nullptr;
        live(r.get(), 1);
        touchPart(r.get(), part);
        live(r.get(), 1);
        return r;
    }
    // Frames of the rabbit alone: its update and the schedulers.
    void live(HXMutantRabbit* r, int frames) {
        for (int i = 0; i < frames; ++i) {
            r->update(kDt);
            tick(1);
        }
    }
};

TEST_F(RabbitRulesTest, OnlyAFreeRabbitPastItsWaitBitesWhatItTouches) {
    enum Way { kThrown, kIdle, kNewbornAtOnce, kNewbornLater, kHeld };
    struct Case {
        Way way;
        const char* what;
        bool bites;
    };
    const Case cases[] = {{kThrown, "thrown", true},
                          {kIdle, "sitting idle", false},
                          {kNewbornAtOnce, "newborn, at once", false},
                          {kNewbornLater, "newborn, 1.6 s later", true},
                          {kHeld, "held by a finger", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        controller->removeAllBitedParts();
        const b2Vec2 from = grumbo->leftArm()->GetPosition() + b2Vec2(3, 0);
        Ptr<HXMutantRabbit> r = k.way == kNewbornAtOnce || k.way == kNewbornLater ? newborn(from) : thrown(from);
        ASSERT_TRUE(r);
        live(r.get(), k.way == kNewbornLater ? 96 : 1);
        if (k.way == kIdle) r->startIdleAnim();
        if (k.way == kHeld) r->setIsObjectTaken(true);
        touchPart(r.get(), grumbo->leftArm());
        r->update(kDt);
        EXPECT_EQ(r->isBiting(), k.bites);
        EXPECT_FALSE(r->needToBite()) << "a bite asked for is made or dropped in the next frame";
        if (r->isBiting()) r->objBody()->SetLinearVelocity(b2Vec2(80, 0)), r->update(kDt);
    }
}

TEST_F(RabbitRulesTest, ABitingRabbitGivesBirthBetweenTwoAndFourSecondsUnlessItLetsGoFirst) {
    for (uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Random::seed(seed);
        Ptr<HXMutantRabbit> r = bitingOn(grumbo->leftLeg());
        ASSERT_TRUE(r && r->isBiting());
        int bornAt = -1;
        for (int f = 1; f <= 4 * 60 + 6 && bornAt < 0; ++f) {
            live(r.get(), 1);
            if (r->births() > 0) bornAt = f;
        }
        EXPECT_GE(bornAt, 2 * 60 - 1) << "not before 2 s";
        EXPECT_LE(bornAt, 4 * 60 + 2) << "by 4 s";
        r->objBody()->SetLinearVelocity(b2Vec2(80, 0));
        live(r.get(), 1);
    }
    // Torn off after a second: no birth follows.
    Ptr<HXMutantRabbit> r = bitingOn(grumbo->rightLeg());
    ASSERT_TRUE(r && r->isBiting());
    live(r.get(), 60);
    r->objBody()->SetLinearVelocity(b2Vec2(80, 0));
    live(r.get(), 1);
    ASSERT_FALSE(r->isBiting());
    live(r.get(), 4 * 60);
    EXPECT_EQ(r->births(), 0u) << "letting go cancels the birth";
}

TEST_F(RabbitRulesTest, TornAwayFasterThanSeventyMetresASecondItLetsGoAndSlowerItHangsOn) {
    for (float speed : {60.0f, 80.0f}) {
        SCOPED_TRACE(testing::Message() << speed << " m/s");
        Ptr<HXMutantRabbit> r = bitingOn(grumbo->rightArm());
        ASSERT_TRUE(r && r->isBiting());
        const unsigned ticks = r->ticks();
        r->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        r->update(kDt);
        EXPECT_EQ(r->isBiting(), speed < 70);
        if (speed > 70) {
            EXPECT_FLOAT_EQ(r->biteDelay(), 1.0f) << "no bite for a second";
            live(r.get(), 30);
            EXPECT_EQ(r->ticks(), ticks) << "a rabbit that let go bites no more";
        } else {
            r->objBody()->SetLinearVelocity(b2Vec2(80, 0));
            r->update(kDt);
        }
    }
}

TEST_F(RabbitRulesTest, ARabbitSpinsAwayFromTheDollsSideAndANewbornIsKickedOutwardsAndUp) {
    const float trunk = grumbo->body()->GetPosition().x;
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "left of the doll" : "right of the doll");
        const b2Vec2 at(trunk + side * 8, 12);
        Ptr<HXMutantRabbit> r = thrown(at);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->isFlip(), side < 0);
        b2Body* b = r->objBody();
        // The spin: an angular impulse of 10000, clockwise on the left, anticlockwise on the right
        // (the body turns about its centre of mass).
        auto spinOf = [](b2Body* body) {
            return 10000 / (body->GetInertia() - body->GetMass() * body->GetLocalCenter().LengthSquared());
        };
        EXPECT_NEAR(b->GetAngularVelocity(), side * spinOf(b), 1e-3f * spinOf(b));
        Ptr<HXMutantRabbit> baby = newborn(at);
        ASSERT_TRUE(baby);
        b2Body* c = baby->objBody();
        const b2Vec2 v = c->GetLinearVelocity();
        EXPECT_NEAR(v.x, side * 1000 * HXWorldSize.x / c->GetMass(), 1e-3f * std::fabs(v.x)) << "out to its side";
        EXPECT_NEAR(v.y, 1000 * HXWorldSize.y / c->GetMass(), 1e-3f * std::fabs(v.y)) << "and up";
        EXPECT_NEAR(c->GetAngularVelocity(), side * spinOf(c), 1e-3f * spinOf(c));
    }
}

TEST_F(RabbitRulesTest, TheDumpTellsEachRabbitsStateAndTheBittenParts) {
    Ptr<HXGameObject> a = HXObjectFactory::sharedFactory()->createNewObjectInPosition("MutantRabbit", grumbo->leftLeg()->GetPosition() + b2Vec2(3, 0));
    Ptr<HXGameObject> b = HXObjectFactory::sharedFactory()->createNewObjectInPosition("MutantRabbit", b2Vec2(4, 14));
    auto* biter = dynamic_cast<HXMutantRabbit*>(a.get());
    auto* flier = dynamic_cast<HXMutantRabbit*>(b.get());
    ASSERT_TRUE(biter && flier);
    biter->setDelegate(controller.get());
    live(biter, 1);
    touchPart(biter, grumbo->leftLeg());
    nlohmann::json j = StateDump::collect()["rabbits"];
    ASSERT_EQ(j["rabbits"].size(), 2u);
    EXPECT_EQ(j["rabbits"][0]["state"], "bitePending") << "touched, the bite comes in its next frame";
    EXPECT_EQ(j["rabbits"][1]["state"], "flying");
    live(biter, 1);
    ASSERT_TRUE(biter->isBiting());
    j = StateDump::collect()["rabbits"];
    // (touching the leg, it may bite the trunk beside it as well: the part it is welded to)
    const std::string leg = grumbo->getSymbolicNameForPart(biter->biteJoint()->GetBodyA());
    EXPECT_EQ(j["rabbits"][0]["state"], "biting");
    EXPECT_EQ(j["rabbits"][0]["part"], leg);
    EXPECT_EQ(j["rabbits"][0]["birthPending"], true);
    EXPECT_EQ(j["rabbits"][1]["part"], "");
    EXPECT_EQ(j["bitedParts"], nlohmann::json({leg}));
    biter->setIsObjectTaken(true);
    flier->startIdleAnim();
    j = StateDump::collect()["rabbits"];
    EXPECT_EQ(j["rabbits"][0]["state"], "bitingHeld");
    EXPECT_EQ(j["rabbits"][1]["state"], "idle");
    EXPECT_EQ(j["rabbits"][1]["bodyDetached"], true);
    flier->setIsObjectTaken(true);
    EXPECT_EQ(StateDump::collect()["rabbits"]["rabbits"][1]["state"], "held");
    biter->setIsObjectTaken(false);
    biter->objBody()->SetLinearVelocity(b2Vec2(80, 0));
    live(biter, 1);
    EXPECT_EQ(StateDump::collect()["rabbits"]["bitedParts"].size(), 0u) << "let go, the part is free again";
}

}  // namespace
