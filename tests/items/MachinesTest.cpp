// The machines: the office chair's frame changes (shape, pieces thrown in order, touch
// anchor, the prototype's blood mark), its seat and rolling-sound rule and its ground
// counters; the blender's loaded and empty runs, the mixing pairs and the jar's hold.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFlagsManager.h"
#include "core/TzoShapeCache.h"
#include "engine/NSObjectScheduling.h"
#include "items/traps/HXBlender.h"
#include "items/traps/HXOfficeChair.h"
#include "items/traps/HXPlantusPredatus.h"
#include "items/traps/HXWC.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/items/TrapsTestSupport.h"

namespace {

// SetUp() loads the shapes and sprite frames, chair() builds a chair and registers it, and run()
// advances the world together with one object. Tests that need exact values call setFrame() or
// update() directly, with no physics step between the call and the check. The blender, toilet and
// plant fixtures further down build on this one.
struct MachinesTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        // The shapes go into the shared cache before a chair is made, because its definition sets
        // UsesShapeName and its fixtures are looked up by frame name.
        const Value shapes = plist::readFile(GRUMBO_RESOURCES "/PEGarvu.plist");
        ASSERT_TRUE(shapes.dictionary());
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(shapes.dictionary(), "PEGarvu"));
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFramesWithFileTextureName("OfficeChair.plist", "OfficeChair.png");
        frames->addSpriteFramesWithFileTextureName("Blender.plist", "Blender.png");
    }
    // Steps the world and the objects' updates and schedules, as the frame loop does.
    void run(float seconds, HXGameObject* o) {
        // The order is physics, then the object, then scheduled calls, then sound, so an update
        // sees the contacts of the step just made. `o` may be null: the world and the schedules
        // still run, which is how a test watches for calls left behind by a removed object.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            physics->step(kDt, 10, 3);
            if (o) o->update(kDt);
            tick(1);
            HXAudioPlayer::sharedPlayer()->update(kDt);
        }
    }
    static Ptr<Dictionary> chairDefinition(int frames) {
        std::vector<Value> names;
        // Frames past the fourth reuse the picture of frame 3, so chair(5) has the names 0, 1, 2,
        // 3, 3.
        for (int i = 0; i < frames; ++i) names.push_back(Value("OfficeChair_" + std::to_string(std::min(i, 3)) + ".png"));
        return definition({{"ClassName", Value("HXOfficeChair")},
                           {"itemID", Value("OfficeChair")},
                           {"SpriteFrameName", Value(Array::create(names))},
                           {"FrameChangeHitCount", Value(3)},
                           {"UsesShapeName", Value(true)},
                           {"chairEmittionPrototype", Value(definition({{"itemID", Value("OfficeChairPart")}}))}});
    }
    Ptr<HXOfficeChair> chair(int frames = 4, b2Vec2 at = b2Vec2(16, 3)) {
        auto c = make<HXOfficeChair>();
        // Returns null if the definition is refused. The definition name is set by hand
        // afterwards, before registration, because the thrown pieces are expected to carry the
        // chair's name.
        if (!c->initWithDictionaryPosition(chairDefinition(frames).get(), at)) return nullptr;
        c->setObjectDefinitionName("OfficeChairDefinition");
        registry()->addNewObject(c.get());
        return c;
    }
    static int fixtures(b2Body* b) {
        int n = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
        return n;
    }
    // The chair's thrown pieces on the field, in the order they were registered.
    std::vector<Ptr<HXSimpleObject>> pieces() {
        // The class query may return the chair as well, so it is filtered out by its own type and
        // never counted among its pieces.
        std::vector<Ptr<HXSimpleObject>> out;
        for (const auto& o : registry()->getObjectsMemberOfClass("HXSimpleObject"))
            if (!dynamic_cast<HXOfficeChair*>(o.get())) out.push_back(ptr_cast<HXSimpleObject>(o));
        return out;
    }
};

TEST_F(MachinesTest, TheChairThrowsItsPiecesSidesFirstThenTheBackThenTheSeat) {
    Ptr<HXOfficeChair> c = chair();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->partsLeft(), 4u);
    EXPECT_EQ(fixtures(c->objBody()), 10) << "frame 0: three wheels, base, column, cushion, seat, back, two arms";
    c->setFrame(0);
    EXPECT_EQ(c->partsLeft(), 4u) << "frame 0 changes nothing";
    EXPECT_TRUE(c->thrown().empty());

    struct Step {
        unsigned frame;
        std::vector<std::string> thrown;
        unsigned left;
        float anchorY;
        int fixtures;
    };
    // The fixture counts follow the parts: 10 less two arms is 8, less the back is 7, less two
    // more is 5. The anchor comes down 2.5 a frame, from 7.5 to 2.5. thrown() is cumulative, so
    // each row repeats the names before it.
    const Step steps[] = {
        {1, {"Game_Office_Chair1.png", "Game_Office_Chair4.png"}, 2, 7.5f, 8},
        {2, {"Game_Office_Chair1.png", "Game_Office_Chair4.png", "Game_Office_Chair2.png"}, 1, 5.0f, 7},
        {3, {"Game_Office_Chair1.png", "Game_Office_Chair4.png", "Game_Office_Chair2.png", "Game_Office_Chair3.png"}, 0, 2.5f, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frame);
        c->setFrame(s.frame);
        EXPECT_EQ(c->thrown(), s.thrown);
        EXPECT_EQ(c->partsLeft(), s.left);
        EXPECT_FLOAT_EQ(c->touchAnchor().y, s.anchorY);
        EXPECT_FLOAT_EQ(c->touchAnchor().x, 0);
        EXPECT_EQ(fixtures(c->objBody()), s.fixtures) << "the frame's own shape";
        EXPECT_EQ(pieces().size(), s.thrown.size());
    }
    // The prototype keeps what was written: the blood mark is off from the back piece on.
    EXPECT_EQ(c->prototype()->stringValueForKeyDefaultValue("SupportBlood", ""), "NO");
    // One prototype dictionary serves the four pieces and is rewritten as they are thrown, so at
    // the end it holds the shape of the last one, the seat.
    EXPECT_EQ(c->prototype()->stringValueForKeyDefaultValue("ShapeName", ""), "Game_Office_Chair3");
    std::vector<Ptr<HXSimpleObject>> thrown = pieces();
    ASSERT_EQ(thrown.size(), 4u);
    EXPECT_EQ(thrown[0]->objectDefinitionName(), "OfficeChairDefinition");
    EXPECT_TRUE(thrown[0]->isObjectTakeable());
}

TEST_F(MachinesTest, AThrownPieceLeavesFromItsPlaceAlongItsDirectionTurnedWithTheChair) {
    Ptr<HXOfficeChair> c = chair();
    ASSERT_TRUE(c);
    const float angle = 0.3f;
    // A leaning chair is needed here: at angle 0 a piece thrown without turning its offset or
    // direction would pass too. No step follows setFrame(), so gravity has not yet changed the
    // velocities compared below.
    c->objBody()->SetTransform(b2Vec2(16, 6), angle);
    c->setFrame(1);
    std::vector<Ptr<HXSimpleObject>> thrown = pieces();
    ASSERT_EQ(thrown.size(), 2u);
    // the left arm first: offset (-3.3, 6.4), direction (-0.707, 0.707)
    b2Body* left = thrown[0]->objBody();
    // A local point (x, y) turns into (cs*x - sn*y, sn*x + cs*y). With 0.3 rad the offset (-3.3,
    // 6.4) puts the arm at about (10.96, 11.14).
    const float cs = std::cos(angle), sn = std::sin(angle);
    EXPECT_NEAR(left->GetPosition().x, 16 + cs * -3.3f - sn * 6.4f, 1e-3);
    EXPECT_NEAR(left->GetPosition().y, 6 + sn * -3.3f + cs * 6.4f, 1e-3);
    EXPECT_NEAR(left->GetAngle(), angle, 1e-5);
    EXPECT_NEAR(left->GetLinearVelocity().x, 15 * (cs * -0.707f - sn * 0.707f), 1e-3);
    EXPECT_NEAR(left->GetLinearVelocity().y, 15 * (sn * -0.707f + cs * 0.707f), 1e-3);
    // The spin is checked as a range, at most 5 rad/s either way, while place and velocity have
    // exact values.
    EXPECT_LE(std::fabs(left->GetAngularVelocity()), 5.0f);
    EXPECT_NE(thrown[0]->sprite(), nullptr);
}

TEST_F(MachinesTest, AChairOfMoreThanFourFramesThrowsNothingPastItsPiecesButMovesItsAnchor) {
    Ptr<HXOfficeChair> c = chair(5);
    ASSERT_TRUE(c);
    // The frames are passed in order, which uses up the four pieces, so that frame 4 starts with
    // nothing left to throw.
    for (unsigned f = 1; f <= 3; ++f) c->setFrame(f);
    ASSERT_EQ(c->partsLeft(), 0u);
    c->setFrame(4);
    EXPECT_EQ(c->thrown().size(), 4u);
    EXPECT_FLOAT_EQ(c->touchAnchor().y, 0.0f);
}

TEST_F(MachinesTest, AChairWhoseFramesHaveNoShapesKeepsItsFixturesAndStillThrowsItsPieces) {
    Ptr<Dictionary> def = chairDefinition(4);
    // No shape is cached under these names. A frame change must then leave the fixtures alone,
    // since stripping them first would leave the body with nothing to collide with.
    def->setObjectForKey(Value(Array::create({Value("NoShape_0.png"), Value("NoShape_1.png"), Value("NoShape_2.png"),
                                              Value("NoShape_3.png")})),
                         "SpriteFrameName");
    auto c = make<HXOfficeChair>();
    ASSERT_TRUE(c->initWithDictionaryPosition(def.get(), b2Vec2(16, 4)));
    registry()->addNewObject(c.get());
    ASSERT_NE(c->objBody(), nullptr);
    const int before = fixtures(c->objBody());
    EXPECT_GT(before, 0) << "the definition's own body";
    c->setFrame(1);
    EXPECT_EQ(fixtures(c->objBody()), before);
    EXPECT_EQ(c->partsLeft(), 2u);
}

TEST_F(MachinesTest, HitsOnTheDollWearTheChairFrameByFrame) {
    addDoll();
    Ptr<HXOfficeChair> c = chair();
    ASSERT_TRUE(c);
    // Three hits match the FrameChangeHitCount of 3 in the definition. The frame is read after
    // update(), not straight after the hits.
    for (int i = 0; i < 3; ++i) c->hitGrumbo(grumbo.get());
    c->update(kDt);
    EXPECT_EQ(c->currentFrame(), 1u);
    EXPECT_EQ(c->partsLeft(), 2u);
    // Sixty more hits are worth twenty frame changes, far more than the two that remain, so this
    // tests the stop at the last frame.
    for (int i = 0; i < 20 * 3; ++i) {
        c->hitGrumbo(grumbo.get());
        c->update(kDt);
    }
    EXPECT_EQ(c->currentFrame(), 3u) << "never past the last frame";
    EXPECT_EQ(c->partsLeft(), 0u);
}

TEST_F(MachinesTest, TheChairSortsItsGroundContactsIntoWheelsAndTheRestAndKeepsThemBalanced) {
    // Starting at y 1.95 puts the castors close to the floor, and the second of frames that
    // follows lets them settle.
    Ptr<HXOfficeChair> c = chair(4, b2Vec2(16, 1.95f));
    ASSERT_TRUE(c);
    run(1.0f, c.get());
    EXPECT_EQ(c->wheelsGroundContactsCount(), 3) << "standing on its three castors";
    EXPECT_EQ(c->otherGroundContactsCount(), 0);
    // A new shape replaces the fixtures on the ground: the counters follow the contacts.
    c->setFrame(1);
    run(0.5f, c.get());
    EXPECT_EQ(c->wheelsGroundContactsCount(), 3);
    EXPECT_EQ(c->otherGroundContactsCount(), 0);
    // On its side: the castors are off the ground, the back and the base are on it.
    c->objBody()->SetTransform(b2Vec2(16, 6), b2_pi / 2);
    run(1.5f, c.get());
    EXPECT_GE(c->otherGroundContactsCount(), 1);
    // An independent count from Box2D's own contact list. The chair's two counters must add up to
    // it, which fails if a begin or end of contact was missed when the fixtures were replaced.
    // Body data can be null, so it is tested before its type is read.
    int touching = 0;
    for (b2ContactEdge* e = c->objBody()->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching() && HXBodyData(e->other) && HXBodyData(e->other)->type == kGameObjectDataTypeGround) ++touching;
    EXPECT_EQ(c->wheelsGroundContactsCount() + c->otherGroundContactsCount(), touching);
}

TEST_F(MachinesTest, ASensorOfNoFrictionIsNoWheel) {
    Ptr<HXOfficeChair> c = chair();
    ASSERT_TRUE(c);
    int wheels = 0, sensors = 0;
    // The wheel count is taken before the sensor's friction is changed. Setting that friction to 0
    // shows that low friction alone does not make a wheel: a sensor is ruled out whatever its
    // value.
    for (b2Fixture* f = c->objBody()->GetFixtureList(); f; f = f->GetNext()) {
        wheels += HXOfficeChair::isWheel(f);
        if (f->IsSensor()) {
            ++sensors;
            f->SetFriction(0);
            EXPECT_FALSE(HXOfficeChair::isWheel(f));
        }
    }
    EXPECT_EQ(wheels, 3);
    EXPECT_EQ(sensors, 1);
}

TEST_F(MachinesTest, TheSeatedDollHangsLooseAndRollingFastOnTheWheelsAlonePlaysTheRide) {
    addDoll();
    Ptr<HXOfficeChair> c = chair(4, b2Vec2(16, 1.95f));
    ASSERT_TRUE(c);
    run(0.5f, c.get());
    // The doll's trunk into the seat.
    b2Body* trunk = grumbo->body();
    grumbo->resetPositionAtPoint(b2Vec2(16, 7.5f));
    run(0.2f, c.get());
    // Fatal, because the flags and the ride sound below mean nothing unless the doll has been
    // taken into the seat.
    ASSERT_TRUE(c->attachRequest()) << "the seat sensor meets the trunk";
    EXPECT_TRUE(c->isSitting());
    HXGrumboFlagsManager* flags = grumbo->flagManger();
    // While he sits, the chair holds these two flags on the doll through its own handler. They
    // must be given back when he leaves, or his limbs would stay loose; the count of 0 at the end
    // checks that.
    EXPECT_TRUE(c->flagsHandler()->holdsFlag(flags->getFlagByKey("DisableArmsReturnTorque")));
    EXPECT_TRUE(c->flagsHandler()->holdsFlag(flags->getFlagByKey("DisableLegsReturnTorque")));

    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    // Exactly 20 m/s plays nothing.
    c->objBody()->SetLinearVelocity(b2Vec2(20, 0));
    // update() is called with no physics step, so it reads exactly the speed just set and the
    // ground contacts of the last step. The limit is strict: 20 is silent, 21 plays.
    c->update(kDt);
    EXPECT_FALSE(audio->windowForSound("skateboard_ride.wav"));
    // Fast, wheels on the ground and nothing else: the ride.
    c->objBody()->SetLinearVelocity(b2Vec2(21, 0));
    c->update(kDt);
    EXPECT_TRUE(audio->windowForSound("skateboard_ride.wav"));

    // Out of the seat: the flags go.
    grumbo->resetPositionAtPoint(b2Vec2(4, 6));
    // The frames are needed for the seat sensor's contact with the trunk to end, since moving the
    // doll does not end it by itself.
    run(0.2f, c.get());
    EXPECT_FALSE(c->isSitting());
    EXPECT_EQ(c->flagsHandler()->flagsCount(), 0u);
    (void)trunk;
}

TEST_F(MachinesTest, ADraggedChairPassesThroughTheGround) {
    Ptr<HXOfficeChair> c = chair(4, b2Vec2(16, 1.95f));
    ASSERT_TRUE(c);
    // Sets the taken state without a finger or a mouse joint, so nothing but gravity moves the
    // chair. Standing, its origin was near 1.95; below 1.0 means that the floor no longer holds
    // it.
    c->setDirectIsObjectTaken(true);
    run(0.8f, c.get());
    EXPECT_LT(c->objBody()->GetPosition().y, 1.0f) << "no ground under a held chair";
}

// ---- the blender ---------------------------------------------------------------------------

struct BlenderTest : MachinesTest {
    // Returns null when the blender cannot be set up. The tests assert on the result before they
    // use it.
    Ptr<HXBlender> blender(b2Vec2 at = b2Vec2(16, 3.5f)) {
        auto b = make<HXBlender>();
        if (!b->initAtPosition(at)) return nullptr;
        registry()->addNewObject(b.get());
        return b;
    }
    // The doll packed into the jar (every part at the jar's centre).
    void loadDoll(HXBlender* b) {
        // The jar's centre is given in the blender's own frame, 5 m up from its origin, so it
        // stays right when the blender leans. Putting the parts on one point makes sure that none
        // counts as outside.
        const b2Vec2 c = b->objBody()->GetWorldPoint(b2Vec2(0, 5));
        grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* part) { part->SetTransform(c, 0); });
    }
};

TEST_F(BlenderTest, AnEmptyJarOnlyRattlesForTwoSeconds) {
    addDoll();
    Ptr<HXBlender> b = blender();
    ASSERT_TRUE(b);
    const float health = grumbo->health();
    b->fire();
    // Whether the doll is in the jar is decided at the tap itself, so this can be read before a
    // frame has run.
    EXPECT_FALSE(b->grumboIsLoaded());
    run(0.1f, b.get());
    EXPECT_EQ(b->run(), "empty");
    EXPECT_FALSE(b->buttonAvaliable());
    b->fire();  // a tap during the run does nothing
    run(1.5f, b.get());
    EXPECT_EQ(b->run(), "empty");
    EXPECT_EQ(b->mixingSteps(), 0u);
    // The three runs add up to 2.2 s, just past the 2.1 s at which the button is free again.
    run(0.6f, b.get());
    EXPECT_TRUE(b->buttonAvaliable()) << "free again at 2.1 s";
    EXPECT_EQ(b->run(), "idle");
    EXPECT_FLOAT_EQ(grumbo->health(), health);
    EXPECT_FALSE(b->hasUpperFixture());
}

TEST_F(BlenderTest, TheButtonRidesOnTheBlendersSideHoweverItLeans) {
    Ptr<HXBlender> b = blender();
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->menuButton());
    // Upright, leaning one way and leaning further the other way: an offset added without turning
    // it would pass only the first.
    for (const float angle : {0.0f, 0.6f, -1.1f}) {
        SCOPED_TRACE(angle);
        b->objBody()->SetTransform(b2Vec2(14, 6), angle);
        // No physics step comes between, so the body is still exactly where it was put when the
        // button's place is compared.
        b->update(kDt);
        const b2Vec2 at = b->objBody()->GetWorldPoint(b2Vec2(0.2f, 0.5f));  // the blender's own point
        EXPECT_NEAR(b->menuButton()->position().x, at.x * HXPTMRatio, 0.01f);
        EXPECT_NEAR(b->menuButton()->position().y, at.y * HXPTMRatio, 0.01f);
    }
}

TEST_F(BlenderTest, TheLoadedRunMixesTheDollSevenSecondsThenThrowsHimOutAndLetsHimGo) {
    addDoll();
    // Gives the blender's definition grade 4. The money level checked after the mixing must be
    // this number, which ties the pay to the definition.
    GradedDefinition graded("Blender", 4);
    Ptr<HXBlender> b = blender();
    ASSERT_TRUE(b);
    // The doll must be packed before the tap, because fire() settles at once between the loaded
    // and the empty run.
    loadDoll(b.get());
    ASSERT_TRUE(b->doesGrumboIsIntoBlender());
    b->fire();
    EXPECT_TRUE(b->grumboIsLoaded());
    run(0.05f, b.get());
    EXPECT_EQ(b->run(), "loaded");
    EXPECT_TRUE(b->hasUpperFixture()) << "the lid is on";
    EXPECT_TRUE(grumbo->isAllGrumboJointsDestroyed());
    EXPECT_FALSE(grumbo->collideSelfParts());
    run(1.0f, b.get());
    EXPECT_EQ(b->emitterCount(), 8u) << "eight emitters over 0.8 s";
    // A part thrown out of the jar is put back within a frame.
    grumbo->head()->SetTransform(b->objBody()->GetWorldCenter() + b2Vec2(8, 0), 0);
    // A direct update without a step: the part must be brought back by the blender itself, not by
    // a collision with the jar.
    b->update(kDt);
    EXPECT_LE((grumbo->head()->GetWorldCenter() - b->objBody()->GetWorldCenter()).Length(), 0.01f);
    run(6.2f, b.get());
    // One step every 0.07 s for 7 s; the scheduler fires at most once a 1/60 s frame.
    EXPECT_GE(b->mixingSteps(), 80u);
    // 0.07 s is 4.2 frames. If an interval is rounded up to 5 frames, the 420 frames of mixing
    // give 84 steps; if the remainder is carried over they give 100. The range admits both.
    EXPECT_LE(b->mixingSteps(), 101u);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->lastMoneyLevel(), 4u) << "each step pays with the blender's grade";
    EXPECT_EQ(b->run(), "release");
    EXPECT_TRUE(b->buttonAvaliable());
    EXPECT_FALSE(b->hasUpperFixture());
    EXPECT_EQ(b->emitterCount(), 0u);
    EXPECT_TRUE(grumbo->collideSelfParts());
    // The runs add up to 8.15 s here, 11.75 s after the next and 13.25 s at the end, a little past
    // the 8, 11.5 and 13 s marks. A change to one run shifts the checks after it.
    run(0.9f, b.get());
    EXPECT_FALSE(b->contactEnable()) << "8 s after the tap the jar lets the doll out";
    run(3.6f, b.get());
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts()) << "11.5 s: the doll pulls himself together";
    run(1.5f, b.get());
    EXPECT_TRUE(b->contactEnable()) << "13 s: the jar is solid again";
    EXPECT_EQ(b->run(), "idle");
}

TEST_F(BlenderTest, TheMixingStepsKickTheSixPairsInTurn) {
    addDoll();
    Ptr<HXBlender> b = blender();
    ASSERT_TRUE(b);
    loadDoll(b.get());
    b->fire();
    // One update brings the loaded run under way. From here on the mixing steps are called by
    // hand, so the scheduler cannot slip in an extra one and move the pair counter.
    b->update(kDt);
    // pair -> (pushed part, factor along d; pushed back part, factor)
    struct Pair {
        unsigned step;
        b2Body* along;
        float a;
        b2Body* back;
        float k;
    };
    // Rows 4 to 6 take the pairs of rows 1 to 3 the other way round: the trunk is pushed with 10
    // against the left leg in step 1, and pushed back with -10 in step 4.
    const Pair pairs[] = {
        {1, grumbo->body(), 10, grumbo->leftLeg(), -1},  {2, grumbo->head(), 6, grumbo->rightArm(), -1},
        {3, grumbo->leftArm(), 1, grumbo->rightLeg(), -1}, {4, grumbo->leftLeg(), 1, grumbo->body(), -10},
        {5, grumbo->rightArm(), 1, grumbo->head(), -6},   {6, grumbo->rightLeg(), 1, grumbo->leftArm(), -1},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.step);
        // The counter names the pair about to be kicked, so it is checked before the step.
        ASSERT_EQ(b->mixingPart(), p.step);
        std::vector<b2Vec2> before;
        // With the parts at rest first, the momentum after the kick is the impulse itself.
        grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* part) { part->SetLinearVelocity(b2Vec2(0, 0)); });
        b->startMixingGrumbo(0.07f);
        // Mass times velocity gives back the impulse whatever the part weighs: in step 1, 4000 *
        // 10 = 40000 for the trunk and 4000 for the leg.
        const b2Vec2 dvA = p.along->GetMass() * p.along->GetLinearVelocity();
        const b2Vec2 dvB = p.back->GetMass() * p.back->GetLinearVelocity();
        EXPECT_NEAR(dvA.Length(), 4000 * std::fabs(p.a), 1.0f);
        EXPECT_NEAR(dvB.Length(), 4000 * std::fabs(p.k), 1.0f);
        EXPECT_LT(b2Dot(dvA, dvB), 0) << "the two are pushed opposite ways";
        // d lies within 60 degrees of the blender's up
        EXPECT_GT(dvA.y / dvA.Length(), std::cos(61 * b2_pi / 180));
    }
    // The counter is left at 7 after the sixth pair, and the wrap happens inside the next call,
    // which kicks pair 1 and leaves 2.
    EXPECT_EQ(b->mixingPart(), 7u);
    b->startMixingGrumbo(0.07f);
    EXPECT_EQ(b->mixingPart(), 2u) << "wraps to the first pair";
}

TEST_F(BlenderTest, APartOutsideTheJarMakesTheRunEmpty) {
    addDoll();
    Ptr<HXBlender> b = blender();
    ASSERT_TRUE(b);
    loadDoll(b.get());
    // One part is enough to fail the test. 5.4 m from the blender's centre is out and 5.2 m is in,
    // so the limit lies between the two.
    grumbo->leftArm()->SetTransform(b->objBody()->GetWorldCenter() + b2Vec2(5.4f, 0), 0);
    EXPECT_FALSE(b->doesGrumboIsIntoBlender());
    grumbo->leftArm()->SetTransform(b->objBody()->GetWorldCenter() + b2Vec2(5.2f, 0), 0);
    EXPECT_TRUE(b->doesGrumboIsIntoBlender());
}

TEST_F(BlenderTest, RemovedDuringALoadedRunTheDollComesBackWholeAndNothingStays) {
    addDoll();
    // Recorded before the doll is touched, so that the comparison at the end shows leftovers of
    // the run on his sprites.
    const DollLook standing = DollLook::of(grumbo.get());
    Ptr<HXBlender> b = blender();
    ASSERT_TRUE(b);
    loadDoll(b.get());
    b->fire();
    run(2.0f, b.get());
    ASSERT_EQ(b->run(), "loaded");
    // Taking the blender away has to undo the run by itself: the checks that follow come before
    // another frame, so no scheduled release can do the work.
    registry()->removeObjectAnimated(b.get(), false);
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
    EXPECT_TRUE(grumbo->collideSelfParts());
    // The test's own pointer keeps the blender alive after its removal, so its counter can still
    // be read.
    const unsigned steps = b->mixingSteps();
    // Eight seconds is longer than the whole mixing time, so a step still on the schedule would
    // show up. The null object means that the blender gets no update, only what the scheduler
    // calls.
    run(8.0f, nullptr);
    EXPECT_EQ(b->mixingSteps(), steps) << "no step after the blender went";
    EXPECT_FALSE(b->blenderIsWorking());
    expectDrawnAs(grumbo.get(), standing);
}

}  // namespace

// ---- the toilet ------------------------------------------------------------------------------

namespace {

// makeToilet() must come first, and the frames then bring the toilet in. With holdSeated set, the
// doll is put back on the seat every frame; a test clears it as soon as he is meant to leave.
struct ToiletTest : ToiletFieldTest<MachinesTest> {
    void SetUp() override {
        MachinesTest::SetUp();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("WC.plist", "WC.png");
    }
    // One frame as the frame loop runs it: both bodies name the toilet, so it updates twice.
    void frame() {
        physics->step(kDt, 10, 3);
        // The doll is seated after the step and before the updates, so the toilet sees him in
        // place even though the step has just moved his parts.
        if (holdSeated) seatDoll();
        if (toilet) {
            toilet->update(kDt);
            toilet->update(kDt);
        }
        tick(1);
        HXAudioPlayer::sharedPlayer()->update(kDt);
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) frame();
    }
    // The handle pulled down hard by a finger until the hook tilts past the angle.
    void pullChainTo(float degrees) {
        const b2Vec2 h = toilet->handle()->GetPosition();
        // A fatal failure here ends this helper but not the test that called it, so the tests
        // check the hook or the state afterwards.
        ASSERT_TRUE(toilet->queryTouchPoint(h));
        toilet->attachToPoint(h);
        toilet->setIsObjectTaken(true);
        toilet->moveAttachPointTo(h - b2Vec2(0, 8));
        // Runs for at most 2 s and stops on the first frame past the angle. The hook may tilt
        // either way, hence the absolute value.
        for (int i = 0; i < 120 && std::fabs(toilet->hookRotation()) <= degrees; ++i) frame();
    }
    void letGoChain() {
        toilet->deattach();
        toilet->setIsObjectTaken(false);
    }
};

TEST_F(ToiletTest, TheSeatingTestWantsLegsEitherSideOfTheTrunkAtTheSeatsHeight) {
    addDoll();
    makeToilet();
    frames(0.8f);
    ASSERT_EQ(toilet->cState(), HXWC::kReady);
    // The offsets in the cases are added to this point, so they stay valid if the toilet stands
    // elsewhere.
    const b2Vec2 seat = toilet->seatPoint(b2Vec2(0, 3.5f));
    struct Case {
        const char* what;
        b2Vec2 body, left, right;
        bool seated;
    };
    // The trunk sits 1.8 above the point: 2.09 passes and 2.11 fails, which puts the tolerance at
    // 0.3. In the last row the heights are right and the legs are on either side of the trunk (3.2
    // < 3.6 < 3.9), so only its distance from the seat can turn it down.
    const Case cases[] = {
        {"sitting", b2Vec2(0, 1.8f), b2Vec2(-1.5f, 0.75f), b2Vec2(1.5f, 0.75f), true},
        {"trunk 0.29 high", b2Vec2(0, 2.09f), b2Vec2(-1.5f, 0.75f), b2Vec2(1.5f, 0.75f), true},
        {"trunk 0.31 high", b2Vec2(0, 2.11f), b2Vec2(-1.5f, 0.75f), b2Vec2(1.5f, 0.75f), false},
        {"leg too low", b2Vec2(0, 1.8f), b2Vec2(-1.5f, 0.4f), b2Vec2(1.5f, 0.75f), false},
        {"legs crossed", b2Vec2(0, 1.8f), b2Vec2(1.5f, 0.75f), b2Vec2(-1.5f, 0.75f), false},
        {"off the side", b2Vec2(3.6f, 1.8f), b2Vec2(3.2f, 0.75f), b2Vec2(3.9f, 0.75f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parts are placed without a step before the test, since the joints would pull such a
        // pose apart.
        grumbo->body()->SetTransform(seat + c.body, 0);
        grumbo->leftLeg()->SetTransform(seat + c.left, 0);
        grumbo->rightLeg()->SetTransform(seat + c.right, 0);
        EXPECT_EQ(toilet->isGrumboSeat(), c.seated);
    }
}

TEST_F(ToiletTest, ItRidesInAndTheSeatedDollCannotBeDragged) {
    addDoll();
    grumbo->resetPositionAtPoint(b2Vec2(6, 6));
    makeToilet();
    EXPECT_EQ(toilet->cState(), HXWC::kArriving);
    frames(0.8f);
    EXPECT_EQ(toilet->cState(), HXWC::kReady);
    EXPECT_NEAR(toilet->seatBody()->GetPosition().x, 10, 1e-4);
    holdSeated = true;
    frame();
    EXPECT_TRUE(toilet->isGrumboHolded());
    EXPECT_FALSE(grumbo->isTakeable());
    EXPECT_TRUE(toilet->boringTalkScheduled());
    holdSeated = false;
    // Moving him off the seat must be enough to release him: the hold ends without a flush and he
    // can be dragged again.
    grumbo->resetPositionAtPoint(b2Vec2(24, 6));
    frames(0.1f);
    EXPECT_FALSE(toilet->isGrumboHolded());
    EXPECT_TRUE(grumbo->isTakeable());
}

TEST_F(ToiletTest, TheAnchorEasesBackTenPercentAnUpdateAndSnapsWithinThreeCentimetres) {
    makeToilet();
    frames(0.8f);
    pullChainTo(15);
    letGoChain();
    const float y0 = toilet->anchorPoint().y;
    // Makes sure that the next two updates are easing steps. With more than 0.3 m to go, over 0.24
    // m is still left after both, too far for the snap.
    ASSERT_LT(y0, 11.8f - 0.3f);
    toilet->update(kDt);
    // An update covers a tenth of what is left, so 0.9 of the way remains after one and 0.81 after
    // two, hence the 0.19 below. From 11.0 the anchor would go to 11.08 and then 11.152.
    EXPECT_NEAR(toilet->anchorPoint().y, y0 + 0.1f * (11.8f - y0), 1e-4);
    toilet->update(kDt);
    EXPECT_NEAR(toilet->anchorPoint().y, y0 + 0.19f * (11.8f - y0), 1e-4) << "twice a frame";
    // Easing alone would only come ever closer to 11.8. The snap lets the anchor arrive, so that
    // the hook hangs straight again.
    for (int i = 0; i < 200; ++i) toilet->update(kDt);
    EXPECT_FLOAT_EQ(toilet->anchorPoint().y, 11.8f);
    EXPECT_FLOAT_EQ(toilet->anchorPoint().x, 7.0f);
    EXPECT_NEAR(toilet->hookRotation(), 0, 1e-4);
}

TEST_F(ToiletTest, AnEmptyFlushSoundsOnceUntilTheHookComesBack) {
    makeToilet();
    frames(0.8f);
    pullChainTo(20);
    ASSERT_GT(std::fabs(toilet->hookRotation()), 20);
    frame();
    // The flag means that the sound may be played, not that it is playing: false after the flush,
    // true again when the hook has come back.
    EXPECT_FALSE(toilet->isPlayFlushSound()) << "played once";
    EXPECT_EQ(toilet->cState(), HXWC::kReady) << "nothing to flush";
    letGoChain();
    frames(1.0f);
    EXPECT_TRUE(toilet->isPlayFlushSound()) << "armed again below 10 degrees";
}

TEST_F(ToiletTest, TheFlushTimetable) {
    addDoll();
    GradedDefinition graded("WCDefinition", 3);
    makeToilet();
    toilet->setObjectDefinitionName("WCDefinition");  // as the object factory names it
    frames(0.8f);
    holdSeated = true;
    frame();
    ASSERT_TRUE(toilet->isGrumboHolded());
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    // The doll may have earned money before this, so the flush is measured as a difference.
    const long money = stats->money();
    pullChainTo(20);
    // Must be cleared before the next frame, or frame() would set the doll back on the seat while
    // the toilet holds him off the stage.
    holdSeated = false;
    ASSERT_EQ(toilet->cState(), HXWC::kFlushing);
    EXPECT_EQ(toilet->partCopies(), 6u) << "a copy of every part swirls";
    EXPECT_NEAR(grumbo->body()->GetPosition().y, 45, 3) << "the doll is off the top of the stage";
    EXPECT_TRUE(grumbo->isFlagRaised("OutOfScreen"));
    // Time from the flush adds up to 2.9, 3.1, 4.5 and 10.5 s, which puts the knock-out check on
    // either side of the 3 s mark.
    frames(2.9f);
    EXPECT_FALSE(grumbo->isKnockedOut());
    frames(0.2f);
    EXPECT_TRUE(grumbo->isKnockedOut()) << "3.0 s: knocked out";
    EXPECT_EQ(stats->money() - money, 28);
    EXPECT_EQ(stats->lastMoneyLevel(), 3u) << "with the toilet's grade";
    frames(1.4f);
    EXPECT_EQ(toilet->cState(), HXWC::kWaiting) << "4.5 s: the copies are gone";
    EXPECT_EQ(toilet->partCopies(), 0u);
    frames(6.0f);
    EXPECT_EQ(toilet->cState(), HXWC::kWaiting) << "still knocked out";
    // His own 8 s timer runs on the stage's node scheduler, which this field does not tick.
    grumbo->wakeUp();
    // One frame is enough: the waiting toilet looks at the doll in its update and brings him back
    // once he is awake.
    frame();
    EXPECT_EQ(toilet->cState(), HXWC::kReady) << "about 11 s: he wakes and comes back";
    EXPECT_FALSE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_NEAR(grumbo->body()->GetPosition().x, 24, 4);
}

TEST_F(ToiletTest, AnotherItemDuringAFlushPutsTheDollBackAndDropsItsFlags) {
    addDoll();
    const DollLook standing = DollLook::of(grumbo.get());
    makeToilet();
    frames(0.8f);
    holdSeated = true;
    frame();
    pullChainTo(20);
    holdSeated = false;
    ASSERT_EQ(toilet->cState(), HXWC::kFlushing);
    // Called directly, halfway through the flush and with the chain still held, since letGoChain()
    // was not used. The copies, the flags and the handle's joint must go within this call, because
    // no frame runs before the checks.
    toilet->objectWillRemoveFromCache();
    EXPECT_EQ(toilet->partCopies(), 0u);
    EXPECT_EQ(toilet->cState(), HXWC::kLeaving);
    EXPECT_FALSE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_FALSE(grumbo->isFlagRaised("DisableShake"));
    EXPECT_TRUE(grumbo->isTakeable());
    EXPECT_LT(grumbo->body()->GetPosition().y, 20) << "back on the stage";
    EXPECT_EQ(toilet->handleJoint(), nullptr);
    // Longer than the 4.5 s that the copies last in a full flush, so a delayed call that was not
    // cancelled would have fired by now.
    frames(5.0f);
    EXPECT_EQ(toilet->partCopies(), 0u) << "no copies come later";
    expectDrawnAs(grumbo.get(), standing);
}

}  // namespace

// ---- the carnivorous plant -----------------------------------------------------------------

namespace {

// Tests call makePlant() and then grow(), since the plant seizes nothing before its head is at the
// tip of the stem. placeDollAt() then puts the doll in or out of reach, and frame() runs physics,
// plant and schedules in that order.
struct PlantTest : PlantFieldTest<MachinesTest> {
    void SetUp() override {
        MachinesTest::SetUp();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Plantus.plist", "Plantus.png");
    }
    void frame() {
        physics->step(kDt, 10, 3);
        if (plant) plant->update(kDt);
        tick(1);
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) frame();
    }
    void grow() {
        // State 1 is growing. The loop gives up quietly after 10 s, so a plant that never finishes
        // shows up in the checks that follow.
        for (int i = 0; i < 60 * 10 && plant->cState() == 1; ++i) frame();
    }
    // The doll laid out with his parts at the given points around a centre.
    void placeDollAt(b2Vec2 c) { grumbo->resetPositionAtPoint(c); }
};

TEST_F(PlantTest, TheStemGrowsSampleBySampleAndTheHeadUnfoldsAtItsTip) {
    makePlant();
    EXPECT_EQ(plant->cState(), 1);
    EXPECT_FLOAT_EQ(plant->jaws()->scale(), 0.01f);
    frames(0.85f);
    EXPECT_EQ(plant->growIndex(), 1) << "the leaves pop up first; growth starts at 0.9 s";
    int last = plant->growIndex();
    bool stepsByOne = true;
    for (int i = 0; i < 60 * 10 && plant->cState() == 1; ++i) {
        frame();
        // A frame may add up to two samples. A bigger jump would mean that parts of the stem were
        // skipped.
        stepsByOne &= plant->growIndex() - last <= 2;  // 0.3 m a tick, two ticks a frame
        last = plant->growIndex();
    }
    EXPECT_TRUE(stepsByOne);
    EXPECT_EQ(plant->cState(), 0);
    EXPECT_EQ(plant->growIndex(), HXPlantusPredatus::kStemSamples);
    EXPECT_FLOAT_EQ(plant->growScale(), 1.0f);
    // During growth the bodies are placed by the plant; only when they are dynamic can the springs
    // and collisions move them.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(plant->stemBody(i)->GetType(), b2_dynamicBody);
    EXPECT_EQ(plant->headBody()->GetType(), b2_dynamicBody);
}

TEST_F(PlantTest, TheStemSpringsAreSoftNotRigid) {
    makePlant();
    // Only distance joints whose first body is the root or one of the lower four stem bodies are
    // counted. In Box2D a distance joint with zero stiffness is rigid, so the check on stiffness
    // is what tells a spring from a rod.
    int springs = 0;
    for (b2Joint* j = physics->world()->GetJointList(); j; j = j->GetNext())
        if (j->GetType() == e_distanceJoint && (j->GetBodyA() == plant->stemBody(0) || j->GetBodyA() == plant->stemBody(1) ||
                                                 j->GetBodyA() == plant->stemBody(2) || j->GetBodyA() == plant->stemBody(3) ||
                                                 j->GetBodyA() == plant->objBody())) {
            EXPECT_GT(static_cast<b2DistanceJoint*>(j)->GetStiffness(), 0) << "a spring, not a rod";
            EXPECT_FLOAT_EQ(static_cast<b2DistanceJoint*>(j)->GetDamping(), 0);
            ++springs;
        }
    EXPECT_EQ(springs, 9);
}

TEST_F(PlantTest, TheNearestUneatenPartIsSeizedAndTheLastCollectedWhenAllAreFar) {
    addDoll();
    makePlant();
    grow();
    const b2Vec2 head = plant->headBody()->GetPosition();
    // Far away (over 20 m from the head): the last part of the walk, the trunk.
    placeDollAt(b2Vec2(head.x - 25, 6));
    // With nothing in range the search still returns a part, so a result that is not null does not
    // mean within reach.
    EXPECT_EQ(plant->getNearestGrumboPart(), grumbo->body());
    // Near: the part closest to the head.
    placeDollAt(b2Vec2(head.x - 12, head.y - 4));
    // The expected part is worked out here from the body positions, because which one is closest
    // depends on how the doll is laid out.
    b2Body* nearest = nullptr;
    float best = 1e9f;
    grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* p) {
        const float d = (p->GetPosition() - head).Length();
        if (d < best) best = d, nearest = p;
    });
    EXPECT_EQ(plant->getNearestGrumboPart(), nearest);
    // Eaten parts are skipped; the one left is taken however far it is.
    for (int t = 0; t < kGrumboPartsCount; ++t) plant->setEatenPart(t, t != kGrumboPartLeftLeg);
    placeDollAt(b2Vec2(head.x - 25, 6));
    EXPECT_EQ(plant->getNearestGrumboPart(), grumbo->leftLeg());
    // With the last part marked as eaten there is nothing to return, and callers must be ready for
    // null.
    plant->setEatenPart(kGrumboPartLeftLeg, true);
    EXPECT_EQ(plant->getNearestGrumboPart(), nullptr);
}

TEST_F(PlantTest, APartWithinReachIsSeizedPulledInAndWelded) {
    addDoll();
    makePlant();
    grow();
    ASSERT_FALSE(plant->isStartEating());
    // 3 m left and 3 m down is about 4.2 m from the head, inside the 5 m reach.
    placeDollAt(plant->headBody()->GetPosition() - b2Vec2(3, 3));
    // Asked before the frame, since the step moves the doll and another part might be the closest
    // afterwards.
    b2Body* nearest = plant->getNearestGrumboPart();
    frame();
    ASSERT_TRUE(plant->isStartEating()) << "a part within 5 m";
    b2Body* seized = plant->eatingBody();
    EXPECT_EQ(seized, nearest);
    // Eating ends when the part has been drawn into the head. Two seconds are allowed for it, and
    // the weld is looked for only then.
    for (int i = 0; i < 120 && plant->isEating(); ++i) frame();
    EXPECT_FALSE(plant->isEating()) << "pulled in";
    EXPECT_EQ(HXPlantusPredatus::eatingJoints(seized), 1) << "welded in the head";
    EXPECT_TRUE(plant->eatenParts()[grumbo->getPartTypeForBodyPart(seized)]);
}

TEST_F(PlantTest, TheWholeDollIsEatenThePlantDozesAndGivesHimBack) {
    addDoll();
    const DollLook standing = DollLook::of(grumbo.get());
    GradedDefinition graded("PlantusPredatus", 2);
    makePlant();
    plant->setObjectDefinitionName("PlantusPredatus");  // as its controller names it
    grow();
    const float health = grumbo->health();
    placeDollAt(plant->headBody()->GetPosition() - b2Vec2(3, 3));
    // Dozing is the sign that no part is left to seize, so the loop waits for it, for at most 20
    // s.
    for (int i = 0; i < 60 * 20 && !plant->isSleeping(); ++i) frame();
    ASSERT_TRUE(plant->isSleeping()) << "nothing left: it dozes";
    EXPECT_FALSE(plant->isStartEating());
    EXPECT_GE(plant->kills(), 1u) << "the head kills";
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->lastMoneyLevel(), 2u) << "the kill pays with the plant's grade";
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_LE(grumbo->health(), health) << "bites hurt until the head goes; a knocked-out doll takes no damage";
    EXPECT_TRUE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_LT(grumbo->body()->GetPosition().x, 0) << "held off screen";
    // The welds must be gone by now: a part still fixed to the head would drag on the doll while
    // he is held off screen.
    grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) { EXPECT_EQ(HXPlantusPredatus::eatingJoints(p), 0); });
    frames(7.1f);
    EXPECT_FALSE(grumbo->isFlagRaised("OutOfScreen")) << "7 s: restored";
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
    for (bool e : plant->eatenParts()) EXPECT_FALSE(e);
    expectDrawnAs(grumbo.get(), standing);
    // 7.1 and 2.0 s add up to 9.1 s of sleep. The doll is given back 2 s before the plant wakes,
    // so it cannot seize him at once.
    frames(2.0f);
    EXPECT_FALSE(plant->isSleeping()) << "9 s: awake";
}

TEST_F(PlantTest, ATouchOnTheSleepingHeadWakesItAndTheTimedWakeNoLongerFires) {
    addDoll();
    makePlant();
    grow();
    placeDollAt(plant->headBody()->GetPosition() - b2Vec2(3, 3));
    for (int i = 0; i < 60 * 20 && !plant->isSleeping(); ++i) frame();
    ASSERT_TRUE(plant->isSleeping());
    // The same method serves the touch and the timed wake. It has to cancel its own pending call,
    // or the jaws would be started a second time later on.
    plant->startJawAnimation();
    EXPECT_FALSE(plant->isSleeping());
    EXPECT_FALSE(isSelectorRun(plant.get(), callfunc_selector(HXPlantusPredatus::startJawAnimation)));
}

TEST_F(PlantTest, RemovedDuringASeizureTheDollComesBackWholeWithNoBiteLeft) {
    addDoll();
    const DollLook standing = DollLook::of(grumbo.get());
    makePlant();
    grow();
    placeDollAt(plant->headBody()->GetPosition() - b2Vec2(3, 3));
    // Waits for the first weld on an arm or a leg, at most 3 s, so that the removal comes while
    // the doll is partly eaten.
    for (int i = 0; i < 60 * 3 && plant->eatingJoints(grumbo->leftArm()) + plant->eatingJoints(grumbo->rightArm()) +
                                          plant->eatingJoints(grumbo->leftLeg()) + plant->eatingJoints(grumbo->rightLeg()) ==
                                      0;
         ++i)
        frame();
    ASSERT_TRUE(plant->isStartEating());
    // The plant has to let go by itself: the welds, the flag and the missing joints are checked
    // with no frame in between.
    registry()->removeObjectAnimated(plant.get(), false);
    grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) { EXPECT_EQ(HXPlantusPredatus::eatingJoints(p), 0); });
    EXPECT_FALSE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
    EXPECT_FALSE(plant->isStartEating());
    expectDrawnAs(grumbo.get(), standing);
}

}  // namespace
