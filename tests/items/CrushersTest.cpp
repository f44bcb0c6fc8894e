// The crushers of the catalogue: the tank's driving, aiming and track rules and its press
// component's rotation table; the typed press record every crusher reads; the sixteen-ton
// weight falling on the doll, flattening it, landing and reviving it once dragged away; the
// grand piano smashing into its parts, its bad definitions read safely.
#include <gtest/gtest.h>

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXObjectFactory.h"
#include "damage/HXPressEffect.h"
#include "items/gadgets/HX16Tons.h"
#include "items/gadgets/HXCrusherFixtures.h"
#include "items/gadgets/HXGrandPiano.h"
#include "items/gadgets/HXPressGrumboComponent.h"
#include "items/gadgets/HXTank.h"
#include "items/gadgets/HXTankController.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

TEST(TankRules, TheGunTurnsTowardsTheTrunkButNoMoreThanTwelveDegrees) {
    struct Case { float g, a; } cases[] = {{0, 0}, {5, -5}, {-11.5f, 11.5f}, {12, -12}, {30, -12}, {-170, 12}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HXTank::gunAngleForAngle(c.g), c.a) << c.g;
}

TEST(TankRules, SpeedsOfEachDrivingState) {
    const float W = 37.866f;
    // Arriving: fast from the start point, slowing to its stop 9.14 m past the right edge.
    EXPECT_NEAR(HXTank::driveSpeedForState(HXTank::kArriving, W + 20.64f, W), 2 * (9.14f - 20.64f) - 5, 1e-4);
    // Running over: slow at first, capped at 12 m/s leftwards.
    EXPECT_NEAR(HXTank::driveSpeedForState(HXTank::kRunningOver, W + 11.133f - 1, W), -1, 1e-4);
    EXPECT_FLOAT_EQ(HXTank::driveSpeedForState(HXTank::kRunningOver, 0, W), -12);
    // Recoil: rightwards, about 0.8 to 0.95 m/s on its way back to W + 11.133.
    const float recoil = HXTank::driveSpeedForState(HXTank::kRecoil, W + 9.14f, W);
    EXPECT_GT(recoil, 0.79f);
    EXPECT_LT(recoil, 0.96f);
    EXPECT_NEAR(HXTank::driveSpeedForState(HXTank::kLeavingRight, W + 9.14f, W), 10, 1e-4);
    EXPECT_NEAR(HXTank::driveSpeedForState(HXTank::kLeavingLeft, W + 9.14f, W), -15, 1e-4);
    EXPECT_FLOAT_EQ(HXTank::driveSpeedForState(HXTank::kStanding, 10, W), 0);
}

TEST(TankRules, TheTrackRunsTwentySevenPointsAroundTheLowerWheels) {
    std::array<Point, HXTank::kWheels> centres;
    for (unsigned i = 0; i < HXTank::kWheels; ++i)
        centres[i] = Point(HXTank::kWheelRest[i].x * HXPTMRatio, HXTank::kWheelRest[i].y * HXPTMRatio);
    const std::vector<b2Vec2> points = HXTank::caterpillarPoints(centres);
    ASSERT_EQ(points.size(), HXTank::kTrackPoints);
    const float P = HXPTMRatio;
    // First around the sprocket (radius 1.3 m) at 45 degrees, last on the idler (1.6 m) at 180.
    EXPECT_NEAR(points.front().x, centres[7].x + 1.3f * P * std::cos(b2_pi / 4), 1e-3);
    EXPECT_NEAR(points.front().y, centres[7].y + 1.3f * P * std::sin(b2_pi / 4), 1e-3);
    EXPECT_NEAR(points.back().x, centres[0].x - 1.6f * P, 1e-3);
    EXPECT_NEAR(points.back().y, centres[0].y, 1e-3);
    // The road wheels 5 to 2 each give their lowest point, in order right to left.
    for (unsigned k = 0; k < 4; ++k) {
        EXPECT_NEAR(points[12 + k].x, centres[5 - k].x, 1e-3);
        EXPECT_NEAR(points[12 + k].y, centres[5 - k].y - 1.6f * P, 1e-3);
    }
}

TEST(TankRules, ThePressLaysEachPartDownByItsRotationModuloHalfATurn) {
    struct Case { float rotation; int rotMod; float base; } cases[] = {
        {190, 10, 180}, {-30, 150, -180}, {0, 0, 0}, {179.5f, 179, 0.5f}, {360, 0, 360}, {-190, 170, -360}};
    for (const Case& c : cases) {
        EXPECT_EQ(HXPressGrumboComponent::rotModForRotation(c.rotation), c.rotMod) << c.rotation;
        EXPECT_FLOAT_EQ(HXPressGrumboComponent::baseRotationForRotation(c.rotation), c.base) << c.rotation;
    }
}

TEST(CrusherFixtures, ThePressRecordIsTypedAndOtherFixturesAreToldByTheirType) {
    b2World world(b2Vec2(0, -10));
    b2BodyDef bd;
    b2Body* b = world.CreateBody(&bd);
    b2CircleShape c;
    c.m_radius = 1;
    b2FixtureDef fd;
    fd.shape = &c;
    b2SetUserData(fd, HXPressFixtureData());
    b2Fixture* press = b->CreateFixture(&fd);
    GrumboFixtureData part;
    b2SetUserData(fd, &part);
    b2Fixture* doll = b->CreateFixture(&fd);
    fd.isSensor = true;
    b2Fixture* sensorDoll = b->CreateFixture(&fd);
    b2SetUserData(fd, nullptr);
    fd.isSensor = false;
    b2Fixture* bare = b->CreateFixture(&fd);

    EXPECT_EQ(HXFixtureDataType(press), kPressFixtureType);
    EXPECT_TRUE(HXIsPressFixture(press));
    EXPECT_FALSE(HXIsPressFixture(doll));
    EXPECT_TRUE(HXIsSolidCharacterFixture(doll));
    EXPECT_FALSE(HXIsSolidCharacterFixture(sensorDoll));
    EXPECT_FALSE(HXIsSolidCharacterFixture(press));
    EXPECT_EQ(HXFixtureDataType(bare), 0);  // no record: never a part
    EXPECT_FALSE(HXIsSolidCharacterFixture(bare));
    EXPECT_EQ(HXGroundEdgeOfSide(bare, kEdgeSideTop), nullptr);
}

struct CrushersTest : CatalogueItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(50.0);
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::setShared(clock);
        loadCatalogue("HXShapes", "SixteenTons");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GrandPiano.plist", "GrandPiano.png");
        addDoll();
        if (HasFatalFailure()) return;
        NewGrumbo::setTesterHoldsFlag("Idle", true);  // once he is there: free, he would move at random
        layer->onEnter();
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        layer->onExit();
        Clock::setShared(nullptr);
        CatalogueItemsTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            runScene(kDt);
            clock->advance(kDt);
        }
    }
};

TEST_F(CrushersTest, TheWeightFlattensWhatItFallsOnLandsAndRevivesTheDollOnceDraggedAway) {
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    Ptr<HX16Tons> weight = made<HX16Tons>("16Tons", trunk + b2Vec2(0, 6));
    ASSERT_TRUE(weight);
    EXPECT_EQ(HXFixtureDataType(weight->objBody()->GetFixtureList()), kPressFixtureType);
    EXPECT_FALSE(weight->isObjectTakeable());  // not before it lands
    for (int i = 0; i < 120 && !weight->isDropToGround(); ++i) frames(1);
    ASSERT_TRUE(weight->isDropToGround());
    EXPECT_TRUE(weight->isObjectTakeable());
    frames(20);
    EXPECT_TRUE(weight->isStopPress());
    HXPressEffect* press = grumbo->pressEffect();
    ASSERT_GT(press->getPressedPartsCount(), 0u);
    // Resting on the flat doll, it keeps it flat however long.
    frames(200);
    EXPECT_GT(press->getPressedPartsCount(), 0u);
    EXPECT_FALSE(weight->revivalDue());
    // Taken 5 m away from every pressed part, the doll comes back 2 s later.
    weight->objBody()->SetTransform(trunk + b2Vec2(12, 3), 0);
    frames(2);
    EXPECT_TRUE(weight->revivalDue());
    frames(150);
    EXPECT_EQ(press->getPressedPartsCount(), 0u);
}

TEST_F(CrushersTest, ThePianoSmashesAtTheDollIntoItsPartsAndAWeakDefinitionIsReadSafely) {
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    Ptr<HXGrandPiano> piano = made<HXGrandPiano>("GrandPiano", trunk + b2Vec2(0, 8));
    ASSERT_TRUE(piano);
    EXPECT_EQ(piano->wallsCount(), 2u);
    for (int i = 0; i < 120 && !piano->smashed(); ++i) frames(1);
    ASSERT_TRUE(piano->smashed());
    EXPECT_EQ(piano->wallsCount(), 0u);
    EXPECT_EQ(piano->objBody(), nullptr);
    ASSERT_EQ(piano->parts().size(), 4u);
    EXPECT_NE(piano->parts()[0]->shelder(), nullptr);
    EXPECT_NE(piano->parts()[0]->shelderHinge(), nullptr);
    EXPECT_EQ(piano->debrisWithPicture(), 7u);
    // Stage 2 lets the lid go.
    piano->parts()[0]->setFrame(1);
    EXPECT_NE(piano->parts()[0]->shelder(), nullptr);
    piano->parts()[0]->setFrame(2);
    EXPECT_EQ(piano->parts()[0]->shelder(), nullptr);

    // No parts, a part without its offset, a lid without x and y, over seven debris entries.
    Ptr<Dictionary> lid = Dictionary::create({{"ClassName", Value("HXGrandPianoShelder")}, {"SpriteFrameName", Value("PianoLid.png")},
                                              {"ShapeName", Value("PianoLid")}});
    Ptr<Dictionary> bare = Dictionary::create({{"ClassName", Value("HXGrandPianoBreakablePart")}, {"SpriteFrameName", Value("PianoLeg.png")},
                                               {"ShapeName", Value("PianoLeg")}, {"shelder", Value(lid.get())}});
    std::vector<Value> debris;
    for (int i = 0; i < 9; ++i) debris.push_back(Value(Dictionary::create({{"frameName", Value("PianoDebris_0.png")}}).get()));
    std::vector<Dictionary::Map> cases(2);
    cases[0]["pianoBreakParts"] = Value(Array::create({Value(bare.get())}).get());
    cases[0]["pianoPartSprites"] = Value(Array::create(debris).get());
    for (auto& extra : cases) {
        Ptr<Dictionary> d = defWith("GrandPiano", extra, {"pianoBreakParts", "pianoPartSprites", "pianoEmmitersMain"});
        auto p = make<HXGrandPiano>();
        ASSERT_TRUE(p->initWithDictionaryPosition(d.get(), trunk + b2Vec2(0, 8)));
        p->crashPiano();
        EXPECT_TRUE(p->smashed());
        EXPECT_LE(p->debrisWithPicture(), HXGrandPiano::kDebris);
        for (const auto& part : p->parts()) {
            ASSERT_TRUE(part->objBody());
            EXPECT_NEAR(part->objBody()->GetPosition().x, trunk.x, 0.5f);  // no offset: at the piano
        }
    }
}

TEST_F(CrushersTest, TheControllerRegistersItsTankOnceAndTheTankStartsOffTheRightEdge) {
    auto* tanks = putControllerOnLayer<HXTankController>(layer.get(), controller,
                                                         Dictionary::create({{"InfoDictionary", Value("Tank")}}).get());
    ASSERT_TRUE(tanks);
    tanks->createObjectAtPos(b2Vec2(3, 3));
    tanks->createObjectAtPos(b2Vec2(3, 3));  // one tank at a time
    ASSERT_EQ(registry()->getObjectsKindOf<HXTank>().size(), 1u);
    HXTank* tank = tanks->tank();
    ASSERT_TRUE(tank);
    b2Body* b = tank->objBody();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->GetPosition().x, HXWorldSize.x + 20.64f, 1e-4);  // the touch point is not used
    EXPECT_NEAR(b->GetPosition().y, 8.5f, 1e-4);
    EXPECT_EQ(b->GetType(), b2_kinematicBody);
    EXPECT_TRUE(b->IsFixedRotation());
    EXPECT_EQ(tank->tState(), HXTank::kArriving);
    int press = 0, other = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) (HXIsPressFixture(f) ? press : other) += 1;
    EXPECT_GT(press, 0);
    EXPECT_GT(other, 0);
    EXPECT_FALSE(tank->shouldRemoveOnOverload("Tank"));
    // Sent away while arriving, it turns back to the right; the registry then lets it drive off.
    tanks->removeTank();
    EXPECT_EQ(tank->tState(), HXTank::kLeavingRight);
    EXPECT_FALSE(tank->shouldReleaseOnSwitchItem());
}

TEST_F(CrushersTest, OnlyItsOwnTanksEndLetsTheControllerBringAnother) {
    auto* tanks = putControllerOnLayer<HXTankController>(layer.get(), controller,
                                                         Dictionary::create({{"InfoDictionary", Value("Tank")}}).get());
    ASSERT_TRUE(tanks);
    tanks->createObjectAtPos(b2Vec2(3, 3));
    Ptr<HXTank> first(tanks->tank());
    ASSERT_TRUE(first);
    // Another object of the stage comes to its end: the tank stays the controller's one.
    Ptr<HXGameObject> stranger = make<HXGameObject>();
    ASSERT_TRUE(stranger->init());
    stranger->postSuicideNotification();
    EXPECT_EQ(tanks->tank(), first.get());
    tanks->createObjectAtPos(b2Vec2(3, 3));
    EXPECT_EQ(registry()->getObjectsKindOf<HXTank>().size(), 1u) << "still one tank at a time";
    // Its own tank's end frees it for the next touch.
    first->postTankSuicide();
    EXPECT_FALSE(tanks->tank());
}

TEST_F(CrushersTest, ARunningPressStandsStillOnceItsTankHasGoneAndAResetBringsTheDollBackWhole) {
    const DollLook standing = DollLook::of(grumbo.get());
    Ptr<HXTank> tank = made<HXTank>("Tank", b2Vec2(0, 0));
    ASSERT_TRUE(tank);
    registry()->addNewObject(tank.get());
    tank->setSpeed(-12);
    tank->pressGrumboComponent()->startPressGrumboPartWithTankNode(grumbo->getPartForSymbolicName("GrumboHead"), tank->tankNode());
    HXPressEffect* press = grumbo->pressEffect();
    ASSERT_EQ(press->pressesInProgress(), 1u);
    frames(3);
    // The tank goes with its press running: the press never reaches it again.
    registry()->removeObjectAnimated(tank.get(), false);
    WeakPtr<HXTank> gone(tank.get());
    tank = nullptr;
    frames(1);
    ASSERT_EQ(gone.get(), nullptr);
    frames(30);
    EXPECT_EQ(press->getPressedPartsCount(), 0u);
    // A reset mid-press puts the doll back whole.
    grumbo->resetGrumbo();
    EXPECT_EQ(press->pressesInProgress(), 0u);
    EXPECT_EQ(press->getPressedPartsCount(), 0u);
    expectDrawnAs(grumbo.get(), standing);
}

TEST_F(CrushersTest, TheTanksPressPinsAtItsPressPointAndReportsTheFirstAndSixthPart) {
    Ptr<HXTank> tank = made<HXTank>("Tank", b2Vec2(0, 0));
    ASSERT_TRUE(tank);
    registry()->addNewObject(tank.get());
    // The tank just right of the doll, its press point below every part: each press pins at once.
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    float top = 0;
    grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* part) { top = std::max(top, part->GetPosition().y); });
    const b2Vec2 at(trunk.x + 7.2f, top + 2.0f + 6.5f);
    tank->objBody()->SetTransform(at, 0);
    tank->tankNode()->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));  // as the scene moves it with the body
    const Point P = HXPressGrumboComponent::pressPointOfNode(tank->tankNode());
    unsigned k = 0;
    for (const std::string& name : HXGrumboPartSymbolicNames()) {
        tank->pressGrumboComponent()->startPressGrumboPartWithTankNode(grumbo->getPartForSymbolicName(name), tank->tankNode());
        frames(1);
        ++k;
        EXPECT_EQ(grumbo->pressEffect()->getPressedPartsCount(), k) << name;
        b2Body* part = grumbo->getPartForSymbolicName(name);
        EXPECT_NEAR(part->GetPosition().x * HXPTMRatio, P.x, 1.0f) << name;
        EXPECT_NEAR(part->GetPosition().y * HXPTMRatio, P.y, 1.0f) << name;
        EXPECT_EQ(part->GetType(), b2_staticBody) << name;
        if (k == 1) {
            EXPECT_TRUE(tank->grumboIsPressed());
            EXPECT_NEAR(tank->startPressPosX(), P.x, 1.0f);
        }
        if (k < 6) {
            EXPECT_EQ(tank->finishPressPosX(), 0.0f) << name;
        }
    }
    EXPECT_NEAR(tank->finishPressPosX(), P.x, 1.0f);
}

}  // namespace
