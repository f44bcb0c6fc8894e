// The military laser, the sword in the stone and the claws of the player's catalogue: the
// beams' path across the fingers, their shortening at the first body from each end, the
// detections spaced by clock time, the burn systems, a bomb and an ice block set off, the
// doll thawed and burnt, the controller's three beams; the sword's partial pull, its
// release and the stone's break; the claws' strokes, their trimming that always ends, the
// segment test and their cuts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/TzoShapeCache.h"
#include "engine/NSObjectScheduling.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXLaserEffect.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXStrokeNode.h"
#include "items/gadgets/HXFreezerBlock.h"
#include "items/weapons/HXClaws.h"
#include "items/weapons/HXExcalibur.h"
#include "items/weapons/HXExcaliburController.h"
#include "items/weapons/HXExcaliburStone.h"
#include "items/weapons/HXLaser.h"
#include "items/weapons/HXLaserController.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "engine/QKFileUtils.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
struct BeamsTest : CatalogueItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100.0);

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::setShared(clock);
        loadCatalogue("PEPardel", "Blades");
    }
    void TearDown() override {
        Clock::setShared(nullptr);
        CatalogueItemsTest::TearDown();
    }
    Ptr<HXLaser> laser(Point a, Point b, b2Vec2 offset = {0, 0}, const Dictionary* d = nullptr) {
        Ptr<Array> fingers = Array::create({Value(touchAt(1, a)), Value(touchAt(2, b))});
        auto l = make<HXLaser>();
        if (!l->initWithDictionaryPositionUserData(d ? d : def("MilitaryLaserDefinition"), offset, fingers.get()))
            return nullptr;
        return l;
    }
    // One frame: the clock moves on by `clockStep`, the objects' scheduler by `dt`.
    void frame(double clockStep = 1.0 / 60, float dt = 1.0f / 60) {
        clock->advance(clockStep);
        tick(1, dt);
    }
    static b2Vec2 last(const cppArray<b2Vec2>& p) { return p[p.count - 1]; }
};
}  // namespace

// ---- the laser ---------------------------------------------------------------------------------

TEST_F(BeamsTest, BeamPointsAreTheFingersMovedByTheOffsetTurnedWithTheirLine) {
    struct Case {
        Point a, b;
        b2Vec2 first, second;
    };
    const b2Vec2 s(0, 15);  // 1 m to the left of the line at 15 points a metre
    const Case cases[] = {
        {{100, 100}, {300, 100}, {100, 115}, {300, 115}},  // left to right: the offset points up
        {{300, 100}, {100, 100}, {300, 85}, {100, 85}},    // right to left: down
        {{100, 100}, {100, 300}, {85, 100}, {85, 300}},    // upwards: to the left
        {{0, 0}, {30, 40}, {-12, 9}, {18, 49}},            // slanted: turned by atan2(4, 3)
        {{50, 50}, {50, 50}, {50, 65}, {50, 65}},          // both fingers on one point
    };
    for (const Case& c : cases) {
        const cppArray<b2Vec2> p = HXLaser::pointsFromPositions({c.a, c.b}, s);
        ASSERT_EQ(p.count, 2u);
        EXPECT_NEAR(p[0].x, c.first.x, 1e-3);
        EXPECT_NEAR(p[0].y, c.first.y, 1e-3);
        EXPECT_NEAR(p[1].x, c.second.x, 1e-3);
        EXPECT_NEAR(p[1].y, c.second.y, 1e-3);
        const cppArray<b2Vec2> r = HXLaser::invertArray(p);
        EXPECT_TRUE(r[0] == p[1] && r[1] == p[0]);
    }
    // A longer path is cut at the hit on its segment; the rest keeps its places.
    cppArray<b2Vec2> path;
    for (float x : {0.f, 30.f, 60.f, 90.f}) path.append(b2Vec2(x, 0));
    const cppArray<b2Vec2> cut = HXLaser::shortenedPath(b2Vec2(3, 0), 1, path);
    ASSERT_EQ(cut.count, 4u);
    EXPECT_EQ(cut[2], b2Vec2(45, 0));
    EXPECT_EQ(cut[3], b2Vec2(90, 0));
}

TEST_F(BeamsTest, EachEndStopsAtTheFirstBodyItMeetsAndTheBeamIsWholeWhenNothingIsInTheWay) {
    Ptr<HXLaser> beam = laser({60, 150}, {420, 150});
    ASSERT_TRUE(beam);
    b2Body* wall = block(kGameObjectDataTypeObject, {16, 10});  // 15 .. 17 m across the beam's line
    frame();
    EXPECT_TRUE(beam->leftHit() && beam->rightHit());
    const cppArray<b2Vec2>& main = beam->laserNodeMain()->pathPoints();
    const cppArray<b2Vec2>& minor = beam->laserNodeMinor()->pathPoints();
    EXPECT_EQ(main[0], b2Vec2(60, 150));
    EXPECT_NEAR(last(main).x, 225, 0.5) << "the first finger's beam ends at the wall's near face";
    EXPECT_EQ(minor[0], b2Vec2(420, 150));
    EXPECT_NEAR(last(minor).x, 255, 0.5) << "the other finger's beam ends at the wall's far face";
    ASSERT_TRUE(beam->fireSystem() && beam->fireSystemMinor());
    EXPECT_TRUE(beam->fireSystem()->active());
    EXPECT_NEAR(beam->fireSystem()->position().x, 225, 0.5);

    HXDeleteBodyData(wall);
    HXWorld->DestroyBody(wall);
    blocks.clear();
    frame();
    EXPECT_FALSE(beam->leftHit() || beam->rightHit());
    EXPECT_EQ(last(beam->laserNodeMain()->pathPoints()), b2Vec2(420, 150));
    EXPECT_EQ(last(beam->laserNodeMinor()->pathPoints()), b2Vec2(60, 150));
    EXPECT_FALSE(beam->fireSystem()->active()) << "no hit, no burn";
    // Two fingers on one point: a ray of no length meets nothing.
    Ptr<HXLaser> dot = laser({200, 200}, {200, 200});
    ASSERT_TRUE(dot);
    frame();
    EXPECT_FALSE(dot->leftHit() || dot->rightHit());
}

TEST_F(BeamsTest, DetectionsAreSpacedByClockTimeAndABodyHitFromBothEndsCountsOnceAFrame) {
    Ptr<HXFreezerBlock> ice = make<HXFreezerBlock>();
    ASSERT_TRUE(ice->initWithDictionaryPosition(def("FreezerIce"), b2Vec2(16, 10)));
    ice->objBody()->SetType(b2_staticBody);
    Ptr<HXLaser> beam = laser({30, 150}, {450, 150});
    ASSERT_TRUE(beam);
    // The game's time runs at a twentieth (slow motion); the clock goes on at 0.03 s a frame.
    int most = 0, before = 0;
    for (int i = 0; i < 40; ++i) {
        frame(0.03, 0.001f);
        most = std::max(most, ice->meltBlockCount() - before);
        before = ice->meltBlockCount();
    }
    // Left end: every fourth frame (0.12 s > 0.1 s > 0.09 s); the right end was due with it the
    // first time, skipped the body the left end had just taken, and runs one frame behind.
    EXPECT_EQ(beam->leftDetections(), 10u);
    EXPECT_EQ(beam->rightDetections(), 9u);
    EXPECT_EQ(ice->meltBlockCount(), 19);
    EXPECT_EQ(most, 1) << "never both ends on one body in one frame";
}

TEST_F(BeamsTest, BurnsStopOnTheGroundStayForBodiesWithoutRecordsAndSitOnWhatTheyBurn) {
    Ptr<HXLaser> beam = laser({60, 150}, {420, 150});
    ASSERT_TRUE(beam && beam->fireSystem());
    QKParticleSystem* burn = beam->fireSystem();
    b2Body* ground = block(kGameObjectDataTypeGround, {5, 15});
    b2Body* object = block(kGameObjectDataTypeObject, {10, 15});
    b2BodyDef bd;
    b2Body* bare = HXWorld->CreateBody(&bd);  // no record at all
    beam->resetSystemAfterDetectingBodyAtPosition(burn, object, Point(40, 50));
    EXPECT_TRUE(burn->active());
    EXPECT_EQ(burn->position(), Point(40, 50));
    beam->resetSystemAfterDetectingBodyAtPosition(burn, bare, Point(90, 90));
    EXPECT_TRUE(burn->active());
    EXPECT_EQ(burn->position(), Point(40, 50)) << "a body without a record leaves the burn as it was";
    beam->resetSystemAfterDetectingBodyAtPosition(burn, ground, Point(90, 90));
    EXPECT_FALSE(burn->active());
    beam->detectBody(ground);
    beam->detectBody(bare);  // nothing to detect on either
    HXWorld->DestroyBody(bare);
}

TEST_F(BeamsTest, ADetectedBombGoesOffOnlyWhenItAllowsTheLaser) {
    auto bombDef = [&](const char* key) {
        return definition({{"ClassName", Value("HXExplosiveObject")}, {"itemID", Value("TestBomb")},
                           {"SpriteFrameName", Value("TestBrick.png")},
                           {key, Value(Array::create({Value(HXLaser::kItemID)}))}});
    };
    Ptr<HXLaser> beam = laser({60, 150}, {420, 150});
    ASSERT_TRUE(beam);
    for (auto [key, explodes] : {std::pair{"ExplodesFromObjects", true}, {"DontExplodesFromObjects", false}}) {
        Ptr<HXExplosiveObject> bomb = objectWith<HXExplosiveObject>(bombDef(key).get(), b2Vec2(16, 10));
        ASSERT_TRUE(bomb);
        beam->detectBody(bomb->objBody());
        EXPECT_EQ(isSelectorRun(bomb.get(), callfunc_selector(HXExplosiveObject::explode)), explodes) << key;
        NSObjectScheduling::stopAllActions(bomb.get());
    }
}

TEST_F(BeamsTest, AFrozenPartHitByTheLaserThawsAndGetsABurn) {
    addDoll();
    ASSERT_TRUE(grumbo);
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Freezer.plist", "Freezer.png");
    HXFreezeEffect* freeze = grumbo->freezeEffect();
    ASSERT_TRUE(freeze);
    b2Body* arm = grumbo->leftArm();
    freeze->addEffectOnGrumboPartWithDuration(arm, 0);
    ASSERT_TRUE(freeze->isPartFrozen(kGrumboPartLeftArm));
    Ptr<HXLaser> beam = laser({60, 150}, {420, 150});
    ASSERT_TRUE(beam);
    beam->detectBody(arm);
    EXPECT_EQ(grumbo->laserEffect()->hitCounter(kGrumboPartLeftArm), 1u);
    tick(30);
    EXPECT_FALSE(freeze->isPartFrozen(kGrumboPartLeftArm)) << "thawed within 0.3 s";
}

TEST_F(BeamsTest, WithoutEndFlaresTheBeamsStillStopAndDetect) {
    Ptr<Dictionary> bare = defWith("MilitaryLaserDefinition", {}, {"shotSprites", "laserParticleSystem", "textureName"});
    Ptr<HXLaser> beam = laser({60, 150}, {420, 150}, {0, 0}, bare.get());
    ASSERT_TRUE(beam);
    EXPECT_FALSE(beam->leftSemiCircle() || beam->rightSemiCircle() || beam->fireSystem());
    Ptr<HXFreezerBlock> ice = make<HXFreezerBlock>();
    ASSERT_TRUE(ice->initWithDictionaryPosition(def("FreezerIce"), b2Vec2(16, 10)));
    ice->objBody()->SetType(b2_staticBody);
    for (int i = 0; i < 8; ++i) frame(0.03);
    EXPECT_TRUE(beam->leftHit());
    EXPECT_GT(ice->meltBlockCount(), 0);
    // No fingers: no beam (logged).
    auto none = make<HXLaser>();
    EXPECT_FALSE(none->initWithDictionaryPositionUserData(bare.get(), {0, 0}, nullptr));
}

TEST_F(BeamsTest, TwoFingersMakeThreeBeamsThatTurnWithThemAndGoWhenEitherLifts) {
    addDoll();
    auto controller = make<HXLaserController>();
    ASSERT_TRUE(controller->initWithDictionary(
        Dictionary::create({{"InfoDictionary", Value("MilitaryLaserDefinition")}}).get()));
    const Ptr<QKTouch> one = touchAt(1, {100, 250}), two = touchAt(2, {380, 250}), three = touchAt(3, {240, 60});
    controller->touchesBegin({one});
    EXPECT_TRUE(controller->lasers().empty());
    controller->touchesBegin({two, three});
    std::vector<Ptr<HXLaser>> beams = controller->lasers();
    ASSERT_EQ(beams.size(), 3u);
    EXPECT_EQ(controller->touchCount(), 2u) << "a third finger is not taken";
    const float offsets[] = {15, 0, -15};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(beams[i]->startVector(), b2Vec2(0, offsets[i]));
        EXPECT_EQ(beams[i]->points()[0], b2Vec2(100, 250 + offsets[i]));
    }
    EXPECT_EQ(registry()->countMembersOfClass("HXLaser"), 3u);
    // The second finger swings below the first: the beams turn with the line.
    two->moveTo(QKDirector::sharedDirector()->convertToUI(Point(100, 50)), 0);
    controller->touchesMoved({two});
    EXPECT_NEAR(beams[0]->points()[0].x, 115, 1e-3) << "1 m to the left of a line going down";
    // The character's burns stay for the laser itself and go for another item.
    grumbo->laserEffect()->increaseLaserEffectForPartKey(grumbo->head(), HXLaser::kCutKey);
    const std::string self = HXLaser::kItemID, other = "Axe";
    controller->controllerWillChangedTo(&self);
    EXPECT_EQ(grumbo->laserEffect()->hitCounter(kGrumboPartHead), 1u);
    controller->controllerWillChangedTo(&other);
    EXPECT_EQ(grumbo->laserEffect()->hitCounter(kGrumboPartHead), 0u);
    // Lifting one finger takes all three away; a new second finger makes three new ones.
    controller->touchesEnded({one});
    beams.clear();
    EXPECT_TRUE(controller->lasers().empty());
    EXPECT_EQ(registry()->countMembersOfClass("HXLaser"), 0u);
    controller->touchesBegin({three});
    EXPECT_EQ(controller->lasers().size(), 3u);
    controller->gameWillResetObjects();
    EXPECT_EQ(controller->touchCount(), 0u);
    EXPECT_EQ(registry()->countMembersOfClass("HXLaser"), 0u);
}

// ---- the sword in the stone ----------------------------------------------------------------------

namespace {
struct StoneProbe : Object, HXSwordStoneDelegate {
    int removed = 0;
    void removeStone() override { ++removed; }
};
}  // namespace

TEST_F(BeamsTest, TheSwordFollowsARisingFingerByHalfAndComesFreeMoreThanTwoMetresOut) {
    for (bool anchored : {true, false}) {
        SCOPED_TRACE(anchored ? "with its touch anchor" : "without \"TouchAnchor\"");
        Ptr<Dictionary> d = anchored ? defWith("ExcaliburDefinition", {}) : defWith("ExcaliburDefinition", {}, {"TouchAnchor"});
        Ptr<HXExcalibur> sword = objectWith<HXExcalibur>(d.get(), b2Vec2(16, 60));
        ASSERT_TRUE(sword && sword->sprite());
        auto stone = make<StoneProbe>();
        sword->setDelegate(stone.get());
        EXPECT_TRUE(sword->isSwordInStone());
        sword->moveAttachPointTo(b2Vec2(16, 40));  // still falling: nothing moves
        sword->sprite()->stopAllActions();
        sword->sprite()->setPosition(Point(240, 20));
        sword->swordAwake();
        ASSERT_TRUE(sword->isResting());
        EXPECT_EQ(sword->objBody()->GetType(), b2_staticBody);
        const float s0 = sword->startPos().y;
        sword->attachToPoint(b2Vec2(16, s0));
        auto pull = [&](float dy, float dx = 0) { sword->moveAttachPointTo(b2Vec2(16 + dx, s0 + dy)); };
        pull(2);
        EXPECT_NEAR(sword->pulledHeight(), 1.0f, 1e-4) << "half the finger's rise on a phone";
        EXPECT_NEAR(sword->objBody()->GetPosition().y, sword->initialPos().y + 1.0f, 1e-4);
        pull(1);
        pull(2, 3);
        EXPECT_NEAR(sword->pulledHeight(), 1.0f, 1e-4) << "down or sideways never lowers nor raises it";
        // Lifted and put back: it must rise above its last height first.
        sword->deattach();
        sword->attachToPoint(b2Vec2(16, s0 + 1.5f));
        pull(1.5f);
        EXPECT_NEAR(sword->pulledHeight(), 1.0f, 1e-4);
        pull(2.4f);
        EXPECT_NEAR(sword->pulledHeight(), 1.7f, 1e-4) << "it goes on from the height reached";
        EXPECT_EQ(stone->removed, 0);
        pull(4);
        EXPECT_FALSE(sword->isSwordInStone());
        EXPECT_EQ(sword->objBody()->GetType(), b2_dynamicBody);
        EXPECT_EQ(stone->removed, 1) << "the stone breaks once";
        EXPECT_FALSE(sword->flareSprite());
        EXPECT_TRUE(sword->mouseJoint()) << "an ordinary drag from here";
        sword->deattach();
        sword = nullptr;
    }
}

TEST_F(BeamsTest, OnATabletTheFingerTravelsTwiceAsFarToFreeTheSword) {
    struct Case {
        const char* profile;
        float stays, frees;  // metres of finger travel
    };
    const Case cases[] = {{"phone-4inch", 3.9f, 4.1f}, {"tablet", 7.9f, 8.1f}};
    struct Restore {  // the device as it was, however the test ends
        DeviceProfile saved = DeviceProfile::current();
        ~Restore() {
            DeviceProfile::setCurrent(saved);
            QKDevice::resetCurrentDevice();
        }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        DeviceProfile::setCurrent(*DeviceProfile::named(c.profile));
        QKDevice::resetCurrentDevice();
        Ptr<HXExcalibur> sword = objectWith<HXExcalibur>(def("ExcaliburDefinition"), b2Vec2(16, 60));
        ASSERT_TRUE(sword && sword->sprite());
        sword->sprite()->stopAllActions();
        sword->sprite()->setPosition(Point(240, 20));
        sword->swordAwake();
        const b2Vec2 start = sword->startPos();
        sword->attachToPoint(start);
        sword->moveAttachPointTo(start + b2Vec2(0, c.stays));
        EXPECT_TRUE(sword->isSwordInStone());
        sword->moveAttachPointTo(start + b2Vec2(0, c.frees));
        EXPECT_FALSE(sword->isSwordInStone());
        sword->deattach();
    }
}

TEST_F(BeamsTest, OnlyTheFirstTapDropsTheStoneAndTheSwordComesASecondLater) {
    auto controller = make<HXExcaliburController>();
    ASSERT_TRUE(controller->initWithDictionary(
        Dictionary::create({{"InfoDictionary", Value("ExcaliburDefinition")}, {"StoneInfo", Value("ExcaliburStoneDefinition")}})
            .get()));
    layer->addChild(controller.get());
    controller->touchesBegin({touchAt(1, {200, 200})});
    EXPECT_FALSE(controller->isFirstTap());
    ASSERT_TRUE(controller->stone()) << "no character near the middle: the stone comes at once";
    EXPECT_EQ(HXBodyData(controller->stone()->objBody())->kind, HXExcaliburStone::kKind);
    controller->touchesBegin({touchAt(2, {200, 200})});
    EXPECT_EQ(registry()->countMembersOfClass("HXExcaliburStone"), 1u) << "later taps do nothing";
    controller->createSword();
    ASSERT_TRUE(controller->excalibur());
    EXPECT_EQ(controller->phase(), "swordFalling");
    controller->gameWillResetObjects();
    EXPECT_TRUE(controller->isFirstTap());
    EXPECT_FALSE(controller->stone() || controller->excalibur());
    controller->removeFromParentAndCleanup(true);
    registry()->removeAllObjects();  // as the game's reset does
    // A stone that cannot be made drops no sword to hang in the air.
    auto broken = make<HXExcaliburController>();
    ASSERT_TRUE(broken->initWithDictionary(Dictionary::create({{"InfoDictionary", Value("ExcaliburDefinition")}}).get()));
    broken->touchesBegin({touchAt(1, {200, 200})});
    EXPECT_FALSE(broken->stone());
    EXPECT_EQ(registry()->countMembersOfClass("HXExcalibur"), 0u);
}

// ---- the claws -----------------------------------------------------------------------------------

TEST_F(BeamsTest, ClawStrokesRunBesideTheFingerAndFlipSideAtSharpTurns) {
    auto claws = objectWith<HXClaws>(def("ClawsDefinition"), {0, 0});
    ASSERT_TRUE(claws);
    claws->attachToPoint({10, 10});
    claws->moveAttachPointTo({10, 10});
    EXPECT_EQ(claws->upPoints().count, 0u);
    claws->moveAttachPointTo({12, 10});
    EXPECT_EQ(claws->factor(), -1) << "the second point of a swipe flips the side";
    ASSERT_EQ(claws->upPoints().count, 2u);
    ASSERT_EQ(claws->downPoints().count, 2u);
    // Half a metre (7.5 points) to either side, the first pair matching the middle's two points.
    EXPECT_NEAR(claws->upPoints()[0].y, 150 - 7.5f, 1e-3);
    EXPECT_NEAR(claws->downPoints()[0].y, 150 + 7.5f, 1e-3);
    EXPECT_NEAR(claws->upPoints()[1].x, 150, 1e-3);
    claws->moveAttachPointTo({14, 10});
    EXPECT_EQ(claws->factor(), -1) << "straight on: no flip";
    claws->moveAttachPointTo({12, 10});
    EXPECT_EQ(claws->factor(), 1) << "a turn back flips";
    for (int i = 0; i < 20; ++i) claws->moveAttachPointTo({12.0f - i, 10});
    EXPECT_EQ(claws->centerPoints().count, HXClaws::kMaxPoints);
    EXPECT_EQ(claws->upPoints().count, HXClaws::kMaxPoints);
}

TEST_F(BeamsTest, TrimmingShrinksTheTailAndAlwaysEndsWithinTheLimit) {
    struct Case {
        float dt;
        float lowest;  // the length after one frame lies in (lowest, 200]
    };
    // Ten points 40 apart: 360 points of stroke; e = dt x 1250.
    const Case cases[] = {
        {1.0f / 60, 200 - 1250.0f / 60},
        {0.1f, 200 - 125},
        {0.2f, 200 - 250},   // a long frame, still progress
        {0.3f, 199.9f},      // e past the whole stroke: whole segments go, down to the limit exactly
        {5.0f, 199.9f},
        {std::numeric_limits<float>::quiet_NaN(), 199.9f},
    };
    for (const Case& c : cases) {
        auto claws = objectWith<HXClaws>(def("ClawsDefinition"), {0, 0});
        ASSERT_TRUE(claws);
        claws->attachToPoint({0, 10});
        for (int i = 0; i < 10; ++i) claws->moveAttachPointTo({i * 40.0f / 15, 10});
        ASSERT_NEAR(claws->lenghtCut(), 360, 1e-2);
        claws->update(c.dt);
        EXPECT_LE(claws->lenghtCut(), 200.01f) << c.dt;
        EXPECT_GT(claws->lenghtCut(), c.lowest) << c.dt;
        EXPECT_EQ(claws->upPoints().count, claws->centerPoints().count);
        // The side strokes' tails follow the middle's by the same vector.
        const uint32_t n = claws->centerPoints().count;
        EXPECT_NEAR((claws->upPoints()[n - 1] - claws->centerPoints()[n - 1]).Length(), 7.5f, 1e-2) << c.dt;
    }
    // Frames that only shrink: the stroke shortens from the tail, 1250 points a second.
    auto claws = objectWith<HXClaws>(def("ClawsDefinition"), {0, 0});
    claws->attachToPoint({0, 10});
    for (int i = 0; i < 6; ++i) claws->moveAttachPointTo({i * 40.0f / 15, 10});
    claws->update(0.01f);
    EXPECT_NEAR(claws->lenghtCut(), 200 - 12.5f, 1e-2) << "one step of e when already within the limit";
    claws->update(0.05f);
    EXPECT_NEAR(claws->lenghtCut(), 187.5f - 27.5f, 1e-2) << "a step longer than the tail's segment takes that segment";
    EXPECT_NEAR(claws->centerPoints()[0].x, 200, 1e-3) << "the head stays";
}

TEST_F(BeamsTest, APartIsHitOnlyWhereTheNewestSegmentCrossesItsCircle) {
    struct Case {
        b2Vec2 centre;  // metres; radius 1 m; the segment runs from (150, 150) to (300, 150) points
        bool hit;
    };
    const Case cases[] = {
        {{15, 10.5f}, true},    // half a metre off the middle
        {{10.2f, 10.5f}, true}, // just inside the first end
        {{10, 10.5f}, false},   // the foot exactly on an end: not strictly between
        {{9.5f, 10.5f}, false}, // within the radius of the line, beyond its ends
        {{21, 10.2f}, false},
        {{15, 11.0f}, false},   // exactly the radius away: no
        {{15, 9.1f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HXClaws::intersectionCircleRadiusPosistionAndLinePointOnePointTwo(1, c.centre, {150, 150}, {300, 150}),
                  c.hit)
            << c.centre.x << ", " << c.centre.y;
    EXPECT_FALSE(HXClaws::intersectionCircleRadiusPosistionAndLinePointOnePointTwo(1, {10, 10}, {150, 150}, {150, 150}))
        << "a segment of no length crosses nothing";
}

TEST_F(BeamsTest, ALongStraightSwipeCutsThePartsItCrossesAndShowsTheGlove) {
    addDoll();
    ASSERT_TRUE(grumbo);
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    const float health = grumbo->health();
    auto claws = objectWith<HXClaws>(def("ClawsDefinition"), {0, 0});
    ASSERT_TRUE(claws);
    // 3 m (45 points) a frame outruns the 1250 points a second the tail shrinks by.
    claws->attachToPoint(trunk + b2Vec2(-14.5f, 0));
    for (int i = 0; i <= 8; ++i) {
        claws->moveAttachPointTo(trunk + b2Vec2(-14.5f + 3.0f * i, 0));
        claws->update(1.0f / 60);
    }
    EXPECT_GT(claws->hitsMade(), 0u);
    EXPECT_LT(grumbo->health(), health);
    EXPECT_EQ(claws->alpha(), 255) << "a straight swipe shows the glove";
    // Lifting with the glove shown: the swipe runs on, then ends by itself.
    claws->deattach();
    EXPECT_NE(claws->loop().x, 0);
    for (int i = 0; i < 30 && !claws->isSpent(); ++i) claws->update(1.0f / 60);
    EXPECT_TRUE(claws->isSpent());
    EXPECT_FALSE(claws->clawsSprite());
    // A bent swipe hides the glove; lifting then ends the claws at once.
    auto bent = objectWith<HXClaws>(def("ClawsDefinition"), {0, 0});
    bent->attachToPoint({2, 18});
    for (b2Vec2 p : {b2Vec2(2, 18), b2Vec2(6, 18), b2Vec2(10, 18), b2Vec2(14, 18), b2Vec2(18, 18), b2Vec2(18, 14), b2Vec2(18, 10)}) {
        bent->moveAttachPointTo(p);
        bent->update(1.0f / 60);
    }
    EXPECT_EQ(bent->alpha(), 0);
    bent->deattach();
    EXPECT_TRUE(bent->isSpent());
}
