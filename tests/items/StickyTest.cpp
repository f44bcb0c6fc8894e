// The sticky things: the adhesive tape's strip (its mesh and turn, the parts it covers, the
// three-strip limit, the roll sound, forgetting joints the doll loses) and the super glue's
// blob (swelling, hardening, its anchor, the frozen rule, letting go of a torn-off part), and the
// jelly (placing, its ring and mesh, capturing and freeing the doll, drag limits, shots, item switch).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXObjectFactory.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/gadgets/HX5GalBottle.h"
#include "items/gadgets/HXAdhesiveTape.h"
#include "items/gadgets/HXAdhesiveTapeController.h"
#include "items/gadgets/HXJelly.h"
#include "items/gadgets/HXJellyController.h"
#include "items/gadgets/HXSodaWater.h"
#include "items/gadgets/HXSodaWaterController.h"
#include "items/gadgets/HXSuperGlue.h"
#include "items/gadgets/JointUserData.h"
#include "items/weapons/HXPhysBullet.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

TEST(TapeRules, TheRollSoundRisesFromSilentAtHalfPitchToFullAtDoublePitch) {
    struct Case { float v, gain, pitch; } cases[] = {{20.001f, 0, 0.5f}, {1040, 0.5f, 1}, {2060, 1, 2}, {5000, 1, 2}};
    for (const Case& c : cases) {
        float gain = -1, pitch = -1;
        HXAdhesiveTapeController::rollSoundForSpeed(c.v, gain, pitch);
        EXPECT_NEAR(gain, c.gain, 1e-3) << c.v;
        EXPECT_NEAR(pitch, c.pitch, 1e-3) << c.v;
    }
}

TEST(SodaRules, TheThrustHoldsForAboutSevenSecondsThenFadesWithAFlutter) {
    EXPECT_FLOAT_EQ(HXSodaWater::thrustForEnergy(1), 1);
    EXPECT_FLOAT_EQ(HXSodaWater::thrustForEnergy(0.55f), 1);  // 6.75 s after the pop
    EXPECT_NEAR(HXSodaWater::thrustForEnergy(0), 0, 1e-4);
    // E = 0.2 (12 s in): A = 0.5 + 0.3 sin(12 pi) = 0.5.
    EXPECT_NEAR(HXSodaWater::thrustForEnergy(0.2f), 0.25f, 1e-3);
    // E = 0.1 (13.5 s in): A = 0.25 + 0.3 sin(13.5 pi) = -0.05.
    EXPECT_NEAR(HXSodaWater::thrustForEnergy(0.1f), 0.0025f, 1e-3);
}

struct StickyTest : CatalogueItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(50.0);
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::setShared(clock);
        loadCatalogue("HXShapes", "SuperGlue");
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);  // as the game scene registers its doll
        // Held idle once he is there: free, he would pick his moves from the random numbers
        // the tests before have left, and knock into what a test sets down beside him.
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        layer->onEnter();
        runScene(1.5f);  // the doll stands on the floor
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        registry()->characters().clear();
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        layer->onExit();
        Clock::setShared(nullptr);
        CatalogueItemsTest::TearDown();
    }
    HXAdhesiveTapeController* tape() {
        return putControllerOnLayer<HXAdhesiveTapeController>(layer.get(), controller, Dictionary::create({}).get());
    }
    std::vector<Ptr<HXAdhesiveTape>> strips() { return registry()->getObjectsKindOf<HXAdhesiveTape>(); }
    // A strip pulled from one point to another (metres) and laid.
    Ptr<HXAdhesiveTape> pull(long id, b2Vec2 from, b2Vec2 to) {
        auto t = down(id, from);
        move(t, to);
        up(t);
        auto all = strips();
        return all.empty() ? nullptr : all.back();
    }
    static bool weldedToGround(b2Body* part) {
        for (b2JointEdge* e = part->GetJointList(); e; e = e->next)
            if (e->joint->GetType() == e_weldJoint && JointUserData::ofJoint(e->joint)) return true;
        return false;
    }
};

TEST_F(StickyTest, AStripTurnsAfterTheFingerAndItsMeshHasTwoCapsAroundTheTape) {
    auto strip = make<HXAdhesiveTape>();
    const Point start(100, 100);
    ASSERT_TRUE(strip->initWithStartLoaction(start));
    HXAdhesiveSprite* s = strip->sprite();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->zOrder(), HXAdhesiveTape::kPulledZ);
    strip->moveLocation(Point(160, 180));  // 100 points away, up and to the right
    EXPECT_NEAR(s->textureRect().size.width, 100, 1e-3);
    EXPECT_NEAR(s->rotation(), -std::acos(0.6f) * 57.29578f, 1e-3);
    EXPECT_NEAR(strip->passedLength(), 100 - HXAdhesiveTape::bodyTexRect(1).size.width, 1e-3);
    EXPECT_EQ(strip->passedLength(), 0);  // the read resets it
    strip->moveLocation(Point(160, 20));  // down and to the right: the other way round
    EXPECT_NEAR(s->rotation(), std::acos(0.6f) * 57.29578f, 1e-3);
    EXPECT_NEAR(strip->passedLength(), 0, 1e-3);  // the same length: nothing to roll
    const float kept = s->rotation();
    strip->moveLocation(start);  // length 0: the last direction stays
    EXPECT_FLOAT_EQ(s->rotation(), kept);
    EXPECT_TRUE(std::isfinite(s->rotation()));

    strip->moveLocation(Point(150, 100));
    const auto& v = s->meshVertices();
    const Rect e = s->edgeTexRect();
    EXPECT_FLOAT_EQ(v[0].vertices.x, -e.size.width);
    EXPECT_FLOAT_EQ(v[0].vertices.y, e.size.height);
    EXPECT_FLOAT_EQ(v[3].vertices.x, 0);
    EXPECT_FLOAT_EQ(v[8].vertices.x, 50);
    EXPECT_FLOAT_EQ(v[11].vertices.x, 50 + e.size.width);
    // The end cap is the start cap mirrored.
    EXPECT_FLOAT_EQ(v[8].texCoords.u, v[2].texCoords.u);
    EXPECT_FLOAT_EQ(v[10].texCoords.u, v[0].texCoords.u);
    const std::array<uint16_t, 18> indices = {0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7, 8, 9, 10, 9, 10, 11};
    EXPECT_EQ(s->meshIndices(), indices);
}

TEST_F(StickyTest, AStripWeldsThePartsUnderItAndOneOverNothingGoesBehindTheDoll) {
    tape();
    b2Body* trunk = grumbo->body();
    const b2Vec2 t = trunk->GetPosition();
    Ptr<HXAdhesiveTape> across = pull(1, t + b2Vec2(-4, 0), t + b2Vec2(4, 0));
    ASSERT_TRUE(across);
    EXPECT_TRUE(weldedToGround(trunk));
    EXPECT_FALSE(weldedToGround(grumbo->head()));
    EXPECT_GE(across->jointsCount(), 1u);
    EXPECT_EQ(across->sprite()->zOrder(), HXAdhesiveTape::kPulledZ);
    Ptr<HXAdhesiveTape> away = pull(2, b2Vec2(2, 18), b2Vec2(6, 18));
    ASSERT_TRUE(away);
    EXPECT_EQ(away->jointsCount(), 0u);
    EXPECT_EQ(away->sprite()->zOrder(), HXAdhesiveTape::kBehindZ);
    // A zero-length strip is laid safely.
    Ptr<HXAdhesiveTape> dot = pull(3, b2Vec2(8, 18), b2Vec2(8, 18));
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->jointsCount(), 0u);
    // A fourth strip pops the oldest, and its welds go with it.
    pull(4, b2Vec2(2, 16), b2Vec2(6, 16));
    EXPECT_EQ(strips().size(), 3u);
    across = nullptr;
    AutoreleasePool::drain();
    EXPECT_FALSE(weldedToGround(trunk));
}

TEST_F(StickyTest, AStripForgetsTheJointsOfATornOffPartAndGoesWithTheLast) {
    tape();
    const b2Vec2 t = grumbo->body()->GetPosition();
    Ptr<HXAdhesiveTape> strip = pull(1, t + b2Vec2(-4, 0), t + b2Vec2(4, 0));
    ASSERT_TRUE(strip);
    const size_t joints = strip->jointsCount();
    ASSERT_GE(joints, 1u);
    std::vector<b2Body*> taped;
    grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* p) {
        if (weldedToGround(p)) taped.push_back(p);
    });
    ASSERT_EQ(taped.size(), joints);
    grumbo->destroyAllJointsForPartAndHidePart(taped.front());
    EXPECT_EQ(strip->jointsCount(), joints - 1);
    for (size_t i = 1; i < taped.size(); ++i) grumbo->destroyAllJointsForPartAndHidePart(taped[i]);
    EXPECT_EQ(strip->jointsCount(), 0u);
    EXPECT_TRUE(strips().empty());  // left with no joint, it went
}

TEST_F(StickyTest, ABlobSwellsHardensAndWeldsTheFirstPartAtItsRim) {
    auto glue = ptr_cast<HXSuperGlue>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("SuperGlue", b2Vec2(6, 10)));
    ASSERT_TRUE(glue);
    EXPECT_FALSE(glue->isHard());
    EXPECT_FALSE(glue->queryTouchPoint(b2Vec2(6, 10)));
    runScene(1.0f);  // swollen to its full size
    glue->deattach();
    ASSERT_TRUE(glue->isHard());
    EXPECT_EQ(glue->objBody()->GetType(), b2_staticBody);
    const float r = glue->radius();
    EXPECT_GT(r, 0);
    // The head brought against it is welded at the rim facing it.
    b2Body* head = grumbo->head();
    grumbo->resetPositionAtPoint(b2Vec2(6 + 3, 10));
    head->SetTransform(b2Vec2(6 + 1.2f, 10), 0);
    head->SetLinearVelocity(b2Vec2(-5, 0));
    for (int i = 0; i < 30 && !glue->isUsed(); ++i) runScene(kDt);
    ASSERT_TRUE(glue->isUsed());
    ASSERT_TRUE(glue->weld());
    EXPECT_EQ(glue->weld()->GetBodyB(), head);
    const b2Vec2 anchor = glue->glueAnchor();
    EXPECT_NEAR(anchor.Length(), r, 1e-3);
    EXPECT_GT(anchor.x, 0);  // towards the head
    // Torn off, the part lets the blob go; it stays to catch the next one.
    grumbo->destroyAllJointsForPartAndHidePart(head);
    EXPECT_FALSE(glue->isUsed());
    EXPECT_EQ(glue->weld(), nullptr);
}

TEST_F(StickyTest, ABlobNeverSetDownCatchesNothingAndAFrozenDollNeitherSticksNorCollides) {
    auto soft = ptr_cast<HXSuperGlue>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("SuperGlue", grumbo->head()->GetPosition()));
    ASSERT_TRUE(soft);
    runScene(0.5f);
    EXPECT_FALSE(soft->isHard());
    EXPECT_FALSE(soft->isUsed());

    auto hard = ptr_cast<HXSuperGlue>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("SuperGlue", b2Vec2(6, 10)));
    ASSERT_TRUE(hard);
    hard->deattach();
    grumbo->setFrozenInBlock(true);
    b2Body* head = grumbo->head();
    grumbo->resetPositionAtPoint(b2Vec2(9, 10));
    head->SetTransform(b2Vec2(6.5f, 10), 0);
    runScene(0.2f);
    EXPECT_FALSE(hard->isUsed());
}

TEST_F(StickyTest, ASodaPopsOnAHardHitFliesCatchesAPartAndTheFizzIsTheFlyingAverage) {
    loadCatalogue("HXShapes", "SodaWater");
    auto soda = ptr_cast<HXSodaWater>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("SodaWater", b2Vec2(4, 12)));
    ASSERT_TRUE(soda);
    EXPECT_TRUE(soda->shouldRemoveOnOverload("Candy"));
    // A hit on the floor below 70 m/s does nothing; a faster one pops it at the next update.
    for (float v : {60.0f, 90.0f}) {
        soda->objBody()->SetTransform(b2Vec2(4, 4), 0);
        soda->objBody()->SetLinearVelocity(b2Vec2(0, -v));
        for (int i = 0; i < 3; ++i) runScene(kDt);
        EXPECT_EQ(soda->isFlying(), v > 70) << v;
        runScene(0.5f);
    }
    ASSERT_TRUE(soda->isBoomed());
    EXPECT_FALSE(soda->shouldRemoveOnOverload("Candy"));  // not while flying
    EXPECT_FLOAT_EQ(HXSodaWaterController::averageFizz(), soda->soundAttenuation());
    // Flying fast through the head it catches it at its bottom end.
    b2Body* head = grumbo->head();
    soda->objBody()->SetTransform(head->GetPosition() + b2Vec2(-2, 0), -b2_pi / 2);
    soda->objBody()->SetLinearVelocity(b2Vec2(120, 0));
    for (int i = 0; i < 10 && !soda->caughtPart(); ++i) runScene(kDt);
    EXPECT_EQ(soda->caughtPart(), head);
    // Slowed down, it lets go within a tenth of a second.
    soda->objBody()->SetLinearVelocity(b2Vec2(0, 0));
    soda->objBody()->SetGravityScale(0);
    runScene(0.15f);
    EXPECT_EQ(soda->caughtPart(), nullptr);
    // Spent after 15 s, it never pops again.
    runScene(15.0f);
    EXPECT_FALSE(soda->isFlying());
    EXPECT_EQ(HXSodaWaterController::averageFizz(), -1);
}

TEST_F(StickyTest, ASodaWithoutItsShapeNameIsMadeAllTheSame) {
    loadCatalogue("HXShapes", "SodaWater");
    auto soda = make<HXSodaWater>();
    EXPECT_TRUE(soda->initWithDictionaryPosition(defWith("SodaWater", {}, {"ShapeName"}).get(), b2Vec2(4, 12)));
    runScene(0.1f);
}

TEST_F(StickyTest, TheBottlesWaterKeepsItsSurfaceWithinItsBandAndItsMeshRunsThreeRows) {
    loadCatalogue("HXShapes", "WaterBottle");
    auto bottle = ptr_cast<HX5GalBottle>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("5GalBottle", b2Vec2(8, 10)));
    ASSERT_TRUE(bottle);
    ASSERT_TRUE(bottle->secondBody());
    EXPECT_TRUE(bottle->secondBody()->GetFixtureList()->IsSensor());  // the pendulum touches nothing
    ASSERT_EQ(bottle->points().count, HX5GalBottle::kSurfacePoints);
    const cppArray<uint16_t>& idx = bottle->waterNode()->mapIndices();
    ASSERT_EQ(idx.count, HX5GalBottle::kIndices);
    EXPECT_EQ(idx.arr[0], 11);
    EXPECT_EQ(idx.arr[1], 0);
    EXPECT_EQ(idx.arr[21], 10);
    EXPECT_EQ(idx.arr[22], 10);  // the degenerate join
    EXPECT_EQ(idx.arr[23], 22);
    EXPECT_EQ(idx.arr[45], 21);
    runScene(2.0f);
    EXPECT_EQ(bottle->waterNode()->mapVertices().count, 33u);
    EXPECT_EQ(bottle->waterNode()->mapColors().arr[22].a, 0);  // clear at the surface
    EXPECT_EQ(bottle->waterNode()->mapColors().arr[0].a, 99);
    // Tipped over, the pendulum keeps pointing down and the surface settles level, within half a
    // metre of the level line.
    bottle->objBody()->SetTransform(bottle->objBody()->GetPosition(), b2_pi / 2);
    runScene(3.0f);
    EXPECT_NEAR(std::remainder(bottle->secondBody()->GetAngle(), 2 * b2_pi), 0, 0.2f);
    EXPECT_LE(bottle->surfaceBand(), 0.5f + 0.05f);
    // The ends sit on the pendulum's level line, 5 m either side of it.
    const b2Vec2 left = bottle->secondBody()->GetLocalPoint(bottle->points().arr[0]->position);
    EXPECT_NEAR(left.x, -5, 0.05f);
    EXPECT_NEAR(left.y, 5, 0.05f);
}

TEST_F(StickyTest, ASetDownBottlesSurfaceKeepsToItsBandFromTheFirstFrame) {
    loadCatalogue("HXShapes", "WaterBottle");
    auto bottle = ptr_cast<HX5GalBottle>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("5GalBottle", b2Vec2(8, 10)));
    ASSERT_TRUE(bottle);
    // It falls onto the floor and lands; frame by frame, the surface stays within half a metre
    // of the level line.
    float worst = bottle->surfaceBand();
    for (int i = 0; i < 60; ++i) {
        runScene(kDt);
        worst = std::max(worst, bottle->surfaceBand());
    }
    EXPECT_LE(worst, 0.5f + 1e-3f) << "in the first second";
    for (int i = 0; i < 240; ++i) {
        runScene(kDt);
        worst = std::max(worst, bottle->surfaceBand());
    }
    EXPECT_LE(worst, 0.5f + 1e-3f) << "over five seconds";
    // Standing still on the floor, the water lies flat on the level line through the pivot.
    const b2Vec2 pivot = bottle->objBody()->GetWorldPoint(b2Vec2(0, -3.5f));
    for (unsigned i = 0; i < bottle->points().count; ++i)
        EXPECT_NEAR(bottle->points().arr[i]->position.y, pivot.y, 0.05f) << "point " << i << " at rest";
}

// The jelly item on the layer, with the jelly's picture loaded.
struct JellyTest : StickyTest {
    void SetUp() override {
        StickyTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "Jelly");
    }
    HXJellyController* jellyItem() {
        return putControllerOnLayer<HXJellyController>(layer.get(), controller, Dictionary::create({}).get());
    }
    // A jelly placed by a tap at the point (metres).
    Ptr<HXJelly> place(b2Vec2 at) {
        HXJellyController* c = jellyItem();
        up(down(1, at));
        return Ptr<HXJelly>(c->currentJelly());
    }
};

TEST_F(JellyTest, ATapPlacesOneClampedJellyOfEighteenSpringsAndHingesWhoseMeshFollowsTheRing) {
    Ptr<HXJelly> jelly = place(b2Vec2(1, 30));
    ASSERT_TRUE(jelly);
    EXPECT_NEAR(jelly->objBody()->GetPosition().x, 5, 1e-3);
    EXPECT_NEAR(jelly->objBody()->GetPosition().y, 18, 1e-3);
    EXPECT_EQ(jelly->objBody()->GetMass() > 0, true);
    ASSERT_EQ(jelly->bodies().size(), 18u);
    ASSERT_EQ(jelly->joints().size(), 18u);
    ASSERT_EQ(jelly->revolute().size(), 18u);
    for (unsigned i = 0; i < 18; ++i) {
        const float r = jelly->bodies()[i]->GetFixtureList()->GetShape()->m_radius;
        EXPECT_FLOAT_EQ(r, i == 15 ? 1.5f : (i == 14 || i == 16) ? 1.3f : 1.2f) << i;
        b2RevoluteJoint* h = jelly->revolute()[i];
        EXPECT_EQ(h->GetBodyA(), jelly->bodies()[i]);
        EXPECT_EQ(h->GetBodyB(), jelly->bodies()[(i + 1) % 18]);
        EXPECT_NEAR(h->GetUpperLimit() - h->GetReferenceAngle(), 0.0872665f, 1e-5);
        EXPECT_EQ(jelly->joints()[i]->GetBodyA(), jelly->objBody());
    }
    // A second tap makes nothing.
    up(down(2, b2Vec2(20, 10)));
    EXPECT_EQ(registry()->getObjectsKindOf<HXJelly>().size(), 1u);
    runScene(0.5f);
    // The mesh: the outline 1.4 m beyond each border, the centre the mean, the fan closed.
    HXJellySprite* s = jelly->jellySprite();
    ASSERT_TRUE(s);
    const auto& v = s->vertices();
    EXPECT_FLOAT_EQ(v[19].x, v[1].x);
    EXPECT_FLOAT_EQ(v[19].y, v[1].y);
    const b2Vec2 C = jelly->objBody()->GetWorldCenter();
    const b2Vec2 d = jelly->bodies()[3]->GetWorldCenter() - C;
    const Size half(s->contentSize().width / 2, s->contentSize().height / 2);
    EXPECT_NEAR(v[4].x - half.width, (d.x + 1.4f * d.x / d.Length()) * HXPTMRatio, 0.5f);
    EXPECT_NEAR(v[4].y - half.height, (d.y + 1.4f * d.y / d.Length()) * HXPTMRatio, 0.5f);
    EXPECT_NEAR((v[0].x - half.width) / HXPTMRatio + C.x, jelly->center().x, 1e-3);
    const auto uv = s->textureCoordinates();
    EXPECT_FLOAT_EQ(uv[19].x, uv[1].x);
    EXPECT_FLOAT_EQ(s->rotation(), 0);
    // The springs held the ring: nothing near the drag limits.
    EXPECT_LT(jelly->maxStretch(), HXJelly::kBorderStretch);
}

TEST_F(JellyTest, TheDollPushedInIsCapturedWholeAndAHardPullLetsHimGo) {
    Ptr<HXJelly> jelly = place(b2Vec2(16, 12));
    ASSERT_TRUE(jelly);
    runScene(0.3f);
    EXPECT_EQ(HXJelly::jellyState(), HXJelly::kReleasing);  // nothing asked for: releasing, then free
    grumbo->resetPositionAtPoint(jelly->center());
    for (int i = 0; i < 120 && jelly->weldCount() < 6; ++i) runScene(kDt);
    EXPECT_EQ(jelly->weldCount(), 6u);
    EXPECT_EQ(HXJelly::jellyState(), HXJelly::kCaptured);
    for (const Ptr<HXJellyBorder>& b : jelly->boarders()) EXPECT_FALSE(b->isContactWithGrumbo());
    // A blast: the trunk torn hard away breaks the weld beyond 60000, and every weld goes.
    grumbo->body()->ApplyLinearImpulseToCenter(b2Vec2(0, 400000 * grumbo->body()->GetMass()), true);
    runScene(3 * kDt);
    EXPECT_EQ(jelly->weldCount(), 0u);
    EXPECT_EQ(HXJelly::jellyState(), HXJelly::kReleasing);
}

TEST_F(JellyTest, AJellySetDownOverTheStandingDollTrapsHimAndATntBlastBesideItLetsHimGo) {
    HXJellyController* c = jellyItem();
    // A tap on the doll takes the doll; a tap just under his trunk, between his legs, sets the
    // jelly down over him (its centre kept at least 6 m up).
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    up(down(1, trunk + b2Vec2(0, -2.05f)));
    Ptr<HXJelly> jelly(c->currentJelly());
    ASSERT_TRUE(jelly) << "the tap reached the jelly item";
    EXPECT_FALSE(grumbo->isTakenByUser());
    for (int i = 0; i < 60 && jelly->weldCount() < 6; ++i) runScene(kDt);
    EXPECT_EQ(jelly->weldCount(), 6u);
    EXPECT_EQ(HXJelly::jellyState(), HXJelly::kCaptured);
    runScene(1.0f);
    EXPECT_EQ(HXJelly::jellyState(), HXJelly::kCaptured) << "he stays trapped";
    EXPECT_LT((grumbo->body()->GetPosition() - jelly->center()).Length(), 1.5f);
    // Two charges go off together beside the jelly, 6.5 m to his right: the blast tears him out.
    const b2Vec2 trunkNow = grumbo->body()->GetPosition();
    std::vector<Ptr<HXExplosiveObject>> charges;
    for (float dy : {-1.5f, 1.5f}) {
        auto charge = ptr_cast<HXExplosiveObject>(
            HXObjectFactory::sharedFactory()->createNewObjectInPosition("TNTDefinition", trunkNow + b2Vec2(6.5f, dy)));
        ASSERT_TRUE(charge);
        charge->objBody()->SetType(b2_staticBody);
        charges.push_back(charge);
    }
    const float x0 = trunkNow.x;
    for (auto& charge : charges) charge->explode();
    for (int i = 0; i < 60 && jelly->weldCount() > 0; ++i) runScene(kDt);
    EXPECT_EQ(jelly->weldCount(), 0u);
    EXPECT_EQ(HXJelly::jellyState(), HXJelly::kReleasing);
    runScene(0.3f);
    EXPECT_LT(grumbo->body()->GetPosition().x, x0 - 1) << "blown away from the charge";
}

TEST_F(JellyTest, ADragTooFarIsLetGoAndTheItemSwitchKeepsTheJellyOnlyForItsList) {
    Ptr<HXJelly> jelly = place(b2Vec2(16, 12));
    ASSERT_TRUE(jelly);
    runScene(0.2f);
    HXJellyBorder* border = jelly->boarders()[5].get();
    const b2Vec2 at = border->objBody()->GetPosition();
    // A border dragged 12 m away is let go once its spring stretches beyond 3 m.
    auto t = down(1, at);
    layer->attachObjectToTouch(border, t.get());
    ASSERT_TRUE(border->mj());
    border->moveAttachPointTo(at + b2Vec2(12, 0));
    for (int i = 0; i < 60 && border->mj(); ++i) runScene(kDt);
    EXPECT_FALSE(border->mj());
    up(t);
    const std::string tnt = "HXTNTController", skate = "HXScateController";
    jelly->controllerWillChangeTo(&tnt);
    EXPECT_TRUE(registry()->isRegistered(jelly.get()));
    jelly->controllerWillChangeTo(&skate);
    EXPECT_FALSE(registry()->isRegistered(jelly.get()));
}

TEST_F(JellyTest, AShotFromAfarShakesTheBorderButOneFiredWithinTwoMetresDoesNot) {
    Ptr<HXJelly> jelly = place(b2Vec2(16, 12));
    ASSERT_TRUE(jelly);
    runScene(0.3f);
    struct Case { float from; bool shakes; } cases[] = {{0.5f, false}, {8.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        HXJellyBorder* border = jelly->boarders()[12].get();  // the right-hand edge
        const unsigned before = border->shakes();
        const b2Vec2 b = border->objBody()->GetPosition();
        auto bullet = make<HXPhysBullet>();
        ASSERT_TRUE(bullet->initPatronAtPositionWithDirectionGunData(
            b + b2Vec2(c.from + 1.3f, 0), b2Vec2(-1, 0),
            PistolPhysBulletData(Dictionary::create({{"mass", Value(0.1)}, {"impulse", Value(0.0008)}}).get(), "G")));
        for (int i = 0; i < 20; ++i) runScene(kDt);
        EXPECT_EQ(border->shakes() > before, c.shakes);
    }
}

}  // namespace
