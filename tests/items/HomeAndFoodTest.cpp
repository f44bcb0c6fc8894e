// The household things and food of the catalogue: the baseball bat's knock-out count, the
// keyboard's keys, the pie on the face, the pea soup's flight, the slop, the nitrogen ice,
// the vase on the head, the trash can, the hot dog and the roach spray.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXBate.h"
#include "items/gadgets/HXApplePie.h"
#include "items/gadgets/HXFlower.h"
#include "items/gadgets/HXKeyboard.h"
#include "items/gadgets/HXNitrogenIce.h"
#include "items/gadgets/HXTrashCan.h"
#include "items/gadgets/HXEatableObjectController.h"
#include "items/gadgets/HXHotDog.h"
#include "items/gadgets/HXPea.h"
#include "items/gadgets/HXPeaSoupController.h"
#include "items/gadgets/HXPeaSystem.h"
#include "items/gadgets/HXRoackKillerController.h"
#include "items/gadgets/HXSlopController.h"
#include "items/gadgets/HXSlopPiece.h"
#include "items/gadgets/HXSlopSystem.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "damage/HXBruise.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Shared base of the tests below. The stage is quiet and has no doll: a test that needs one calls
// addDoll() itself, so the vase-geometry, slow-pie and trash-can tests do without it.
struct HomeAndFoodTest : QuietCatalogueItemsTest {
    void SetUp() override {
        QuietCatalogueItemsTest::SetUp();
        // A failed ASSERT in the base's SetUp leaves only that function, so without this check the
        // stage would be opened on a half-built fixture.
        if (HasFatalFailure()) return;
        openQuietStage("HXShapes", "HomeAndFood");
    }
    // The statistic is a process-wide singleton, so its value may carry over from earlier tests.
    // Tests read it before the action and compare the difference.
    static long counter(const char* key) { return HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(key); }
    // Flings the object at the doll's trunk from 8 m to its left until its hit on the doll is counted.
    bool fling(HXSimpleObject* o, float speed) {
        // The body gives the height and the aim: the object starts level with the trunk, unturned
        // and without spin. The 30 frames last half a second, so the speed must cover the 8 m in
        // that time: 40 m/s gives up to 20 m, while anything under about 16 m/s would leave the
        // object's centre short of the trunk's.
        b2Body* trunk = grumbo->body();
        o->objBody()->SetTransform(trunk->GetPosition() - b2Vec2(8, 0), 0);
        o->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        o->objBody()->SetAngularVelocity(0);
        // Without gravity the path stays level. The scale is not put back, so the object stays
        // weightless after the call.
        o->objBody()->SetGravityScale(0);
        for (int i = 0; i < 30; ++i) {
            physics->step(kDt, 10, 3);
            // The flag is read before update() but acted on after it, so when fling() returns true
            // the object has already handled the hit and its counters can be checked at once.
            const bool hit = o->pendingGrumboHit();
            o->update(kDt);
            if (hit) return true;
        }
        // ADD_FAILURE records the miss with the positions and goes on; it is the caller's
        // ASSERT_TRUE on the result that ends the test.
        ADD_FAILURE() << "no counted hit; the object is at " << o->objBody()->GetPosition().x << " m, the trunk at " << trunk->GetPosition().x << " m";
        return false;
    }
};

// ---- baseball bat -------------------------------------------------------------------------

TEST_F(HomeAndFoodTest, TheBatCountsEveryHitAfterWhichTheDollIsKnockedOut) {
    addDoll();
    // No gravity for the whole test, so neither the doll nor the bat drops between the cases.
    HXWorld->SetGravity(b2Vec2(0, 0));
    Ptr<HXBate> bat = made<HXBate>("BaseballBat", b2Vec2(4, 12));
    ASSERT_TRUE(bat);
    struct Case {
        float health;  // the doll's health before the hit
        bool knockedOutBefore;
        long counted;
    };
    // The order matters, because the doll is carried from case to case. The second hit leaves him
    // knocked out, which is just the state the third case starts from.
    const Case cases[] = {
        {NewGrumbo::kFullHealth, false, 0},  // the doll stands the hit
        {0.5f, false, 1},                    // the hit knocks him out
        {0.5f, true, 1},                     // he was out already: the test is only after the hit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // Knocks the doll out if the case wants it and the previous one did not do so. The reverse
        // cannot be arranged here: a case that wants him awake after one that knocked him out
        // stops at the ASSERT.
        if (c.knockedOutBefore != grumbo->isKnockedOut()) {
            ASSERT_TRUE(c.knockedOutBefore);
            grumbo->knockOut(NewGrumbo::kKnockOutTime);
        }
        // Set in each case just before the throw, because the previous hit has changed the health.
        grumbo->setHealth(c.health);
        const long before = counter(HXBate::kKnockOutsCounter);
        ASSERT_TRUE(fling(bat.get(), 60)) << "the bat should reach the doll";
        EXPECT_EQ(counter(HXBate::kKnockOutsCounter), before + c.counted);
        // Twelve frames are 0.2 s, twice the time needed. The bat alone is updated and the physics
        // stands still, so no new contact can come in meanwhile.
        for (int i = 0; i < 12; ++i) bat->update(kDt);  // past the hit's tenth of a second
    }
}
}  // namespace

// ---- keyboard -----------------------------------------------------------------------------

namespace {
TEST(KeyboardLayout, SeventyNineKeysAtHalfTheLayoutShiftedAtScaleOne) {
    const auto& layout = HXKeyboard::keyLayout();
    ASSERT_EQ(layout.size(), HXKeyboard::kKeysCount);
    size_t nines = 0;
    // Each comparison adds 0 or 1, so this counts the keys that share the one frame. The
    // std::string is needed because == on two char pointers would compare addresses.
    for (const auto& k : layout) nines += std::string(k.frame) == "Game_Keyboard9.png";
    EXPECT_EQ(nines, 48u);
    const Size size(68, 136);
    const Point anchor(0.5f, 0.5f);
    // (x - w ax, y - h ay) halved, shifted by (-17, -34), the anchor's points added back.
    const Point first = HXKeyboard::keyPosition(layout[0], size, anchor, 1.0f);  // (115, 130)
    // With a 68 x 136 sprite and the anchor in the middle, the anchor's points are (34, 68). So x
    // = 81 / 2 - 17 + 34 = 57.5 and y = 62 / 2 - 34 + 68 = 65.
    EXPECT_FLOAT_EQ(first.x, 0.5f * (115 - 34) - 17 + 34);
    EXPECT_FLOAT_EQ(first.y, 0.5f * (130 - 68) - 34 + 68);
    // With the anchor at the corner both anchor terms vanish, so the size given has no effect: x =
    // 57.5 - 17 = 40.5 and y = 65 - 34 = 31.
    const Point corner = HXKeyboard::keyPosition(layout[0], Size(40, 80), Point(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(corner.x, 0.5f * 115 - 17);
    EXPECT_FLOAT_EQ(corner.y, 0.5f * 130 - 34);
}
}  // namespace

TEST_F(HomeAndFoodTest, KeyboardHitsShakeOncePerWindowAndKnockKeysLooseDownToTwenty) {
    addDoll();
    HXWorld->SetGravity(b2Vec2(0, 0));
    Ptr<HXKeyboard> kb = made<HXKeyboard>("Keyboard", b2Vec2(4, 12));
    ASSERT_TRUE(kb);
    EXPECT_EQ(kb->keysLeft(), HXKeyboard::kKeysCount);
    // The keys are children of the keyboard's sprite, so their positions are in its own
    // coordinates and can be held against its content size directly.
    for (const auto& key : kb->keys()) {
        EXPECT_EQ(key.sprite->parent(), static_cast<QKNode*>(kb->sprite()));
        const Point p = key.sprite->position();
        const Size s = kb->sprite()->contentSize();
        EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < s.width && p.y < s.height) << key.frame << " " << p.x << "," << p.y;
    }
    // Resting places by sprite, taken before anything shakes. The pointers serve as map keys and
    // are not followed, so entries of keys that fly off later do no harm.
    std::map<const QKSprite*, Point> home;
    for (const auto& key : kb->keys()) home[key.sprite.get()] = key.sprite->position();
    // Lying still it does not shake.
    kb->objBody()->SetLinearVelocity(b2Vec2(0, 0));
    // Called directly, with no impact, to show that the speed alone decides: a keyboard at rest
    // refuses to shake even when asked.
    kb->shakeKeys();
    EXPECT_FALSE(kb->keysShaking());
    // The first hit flies keys off ("ObjectsCount" 5) and shakes; a second impact in the window does not shake again.
    ASSERT_TRUE(fling(kb.get(), 40));
    EXPECT_EQ(kb->keysLeft(), HXKeyboard::kKeysCount - 5);
    EXPECT_EQ(kb->flyingKeys(), 5u);
    EXPECT_TRUE(kb->keysShaking());
    EXPECT_EQ(kb->shakes(), 1u);
    // The keyboard is set moving again so that lack of speed cannot be what refuses the second
    // shake; the window is then the only reason left.
    kb->objBody()->SetLinearVelocity(b2Vec2(3, 0));
    kb->groundWasHit();
    EXPECT_EQ(kb->shakes(), 1u) << "within 0.45 s of the first";
    // The window of 0.45 s is 27 frames, so 28 is the first whole count past it. The shared
    // scheduler has to be ticked as well as the scene for the keys to get back.
    for (int i = 0; i < 28; ++i) {  // 0.47 s of the keys' moves and of the window
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    EXPECT_FALSE(kb->keysShaking());
    // Only the keys still on the board are compared. A sprite missing from the map would be looked
    // up as a default Point and most likely fail here.
    for (const auto& key : kb->keys()) {  // the jiggle goes there and back twice
        const Point p = key.sprite->position(), was = home[key.sprite.get()];
        EXPECT_TRUE(std::fabs(p.x - was.x) < 1e-3f && std::fabs(p.y - was.y) < 1e-3f)
            << key.frame << " shaken to " << p.x << "," << p.y << " from " << was.x << "," << was.y;
    }
    kb->groundWasHit();
    EXPECT_EQ(kb->shakes(), 2u);
    // Emission stops at 20 keys, however hard it is hit.
    Ptr<Dictionary> all = Dictionary::create({{"Objects", Value(Array::create({Value("Key")}))}, {"ObjectsCount", Value(100)}});
    // 74 keys are left and 100 are asked for; the request is cut so that 20 remain, which means 54
    // come loose.
    kb->emitObjectsWithDictionary(all.get());
    EXPECT_EQ(kb->keysLeft(), HXKeyboard::kKeysLeft);
    EXPECT_LE(kb->keyIdx(), HXKeyboard::kParts);
    // At the floor the same request must change nothing, rather than take the count below 20.
    kb->emitObjectsWithDictionary(all.get());
    EXPECT_EQ(kb->keysLeft(), HXKeyboard::kKeysLeft);
}

TEST_F(HomeAndFoodTest, AKeyboardWithoutEmittedKeysStillShakesAndLosesNone) {
    addDoll();
    HXWorld->SetGravity(b2Vec2(0, 0));
    // Two ways of having nothing to emit: the whole "EmittedObjects" entry is missing, or it is
    // there with a count of 5 but no "Objects" list to choose from. The shake must not depend on
    // either.
    for (const char* without : {"EmittedObjects", "Objects"}) {
        SCOPED_TRACE(without);
        Ptr<Dictionary> d = std::string(without) == "Objects"
                                ? defWith("Keyboard", {{"EmittedObjects", Value(Dictionary::create({{"ObjectsCount", Value(5)}}))}})
                                : defWith("Keyboard", {}, {"EmittedObjects"});
        // The definition is altered for this test, so the keyboard is built from the dictionary
        // and has to be registered by hand.
        auto kb = objectWith<HXKeyboard>(d.get(), b2Vec2(4, 12));
        ASSERT_TRUE(kb);
        registry()->addNewObject(kb.get());
        ASSERT_TRUE(fling(kb.get(), 40));
        EXPECT_EQ(kb->keysLeft(), HXKeyboard::kKeysCount);
        EXPECT_TRUE(kb->keysShaking());
        // Takes this keyboard off the field and gives the scene half a second before the loop puts
        // the next one at the same point.
        registry()->removeObjectAnimated(kb.get(), false);
        for (int i = 0; i < 30; ++i) tick(1);
    }
}

// ---- apple pie ----------------------------------------------------------------------------

TEST_F(HomeAndFoodTest, APieStickToTheFaceOnlyAsItsFirstFastContactAndOnlyOneAtATime) {
    addDoll();
    HXWorld->SetGravity(b2Vec2(0, 0));
    b2Body* head = grumbo->head();
    Ptr<HXApplePie> pie = made<HXApplePie>("ApplePie", b2Vec2(4, 14));
    ASSERT_TRUE(pie);
    // 5 and 6 m/s bracket the speed limit. These checks must come before the throw, since a pie
    // that has touched something no longer sticks whatever its speed.
    pie->objBody()->SetLinearVelocity(b2Vec2(5, 0));
    EXPECT_FALSE(pie->shouldClingTo(head)) << "5 m/s is too slow";
    pie->objBody()->SetLinearVelocity(b2Vec2(6, 0));
    EXPECT_TRUE(pie->shouldClingTo(head));
    EXPECT_FALSE(pie->shouldClingTo(grumbo->body())) << "only the head";
    // Flung at the head: it sticks, marks the face, costs 1 "Embarrassing" on top of the hit.
    const float health = grumbo->health();
    pie->objBody()->SetTransform(head->GetPosition() - b2Vec2(5, 0), 0);
    pie->objBody()->SetLinearVelocity(b2Vec2(30, 0));
    pie->objBody()->SetGravityScale(0);
    // The 5 m at 30 m/s take about 10 of the 30 frames. Stopping at the frame in which the pie
    // sticks leaves it on the face for the checks below.
    for (int i = 0; i < 30 && !pie->pieOnFace(); ++i) {
        physics->step(kDt, 10, 3);
        pie->update(kDt);
    }
    ASSERT_TRUE(pie->pieOnFace());
    EXPECT_TRUE(pie->clingJoint());
    // Only a drop is asserted, because the loss also includes the damage of the impact itself.
    EXPECT_LT(grumbo->health(), health);
    EXPECT_TRUE(pie->breakSystem() && pie->breakSystem()->active()) << "the splash at the face";
    // A second pie does not stick while one sits there; nor a pie that touched something before.
    Ptr<HXApplePie> second = made<HXApplePie>("ApplePie", b2Vec2(4, 20));
    // This pie is fast and has touched nothing, so the occupied face is the one reason left for
    // refusing it.
    second->objBody()->SetLinearVelocity(b2Vec2(20, 0));
    EXPECT_FALSE(second->shouldClingTo(head));
    // 3 s later it drops off and falls through the doll for 3 s.
    runScene(3.05f);
    EXPECT_FALSE(pie->pieOnFace());
    EXPECT_TRUE(pie->pieIsFallingDown());
    EXPECT_FALSE(pie->clingJoint());
    // A new pie is needed to show that the face is free: the first one would be refused for its
    // earlier contact.
    Ptr<HXApplePie> third = made<HXApplePie>("ApplePie", b2Vec2(4, 20));
    third->objBody()->SetLinearVelocity(b2Vec2(20, 0));
    EXPECT_TRUE(third->shouldClingTo(head)) << "the face is free again";
    runScene(3.05f);
    EXPECT_FALSE(pie->pieIsFallingDown());
    EXPECT_FALSE(pie->shouldClingTo(head)) << "it has touched something since the throw";
}

TEST_F(HomeAndFoodTest, ASlowPieNeitherSticksNorSplashes) {
    Ptr<HXApplePie> pie = made<HXApplePie>("ApplePie", b2Vec2(10, 10));
    ASSERT_TRUE(pie);
    // The ground contact is reported by hand, so the speed set on the body is the one the pie
    // judges by. 4 and 8 m/s lie on either side of the limit for a splash.
    pie->objBody()->SetLinearVelocity(b2Vec2(0, -4));
    pie->groundWasHit();
    EXPECT_FALSE(pie->splashed());
    pie->objBody()->SetLinearVelocity(b2Vec2(0, -8));
    pie->groundWasHit();
    EXPECT_TRUE(pie->splashed());
    tick(2);
    // The registry is asked, not the pointer: the test's own Ptr keeps the pie alive after it has
    // left the field.
    EXPECT_TRUE(registry()->getObjectsKindOf<HXApplePie>().empty()) << "it removes itself at the next tick";
}

// ---- nitrogen ice -------------------------------------------------------------------------

TEST_F(HomeAndFoodTest, NitrogenIceFallsThroughTheDollOntoTheGroundAndFades) {
    addDoll();
    b2Body* trunk = grumbo->body();
    Ptr<HXNitrogenIce> ice = made<HXNitrogenIce>("NitrogenIce", trunk->GetPosition() + b2Vec2(0, 6));
    ASSERT_TRUE(ice);
    EXPECT_EQ(HXBodyData(ice->objBody())->kind, HXNitrogenIce::kKind);
    ASSERT_TRUE(ice->fume());
    // The ice starts 6 m above the trunk and falls straight at it, so being below the trunk after
    // 1.5 s means it went through the doll and did not come to rest on him.
    runScene(1.5f);
    EXPECT_LT(ice->objBody()->GetPosition().y, trunk->GetPosition().y) << "it passed the doll";
    EXPECT_GT(ice->objBody()->GetPosition().y, 0) << "the ground holds it";
    EXPECT_LT(ice->sprite()->opacity(), 255);
    // 3.1 s in all by now, when the ice has shrunk to nothing but is still on the field. The next
    // run takes the total to 4.2 s, after which it must be gone.
    runScene(1.6f);
    EXPECT_NEAR(ice->sprite()->scale(), 0, 1e-3f);
    runScene(1.1f);  // the base's disappearing takes its second
    EXPECT_TRUE(registry()->getObjectsKindOf<HXNitrogenIce>().empty()) << "removed after \"AutoremoveInterval\"";
}

// ---- flower vase and trash can ------------------------------------------------------------

TEST(FlowerVaseHead, OnlyTheTopSideOfTheHeadCounts) {
    struct Case {
        b2Vec2 vase;
        float headAngle;
        bool top;
    };
    // The vase's place is judged along the head's own up direction, and a place level with the
    // head's centre does not count. Turned by a quarter, up is (-1, 0), so a vase at (-2, 0) is on
    // top; turned by half, up is (0, -1) and a vase at (0, 2) is below.
    const Case cases[] = {
        {b2Vec2(0, 2), 0, true},    {b2Vec2(0, -2), 0, false}, {b2Vec2(2, 0), 0, false},
        {b2Vec2(-2, 0), b2_pi / 2, true},  // the head turned a quarter: its top faces left
        {b2Vec2(0, 2), b2_pi, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HXFlower::isOnTopSide(b2Vec2(0, 0), c.headAngle, c.vase), c.top) << c.vase.x << "," << c.vase.y;
}

TEST_F(HomeAndFoodTest, AVaseDroppedOnTheHeadStaysBrokenThenSlidesOffAndASecondOneBreaks) {
    addDoll();
    b2Body* head = grumbo->head();
    Ptr<HXFlower> vase = made<HXFlower>("FlowerVase", head->GetPosition() + b2Vec2(0, 3.5f));
    ASSERT_TRUE(vase);
    // Puts the body itself at the point with no turn, so the vase comes down exactly above the
    // head's centre.
    vase->objBody()->SetTransform(head->GetPosition() + b2Vec2(0, 3.5f), 0);
    vase->objBody()->SetLinearVelocity(b2Vec2(0, -3));
    EXPECT_FALSE(vase->shouldClingTo(head)) << "too slow";
    vase->objBody()->SetLinearVelocity(b2Vec2(0, -20));
    EXPECT_TRUE(vase->shouldClingTo(head));
    EXPECT_FALSE(vase->shouldClingTo(grumbo->body()));
    // At 20 m/s the 3.5 m take about 11 frames. Running one frame at a time stops right after the
    // break, so the 3 s measured next start from there.
    for (int i = 0; i < 40 && !vase->fallen(); ++i) runScene(kDt);
    ASSERT_TRUE(vase->fallen()) << "crashed " << vase->crashed();
    EXPECT_EQ(HXFlower::vaseOnHead(), vase.get());
    EXPECT_TRUE(vase->crashed());
    EXPECT_EQ(vase->currentFrame(), 1u) << "broken at once";
    EXPECT_TRUE(vase->clingJoint());
    Ptr<HXFlower> second = made<HXFlower>("FlowerVase", head->GetPosition() + b2Vec2(0, 4));
    second->objBody()->SetLinearVelocity(b2Vec2(0, -20));
    // clingTo() is called without asking shouldClingTo() first, so this shows that clingTo()
    // itself keeps to one vase.
    second->clingTo(head);
    EXPECT_FALSE(second->fallen()) << "one vase on the head at a time";
    runScene(3.05f);
    EXPECT_FALSE(vase->clingJoint()) << "it slides off after 3 s";
    EXPECT_EQ(HXFlower::vaseOnHead(), nullptr);
    runScene(3.0f + 1.1f);  // and the base's second of fading
    // The second vase may still be on the field, so the list need not be empty; it just must not
    // hold the first one.
    for (const Ptr<HXFlower>& v : registry()->getObjectsKindOf<HXFlower>()) EXPECT_NE(v.get(), vase.get()) << "gone 6 s after breaking";
}

TEST_F(HomeAndFoodTest, TheTrashCanHasASolidMasslessRimAtItsTop) {
    Ptr<HXTrashCan> can = made<HXTrashCan>("TrashCan", b2Vec2(10, 10));
    ASSERT_TRUE(can);
    b2Fixture* rim = can->headTestFixture();
    ASSERT_TRUE(rim);
    EXPECT_FALSE(rim->IsSensor());
    // With zero density the fixture adds no mass, so the rim collides but leaves the can's weight
    // and centre of mass as they were.
    EXPECT_FLOAT_EQ(rim->GetDensity(), 0);
    EXPECT_FLOAT_EQ(rim->GetFriction(), 0.2f);
    // This is the box Box2D stores for the broad phase, not one worked out on the call. It fits
    // the body's position read next because no step runs in between.
    b2AABB box = rim->GetAABB(0);
    const b2Vec2 at = can->objBody()->GetPosition();
    // Box2D widens a shape's box by a skin of 0.01 m on each side: the lower edge of a rim at 1.6
    // m is at 1.59 m, and a width of 4 m becomes 4.02 m.
    EXPECT_NEAR(box.lowerBound.y - at.y, 1.6f - 0.01f, 0.02f);
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 4.02f, 0.03f);
}

// ---- pea soup and slop --------------------------------------------------------------------

namespace {
// Adds the doll, the food's sprite frames and one item controller on the layer. The tests feed
// particles in by hand through hit(), so the counts are exact and do not hang on where a stream
// happens to fall.
struct StreamFoodTest : HomeAndFoodTest {
    Ptr<HXGameItemController> held;
    void SetUp() override {
        HomeAndFoodTest::SetUp();
        if (HasFatalFailure()) return;
        addDoll();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("HomeAndFood.plist", "HomeAndFood.png");
    }
    void TearDown() override {
        // The controller must go while the layer still exists, so before the base's TearDown. This
        // also runs after tests that used no controller or took it off themselves, so the helper
        // has to bear that.
        takeControllerOffLayer(layer.get(), held);
        HomeAndFoodTest::TearDown();
    }
    Dictionary* description(const char* item) {
        static Value file;
        // The returned dictionary belongs to this static value, which keeps it alive after the
        // return. The next call replaces the value, so a pointer from an earlier call must not be
        // relied on.
        file = plist::readFile(GRUMBO_RESOURCES "/ControllersDescription.plist");
        return file.dictionary() ? file.dictionary()->dictionaryForKey(item) : nullptr;
    }
    // A particle of the system at the doll's part, handled as the system's step does.
    static void hit(HXPhysicParticleSystem* s, b2Body* part) {
        // The new particle is taken to be the last in the array, so the system needs a free place.
        // In a full one the last particle would be an older one.
        s->emitParticles(1);
        sQKParticle* p = &s->particles()[s->particleCount() - 1];
        // Bodies are placed in metres and particles in points, hence the ratio.
        p->position = Point(part->GetPosition().x * HXPTMRatio, part->GetPosition().y * HXPTMRatio);
        s->handleCollidedFixtureWithParticle(part->GetFixtureList(), p);
    }
    // Frames of both schedulers without the physics.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    bool flagRaised(const char* key) const {
        HXGrumboFlag* f = grumbo->flagManger() ? grumbo->flagManger()->getFlagByKey(key) : nullptr;
        return f && f->isRaised();
    }
};
}  // namespace

TEST_F(StreamFoodTest, TheTwentyFirstPeaStartsAFlightOfFourteenThrustsThenAHappyLanding) {
    auto* soup = putControllerOnLayer<HXPeaSoupController>(layer.get(), held, description("PeaSoup"));
    ASSERT_TRUE(soup);
    // The soup must already be on the layer: the system gets its delegate with no call from the
    // test, as the next check shows.
    Ptr<HXPeaSystem> peas = make<HXPeaSystem>();
    ASSERT_TRUE(peas->initWithTotalParticles(64));
    EXPECT_EQ(peas->delegate(), static_cast<HXPeaSystemDelegate*>(soup));
    const long drunk = counter(HXPeaSoupController::kDrunkCounter);
    // Twenty is the last count without a flight; the pea after the loop is the twenty-first, which
    // starts it and sets the count back to 0.
    for (int i = 0; i < 20; ++i) hit(peas.get(), grumbo->head());
    EXPECT_EQ(soup->peaCount(), 20);
    EXPECT_EQ(peas->particleCount(), 0u) << "every pea is used up";
    EXPECT_FALSE(grumbo->isFartFlying());
    hit(peas.get(), grumbo->head());
    EXPECT_TRUE(grumbo->isFartFlying());
    EXPECT_EQ(soup->peaCount(), 0);
    EXPECT_EQ(counter(HXPeaSoupController::kDrunkCounter), drunk + 125);
    hit(peas.get(), grumbo->head());
    EXPECT_EQ(soup->peaCount(), 0) << "peas eaten in flight are not counted";
    // The first thrust 1.5 s after the giggle.
    const long bucks = HXGlobalStatistic::sharedStatistic()->money();
    frames(89);
    EXPECT_EQ(soup->fartCount(), 0);
    EXPECT_FALSE(flagRaised("DisableAdditionGravity"));
    // 89 frames are 1.48 s and 91 are 1.52 s, so the two checks close in on the thrust at 1.5 s,
    // which is frame 90.
    frames(2);
    EXPECT_EQ(soup->fartCount(), 1);
    EXPECT_TRUE(flagRaised("DisableAdditionGravity"));
    EXPECT_TRUE(flagRaised("DisableLegsReturnTorque"));
    EXPECT_GT(HXGlobalStatistic::sharedStatistic()->money(), bucks);
    frames(45);  // 0.75 s: the peas of the thrust
    EXPECT_GE(soup->peasMade(), 13u);
    EXPECT_LE(soup->peasMade(), 15u);
    for (const Ptr<HXPea>& p : registry()->getObjectsKindOf<HXPea>()) EXPECT_EQ(HXBodyData(p->objBody())->kind, HXPea::kKind);
    // The 15th call, 22.5 s after the giggle, ends the flight (14 thrusts).
    frames(14 * 90);
    // 89 + 2 + 45 + 1260 = 1396 frames have passed since the giggle. With a call every 90 frames
    // the fifteenth falls on frame 1350, so the flight ended 46 frames ago.
    EXPECT_FALSE(grumbo->isFartFlying());
    EXPECT_EQ(soup->fartCount(), 0);
    EXPECT_FALSE(flagRaised("DisableAdditionGravity"));
    EXPECT_EQ(soup->flights(), 1u);
    frames(185);
    EXPECT_EQ(grumbo->face()->mood(), 3) << "happy 3 s after landing";
}

TEST_F(StreamFoodTest, PeasForAKnockedOutOrFrozenDollAndPeasOutlivingTheSoupCountNothing) {
    auto* soup = putControllerOnLayer<HXPeaSoupController>(layer.get(), held, description("PeaSoup"));
    ASSERT_TRUE(soup);
    Ptr<HXPeaSystem> peas = make<HXPeaSystem>();
    ASSERT_TRUE(peas->initWithTotalParticles(64));
    grumbo->knockOut(NewGrumbo::kKnockOutTime);
    hit(peas.get(), grumbo->head());
    EXPECT_EQ(soup->peaCount(), 0);
    // The doll must be awake here, or the knock-out would explain the refusal and the check for
    // the frozen doll would prove nothing.
    grumbo->wakeUp();
    freezePart(grumbo->getPartBodyForType(3), 5);
    hit(peas.get(), grumbo->head());
    EXPECT_EQ(soup->peaCount(), 0) << "a frozen doll is thawed, not fed";
    EXPECT_EQ(peas->particleCount(), 0u);
    // The soup goes; the system it made stays on the field and counts for nobody.
    takeControllerOffLayer(layer.get(), held);
    // The pool may still hold references to the controller; draining it lets the soup go, and the
    // system's delegate is cleared. The soup pointer must not be used from here on.
    AutoreleasePool::drain();
    EXPECT_EQ(peas->delegate(), nullptr);
    // The doll is thawed so that this pea would be eaten if anyone were counting. It must still be
    // used up.
    grumbo->freezeEffect()->removeGlazeWithAnimationDuration(0);
    hit(peas.get(), grumbo->head());
    EXPECT_EQ(peas->particleCount(), 0u);
}

TEST_F(StreamFoodTest, FartPeasPassThroughTheDollUntilTheyTouchSomethingElse) {
    b2Body* trunk = grumbo->body();
    HXWorld->SetGravity(b2Vec2(0, 0));
    auto pea = make<HXPea>();
    ASSERT_TRUE(pea->initWithPosition(trunk->GetPosition() + b2Vec2(-3, 0)));
    pea->setIsActive(false);
    registry()->addNewObject(pea.get());
    // Half a second at 20 m/s is about 10 m, from 3 m left of the trunk to well past its right
    // side. With no gravity the pea meets nothing but the doll on the way.
    pea->objBody()->SetLinearVelocity(b2Vec2(20, 0));
    runScene(0.5f);
    EXPECT_GT(pea->objBody()->GetPosition().x, trunk->GetPosition().x + 1) << "through the doll";
    EXPECT_FALSE(pea->isActive());
    pea->objBody()->SetLinearVelocity(b2Vec2(0, -40));
    runScene(1.0f);
    EXPECT_TRUE(pea->isActive()) << "the ground woke it";
}

TEST_F(StreamFoodTest, SlopCountsTenForAFrownAndFiveHundredForThrowingUp) {
    auto* slop = putControllerOnLayer<HXSlopController>(layer.get(), held, description("Slop"));
    ASSERT_TRUE(slop);
    Ptr<HXSlopSystem> s = make<HXSlopSystem>();
    ASSERT_TRUE(s->initWithTotalParticles(600));
    EXPECT_EQ(s->delegate(), static_cast<HXSlopSystemDelegate*>(slop));
    const long poured = counter(HXSlopController::kPouredCounter);
    b2Body* trunk = grumbo->body();
    for (int i = 0; i < 10; ++i) hit(s.get(), trunk);
    EXPECT_EQ(grumbo->face()->mood(), 1);
    EXPECT_TRUE(grumbo->getMainSpriteForPart(trunk)->getChildByTag(HXBruise::kBlotTag)) << "a blot on the trunk";
    // Starts at 10 because the count goes on from the frown: these 490 hits bring the total to
    // 500, the one that starts the throwing up.
    for (int i = 10; i < 500; ++i) hit(s.get(), trunk);
    EXPECT_TRUE(grumbo->actionManager()->isCurrentAction<HXGrumboActionVomit>());
    EXPECT_EQ(slop->slopCount(), 0);
    EXPECT_EQ(counter(HXSlopController::kPouredCounter), poured + 125);
    hit(s.get(), trunk);
    EXPECT_EQ(slop->slopCount(), 0) << "not counted while it throws up";
    // A particle on a lump is passed by.
    s->addNewSlopPiece();
    std::vector<Ptr<HXSlopPiece>> lumps = registry()->getObjectsKindOf<HXSlopPiece>();
    ASSERT_EQ(lumps.size(), 1u);
    const float scale = lumps[0]->scale();
    EXPECT_TRUE(scale >= 0.7f && scale <= 1.0f);
    const unsigned before = s->particleCount();
    s->emitParticles(1);
    // Unlike the hits on the doll, this must leave the particle in the system, hence one more than
    // before.
    s->handleCollidedFixtureWithParticle(lumps[0]->objBody()->GetFixtureList(), &s->particles()[s->particleCount() - 1]);
    EXPECT_EQ(s->particleCount(), before + 1);
    EXPECT_FLOAT_EQ(HXSlopSystem::impulseFactor(true), 0.8f);
    EXPECT_FLOAT_EQ(HXSlopSystem::impulseFactor(false), 1.0f);
    // The slop goes: the throwing up stops and the lumps with it.
    takeControllerOffLayer(layer.get(), held);
    // As with the soup, the drain lets the controller go for good, which ends the doll's action
    // and clears the lumps. The slop pointer is dead after this.
    AutoreleasePool::drain();
    EXPECT_FALSE(grumbo->actionManager()->isCurrentAction<HXGrumboActionVomit>());
    EXPECT_TRUE(registry()->getObjectsKindOf<HXSlopPiece>().empty());
    EXPECT_EQ(s->delegate(), nullptr);
    hit(s.get(), trunk);  // counts for nobody
}

TEST_F(StreamFoodTest, ARunningSlopStreamThrowsALumpFourTimesASecond) {
    Ptr<HXSlopSystem> s = make<HXSlopSystem>();
    ASSERT_TRUE(s->initWithTotalParticles(60));
    layer->addChild(s.get());
    s->resetSystem();
    // The system is updated by hand for 60 frames, one second, and a lump every quarter of a
    // second makes 4. After stopSystem() another second must add none.
    for (int i = 0; i < 60; ++i) s->update(kDt);
    EXPECT_EQ(s->piecesMade(), 4u);
    s->stopSystem();
    for (int i = 0; i < 60; ++i) s->update(kDt);
    EXPECT_EQ(s->piecesMade(), 4u);
    s->removeFromParentWithCleanup();
}

// ---- hot dog and roach spray --------------------------------------------------------------

TEST_F(StreamFoodTest, AnEatenHotDogIsCountedOnce) {
    // Without gravity the hot dog flies level into the head: 5 m at 20 m/s take a quarter of the
    // second that is run.
    HXWorld->SetGravity(b2Vec2(0, 0));
    auto* feeder = putControllerOnLayer<HXEatableObjectController>(layer.get(), held, description("HotDog"));
    ASSERT_TRUE(feeder);
    const long eaten = counter(HXHotDog::kEatenCounter);
    Ptr<HXHotDog> dog = made<HXHotDog>("HotDog", grumbo->head()->GetPosition() - b2Vec2(5, 0));
    ASSERT_TRUE(dog);
    dog->setDelegate(feeder);
    dog->objBody()->SetLinearVelocity(b2Vec2(20, 0));
    runScene(1.0f);
    EXPECT_TRUE(dog->swallowed());
    EXPECT_EQ(counter(HXHotDog::kEatenCounter), eaten + 1);
    // A swallowed hot dog can still be updated, so the count must not depend on how many updates
    // follow.
    for (int i = 0; i < 5; ++i) dog->update(kDt);
    EXPECT_EQ(counter(HXHotDog::kEatenCounter), eaten + 1);
}

TEST_F(StreamFoodTest, TheRoachSprayStopsTheThrowingUpAndTheCryingWhenTheFieldIsReset) {
    auto* spray = putControllerOnLayer<HXRoackKillerController>(layer.get(), held, description("RoachKiller"));
    ASSERT_TRUE(spray);
    // The action and the crying are started directly, with no slop on the field, so the spray's
    // handling of the reset is the only thing here that can end them.
    auto vomit = make<HXGrumboActionVomit>();
    ASSERT_TRUE(vomit->initDefaultWithGrumbo(grumbo.get()));
    grumbo->actionManager()->replaceCurrentAction(vomit.get());
    grumbo->face()->startCrying();
    spray->gameDidResetObjects();
    EXPECT_FALSE(grumbo->actionManager()->isCurrentAction<HXGrumboActionVomit>());
    EXPECT_FALSE(grumbo->face()->isCrying());
}
