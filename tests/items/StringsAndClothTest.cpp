// Strings and cloth of the holiday packs on the catalogue field with the doll: the
// firecracker string (its refusals, its fuse and its explosions from the bottom), the festal
// balloon, the jointed Uncle Sam, the flag, the Christmas stocking and the reindeer antlers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "packs/holidays/HXAntlers.h"
#include "items/framework/HXItemTail.h"
#include "packs/holidays/HXStocking.h"
#include "packs/independence/HXAirBalloon.h"
#include "packs/independence/HXFirecracker.h"
#include "packs/independence/HXFirecrackerController.h"
#include "packs/independence/HXINDUncleSam.h"
#include "packs/independence/HXINDUncleSamPART_HEAD.h"
#include "packs/independence/HXStarsAndStripes.h"
#include "platform/Log.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// The base fixture prepares the field, the doll and the first sheet; the other five sheets are
// added here. Tests then build objects straight from the catalogue definitions and advance them
// with runScene.
struct StringsAndClothTest : CatalogueDollTest {
    void SetUp() override {
        setUpWithSheet("Firecracker");
        // A fatal assertion inside setUpWithSheet only returns from that function, so SetUp has to
        // check for it before it goes on.
        if (HasFatalFailure()) return;
        for (const char* sheet : {"FestalBalloon", "UncleSam", "StarsAndStripes", "Stocking", "Antlers"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(
                std::string(sheet) + ".plist", std::string(sheet) + ".png");
    }
    // Builds the object and adds it to the registry, where live() and removeAllObjects() find it.
    // The result is null when the object could not be made, so callers assert it first. Objects
    // made with objectWith alone are not registered here.
    template <class T>
    Ptr<T> made(const char* definition, b2Vec2 at) {
        Ptr<T> o = objectWith<T>(def(definition), at);
        if (o) registry()->addNewObject(o.get());
        return o;
    }
    // The cast is unchecked: className has to name T or a class derived from it. The returned
    // pointers own nothing, so a test that needs an object beyond its removal has to hold a Ptr.
    template <class T>
    std::vector<T*> live(const char* className) {
        std::vector<T*> out;
        for (const auto& o : registry()->getObjectsKindOfClass(className)) out.push_back(static_cast<T*>(o.get()));
        return out;
    }
    // Money and cents are kept apart, and their sum shows a payment whichever of the two it goes
    // to.
    float bucks() const { return HXGlobalStatistic::sharedStatistic()->money() + HXGlobalStatistic::sharedStatistic()->cents(); }
};

// ---- the firecracker string --------------------------------------------------------------

TEST_F(StringsAndClothTest, AFirecrackerStringHasPetardsByItsHeightAndIsRefusedLowCloseOrPastFour) {
    // The counts are even and level off at both ends: 7.5 m and 8 m both give 8, 12.2 m gives 12,
    // and 13 m and 19 m both give 14.
    const struct {
        float y;
        unsigned petards;
    } heights[] = {{7.5f, 8}, {8.0f, 8}, {12.2f, 12}, {13.0f, 14}, {19.0f, 14}};
    for (const auto& h : heights) EXPECT_EQ(HXFirecracker::elementsCountForHeight(h.y), h.petards) << h.y;

    putControllerOnLayer<HXFirecrackerController>(
        layer, controller, Dictionary::create({{"InfoDictionary", Value("FirecrackerDefinition")}}).get());
    auto strings = [&] { return live<HXFirecracker>("HXFirecracker").size(); };
    up(down(1, b2Vec2(4, 6.5f)));
    EXPECT_EQ(strings(), 0u) << "below 7 m";
    up(down(2, b2Vec2(4, 12.2f)));
    ASSERT_EQ(strings(), 1u);
    HXFirecracker* first = live<HXFirecracker>("HXFirecracker")[0];
    EXPECT_EQ(first->elementsCount(), 12u);
    EXPECT_EQ(first->petards().size(), 12u);
    EXPECT_EQ(first->liveLinksCount(), 7u) << "n/2 + 1 links";
    // This is 3.9 m across from the pin at x = 4, inside the 4 m limit. The next loop starts at
    // 8.1, which is 4.1 m away and accepted.
    up(down(3, b2Vec2(7.9f, 12)));
    EXPECT_EQ(strings(), 1u) << "within 4 m of a pin";
    for (float x : {8.1f, 24.0f, 28.5f}) up(down(4, b2Vec2(x, 12)));  // (the doll stands in the middle)
    EXPECT_EQ(strings(), 4u);
    // It is 4.4 m from the string at 8.1, so the spacing allows it and only the limit of four
    // strings can refuse it.
    up(down(5, b2Vec2(12.5f, 12)));
    EXPECT_EQ(strings(), 4u) << "a fifth string is refused";

    // Every hinge of a pair swings within a range (lower below upper): the first of each
    // pair mirrors its twin.
    unsigned hinges = 0;
    for (b2Body* link : first->proxyBodies())
        for (b2JointEdge* e = link->GetJointList(); e; e = e->next)
            if (e->joint->GetType() == e_revoluteJoint) {
                // The type check above makes this cast valid; only a revolute joint has these
                // limits.
                auto* hinge = static_cast<b2RevoluteJoint*>(e->joint);
                EXPECT_LT(hinge->GetLowerLimit(), hinge->GetUpperLimit());
                ++hinges;
            }
    // The count is of joint edges met on the links. Box2D puts a joint in the lists of both its
    // bodies, so a hinge between two links would count twice.
    EXPECT_EQ(hinges, 12u);
    // Nothing of a string collides: the pin, the links and the firecrackers.
    for (b2Body* b : {first->objBody(), first->proxyBodies()[0], first->petards()[0]->objBody()})
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) EXPECT_EQ(f->GetFilterData().maskBits, 0);
}

TEST_F(StringsAndClothTest, TheFuseBurnsFromThreeSecondsForOnePointSixAndThePetardsGoOffFromTheBottom) {
    Ptr<HXFirecracker> string = made<HXFirecracker>("FirecrackerDefinition", b2Vec2(10, 8.5f));
    ASSERT_TRUE(string);
    ASSERT_EQ(string->elementsCount(), 8u);
    // This copy holds its own references, so the petards can still be asked about after the string
    // has let them go.
    std::vector<Ptr<HXPetard>> petards = string->petards();
    // The two runs stop at 2.95 s and 3.05 s, one on each side of the lighting at 3 s.
    runScene(2.95f);
    EXPECT_FALSE(string->isFitilStartBurning());
    runScene(0.1f);
    EXPECT_TRUE(string->isFitilStartBurning()) << "lit at 3 s";
    // The fuse needs 20 ticks of 0.08 s, or 1.6 s, so it burns out at about 4.6 s. At 4.55 s a
    // little of it is left.
    runScene(1.5f);  // 4.55 s
    EXPECT_GT(string->wickLength(), 0);
    EXPECT_EQ(string->explosions(), 0u);
    runScene(0.45f);  // 5.0 s: 20 ticks of 0.08 s, then the first 0.2 s
    EXPECT_EQ(string->wickLength(), 0);
    ASSERT_EQ(string->explosions(), 1u);
    EXPECT_TRUE(petards[7]->isExploded()) << "the bottom one first";
    EXPECT_FALSE(petards[6]->isExploded());
    // Eight petards hang on 8 / 2 + 1 = 5 links, and the first explosion takes one away.
    EXPECT_EQ(string->liveLinksCount(), 4u) << "the last link, holding nothing, is dropped";
    // The flame's velocity is 3 once the explosions have begun and 2.5 after the last one, as
    // checked further down.
    EXPECT_FLOAT_EQ(string->flameWickVelocity(), 3.0f);
    runScene(0.2f);
    EXPECT_EQ(string->explosions(), 2u) << "0.2 s apart";
    EXPECT_TRUE(petards[6]->isExploded());
    // Six petards are left at 0.2 s each, which takes 1.2 s.
    runScene(1.2f);
    EXPECT_EQ(string->explosions(), 8u);
    EXPECT_TRUE(petards[0]->isExploded());
    EXPECT_FLOAT_EQ(string->flameWickVelocity(), 2.5f);
    runScene(0.6f);
    // The registry is what is checked: the test's own Ptr still holds the string, but it no longer
    // counts as live.
    EXPECT_TRUE(live<HXFirecracker>("HXFirecracker").empty()) << "the pin fades and the string goes";
}

TEST_F(StringsAndClothTest, AStringWithAMissingPetardDefinitionUsesTheOtherWithOneLogLine) {
    // The capture has to exist before the string is built, because the line is logged while its
    // petards are being made.
    LogCapture log;
    Ptr<HXFirecracker> string = objectWith<HXFirecracker>(defWith("FirecrackerDefinition", {}, {"Petard1"}).get(), b2Vec2(10, 9));
    ASSERT_TRUE(string);
    EXPECT_TRUE(log.contains("no Petard1"));
    // A height of 9 m calls for ten petards, and all ten are made although one of the two
    // definitions is gone.
    EXPECT_EQ(string->petards().size(), 10u);
    Ptr<HXFirecracker> bare = objectWith<HXFirecracker>(defWith("FirecrackerDefinition", {}, {"Petard0", "Petard1"}).get(), b2Vec2(20, 9));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->petards().empty());
    // With no petards the rule n / 2 + 1 still gives one link, so the string has something for its
    // fuse.
    EXPECT_EQ(bare->liveLinksCount(), 1u);
    runScene(6);  // lit, burnt and gone without a firecracker
    // This is the same velocity as after the last explosion of a full string, so a string with no
    // petards still reaches its end state.
    EXPECT_FLOAT_EQ(bare->flameWickVelocity(), 2.5f);
}

// ---- the festal balloon ------------------------------------------------------------------

TEST_F(StringsAndClothTest, ABalloonRisesBurstsOnATapIntoPiecesOfItsColourAndPaysForAHit) {
    Ptr<HXAirBalloon> balloon = made<HXAirBalloon>("AirBalloonDefinition", b2Vec2(8, 6));
    ASSERT_TRUE(balloon && balloon->holderBody());
    // The list of pieces belongs to this balloon and has to carry its own sprite index. A balloon
    // of index 1 bursts into FestalBalloon_1_part_0.png to FestalBalloon_1_part_2.png, so the
    // pieces match its colour.
    const Array* pieces = balloon->emittedOnExplosionObjects().dictionary()->arrayForKey("Objects");
    ASSERT_TRUE(pieces && pieces->count() == 3);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(pieces->items()[i].dictionary()->stringValueForKeyDefaultValue("SpriteFrameName", ""),
                  "FestalBalloon_" + std::to_string(balloon->spriteIndex()) + "_part_" + std::to_string(i) + ".png");
    EXPECT_EQ(HXAirBalloon::pieceFrameName(1, 0), "FestalBalloon_1_part_0.png");
    const b2Fixture* weight = balloon->holderBody()->GetFixtureList();
    EXPECT_EQ(weight->GetFilterData().maskBits, 8);
    // Box2D tests the group before the masks: two fixtures with the same negative group do not
    // collide, whatever their masks say.
    EXPECT_EQ(weight->GetFilterData().groupIndex, -25);
    const float y0 = balloon->objBody()->GetPosition().y;
    runScene(0.5f);
    EXPECT_GT(balloon->objBody()->GetPosition().y, y0) << "it rises";

    // The squash of a bump: a tenth of the bump's direction off each scale.
    const Point squash = HXAirBalloon::squashScale(b2Vec2(0.6f, -0.8f));
    // The sign of the bump is dropped, so both scales shrink: 1 - 0.1 * 0.6 = 0.94 and 1 - 0.1 *
    // 0.8 = 0.92.
    EXPECT_FLOAT_EQ(squash.x, 0.94f);
    EXPECT_FLOAT_EQ(squash.y, 0.92f);

    // A hit on the doll pays 0.6 and does 15.
    const float health = grumbo->health(), money = bucks();
    // The hit is called directly, without a contact, so the health and the money change by this
    // one hit alone.
    balloon->hitGrumbo(grumbo.get());
    EXPECT_FLOAT_EQ(grumbo->health(), health - 15);
    // The pay is scaled by the current profit multiplier, so the expected sum has to be scaled
    // too.
    EXPECT_NEAR(bucks() - money, 0.6f * HXGlobalStatistic::sharedStatistic()->profitMultiplierForController(), 1e-3f);

    // A tap on its picture bursts it at the next tick.
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    // The statistic is shared and may already hold a count, so the test compares it with the value
    // before the tap.
    const long burst = stats->getStatistcsForKey("explodedBallsCount");
    // The balloon has risen since it was made, so the tap is aimed at where it is now and not at
    // (8, 6).
    const b2Vec2 at = balloon->objBody()->GetPosition();
    up(down(1, at));
    runScene(0.05f);
    EXPECT_TRUE(balloon->isExploded());
    EXPECT_EQ(stats->getStatistcsForKey("explodedBallsCount"), burst + 1);
}

TEST_F(StringsAndClothTest, ABalloonDraggedByItsWeightOntoTheDollSticksThereAndTheHoldEnds) {
    Ptr<HXAirBalloon> balloon = made<HXAirBalloon>("AirBalloonDefinition", b2Vec2(4, 5));
    ASSERT_TRUE(balloon);
    const b2Vec2 weight = balloon->holderBody()->GetPosition();
    Ptr<QKTouch> finger = down(1, weight);
    ASSERT_TRUE(balloon->isObjectTaken());
    ASSERT_TRUE(balloon->mouseJoint());
    EXPECT_FLOAT_EQ(balloon->mouseJoint()->GetMaxForce(), HXAirBalloon::kHeldForce);
    const b2Vec2 chest = grumbo->body()->GetPosition();
    // The finger goes to the chest again on every frame until the weight clings. The limit of 90
    // frames makes a balloon that never clings fail the test and not hang it.
    for (int i = 0; i < 90 && !balloon->isCling(); ++i) {
        move(finger, chest);
        runScene(kDt);
    }
    EXPECT_TRUE(balloon->isCling()) << "the weight clings to the doll";
    // The finger is still down here, so it is the clinging that ends the hold and not the lifting
    // below.
    EXPECT_FALSE(balloon->isObjectTaken()) << "and the hold ends";
    up(finger);
}

// ---- Uncle Sam -----------------------------------------------------------------------------

TEST_F(StringsAndClothTest, UncleSamIsHeldOnePieceAtATimeAndIgnoresTheGroundMeanwhile) {
    Ptr<HXINDUncleSam> sam = made<HXINDUncleSam>("UncleSamDefinition", b2Vec2(8, 12));
    ASSERT_TRUE(sam);
    ASSERT_EQ(sam->partsArray().size(), 5u);
    EXPECT_EQ(registry()->getObjectsKindOfClass("HXINDUncleSamPART").size(), 5u);
    b2Body* arm = sam->returnPartBodyForKey("LeftArm");
    b2Body* head = sam->returnPartBodyForKey("Head");
    ASSERT_TRUE(arm && head);
    // The tests rely on the order of the pieces: 0 is the left arm, 1 a leg and 4 the head.
    HXINDUncleSamPART* armPart = sam->partsArray()[0].get();
    HXINDUncleSamPART* headPart = sam->partsArray()[4].get();
    // The point is given in the arm's own frame, 2 m down from its origin, so the touch lands on
    // the arm however it is turned.
    Ptr<QKTouch> one = down(1, arm->GetWorldPoint(b2Vec2(0, -2)));
    runScene(kDt);
    ASSERT_TRUE(armPart->isObjectTaken());
    EXPECT_FALSE(sam->shouldCollide());
    EXPECT_FALSE(headPart->shouldCollide()) << "the whole figure ignores the ground";
    // The first finger is still down. Taking the head has to make the arm let go, so that the
    // figure has one held piece at most.
    Ptr<QKTouch> two = down(2, head->GetPosition());
    runScene(kDt);
    EXPECT_TRUE(headPart->isObjectTaken());
    EXPECT_FALSE(armPart->isObjectTaken()) << "the second finger's piece is kept, the first let go";
    EXPECT_EQ(sam->lastTouchedPart(), headPart);
    up(one);
    up(two);
    runScene(kDt);
    // The figure collides again only after the head, the piece still held, is let go as well.
    EXPECT_TRUE(sam->shouldCollide());
}

TEST_F(StringsAndClothTest, UncleSamsPupilsFollowTheDollAndHisJawSinksAtRest) {
    Ptr<HXINDUncleSam> sam = made<HXINDUncleSam>("UncleSamDefinition", b2Vec2(4, 12));
    ASSERT_TRUE(sam);
    auto* head = dynamic_cast<HXINDUncleSamPART_HEAD*>(sam->partsArray()[4].get());
    ASSERT_TRUE(head && head->leftEyeSprite() && head->beardSprite());
    EXPECT_EQ(head->leftEyeSprite()->parent(), head->sprite()) << "on the head's own sprite";
    // The jaw starts at the top of its range, which runs from -1.2 down to -1.6.
    EXPECT_NEAR(head->jawOffset(), -1.2f, 1e-4f);
    // The doll far to the right and level with the eyes: the pupils look straight right.
    const b2Vec2 eye = head->objBody()->GetPosition() + b2Vec2(0, 2.5f);
    grumbo->body()->SetTransform(eye + b2Vec2(15, 0), 0);
    // The head is set upright and still, and update is called without a physics step, so neither
    // gravity nor the joints can disturb the angles or the jaw.
    head->objBody()->SetTransform(head->objBody()->GetPosition(), 0);
    head->objBody()->SetLinearVelocity(b2Vec2(0, 0));
    head->update(kDt);
    // The remainder brings a full turn back to about 0, so a pupil at 359.8 degrees counts as -0.2
    // and passes.
    EXPECT_NEAR(std::remainder(head->leftEyeSprite()->rotation(), 360.0f), 0.0f, 0.5f);
    EXPECT_NEAR(head->jawOffset(), -1.2f - 1.0f / 30, 1e-3f) << "at rest it sinks 1/30 m a frame";
    // The jaw stays in its range whatever the head feels.
    const struct {
        // A negative value felt lowers the jaw by 1/30 and a positive one raises it by 1/30, then
        // the result is clamped. From -1.59 it would sink to about -1.623 and stops at -1.6; from
        // -1.21 it would rise to about -1.177 and stops at -1.2.
        float from, felt, want;
    } jaws[] = {{-1.2f, -1, -1.2f - 1.0f / 30}, {-1.59f, -1, -1.6f}, {-1.6f, 1, -1.6f + 1.0f / 30}, {-1.21f, 1, -1.2f}};
    for (const auto& j : jaws) EXPECT_NEAR(HXINDUncleSamPART_HEAD::nextJawOffset(j.from, j.felt), j.want, 1e-5f) << j.from;
}

TEST_F(StringsAndClothTest, UncleSamWithoutPupilOrMouthFramesStandsWithoutThemAfterOneLogLineEach) {
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    // The frames have to go before the figure is built, because the head looks them up while it is
    // being made.
    for (const char* f : {"UncleSam_eyepupil.png", "UncleSam_mouth.png"}) frames->removeSpriteFrameByName(f);
    LogCapture log;
    Ptr<HXINDUncleSam> sam = made<HXINDUncleSam>("UncleSamDefinition", b2Vec2(8, 12));
    ASSERT_TRUE(sam);
    auto* head = dynamic_cast<HXINDUncleSamPART_HEAD*>(sam->partsArray()[4].get());
    ASSERT_TRUE(head && head->sprite());
    EXPECT_FALSE(head->leftEyeSprite());
    EXPECT_FALSE(head->rightEyeSprite());
    EXPECT_FALSE(head->beardSprite());
    EXPECT_TRUE(head->sprite()->children().empty()) << "no blank sprites on the head";
    for (const std::string f : {"UncleSam_eyepupil.png", "UncleSam_mouth.png"}) {
        size_t lines = 0;
        // Counts how often the name occurs in the log. Both eyes use the pupil frame, so a line
        // for each eye would give two.
        for (size_t at = log.text().find(f); at != std::string::npos; at = log.text().find(f, at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << f;
    }
    runScene(0.5f);  // the head moves on without them
    // Without a beard sprite the jaw is not moved at all. It stays at 0, outside its usual range
    // of -1.6 to -1.2.
    EXPECT_EQ(head->jawOffset(), 0);
}

TEST_F(StringsAndClothTest, AnUncleSamLimbStrikesTheDollOnlyAbove45MetresASecond) {
    // The two speeds lie on either side of kStrikeSpeed, and each gets a figure of its own.
    for (const float speed : {40.0f, 80.0f}) {
        Ptr<HXINDUncleSam> sam = made<HXINDUncleSam>("UncleSamDefinition", b2Vec2(4, 14));
        ASSERT_TRUE(sam);
        HXINDUncleSamPART* leg = sam->partsArray()[1].get();
        const b2Vec2 target = grumbo->body()->GetPosition();
        const float health = grumbo->health();
        // The velocity is aimed at the trunk again before every step, because gravity and the
        // leg's joints would otherwise change its speed and course. The loop ends at the first
        // strike.
        for (int i = 0; i < 30 && leg->strikes() == 0; ++i) {
            b2Vec2 d = target - leg->objBody()->GetPosition();
            d.Normalize();
            leg->objBody()->SetLinearVelocity(speed * d);
            physics->step(kDt, 10, 3);
        }
        if (speed > HXINDUncleSamPART::kStrikeSpeed) {
            EXPECT_EQ(leg->strikes(), 1u);
            // The health may fall by more than one strike's damage, so this is an upper bound; the
            // small allowance is for float rounding.
            EXPECT_LE(grumbo->health(), health - HXINDUncleSamPART::kStrikeDamage + 1e-3f);
        } else {
            EXPECT_EQ(leg->strikes(), 0u) << "45 m/s or less strikes nothing";
        }
        // The first figure goes and the doll returns to its place, so the second speed is tried
        // from the same start.
        registry()->removeAllObjects();
        grumbo->resetPosition();
    }
}

TEST_F(StringsAndClothTest, APieceWithoutJointInfoHangsOnlyByItsRopesWithOneLogLine) {
    auto d = defWith("UncleSamDefinition", {});
    Ptr<Dictionary> arm = Dictionary::create(d->dictionaryForKey("LeftArm")->map());
    // The key is taken out of a dictionary made from the arm's map, which then replaces LeftArm in
    // d. Note that setObjectForKey takes the value first and the key second.
    arm->removeObjectForKey("JointInfo");
    d->setObjectForKey(Value(arm), "LeftArm");
    LogCapture log;
    Ptr<HXINDUncleSam> sam = objectWith<HXINDUncleSam>(d.get(), b2Vec2(8, 12));
    ASSERT_TRUE(sam);
    EXPECT_TRUE(log.contains("LeftArm has no JointInfo"));
    unsigned hinges = 0;
    for (b2JointEdge* e = sam->objBody()->GetJointList(); e; e = e->next)
        if (e->joint->GetType() == e_revoluteJoint) ++hinges;
    // Five pieces would give the body five hinges. The arm has none without its JointInfo, so four
    // are left.
    EXPECT_EQ(hinges, 4u);
    registry()->removeAllObjects();
}

TEST_F(StringsAndClothTest, UncleSamWithoutAPieceGoesWithoutItsRopesAfterALogLine) {
    const struct {
        const char* missing;
        // Each rope needs both of its ends. Without the right arm one rope goes, 4 - 1 = 3;
        // without a leg the feet and hips ropes go, leaving 2; without the head both hand ropes
        // go, also leaving 2.
        size_t ropes;  // of the four: feet and hips (legs), the right hand, the left hand (head to arm)
    } cases[] = {{"RightArm", 3}, {"LeftLeg", 2}, {"Head", 2}};
    for (const auto& c : cases) {
        // Adds the name of the absent piece to the failures of this round, which would otherwise
        // look alike.
        SCOPED_TRACE(c.missing);
        LogCapture log;
        Ptr<HXINDUncleSam> sam = objectWith<HXINDUncleSam>(defWith("UncleSamDefinition", {}, {c.missing}).get(), b2Vec2(8, 12));
        ASSERT_TRUE(sam);
        registry()->addNewObject(sam.get());
        EXPECT_TRUE(log.contains(std::string("no ") + c.missing));
        EXPECT_EQ(sam->partsArray().size(), 4u);
        EXPECT_FALSE(sam->returnPartBodyForKey(c.missing));
        // A rope between two pieces is in the joint lists of both, so the set is needed to count
        // it once.
        std::set<const b2Joint*> ropes;
        for (const auto& part : sam->partsArray())
            for (b2JointEdge* e = part->objBody()->GetJointList(); e; e = e->next)
                if (e->joint->GetType() == e_distanceJoint) ropes.insert(e->joint);
        EXPECT_EQ(ropes.size(), c.ropes);
        runScene(0.5f);  // the rest of the figure falls on as before
        registry()->removeAllObjects();
    }
}

// ---- the flag --------------------------------------------------------------------------------

TEST_F(StringsAndClothTest, TheFlagsTexturePointsFollowTheScaleAndAThrownClothKeepsItsHeight) {
    for (const float scale : {1.0f, 2.0f}) {
        // The points come in pairs, one pair to a column, so 120 points make columns 0 to 59.
        // Point 118 opens the last column, at x = 3.1333334 * 59, about 184.87 at scale 1.
        const cppArray<Point> tex = HXStarsAndStripes::texturePointsForScale(scale);
        ASSERT_EQ(tex.count, 120u);
        EXPECT_FLOAT_EQ(tex[0].y, 116 * scale);
        EXPECT_FLOAT_EQ(tex[1].y, 0);
        EXPECT_FLOAT_EQ(tex[118].x, 3.1333334f * 59 * scale);
    }
    Ptr<HXStarsAndStripes> flag = made<HXStarsAndStripes>("StarsAndStripesDefinition", b2Vec2(6, 12));
    ASSERT_TRUE(flag && flag->flag());
    EXPECT_EQ(flag->flag()->verticesCount(), 120u);
    // In Box2D a mask of 0 matches no category, so these fixtures make no contacts unless two of
    // them share a positive group.
    for (b2Body* b : flag->bodies()) EXPECT_EQ(b->GetFixtureList()->GetFilterData().maskBits, 0) << "the cloth touches nothing";
    const float s = qkContentScaleFactor();
    EXPECT_NEAR(flag->bodies()[4]->GetPosition().x - 6, 188 * s / HXPTMRatio, 1e-4f);
    // Thrown: the cloth lags and swings, and each point of the top edge stays the cloth's height
    // (116 flag pixels) from its twin of the bottom edge.
    flag->objBody()->SetLinearVelocity(b2Vec2(25, 20));
    flag->objBody()->SetAngularVelocity(3);
    runScene(1.0f);
    // Bodies 0 to 4 run along the top edge away from the pole and 5 to 9 come back along the
    // bottom, so i and 9 - i are twins: 1 with 8, 4 with 5.
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR((flag->bodies()[i]->GetPosition() - flag->bodies()[9 - i]->GetPosition()).Length(), 116 * s / HXPTMRatio, 0.1f)
            << "point " << i << " and point " << 9 - i;
    const auto& v = flag->flag()->vertices();
    // The first vertex lies on body 0, at the top by the pole, and the last on body 5, at the
    // bottom of the free end. Bodies are in metres and vertices in points, hence the ratio.
    EXPECT_NEAR(v[0].vertices.x, flag->bodies()[0]->GetPosition().x * HXPTMRatio, 0.01f) << "the picture on the cloth";
    EXPECT_NEAR(v[119].vertices.y, flag->bodies()[5]->GetPosition().y * HXPTMRatio, 0.01f);
}

TEST_F(StringsAndClothTest, AFlagOnAStandingPoleHangsAsAFlagTheClothsHeightAtEveryPoint) {
    Ptr<HXStarsAndStripes> flag = made<HXStarsAndStripes>("StarsAndStripesDefinition", b2Vec2(6, 12));
    ASSERT_TRUE(flag);
    // The pole held upright and still for two seconds: the cloth sags from it under gravity.
    b2Body* pole = flag->objBody();
    const b2Vec2 at = pole->GetPosition();
    // The pole is put back before each frame because gravity and the cloth pull it away.
    // SetTransform leaves the velocities as they were, so both are cleared as well.
    for (int f = 0; f < 120; ++f) {
        pole->SetTransform(at, 0);
        pole->SetLinearVelocity(b2Vec2(0, 0));
        pole->SetAngularVelocity(0);
        runScene(kDt);
    }
    const float height = 116 * qkContentScaleFactor() / HXPTMRatio;
    for (int i = 0; i <= 4; ++i) {
        const b2Vec2 top = flag->bodies()[i]->GetPosition(), bottom = flag->bodies()[9 - i]->GetPosition();
        EXPECT_NEAR((top - bottom).Length(), height, 0.1f) << "point " << i << " and point " << 9 - i;
        // The distance alone would also be right for a cloth lying on its side or upside down.
        // This requires the top edge to be above the bottom one by most of the height.
        EXPECT_GT(top.y - bottom.y, 0.8f * height) << "the top edge over the bottom edge at point " << i;
    }
}

// ---- the stocking ---------------------------------------------------------------------------

TEST_F(StringsAndClothTest, AThrownStockingGoesRigidInItsRestShapeThenSoftAgain) {
    // The limit itself is still soft; only a speed above 60 makes the stocking rigid.
    EXPECT_FALSE(HXStocking::isRigidFor(60)) << "soft at 60";
    EXPECT_TRUE(HXStocking::isRigidFor(60.01f));
    const cppArray<Point> one = HXStocking::texturePointsForScale(1), two = HXStocking::texturePointsForScale(2);
    ASSERT_EQ(two.count, 12u);
    for (unsigned i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(one[i].x * 2, two[i].x) << i;
    // Point 11 repeats point 1, so the outline runs over points 1 to 10 and back to its start.
    EXPECT_EQ(two[1], two[11]) << "the outline closes";

    Ptr<HXStocking> stocking = made<HXStocking>("StockingDefinition", b2Vec2(12, 12));
    ASSERT_TRUE(stocking && stocking->customSprite());
    EXPECT_EQ(stocking->softjoints().size(), 10u + 28u + 5u);
    // A stocking holds a lock on continuous physics while it exists, and the end of this test
    // checks that it is given back.
    EXPECT_EQ(physics->continuousPhysicsLockCount(), 1);
    // Node 6 is expected at 12 + 7.533 - 4, about 15.533 m.
    EXPECT_FLOAT_EQ(stocking->bodies()[6]->GetPosition().x, 12 + 226.0f / 30 - 4);
    runScene(0.5f);  // it sags: soft
    EXPECT_FALSE(stocking->isRigid());
    EXPECT_FALSE(stocking->holdjoints()[0].enabled());
    // Thrown hard: every node is welded back where it was made.
    auto thrown = [&] {
        // The step comes first and the speed is set after it, so update sees the full speed and
        // not one the soft joints have slowed. (70, 10) is about 70.7 m/s, above the limit of 60.
        physics->step(kDt, 10, 3);
        stocking->objBody()->SetLinearVelocity(b2Vec2(70, 10));
        stocking->objBody()->SetAngularVelocity(4);
        stocking->update(kDt);
    };
    thrown();
    ASSERT_TRUE(stocking->isRigid());
    for (const auto& hold : stocking->holdjoints()) EXPECT_TRUE(hold.enabled());
    // Thirty more rounds give the joints time to drift. A node that slowly left its place would
    // show in the check below.
    for (int i = 0; i < 30; ++i) thrown();
    ASSERT_TRUE(stocking->isRigid());
    float worst = 0;
    for (int k = 0; k < HXStocking::kNodes; ++k)
        worst = std::max(worst, (stocking->objBody()->GetLocalPoint(stocking->bodies()[k]->GetPosition()) - stocking->restOffset(k)).Length());
    EXPECT_LT(worst, 0.3f) << "the rest shape is kept";
    stocking->objBody()->SetLinearVelocity(b2Vec2(1, 0));
    stocking->objBody()->SetAngularVelocity(0);
    runScene(kDt);
    EXPECT_FALSE(stocking->isRigid()) << "slow again: soft";
    EXPECT_FALSE(stocking->holdjoints()[3].enabled());
    // The test's own reference has to go as well as the registry's, or the stocking would stay
    // alive and keep its lock.
    stocking = nullptr;
    registry()->removeAllObjects();
    EXPECT_EQ(physics->continuousPhysicsLockCount(), 0);
}

TEST_F(StringsAndClothTest, AStockingsSpinClearsTheTrailsOfOneSideAndTailsInsteadOfTailsRelativeAreLeftOut) {
    Ptr<HXStocking> stocking = made<HXStocking>("StockingDefinition", b2Vec2(12, 12));
    ASSERT_TRUE(stocking);
    ASSERT_EQ(stocking->tails().size(), 4u);
    auto spin = [&](float w) {
        // Both velocities are set again on every frame, as the physics would change them. At 30
        // m/s the stocking moves enough to draw trails but stays below the rigid limit.
        for (int i = 0; i < 10; ++i) {
            stocking->objBody()->SetAngularVelocity(w);
            stocking->objBody()->SetLinearVelocity(b2Vec2(30, 0));
            runScene(kDt);
        }
    };
    // Adds up the points of the trails on one side. The cast is needed because tails() holds a
    // more general type without the side or the point count.
    auto points = [&](bool left) {
        size_t n = 0;
        for (auto& t : stocking->tails())
            if (auto* tail = static_cast<HXItemTail*>(t.get()); tail->isLeftSided() == left) n += tail->pointsCount();
        return n;
    };
    // Cleared every frame, a trail keeps only the point its own update adds after the clearing.
    spin(5);
    EXPECT_LE(points(true), 2u) << "counter-clockwise: the left-sided trails are cleared";
    EXPECT_GT(points(false), points(true) + 2);
    // The other direction clears the other side, and ten frames are enough for the trails cleared
    // before to grow again.
    spin(-5);
    EXPECT_LE(points(false), 2u);
    EXPECT_GT(points(true), points(false) + 2);

    LogCapture log;
    const Value relative = def("StockingDefinition")->objectForKey("TailsRelative");
    // The relative tails are stored under the key Tails and their own key is removed. The stocking
    // is still made, but it has no tails and the log names the key it wants.
    Ptr<HXStocking> wrong = objectWith<HXStocking>(defWith("StockingDefinition", {{"Tails", relative}}, {"TailsRelative"}).get(),
                                                   b2Vec2(20, 12));
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(log.contains("TailsRelative"));
    EXPECT_TRUE(wrong->tails().empty());
}

// ---- the antlers ----------------------------------------------------------------------------

TEST_F(StringsAndClothTest, AntlersNearTheHeadUprightSnapOnAsSpringsPinsThenWelds) {
    b2Body* head = grumbo->head();
    // This point, 0.25 m below the head's centre in the head's own frame, is where the antlers'
    // origin sits when they are worn.
    const b2Vec2 top = head->GetWorldPoint(b2Vec2(0, -0.25f));
    // Upside down near the head: nothing.
    Ptr<HXAntlers> antlers = made<HXAntlers>("AntlersDefinition", top + b2Vec2(0, 1));
    ASSERT_TRUE(antlers);
    // 3 radians is about 172 degrees, nearly upside down relative to the head.
    antlers->objBody()->SetTransform(antlers->objBody()->GetPosition(), head->GetAngle() + 3.0f);
    antlers->update(kDt);
    EXPECT_FALSE(antlers->isWeared());
    // Turned upright within 2 m: on.
    antlers->objBody()->SetTransform(antlers->objBody()->GetPosition(), head->GetAngle());
    antlers->update(kDt);
    ASSERT_TRUE(antlers->isWeared());
    ASSERT_EQ(antlers->wearing().size(), 2u);
    EXPECT_EQ(antlers->wearing()[0]->state, HXWearJoint::kSpring);
    // Worn antlers get a fixed mass in place of their fixtures' mass; the grabbing test checks
    // that the latter comes back.
    EXPECT_FLOAT_EQ(antlers->objBody()->GetMass(), HXAntlers::kWornMass);
    // Waits only for the first link to become a weld. The second must be one at that same moment,
    // which shows that they change together.
    for (int i = 0; i < 120 && antlers->wearing()[0]->state != HXWearJoint::kWeld; ++i) runScene(kDt);
    EXPECT_EQ(antlers->wearing()[0]->state, HXWearJoint::kWeld);
    EXPECT_EQ(antlers->wearing()[1]->state, HXWearJoint::kWeld) << "welds only when both are pinned";
    EXPECT_NEAR((antlers->objBody()->GetWorldPoint(b2Vec2(0.5f, 0)) - head->GetWorldPoint(b2Vec2(0.5f, -0.25f))).Length(), 0, 0.8f);
}

TEST_F(StringsAndClothTest, AntlersDroppedUprightOntoTheHeadAreWorn) {
    b2Body* head = grumbo->head();
    // 6 m above the head is outside the reach of 2 m, so they have to fall into it before they can
    // be worn.
    Ptr<HXAntlers> antlers = made<HXAntlers>("AntlersDefinition", head->GetPosition() + b2Vec2(0, 6));
    ASSERT_TRUE(antlers);
    antlers->objBody()->SetTransform(antlers->objBody()->GetPosition(), head->GetAngle());
    for (int i = 0; i < 120 && !antlers->isWeared(); ++i) runScene(kDt);
    ASSERT_TRUE(antlers->isWeared()) << "they fall onto the head and go on";
    runScene(1.0f);
    ASSERT_EQ(antlers->wearing().size(), 2u);
    for (const auto& link : antlers->wearing()) EXPECT_EQ(link->state, HXWearJoint::kWeld);
    // Worn, their band sits on the head: their origin 0.25 m below the head's centre.
    EXPECT_NEAR((antlers->objBody()->GetPosition() - head->GetWorldPoint(b2Vec2(0, -0.25f))).Length(), 0, 0.3f);
}

TEST_F(StringsAndClothTest, AntlersLinksForgetJointsThatWentWithTheHead) {
    Ptr<HXAntlers> antlers = made<HXAntlers>("AntlersDefinition", b2Vec2(4, 16));
    ASSERT_TRUE(antlers);
    b2Body* head = block(kGameObjectDataTypeCharacterPart, b2Vec2(4, 15), 1, b2_dynamicBody);
    // The joints are made directly on a block that serves as the head, without the checks of
    // distance and angle, so it can be destroyed without touching the doll.
    antlers->createWearJoints(head);
    ASSERT_EQ(antlers->wearing().size(), 2u);
    ASSERT_TRUE(antlers->wearing()[0]->distanceJoint);
    // The head goes (a doll taken away) and its joints with it.
    blocks.clear();
    // The body's data is deleted while the body still exists, because the pointer is no longer
    // valid after DestroyBody.
    HXDeleteBodyData(head);
    HXWorld->DestroyBody(head);
    // Box2D destroys a body's joints along with it. The links have to drop their pointers then, or
    // destroyWearJoints would use joints that are already freed.
    for (const auto& link : antlers->wearing()) EXPECT_EQ(link->distanceJoint, nullptr);
    antlers->destroyWearJoints();  // destroys nothing twice
    EXPECT_TRUE(antlers->wearing().empty());
}

TEST_F(StringsAndClothTest, GrabbedAntlersComeOffAndStayOffUntilTwoMetresAway) {
    b2Body* head = grumbo->head();
    // Worked out anew at each use: a point stored once would soon be wrong, and the antlers would
    // be set beside the head.
    auto top = [&] { return head->GetWorldPoint(b2Vec2(0, -0.25f)); };  // the doll moves meanwhile
    Ptr<HXAntlers> antlers = made<HXAntlers>("AntlersDefinition", top());
    ASSERT_TRUE(antlers);
    antlers->objBody()->SetTransform(top(), head->GetAngle());
    antlers->update(kDt);
    runScene(0.5f);
    ASSERT_TRUE(antlers->isWeared());
    const b2Vec2 at = antlers->objBody()->GetPosition();
    // The grab reach of 8 m is tried from both sides, with 8.1 m refused and 7.9 m accepted.
    EXPECT_FALSE(antlers->queryTouchPoint(at + b2Vec2(8.1f, 0)));
    ASSERT_TRUE(antlers->queryTouchPoint(at + b2Vec2(7.9f, 0))) << "grabbed from up to 8 m";
    Ptr<QKTouch> finger = down(1, at + b2Vec2(7.9f, 0));
    ASSERT_TRUE(antlers->isObjectTaken());
    EXPECT_FALSE(antlers->isWeared());
    EXPECT_GT(antlers->objBody()->GetMass(), HXAntlers::kWornMass) << "the fixtures' mass again";
    up(finger);
    // Position and angle are right for wearing again, so the only thing that keeps the antlers off
    // is that they have not yet been away from the head.
    antlers->objBody()->SetTransform(top(), head->GetAngle());
    runScene(0.2f);
    EXPECT_FALSE(antlers->isWeared()) << "not re-armed yet";
    // 3 m is beyond the 2 m limit, so this update arms them again, but they are too far away to go
    // on.
    antlers->objBody()->SetTransform(top() + b2Vec2(0, 3), head->GetAngle());
    antlers->update(kDt);
    EXPECT_TRUE(antlers->isWearQuering());
    antlers->objBody()->SetTransform(top(), head->GetAngle());
    // Now that they are armed, one update in the right place and at the right angle puts them on.
    antlers->update(kDt);
    EXPECT_TRUE(antlers->isWeared());
}

}  // namespace
