// The barbecue and treats of the Independence Day pack on the player's catalogue: the grill and
// its coal, the ice cream and cake, the festive pin and drums, the sparkler and the smoke bombs.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboActionDance.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboParticleEffect.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "damage/HXMeltedGrumboPart.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HandwriteSprite.h"
#include "packs/independence/HXDrumsController.h"
#include "packs/independence/HXFestivePin.h"
#include "packs/independence/HXFestivePinController.h"
#include "packs/independence/HXHolidayCake.h"
#include "packs/independence/HXIceCream.h"
#include "packs/independence/HXIceCreamBall.h"
#include "packs/independence/HXINDBaseballController.h"
#include "packs/independence/HXJulyBBQ.h"
#include "packs/independence/HXJulyBBQCoal.h"
#include "packs/independence/HXSmokeBomb.h"
#include "packs/independence/HXSparkler.h"
#include "platform/Log.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Each test drives the objects either by calling their own methods with a chosen step or by
// running the scene, so the first way gives exact times and the second also covers physics and
// timers. Objects come from the shared factory by definition name and can be null, so the tests
// assert them before use.
struct TreatsTest : CatalogueDollTest {
    void SetUp() override { setUpWithSheet("JulyTreats"); }

    template <class T>
    Ptr<T> make(const char* name, b2Vec2 at) {
        // The cast picks the class to test, while the name picks the definition. The two must
        // agree, since nothing else here links T to the name.
        return ptr_cast<T>(HXObjectFactory::sharedFactory()->createNewObjectInPosition(name, at));
    }
    // The grill standing still on the ground at x (its body static, so that parts can be laid on it).
    Ptr<HXJulyBBQ> standingGrill(float x) {
        // The grill is made at height 8, then made static and set at its final height, so gravity
        // can't move it between the checks. The ready test takes its foot point as (0, -4.1), so a
        // body 3.7 above the ground height puts the foot 0.4 below that height.
        auto g = make<HXJulyBBQ>("JulyBBQ", b2Vec2(x, 8));
        if (!g) return g;
        b2Body* b = g->objBody();
        b->SetType(b2_staticBody);
        b->SetTransform(b2Vec2(x, HXGroundHeight() + 3.7f), 0);
        return g;
    }
    // Keeps the part's angle but clears its linear velocity, so a part laid by hand doesn't carry
    // on with the motion it had on the standing doll.
    void place(b2Body* part, b2Vec2 at) {
        part->SetTransform(at, part->GetAngle());
        part->SetLinearVelocity(b2Vec2(0, 0));
    }
    // Lays the parts on the grate of the grill: each at the grate's height plus its radius.
    void layOnGrate(HXJulyBBQ* g, std::initializer_list<std::pair<b2Body*, float>> parts) {
        // The grate point is converted through the body's transform, so the parts follow the grill
        // wherever it was stood. The parts go from left to right in list order, 1.2 m apart from
        // -2.5: five of them land at -2.5, -1.3, -0.1, 1.1 and 2.3.
        const b2Vec2 grate = g->objBody()->GetWorldPoint(b2Vec2(0, HXJulyBBQ::kGrateTop));
        float dx = -2.5f;
        for (auto [part, r] : parts) {
            place(part, b2Vec2(grate.x + dx, grate.y + r));
            dx += 1.2f;
        }
    }
    static bool playing(HXGameObject* o, const char* sound) {
        // An object without a sounds pad counts as silent, so a false result doesn't prove that a
        // pad exists.
        return o->loopedSoundsPad() && o->loopedSoundsPad()->isPlayingSound(sound);
    }
    // The counters live in a shared object and may already hold counts, so the tests read a value
    // first and compare the difference.
    long stat(const char* key) const { return HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(key); }
};

// ---- the grill -----------------------------------------------------------------------------------------

TEST_F(TreatsTest, TheGrillIsReadyOnlyUprightOnTheGroundAndNotDragged) {
    auto g = make<HXJulyBBQ>("JulyBBQ", b2Vec2(8, 10));
    ASSERT_TRUE(g);
    b2Body* b = g->objBody();
    // The body's height is 5.8 plus the lift, and the foot is 4.1 below it along the body's own
    // axis. At angle 0.2 the foot is at 5.8 - 4.1 * cos 0.2 = 1.78, still under 1.8. At 1.57 it
    // swings up to about 5.8, and a lift of 0.5 puts it at 2.2. The last case fails only because
    // the grill is held.
    struct Case {
        float lift, angle;
        bool taken, stands;
    } cases[] = {{0, 0, false, true}, {0, 0.2f, false, true}, {0, 1.57f, false, false}, {0.5f, 0, false, false},
                 {0, 0, true, false}};
    for (const Case& c : cases) {
        // The foot point (0, -4.1) just below 1.8 m, then lifted.
        b->SetTransform(b2Vec2(8, 1.7f + 4.1f + c.lift), c.angle);
        g->setDirectIsObjectTaken(c.taken);
        EXPECT_EQ(g->isStanding(), c.stands) << "lift " << c.lift << " angle " << c.angle << " taken " << c.taken;
    }
    // The last case left the grill taken, which would keep it from standing whatever its height.
    g->setDirectIsObjectTaken(false);
    b->SetTransform(b2Vec2(8, 1.7f + 4.1f + 1.0f), 0);
    b->SetType(b2_staticBody);
    // The state changes in update, not when the body is moved, so each new pose needs one update
    // before the state is read. Here the foot is at 2.7, then at 1.7.
    g->update(kDt);
    EXPECT_EQ(g->cState(), HXJulyBBQ::kStateIdle) << "lifted off the ground";
    b->SetTransform(b2Vec2(8, 1.7f + 4.1f), 0);
    g->update(kDt);
    EXPECT_EQ(g->cState(), HXJulyBBQ::kStateReady);
}

TEST_F(TreatsTest, TheGrillPullsTheDollOntoItsGrate) {
    auto g = standingGrill(8);
    ASSERT_TRUE(g);
    // One update takes the standing grill to ready before the doll comes near, so the cooking seen
    // later must come from the drop.
    g->update(kDt);
    ASSERT_EQ(g->cState(), HXJulyBBQ::kStateReady);
    // The limp doll dropped just above and beside the grate: the pulls bring it on and it cooks.
    grumbo->applyDamageFromElementCategory(NewGrumbo::kFullHealth + 10, "Objects");
    const b2Vec2 grate = g->objBody()->GetWorldPoint(b2Vec2(0, HXJulyBBQ::kGrateTop));
    // One shift is used for all six parts, so the doll keeps its pose and its joints aren't
    // stretched. The trunk ends 1.5 m to the right of the grate's middle and 2.5 m above it.
    const b2Vec2 shift = grate + b2Vec2(1.5f, 2.5f) - grumbo->body()->GetPosition();
    for (b2Body* part : {grumbo->body(), grumbo->head(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(), grumbo->rightLeg()}) {
        part->SetTransform(part->GetPosition() + shift, part->GetAngle());
        part->SetLinearVelocity(b2Vec2(0, 0));
    }
    // The number of steps is bounded, so a doll that never settles on the grate fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 240 && g->cState() != HXJulyBBQ::kStateCooking; ++i) runScene(kDt);
    EXPECT_EQ(g->cState(), HXJulyBBQ::kStateCooking);
    EXPECT_EQ(g->liveWelds(), 3u);
}

TEST_F(TreatsTest, ThreePartsOnTheGrateWeldAndCookInCollectionOrder) {
    auto g = standingGrill(8);
    ASSERT_TRUE(g);
    layOnGrate(g.get(), {{grumbo->leftArm(), 0.75f}, {grumbo->body(), 1.8f}});
    EXPECT_EQ(g->collectedParts(), (std::vector<b2Body*>{grumbo->leftArm(), grumbo->body()}));
    g->update(kDt);
    EXPECT_EQ(g->cState(), HXJulyBBQ::kStateReady) << "two parts do not start cooking";
    // The arm and trunk are laid again at new places: the arm moves from -2.5 to -0.1 and the
    // trunk from -1.3 to 2.3. Only the head is left off, so five parts are on the grate while the
    // weld limit is three.
    layOnGrate(g.get(), {{grumbo->leftLeg(), 0.75f}, {grumbo->rightLeg(), 0.75f}, {grumbo->leftArm(), 0.75f},
                         {grumbo->rightArm(), 0.75f}, {grumbo->body(), 1.8f}});
    EXPECT_EQ(g->collectedParts(), (std::vector<b2Body*>{grumbo->leftLeg(), grumbo->rightLeg(), grumbo->leftArm(),
                                                         grumbo->rightArm(), grumbo->body()}));
    g->update(kDt);
    EXPECT_EQ(g->cState(), HXJulyBBQ::kStateCooking);
    EXPECT_EQ(g->liveWelds(), 3u) << "only three parts are welded of five";
    ASSERT_TRUE(g->fumeEmiter());
    EXPECT_GT(g->fumeEmiter()->emissionRate(), 0);
    EXPECT_TRUE(playing(g.get(), HXJulyBBQ::kBurnSound));
}

TEST_F(TreatsTest, ToastingStepsFireWhenTPlusDtPassesTheMarkAndTheGrillCoolsWhenLifted) {
    auto g = standingGrill(8);
    ASSERT_TRUE(g);
    layOnGrate(g.get(), {{grumbo->leftLeg(), 0.75f}, {grumbo->rightLeg(), 0.75f}, {grumbo->leftArm(), 0.75f}});
    g->update(kDt);
    ASSERT_EQ(g->cState(), HXJulyBBQ::kStateCooking);
    // The time is set once cooking has begun, so the steps below are measured from a known value
    // and not from whatever the starting update added.
    g->setCookTime(0.4f);
    const float health = grumbo->health();
    g->update(0.6f);  // passes 0.5, not 1.0
    // This is a reference to the grill's own list, so the checks after later updates read the new
    // frames without fetching it again.
    const auto& t = g->toastedFrames();
    EXPECT_EQ(t[kGrumboPartLeftLeg], "Grumbo_Foot_L_toast.png");
    EXPECT_EQ(t[kGrumboPartRightLeg], "Grumbo_Foot_R_toast.png");
    EXPECT_EQ(t[kGrumboPartBody], "");
    // 0.4 + 0.6 lands on 1.0 without passing it, and the next step starts there, so neither of
    // them fires that mark. A mark fires only when the time before the step is below it and the
    // time after is above it.
    EXPECT_NEAR(g->cookTime(), 1.0f, 1e-5);
    EXPECT_LT(grumbo->health(), health) << "a slow burn every frame";
    g->update(0.1f);  // from exactly 1.0: the mark is not passed
    EXPECT_EQ(t[kGrumboPartBody], "");
    const long bbq = stat("BBQCount");
    // One long step may cross several marks and must fire each of them: here the left arm's at 1.5
    // and the head's at 2.0. The barbecue is counted once in the same step.
    g->update(1.0f);  // 1.1 -> 2.1 passes 1.5 and 2.0
    EXPECT_EQ(t[kGrumboPartLeftArm], "Grumbo_Hand_L_toast.png");
    EXPECT_EQ(t[kGrumboPartHead], "Grumbo_Head_toast.png");
    EXPECT_EQ(stat("BBQCount"), bbq + 1);
    // Lifted while cooking: smoke and sound stop, the doll drops, the grill cools by the step.
    g->objBody()->SetTransform(g->objBody()->GetPosition() + b2Vec2(0, 3), 0);
    // The update that notices the lift also cools, so 2.1 becomes 1.6 in this call. The next one
    // would give -3.4 and is held at zero.
    g->update(0.5f);
    EXPECT_EQ(g->cState(), HXJulyBBQ::kStateIdle);
    EXPECT_EQ(g->liveWelds(), 0u);
    EXPECT_EQ(g->fumeEmiter()->emissionRate(), 0);
    EXPECT_FALSE(playing(g.get(), HXJulyBBQ::kBurnSound));
    EXPECT_NEAR(g->cookTime(), 2.1f - 0.5f, 1e-4);
    g->update(5.0f);
    EXPECT_EQ(g->cookTime(), 0) << "never below zero";
}

// ---- the coal ------------------------------------------------------------------------------------------

TEST_F(TreatsTest, TheCoalGoesOutNearAnExtinguishingPointAndLeavesTheRegistryOnTouchingTheDoll) {
    auto coal = make<HXJulyBBQCoal>("JulyBBQCoal", b2Vec2(6, 8));
    ASSERT_TRUE(coal);
    EXPECT_TRUE(coal->isBurning());
    const auto& burning = registry()->burningObjects();
    EXPECT_NE(std::find(burning.begin(), burning.end(), coal), burning.end());
    // The sprite's position is in points, not metres, so the offsets are multiplied by HXPTMRatio
    // before they are passed on. The two tries, 2.1 m and 1.9 m, lie on either side of the 2 m
    // reach.
    const Point at = coal->sprite()->position();
    coal->removeFireInPosition(Point(at.x + 2.1f * HXPTMRatio, at.y));
    EXPECT_TRUE(coal->isBurning()) << "2.1 m away";
    coal->removeFireInPosition(Point(at.x + 1.9f * HXPTMRatio, at.y));
    EXPECT_FALSE(coal->isBurning()) << "within 2 m";

    // Dropped on the doll's trunk: it goes on the next tick whether or not it lit the doll.
    auto second = make<HXJulyBBQCoal>("JulyBBQCoal", grumbo->body()->GetPosition() + b2Vec2(0, 2.5f));
    ASSERT_TRUE(second);
    second->objBody()->SetLinearVelocity(b2Vec2(0, -10));
    // The weak pointer can go null only when no strong one is left, so the test's own reference is
    // dropped before the scene runs. Otherwise the coal would stay alive here even after the
    // registry had let it go.
    WeakPtr<HXJulyBBQCoal> weak(second.get());
    second = nullptr;
    runScene(1.0f);
    EXPECT_FALSE(weak.get()) << "removed after touching the doll";
}

TEST_F(TreatsTest, TheCoalsFirePutsTheDollOutOnceFourSecondsLaterAndSparesALaterFire) {
    HXGrumboParticleEffect* effect = grumbo->particleEffect();
    ASSERT_TRUE(effect);
    layer->addChildZ(effect, 650);  // as the game scene puts it: its timers run
    // Drop coals on the doll until one lights it (one time in five).
    bool lit = false;
    // Lighting is a matter of chance, hence the many tries. At one in five, and if every coal
    // reaches the doll, all 40 miss with a chance of 0.8 to the 40th, about 1 in 7500.
    for (int i = 0; i < 40 && !lit; ++i) {
        auto coal = make<HXJulyBBQCoal>("JulyBBQCoal", grumbo->body()->GetPosition() + b2Vec2(0, 2.5f));
        ASSERT_TRUE(coal);
        coal->objBody()->SetLinearVelocity(b2Vec2(0, -10));
        // The local pointer keeps the coal alive after it has left the registry, so litGrumbo can
        // still be read once it has touched the doll.
        for (int f = 0; f < 30 && !coal->touchedGrumbo(); ++f) runScene(kDt);
        lit = coal->litGrumbo();
        // This tenth of a second counts towards the fire's four: the checks below come about 3.9 s
        // and 4.3 s after the doll was lit.
        runScene(0.1f);
    }
    ASSERT_TRUE(lit);
    EXPECT_EQ(effect->currentState(), HXGrumboParticleEffect::kStateBurning);
    runScene(3.8f);
    EXPECT_EQ(effect->currentState(), HXGrumboParticleEffect::kStateBurning);
    runScene(0.4f);
    EXPECT_NE(effect->currentState(), HXGrumboParticleEffect::kStateBurning) << "out 4 s after lighting";
    effect->setFireGrumbo(true);
    // Runs past two more spans of four seconds. If the coal's timer repeated, it would put this
    // second fire out within that time.
    runScene(8.5f);
    EXPECT_EQ(effect->currentState(), HXGrumboParticleEffect::kStateBurning) << "a later fire burns its own time";
    effect->stopAllSystems();
}

// ---- the sparkler --------------------------------------------------------------------------------------

TEST_F(TreatsTest, TheSparklersGlowFollowsTheBurningPointAndTheStickBurnsOutInTenSeconds) {
    auto s = make<HXSparkler>("Sparkler", b2Vec2(6, 8));
    ASSERT_TRUE(s);
    s->objBody()->SetType(b2_staticBody);
    // The body's origin is at the middle of the stick, so the tip is half a length above it. The
    // length is in points and the binder's offset in metres, hence the division by HXPTMRatio.
    const float L = s->lengthInPixels();
    ASSERT_GT(L, 0);
    ASSERT_LT(L, HXSparkler::kBurnLength * HXPTMRatio) << "a stick shorter than the burn-out threshold";
    ASSERT_TRUE(s->glowBinder());
    EXPECT_NEAR(s->glowBinder()->localOffset().y, L / 2 / HXPTMRatio, 1e-4) << "at the tip";
    EXPECT_FALSE(s->shouldRemoveOnOverload("Sparkler")) << "never purged while burning";
    EXPECT_TRUE(s->leavesWounds());
    runScene(5.0f);
    EXPECT_TRUE(s->isBurning());
    // The stick burns evenly over ten seconds, so half is left after five. The burning point is at
    // the unburned length less L / 2: it starts at L / 2, passes 0 now and would reach -L / 2 at
    // the foot.
    EXPECT_NEAR(s->unburnedLength(), L / 2, L * 0.03f);
    EXPECT_NEAR(s->glowBinder()->localOffset().y, (s->unburnedLength() - L / 2) / HXPTMRatio, 0.02f) << "a frame behind at most";
    runScene(5.2f);
    EXPECT_FALSE(s->isBurning()) << "the ten seconds are over: no sparks at the stump for ever";
    EXPECT_FALSE(s->glow());
    EXPECT_FALSE(s->leavesWounds()) << "a burnt-out sparkler leaves no wound";
    EXPECT_FALSE(playing(s.get(), HXSparkler::kSound));
    EXPECT_TRUE(s->shouldRemoveOnOverload("Sparkler"));
}

TEST_F(TreatsTest, ARemovedSparklerStopsItsSparksAtOnce) {
    auto s = make<HXSparkler>("Sparkler", b2Vec2(6, 8));
    ASSERT_TRUE(s);
    // Held by its own pointer, so the particle system can still be asked whether it is active
    // after the sparkler has been removed. No scene time runs in between, so the stop must happen
    // inside the removal itself.
    Ptr<QKParticleSystem> sparks(s->particleSystemBig());
    ASSERT_TRUE(sparks);
    registry()->removeObjectAnimated(s.get(), false);
    EXPECT_FALSE(s->isBurning());
    EXPECT_FALSE(sparks->active());
}

// ---- the smoke bombs ------------------------------------------------------------------------------------

TEST_F(TreatsTest, SmokeBombsSmokeInTheirColoursAfterTwoSecondsAndFollowTheBomb) {
    auto red = make<HXSmokeBomb>("SmokeBombRed", b2Vec2(5, 8));
    auto blue = make<HXSmokeBomb>("SmokeBombBlue", b2Vec2(12, 8));
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(red->smokeTextureName(), "SmokeBombSmoke_RED.png");
    ASSERT_TRUE(red->smokeBombSystem() && blue->smokeBombSystem());
    EXPECT_NE(red->smokeBombSystem()->texture(), blue->smokeBombSystem()->texture()) << "one file, two colours";
    // The checks at 1.9 s and 2.1 s bracket the two-second fuse.
    runScene(1.9f);
    EXPECT_FALSE(red->smokeStarted());
    runScene(0.2f);
    EXPECT_TRUE(red->smokeStarted());
    EXPECT_TRUE(red->smokeBombSystem()->active());
    // The bomb is moved only once it smokes, and two frames are run so that the smoke can catch
    // up. Only x is compared, because the bomb may fall in those frames.
    red->objBody()->SetTransform(b2Vec2(9, 9), 0);
    runScene(kDt * 2);
    EXPECT_NEAR(red->smokeBombSystem()->centerOfGravity().x, 9 * HXPTMRatio, 1.0f) << "the smoke follows the bomb";
}

TEST_F(TreatsTest, ABombRemovedBeforeItsFuseNeverSmokesAndAMissingImageKeepsTheFilesTexture) {
    auto bomb = make<HXSmokeBomb>("SmokeBombWhite", b2Vec2(5, 8));
    ASSERT_TRUE(bomb);
    registry()->removeObjectAnimated(bomb.get(), false);
    // The run goes half a second past the fuse, and the test still holds the bomb, so a timer left
    // running would be able to start its smoke.
    runScene(2.5f);
    EXPECT_FALSE(bomb->smokeStarted());

    // The log must be captured before the object is made, because the missing image is reported
    // while its definition is being read.
    LogCapture log;
    auto odd = objectWith<HXSmokeBomb>(defWith("SmokeBombRed", {{"particleSystemTexture", Value("NoSuchSmoke.png")}}).get(),
                                       b2Vec2(7, 8));
    ASSERT_TRUE(odd && odd->smokeBombSystem());
    // The comparison is between texture pointers, so it relies on two loads of the same particle
    // file giving the same texture object.
    auto plain = QKParticleSystem::systemWithFile(HXSmokeBomb::kSmokeFile);
    EXPECT_EQ(odd->smokeBombSystem()->texture(), plain->texture());
    EXPECT_TRUE(log.contains("NoSuchSmoke.png"));
}

// ---- the pin -------------------------------------------------------------------------------------------

struct PinTest : TreatsTest {
    HXFestivePinController* pins = nullptr;
    void SetUp() override {
        TreatsTest::SetUp();
        // A fatal failure in the base set-up only returns from that function. Without this check
        // the controller would be put on a stage that may be half built.
        if (HasFatalFailure()) return;
        pins = putControllerOnLayer<HXFestivePinController>(
            layer, controller, Dictionary::create({{"InfoDictionary", Value("FestivePin")}}).get());
    }
    size_t pinCount() { return registry()->getObjectsKindOfClass("HXFestivePin").size(); }
};

TEST_F(PinTest, TouchesOnTheSameSpotMakeOnePinAndAMetreApartTwo) {
    ASSERT_TRUE(pins);
    b2Body* trunk = grumbo->body();
    const b2Vec2 p = trunk->GetPosition();
    const long before = stat("pinsInGrumboCount");
    const float health = grumbo->health();
    // The second touch is 0.5 m from the first and adds nothing, while the third is 1.05 m away
    // and adds a pin. The counter must rise by two, for pins made and not for touches.
    pins->touchesGrumboWithPos(trunk, p);
    pins->touchesGrumboWithPos(trunk, p + b2Vec2(0.5f, 0));
    EXPECT_EQ(pinCount(), 1u);
    pins->touchesGrumboWithPos(trunk, p + b2Vec2(0, 1.05f));
    EXPECT_EQ(pinCount(), 2u);
    EXPECT_EQ(stat("pinsInGrumboCount"), before + 2);
    EXPECT_LT(grumbo->health(), health) << "a pin stuck in hurts";
    for (const auto& o : registry()->getObjectsKindOfClass("HXFestivePin"))
        EXPECT_EQ(static_cast<HXFestivePin*>(o.get())->pinnedPart(), trunk);
}

TEST_F(PinTest, APinnedDollWalksAwayFromItsSideOfTheScreen) {
    ASSERT_TRUE(pins);
    struct Case {
        // The doll walks towards the far side: from 3 m right of the centre the offset is -5, and
        // from 3 m left it is 5.
        float x, offset;
    } cases[] = {{HXWorldCenter.x + 3, -5}, {HXWorldCenter.x - 3, 5}};
    for (const Case& c : cases) {
        b2Body* trunk = grumbo->body();
        const b2Vec2 shift(c.x - trunk->GetPosition().x, 0);
        for (b2Body* part : {grumbo->body(), grumbo->head(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(), grumbo->rightLeg()}) part->SetTransform(part->GetPosition() + shift, part->GetAngle());
        runScene(1.5f);  // on its feet on the stage after the shift
        // The touch is 1.5 m from the trunk's middle, on the side the doll will walk to. The two
        // cases therefore touch the trunk about 3 m apart, far enough not to count as the same
        // spot, and each touch still lies on the doll's own half of the screen.
        pins->touchesGrumboWithPos(trunk, trunk->GetPosition() + b2Vec2(0, 0.3f * c.offset));
        EXPECT_EQ(pins->moveOffset(), c.offset);
        runScene(kDt * 2);
        auto* move = dynamic_cast<HXGrumboActionMove*>(grumbo->actionManager()->currentAction());
        EXPECT_TRUE(move) << "walking from x " << c.x << ": " << grumbo->actionManager()->currentActionName();
    }
}

TEST_F(PinTest, ARefusedPinStillStartsTheWalk) {
    ASSERT_TRUE(pins);
    // The pin's definition now names a class that doesn't exist, so the factory makes no pin. The
    // touch must start the walk without needing one.
    HXObjectFactory::sharedFactory()->initWithDefinitions(
        Dictionary::create({{"FestivePin", Value(defWith("FestivePin", {{"ClassName", Value("NoSuchClass")}}))}}).get());
    pins->touchesGrumboWithPos(grumbo->body(), grumbo->body()->GetPosition());
    EXPECT_EQ(pinCount(), 0u);
    EXPECT_TRUE(pins->walking());
}

// ---- the drums ------------------------------------------------------------------------------------------

struct DrumsTest : TreatsTest {
    HXDrumsController* drums = nullptr;
    Ptr<HXDrum> drum;
    void SetUp() override {
        TreatsTest::SetUp();
        if (HasFatalFailure()) return;
        drums = putControllerOnLayer<HXDrumsController>(layer, controller,
                                                        Dictionary::create({{"InfoDictionary", Value("Drum")}}).get());
        if (drums) drum = ptr_cast<HXDrum>(drums->createObjectAtPos(b2Vec2(6, 8)));
    }
    void TearDown() override {
        drum = nullptr;  // while its world is there to take its body
        TreatsTest::TearDown();
    }
    void tap() {
        // Pressing is what sounds the drum and sprays the notes. Letting go ends the touch, so the
        // next call is a new tap.
        drum->attachToPoint(drum->objBody()->GetPosition());
        drum->deattach();
    }
    void ticks(float seconds) {
        // Ticks only the scheduler, so the drum windows pass without the scene being run. Rounding
        // keeps a product just under a whole number from losing a tick: 0.5 s is 30 ticks.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) QKScheduler::sharedScheduler()->tick(kDt);
    }
};

TEST_F(DrumsTest, FourTapsInOneWindowMakeTheDollDanceUntilTheWindowEnds) {
    ASSERT_TRUE(drum);
    EXPECT_EQ(drum->delegate(), drums);
    EXPECT_EQ(drum->drumSoundName(), "drum_snare.wav");
    ticks(0.5f);
    // The fourth tap starts the dance at once and sets the count back to zero. With 0.5 s already
    // gone, the 2.6 s below reach 3.1 s and so pass the window's tick at 3 s.
    for (int i = 0; i < 4; ++i) tap();
    ASSERT_TRUE(drums->danceAction());
    EXPECT_TRUE(dynamic_cast<HXGrumboActionDance*>(grumbo->actionManager()->currentAction()));
    EXPECT_EQ(drums->drumTapCount(), 0u);
    ticks(2.6f);
    EXPECT_FALSE(drums->danceAction()) << "the dance ends at the window's tick";
}

TEST_F(DrumsTest, TapsStraddlingATickMakeNoDanceAndAHitOnTheDollCountsNoTap) {
    ASSERT_TRUE(drum);
    // Two taps fall at 2.5 s and two at 3.1 s. The tick at 3 s clears the first pair, so the count
    // ends at 2 and never reaches the four that a dance needs.
    ticks(2.5f);
    tap();
    tap();
    ticks(0.6f);  // the 3 s tick
    tap();
    tap();
    EXPECT_FALSE(drums->danceAction());
    EXPECT_EQ(drums->drumTapCount(), 2u);
    const unsigned notes = drum->effectsPlayed();
    drum->grumboWasHit();
    EXPECT_EQ(drum->effectsPlayed(), notes + 1) << "notes spray";
    EXPECT_EQ(drums->drumTapCount(), 2u) << "no tap";
}

TEST_F(TreatsTest, ADrumWithoutASoundNameIsSilentButCounts) {
    auto d = objectWith<HXDrum>(defWith("Drum", {}, {"DrumSoundName"}).get(), b2Vec2(6, 8));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->drumSoundName(), "");
    d->attachToPoint(d->objBody()->GetPosition());
    EXPECT_EQ(d->effectsPlayed(), 1u);
    d->deattach();
}

// ---- the desserts --------------------------------------------------------------------------------------

TEST_F(TreatsTest, IceCreamBallsLandOnTheirOwnFloorsByHeight) {
    const struct {
        float y, floor;
    } cases[] = {{4.5f, 0.8f}, {5.0f, 1.0f}, {5.6f, 1.6f}, {6.0f, 1.6f}, {7.0f, 1.6f}, {14.0f, 1.6f}};
    // The cases fit the ball's height less 4, held between 0.8 and 1.6. So 5.0 gives 1.0, 4.5
    // would give 0.5 and is raised to 0.8, and 14 would give 10 and is lowered to 1.6.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(HXIceCreamBall::floorHeightForBallAt(c.y), c.floor) << "made at " << c.y;
    // A scoop thrown from a cone held high melts where it lands: never above the stage's floor.
    auto cone = make<HXIceCream>("IceCream", b2Vec2(8, 12));
    ASSERT_TRUE(cone);
    cone->objBody()->SetTransform(b2Vec2(8, 12), 0);
    Ptr<HXIceCreamBall> ball = cone->emitBall(1);
    ASSERT_TRUE(ball && ball->floorForMelt());
    EXPECT_EQ(HXBodyData(ball->floorForMelt())->type, kGameObjectDataTypeMeltFloor);
    // Box2D can add its thin skin, 0.01 m by default, to the box round a shape, so the tolerance
    // has to be larger than that.
    b2AABB box = ball->floorForMelt()->GetFixtureList()->GetAABB(0);
    EXPECT_NEAR(box.upperBound.y, ball->floorHeight(), 0.02f) << "the floor's top edge across the world";
    EXPECT_FALSE(ball->isObjectTakeable());
    // The ball falls through the doll and the bottom edge onto its floor, then melts and goes.
    const long melted = stat("meltedIceCreamBallsCount");
    WeakPtr<HXIceCreamBall> weak(ball.get());
    for (int i = 0; i < 240 && !ball->melting(); ++i) runScene(kDt);
    EXPECT_TRUE(ball->melting());
    EXPECT_EQ(ball->objBody()->GetType(), b2_staticBody);
    EXPECT_NEAR(ball->objBody()->GetPosition().y, ball->floorHeight(), 1.5f);
    EXPECT_LE(ball->floorHeight(), HXGroundHeight()) << "the puddle lies on the floor, not in the air";
    EXPECT_EQ(stat("meltedIceCreamBallsCount"), melted + 1);
    ball = nullptr;
    runScene(2.2f);
    EXPECT_FALSE(weak.get()) << "gone 2 s after it landed";
}

TEST_F(TreatsTest, TheStruckScoopIsFoundFromThePointInTheConesFrame) {
    using S = HXIceCream::Scoop;
    // The points are in the cone's own frame, and the frame number tells which scoops are left. At
    // (0, 7.5) frame 0 has the blue scoop and frame 1 the strawberry one; by frame 3 there is
    // nothing to hit. The point (1.5, 6) is on the border between strawberry at x 1 and vanilla at
    // x 2 and belongs to neither.
    const struct {
        unsigned frame;
        float x, y;
        S scoop;
    } cases[] = {{0, 0, 7.5f, S::kBlue},      {0, 2, 6, S::kVanilla},      {0, 1, 6, S::kStrawberry},
                 {0, 1.5f, 6, S::kNoScoop},   {1, 0, 7.5f, S::kStrawberry}, {1, 2, 5.5f, S::kVanilla},
                 {2, -3, 0, S::kVanilla},     {3, 2, 6, S::kNoScoop},      {0, 2, 4, S::kNoScoop}};
    for (const auto& c : cases)
        EXPECT_EQ(HXIceCream::scoopAtPoint(c.frame, b2Vec2(c.x, c.y)), c.scoop) << c.frame << " " << c.x << " " << c.y;
    EXPECT_EQ(HXIceCream::scoopBlotColor(S::kBlue), (qkColor3B{40, 140, 250}));
    EXPECT_EQ(HXIceCream::scoopParticleColor(S::kStrawberry), (qkColor4F{1.0f, 0.2f, 0.1f, 1}));
}

TEST_F(TreatsTest, IceCreamFramesThrowThreeScoopsThenCrumbsAndAShortBreakPartsListIsSafe) {
    auto cone = make<HXIceCream>("IceCream", b2Vec2(8, 9));
    ASSERT_TRUE(cone);
    ASSERT_EQ(cone->frames().size(), 7u);
    for (unsigned f = 1; f <= 3; ++f) cone->setFrame(f);
    EXPECT_EQ(cone->ballsThrown(), 3u);
    // The list is cut to its first part, so only one scoop has a definition. The later frames must
    // log the shortage and throw nothing, not read past the end.
    auto one = Array::create({cone->partsArray()->at(0)});
    auto shortCone = objectWith<HXIceCream>(defWith("IceCream", {{"BreakParts", Value(one)}}).get(), b2Vec2(14, 9));
    ASSERT_TRUE(shortCone);
    LogCapture log;
    for (unsigned f = 1; f <= 6; ++f) shortCone->setFrame(f);
    EXPECT_EQ(shortCone->ballsThrown(), 1u) << "only the scoops it names";
    EXPECT_TRUE(log.contains("BreakParts"));
}

TEST_F(TreatsTest, HardDessertHitsSplashTheDollAndSlowOnesDoNot) {
    for (const auto& [speed, splashes] : {std::pair{10.0f, 0u}, std::pair{40.0f, 1u}}) {
        auto cone = make<HXIceCream>("IceCream", grumbo->body()->GetPosition() + b2Vec2(-4, 0));
        ASSERT_TRUE(cone);
        // Without gravity the cone flies level at the trunk from 4 m away. Even at 10 m/s it
        // covers about 5 m in the 30 frames allowed, so the slow case does arrive and its lack of
        // a splash comes from the speed.
        cone->objBody()->SetGravityScale(0);
        cone->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        const float temperature = grumbo->hittingEffect()->curTemperature();
        for (int i = 0; i < 30 && cone->splashes() == 0; ++i) runScene(kDt);
        EXPECT_EQ(cone->splashes() > 0, splashes > 0) << "at " << speed << " m/s";
        if (splashes) { EXPECT_LT(grumbo->hittingEffect()->curTemperature(), temperature); }
        // The cone is removed and the scene run on, so it can't touch the doll during the next
        // case.
        registry()->removeObjectAnimated(cone.get(), false);
        runScene(0.5f);
    }
}

TEST_F(TreatsTest, TheCakeSplashesOnlyWhileItHasPartsToBreakOff) {
    auto cake = make<HXHolidayCake>("HolidayCake", b2Vec2(8, 9));
    ASSERT_TRUE(cake);
    ASSERT_EQ(cake->partsCount(), 3u);
    EXPECT_TRUE(cake->hasPartsLeft());
    for (unsigned p = 0; p < 2; ++p) cake->breakPart(p);
    // Parts broken by the game advance its current part; the last one leaves nothing to break.
    while (cake->currentPart() + 1 < cake->partsCount()) {
        // With three parts the loop ends when currentPart reaches 2, the last index. It has no
        // step limit and relies on a hit followed by an update to move currentPart on.
        cake->hitGrumbo(grumbo.get());
        cake->update(kDt);
    }
    EXPECT_FALSE(cake->hasPartsLeft());
}

}  // namespace

// ---- the baseball --------------------------------------------------------------------------------------

namespace {
struct INDBaseballTest : TreatsTest {
    HXINDBaseballController* baseball = nullptr;
    void SetUp() override {
        TreatsTest::SetUp();
        if (HasFatalFailure()) return;
        // The base set-up names only the JulyTreats sheet, so this second sheet is added before
        // the controller is made.
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("HomeAndFood.plist", "HomeAndFood.png");
        baseball = putControllerOnLayer<HXINDBaseballController>(
            layer, controller,
            Dictionary::create({{"InfoDictionary", Value("INDBaseballBall")}, {"InfoDictionaryBate", Value("BaseballBat")},
                                {"MultiTouchEnabled", Value(true)}})
                .get());
    }
    // Counts by the object type INDBaseball, which is not the definition name INDBaseballBall
    // given to the controller above.
    size_t balls() { return registry()->getObjectsOfType("INDBaseball").size(); }
};

TEST_F(INDBaseballTest, TheFirstTouchMakesTheBatAndHoldsItWhileAnotherFingerThrows) {
    ASSERT_TRUE(baseball);
    // The touch is kept because the controller remembers it by identity: later moves and the lift
    // must come from this same finger to act on the bat.
    auto bat = down(1, b2Vec2(8, 8));
    ASSERT_TRUE(baseball->baseballBat());
    EXPECT_EQ(baseball->baseballBat()->className(), "HXBate");
    EXPECT_TRUE(baseball->baseballBat()->isObjectTaken());
    EXPECT_EQ(baseball->baseballBatTouch(), bat.get());
    EXPECT_EQ(baseball->previewsCount(), 0u) << "the bat's finger throws nothing";
    move(bat, b2Vec2(10, 9));
    EXPECT_TRUE(baseball->baseballBat()->mouseJoint());
    EXPECT_NEAR(baseball->baseballBat()->mouseJoint()->GetTarget().x, 10, 0.01f) << "the swing follows the finger";
    auto thrower = down(2, b2Vec2(20, 8));
    EXPECT_EQ(baseball->previewsCount(), 1u);
    move(thrower, b2Vec2(17, 6));
    // Counted just before the lift, since a ball is made when the throwing finger goes up and not
    // while its path is being previewed.
    const size_t before = balls();
    up(thrower);
    EXPECT_EQ(balls(), before + 1) << "a ball along the second finger's path";
    up(bat);
    EXPECT_FALSE(baseball->baseballBat()->isObjectTaken());
    EXPECT_FALSE(baseball->baseballBatTouch());
    EXPECT_EQ(balls(), before + 1) << "lifting the bat's finger throws nothing";
}

TEST_F(INDBaseballTest, ATouchOffTheFreeBatThrowsAndAResetMakesANewBat) {
    ASSERT_TRUE(baseball);
    // A touch lifted at once makes the bat and lets it go, leaving it free on the stage.
    up(down(1, b2Vec2(8, 8)));
    // This strong reference outlives the reset. It keeps the old bat's address from being used
    // again, so the pointer comparison at the end really shows a new object.
    Ptr<HXSimpleObject> bat(baseball->baseballBat());
    ASSERT_TRUE(bat);
    const b2Vec2 at = bat->objBody()->GetPosition();
    auto t = down(2, b2Vec2(25, 8));
    EXPECT_FALSE(bat->isObjectTaken());
    EXPECT_EQ(baseball->previewsCount(), 1u);
    move(t, b2Vec2(22, 6));
    up(t);
    EXPECT_LT((bat->objBody()->GetPosition() - at).Length(), 1.0f) << "the free bat stays where it was";
    baseball->gameWillResetObjects();
    EXPECT_FALSE(baseball->baseballBat());
    up(down(3, b2Vec2(12, 8)));
    ASSERT_TRUE(baseball->baseballBat());
    EXPECT_NE(baseball->baseballBat(), bat.get());
}
}  // namespace
