// The wind-up toys on the player's catalogue: the cymbal monkey's clash rhythm and glance,
// its hops, righting, pose before the blast and flying head; the nesting dolls' notes, wait,
// shake-and-jump, chain and tune; the poison frog figure placed by a tap.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "items/creatures/HXMatreshka.h"
#include "items/creatures/HXMonkeyBomb.h"
#include "items/creatures/HXPoisonousFrog.h"
#include "items/creatures/HXPoisonousFrogController.h"
#include "platform/ClassRegistry.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
constexpr float kPTM = 15.0f;

struct WindUpToysTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        loadCatalogue("HXShapes", "MonkeyBomb");
        // loadCatalogue was asked for the monkey's sheet only, so the frames of the dolls and the
        // frog are added here, before any of them is made.
        for (const char* sheet : {"Matreshka", "PoisonousFrog"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(
                std::string(sheet) + ".plist", std::string(sheet) + ".png");
        addDoll();
        layer->onEnter();
    }
    void TearDown() override {
        // The layer is left while the doll and the registry still exist; the base class takes
        // those down afterwards.
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    template <class T>
    Ptr<T> registered(const Dictionary* d, b2Vec2 at) {
        // Both the registry and the returned Ptr hold the object, so a test can still read its
        // counters after the registry has let it go. A null result is returned as it is and not
        // registered.
        Ptr<T> o = objectWith<T>(d, at);
        if (o) registry()->addNewObject(o.get());
        return o;
    }
    Ptr<HXMonkeyBomb> monkey(Dictionary::Map extra = {}, std::vector<std::string> without = {}, b2Vec2 at = {6, 6}) {
        return registered<HXMonkeyBomb>(defWith("MonkeyBombDefinition", std::move(extra), std::move(without)).get(), at);
    }
    // The chain's definition of doll n (1 to 10).
    const Dictionary* dollDefinition(unsigned n) {
        const Dictionary* d = def("MatreshkaDefinition");
        // The dolls lie nested in each other's definitions, so doll n is n - 1 steps down: doll 3
        // is reached through two NextMatreshka entries. A chain that ends earlier gives null.
        for (unsigned i = 1; i < n && d; ++i) d = d->dictionaryForKey("NextMatreshka");
        return d;
    }
    Ptr<HXMatreshka> doll(unsigned n, b2Vec2 at) { return registered<HXMatreshka>(dollDefinition(n), at); }
    template <class T>
    std::vector<Ptr<T>> objectsOf() {
        // The list holds its own references, so objects found here outlive a removal from the
        // registry until the list is cleared.
        std::vector<Ptr<T>> out;
        for (const auto& o : registry()->gameObjects())
            if (auto t = ptr_cast<T>(o)) out.push_back(t);
        return out;
    }
    b2Vec2 trunk() const { return grumbo->body()->GetPosition(); }
    static long counter(const char* key) { return HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(key); }
};
}  // namespace

// ---- the cymbal monkey -----------------------------------------------------------------------

TEST_F(WindUpToysTest, TheMonkeyClashesEveryCycleWithFlashSoundAndAGlanceThatSwitchesSides) {
    Ptr<HXMonkeyBomb> m = monkey();
    ASSERT_TRUE(m);
    // 0.78 s stop short of the first clash at 0.81 s and 0.05 s more pass it, which leaves the
    // flash about 0.02 s into its fade, still bright.
    runScene(0.78f);
    EXPECT_EQ(m->clashes(), 0u) << "the first clash ends the first 0.81 s cycle";
    EXPECT_EQ(m->plateFX()->opacity(), 0) << "the flash waits unseen";
    runScene(0.05f);
    ASSERT_EQ(m->clashes(), 1u);
    EXPECT_GT(m->plateFX()->opacity(), 150) << "the flash shows at the clash";
    EXPECT_TRUE(HXAudioPlayer::sharedPlayer()->windowForSound(HXMonkeyBomb::kCymbalSound)) << "with the cymbal sound";
    EXPECT_EQ(m->eyesPositionMultiplier(), -1) << "the first glance goes to the left";
    // 1.08 s have passed in all, 0.27 s since the clash, so both the fade of 0.2 s and the growth
    // are over.
    runScene(0.25f);
    EXPECT_EQ(m->plateFX()->opacity(), 0) << "faded in 0.2 s";
    EXPECT_NEAR(m->plateFX()->scale(), 5.0f, 0.01f) << "while growing from 0.1 to 5";
    EXPECT_NEAR(m->leftEye()->position().x, m->leftEyeCenter().x - 0.1f * kPTM, 0.01f);
    EXPECT_NEAR(m->rightEye()->position().x, m->rightEyeCenter().x - 0.1f * kPTM, 0.01f) << "both eyes look the same way";
    // Runs to 0.03 s after the third clash: 2.43 + 0.03 - 1.08 = 1.38 s more.
    runScene(0.81f * 3 - 1.08f + 0.03f);
    EXPECT_EQ(m->clashes(), 3u) << "one clash every 0.81 s";
    EXPECT_EQ(m->eyesPositionMultiplier(), -1) << "left, right, left";
}

TEST_F(WindUpToysTest, TheMonkeyHopsOnlyLowAndNotRisingAndAtMostOnceASecond) {
    struct Case {
        float y, vy;
        unsigned hops;
        const char* why;
    } cases[] = {{3, 0, 1, "low and still"},
                 {3, 0.99f, 1, "rising slower than 1 m/s"},
                 {3, -4, 1, "falling"},
                 {5.7f, 0, 0, "above 5.6 m"},
                 {3, 1.0f, 0, "rising at 1 m/s"}};
    for (const Case& c : cases) {
        // A fuse of 60 s keeps the pose and the blast, both of which would end the hopping, out of
        // the time measured.
        Ptr<HXMonkeyBomb> m = monkey({{"ExplosionDelay", Value(60.0)}});
        b2Body* b = m->objBody();
        for (int i = 0; i < 70; ++i) {  // 1.17 s of frames without steps: the state stays as set
            b->SetTransform(b2Vec2(6, c.y), 0);
            // The speed is set only until the hop. After that it must be left alone, as the change
            // the hop made to it is what gives the impulse below.
            if (m->hops() == 0) b->SetLinearVelocity(b2Vec2(0, c.vy));
            m->update(kDt);
        }
        EXPECT_EQ(m->hops(), c.hops) << c.why;
        if (c.hops) {
            // Despite their names these are impulses: the change in speed times the mass. No step
            // is run, so neither gravity nor a collision mixes into them. The sideways speed
            // started at 0, so nothing is taken off it.
            const float dvx = b->GetLinearVelocity().x * b->GetMass();
            const float dvy = (b->GetLinearVelocity().y - c.vy) * b->GetMass();
            EXPECT_NEAR(dvy, 12000, 1) << c.why;
            EXPECT_TRUE(std::fabs(dvx) < 1 || std::fabs(std::fabs(dvx) - 2000) < 1) << "sideways -2000, 0 or 2000: " << dvx;
        }
        registry()->removeAllObjects();
    }
    Ptr<HXMonkeyBomb> m = monkey({{"ExplosionDelay", Value(60.0)}});
    for (int i = 0; i < 150; ++i) {  // 2.5 s, always low and still
        m->objBody()->SetTransform(b2Vec2(6, 3), 0);
        // The upward speed of a hop has to be cleared in each frame, or the monkey would count as
        // rising and the second hop would be refused for that and not for the time.
        m->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        m->update(kDt);
    }
    // A hop in the first frame and one after each further second would make three in 2.5 s, so the
    // expected two also show that the first hop has to wait.
    EXPECT_EQ(m->hops(), 2u) << "once a second at most";
}

TEST_F(WindUpToysTest, TheRightingTorqueTurnsTheMonkeyUprightWithinAQuarterTurn) {
    struct Case {
        // The torque is -60000 times the lean up to a quarter turn and shrinks again beyond it:
        // 0.5 gives -30000, while 2.0 gives -60000 × (π - 2), about -68500, less than the -94200
        // at π/2. Whole turns do not count, so 2π + 0.3 acts like 0.3 and gives -18000.
        float angle, torque;
    } cases[] = {{0, 0}, {0.5f, -30000}, {-1.0f, 60000}, {float(M_PI / 2), float(-60000 * M_PI / 2)},
                 {2.0f, float(-60000 * (M_PI - 2.0))}, {float(2 * M_PI + 0.3), -18000}};
    for (const Case& c : cases) EXPECT_NEAR(HXMonkeyBomb::rightingTorqueForAngle(c.angle), c.torque, 2) << c.angle;
    // On the floor, lying on its side, it stands back up.
    Ptr<HXMonkeyBomb> m = monkey({{"ExplosionDelay", Value(60.0)}}, {}, trunk() + b2Vec2(-12, 0));
    m->objBody()->SetTransform(m->objBody()->GetPosition(), float(M_PI / 2));
    runScene(4);
    // The angle is taken to the nearest whole turn, so a monkey that stood up after going right
    // round also passes. 0.35 rad is about 20 degrees.
    EXPECT_LT(std::fabs(std::remainder(m->objBody()->GetAngle(), 2 * M_PI)), 0.35f);
}

TEST_F(WindUpToysTest, ThePoseStartsFourTenthsOfASecondBeforeTheFuseEndsOrAtOnceForShortFuses) {
    struct Case {
        // The pose comes at delay - 0.4 s: a fuse of 2.0 poses at 1.6, between the checks at 1.55
        // and 1.65. A fuse of 0.3 would give a time before the start, so the pose has to come at
        // once, and two frames are allowed for it.
        float delay;  // < 0: no fuse at all
        float notBefore, by;
    } cases[] = {{2.0f, 1.55f, 1.65f}, {0.3f, 0, 2 * kDt}, {-1, 0, 2 * kDt}};
    for (const Case& c : cases) {
        Ptr<HXMonkeyBomb> m = c.delay < 0 ? monkey({}, {"ExplosionDelay"}) : monkey({{"ExplosionDelay", Value(c.delay)}});
        if (c.notBefore > 0) {
            runScene(c.notBefore);
            EXPECT_FALSE(m->isPreExplodeState()) << c.delay;
            runScene(c.by - c.notBefore);
        } else {
            runScene(c.by);
        }
        EXPECT_TRUE(m->isPreExplodeState()) << c.delay;
        // With no fuse the monkey holds its pose and does not blow up, so this is the row where
        // the pose itself can be looked at for as long as needed.
        if (c.delay < 0) {
            runScene(2.5f);
            EXPECT_EQ(m->hops(), 0u) << "a posed monkey never hops";
            // The hands are placed from the body's anchor, not from its corner: 1.691 m are about
            // 25.4 points to the left and 1.891 m about 28.4 to the right.
            const Point a = m->sprite()->anchorPointInPixels();
            EXPECT_NEAR(m->leftHand()->position().x, a.x - 1.691f * kPTM, 0.01f) << "the arms spread";
            EXPECT_NEAR(m->rightHand()->position().x, a.x + 1.891f * kPTM, 0.01f);
            EXPECT_NEAR(m->leftEye()->scale(), 1.2f, 0.001f) << "the eyes bulge";
            const unsigned clashes = m->clashes();
            // One second is longer than the 0.81 s cycle, so cymbals still going would add at
            // least one clash.
            runScene(1);
            EXPECT_EQ(m->clashes(), clashes) << "the cymbals stop";
        }
        registry()->removeAllObjects();
    }
}

TEST_F(WindUpToysTest, TheBlastCountsAndLeavesOneDraggableHeadKickedHard) {
    // The statistic is shared and may already hold blasts from other tests, so only its growth is
    // compared.
    const long before = counter(HXMonkeyBomb::kCounterKey);
    Ptr<HXMonkeyBomb> m = monkey({{"ExplosionDelay", Value(1.0)}});
    runScene(1.2f);
    EXPECT_TRUE(m->isExploded());
    EXPECT_EQ(counter(HXMonkeyBomb::kCounterKey), before + 1);
    auto heads = objectsOf<HXMonkeyHead>();
    ASSERT_EQ(heads.size(), 1u) << "exactly one flying head";
    EXPECT_TRUE(objectsOf<HXMonkeyBomb>().empty()) << "the monkey itself is gone";
    // Only the strength of the kick is checked, so the head may fly off in any direction.
    EXPECT_NEAR(heads[0]->kick().Length(), 50000, 1);
    EXPECT_EQ(heads[0]->objectDefinitionName(), m->objectDefinitionName());
    EXPECT_TRUE(heads[0]->queryTouchPoint(heads[0]->objBody()->GetPosition())) << "the head can be dragged";

    // Without the head's definition the monkey explodes all the same, and nothing flies off.
    registry()->removeAllObjects();
    // Without MonkeyParts there is nothing to make a head from; the blast and its count must not
    // depend on that.
    Ptr<HXMonkeyBomb> bare = monkey({{"ExplosionDelay", Value(1.0)}}, {"MonkeyParts"});
    runScene(1.2f);
    EXPECT_TRUE(bare->isExploded());
    EXPECT_TRUE(objectsOf<HXMonkeyHead>().empty());
    EXPECT_EQ(counter(HXMonkeyBomb::kCounterKey), before + 2);
}

// ---- the nesting dolls -------------------------------------------------------------------------

TEST_F(WindUpToysTest, EachDollTakesTheNotesOfHalfItsNumber) {
    // The file number is half the doll's number with the fraction dropped, so 2 and 3 share file 1
    // and 7 takes file 3. Outside 1 to 10 the first file is used: 11 gives 0, not 5.
    struct Case {
        int number;
        const char* file;
    } cases[] = {{1, "FX_Matryoshka_0.plist"}, {2, "FX_Matryoshka_1.plist"}, {3, "FX_Matryoshka_1.plist"},
                 {7, "FX_Matryoshka_3.plist"}, {10, "FX_Matryoshka_5.plist"}, {11, "FX_Matryoshka_0.plist"},
                 {0, "FX_Matryoshka_0.plist"}};
    for (const Case& c : cases) {
        Ptr<HXMatreshka> d = objectWith<HXMatreshka>(
            defWith("MatreshkaDefinition", {{"matreshkaNumber", Value(c.number)}}, {"NextMatreshka"}).get(), b2Vec2(6, 8));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->notesFile(), c.file) << c.number;
    }
}

TEST_F(WindUpToysTest, TheFirstDollWaitsThenStartsItsTuneAndShakesOnlyOnTheFloor) {
    Ptr<HXMatreshka> first = doll(1, b2Vec2(trunk().x - 10, 5));  // standing on the floor
    Ptr<HXMatreshka> aloft = doll(2, trunk() + b2Vec2(10, 2));
    // Without gravity the doll stays in the air for the whole test, so being off the floor is the
    // one thing that keeps it still.
    aloft->objBody()->SetGravityScale(0);
    // The count of starts belongs to the class and goes on from test to test, so it is noted first
    // and compared by its growth.
    const unsigned starts = HXMatreshka::musicStarts();
    // The wait is 0.7 s: 0.65 s are short of it, and 0.1 s more bring the time to 0.75 s.
    runScene(0.65f);
    EXPECT_EQ(first->shakes(), 0u) << "doll 1 waits 0.7 s";
    EXPECT_EQ(HXMatreshka::musicStarts(), starts);
    runScene(0.1f);
    EXPECT_EQ(HXMatreshka::musicStarts(), starts + 1) << "the tune starts after the wait";
    EXPECT_TRUE(HXMatreshka::musicOn());
    EXPECT_EQ(first->shakes(), 1u) << "and the first shake with it";
    runScene(2);
    EXPECT_GE(first->jumps(), 1u) << "each shake ends in a jump";
    EXPECT_EQ(aloft->shakes(), 0u) << "a doll in the air neither shakes";
    // jump is called directly to show that it checks for the floor itself and does not rely on the
    // shake before it. A refused jump must not leave the jumping state on either, as the last
    // check shows.
    aloft->jump();
    EXPECT_EQ(aloft->jumps(), 0u) << "nor jumps";
    EXPECT_FALSE(aloft->jumping());
}

TEST_F(WindUpToysTest, ADollLeapsTowardsTheCharacterHarderFromFurtherAway) {
    struct Case {
        // The doll's offset from the trunk and the side its kick must take: a doll on the left
        // (-6) is thrown to the right (1), and one on the right (8) to the left (-1).
        float dx;
        int side;
    } cases[] = {{-6, 1}, {-14, 1}, {8, -1}};
    float lastNear = 0;
    for (const Case& c : cases) {
        Ptr<HXMatreshka> d = doll(2, trunk() + b2Vec2(c.dx, 0));
        runScene(0.6f);  // settled on the floor, mid-shake
        // The place is read just before the kick, because the doll may have shifted while settling
        // and the impulse depends on where it stands now.
        const float x = d->objBody()->GetPosition().x;
        d->applyJumpImpulse();
        const b2Vec2 j = d->lastJumpImpulse();
        const float m = d->objBody()->GetMass();
        EXPECT_EQ(j.x > 0 ? 1 : -1, c.side) << c.dx;
        // r1 is the random part of the kick, from 0 to 1. For a doll 6 m to the left the base is 3
        // m, m being the mass, and the kick lies between 3 m and 6 m. On the right both the kick
        // and the distance are negative, so the ratio stays positive.
        const float r1 = j.x / (m * 0.5f * (trunk().x - x)) - 1;
        EXPECT_GE(r1, -0.001f) << "the sideways kick is 0.5 m (x_c - x) times 1 to 2";
        EXPECT_LT(r1, 1.001f);
        EXPECT_GE(j.y / m, 23.5f - 0.01f) << "the upward speed gain is 23.5 to 26.5 m/s";
        EXPECT_LE(j.y / m, 26.5f + 0.01f);
        // Dividing by 1 + r1 takes the random part out again. The bases are compared, not the
        // kicks, so the result does not hang on the draw: about 3 times the mass at 6 m and 7
        // times at 14 m.
        if (c.dx == -6) lastNear = j.x / (1 + r1);
        if (c.dx == -14) {
            EXPECT_GT(j.x / (1 + r1), lastNear);
        }
        registry()->removeAllObjects();
    }
}

TEST_F(WindUpToysTest, AnExplodingDollReleasesTheNextWithAnUpwardKickAndTheLastSendsWaves) {
    Ptr<HXMatreshka> third = doll(3, trunk() + b2Vec2(-10, 0));
    runScene(0.2f);
    third->explode();
    // No frame is run in between: explode itself has to take doll 3 out of the registry and put
    // doll 4 in. The kick can then be read before gravity has changed it.
    auto dolls = objectsOf<HXMatreshka>();
    ASSERT_EQ(dolls.size(), 1u) << "doll 3 goes and doll 4 comes";
    EXPECT_EQ(dolls[0]->matreshkaNumber(), 4u);
    EXPECT_EQ(dolls[0]->objectDefinitionName(), third->objectDefinitionName());
    EXPECT_NEAR(dolls[0]->objBody()->GetLinearVelocity().y, 19, 1.0f) << "kicked up at 19 m/s";
    EXPECT_LE(std::fabs(dolls[0]->objBody()->GetLinearVelocity().x), 10.01f);
    EXPECT_EQ(third->wavesSent(), 0u);

    registry()->removeAllObjects();
    Ptr<HXMatreshka> last = doll(10, trunk() + b2Vec2(-10, 0));
    // The case rests on doll 10 being the end of the catalogue's chain, so that is checked first.
    ASSERT_FALSE(last->nextMatreshkaDictionary());
    last->explode();
    runScene(kDt);
    EXPECT_TRUE(objectsOf<HXMatreshka>().empty()) << "the chain ends with doll 10";
    EXPECT_EQ(last->wavesSent(), 2u) << "with two shock waves";

    // A chain cut short ends where its definitions do.
    Ptr<HXMatreshka> cut = registered<HXMatreshka>(
        defWith("MatreshkaDefinition", {{"matreshkaNumber", Value(5)}}, {"NextMatreshka"}).get(), trunk() + b2Vec2(-10, 0));
    // Doll 5 without a next one releases nothing and sends no waves: the waves belong to the last
    // doll of the full chain, not to just any doll with nothing inside.
    cut->explode();
    runScene(kDt);
    EXPECT_TRUE(objectsOf<HXMatreshka>().empty());
    EXPECT_EQ(cut->wavesSent(), 0u);
}

TEST_F(WindUpToysTest, TheTuneStopsWhenADollGoesWithoutExplodingOrTheLastGoes) {
    doll(1, trunk() + b2Vec2(-10, 0));
    runScene(0.8f);
    ASSERT_TRUE(HXMatreshka::musicOn());
    Ptr<HXMatreshka> middle = doll(4, trunk() + b2Vec2(-14, 0));
    middle->explode();
    runScene(kDt);
    registry()->removeObjectAnimated(middle.get(), false);
    // The test's own hold is dropped too, so the doll is really gone when the tune is checked and
    // not merely out of the registry.
    middle = nullptr;
    EXPECT_TRUE(HXMatreshka::musicOn()) << "an exploded doll of the middle leaves the tune playing";
    // Doll 1 is still there and has not exploded, so clearing the registry is the case of a doll
    // that goes without a blast.
    registry()->removeAllObjects();
    EXPECT_FALSE(HXMatreshka::musicOn()) << "a doll removed without exploding stops it";

    Ptr<HXMatreshka> first = doll(1, trunk() + b2Vec2(-10, 0));
    runScene(0.8f);
    ASSERT_TRUE(HXMatreshka::musicOn());
    registry()->removeAllObjects();
    first = nullptr;
    Ptr<HXMatreshka> last = doll(10, trunk() + b2Vec2(-10, 0));
    // Doll 1 is needed to start the tune, and it is still standing when doll 10 explodes, so the
    // tune stops because of the last doll's end and not because no doll is left.
    first = doll(1, trunk() + b2Vec2(-14, 0));
    runScene(0.8f);
    ASSERT_TRUE(HXMatreshka::musicOn());
    last->explode();
    runScene(kDt);
    last = nullptr;
    EXPECT_FALSE(HXMatreshka::musicOn()) << "the last doll's end stops it";
}

// ---- the poison frog ---------------------------------------------------------------------------

TEST_F(WindUpToysTest, ATapPlacesAFrogThatNoTouchPicksUpAndAnItemSwitchTakesAway) {
    auto description = Dictionary::create({{"InfoDictionary", Value("PoisonousFrogDefinition")}});
    auto controller = ptr_cast<HXObjectCreateController>(ClassRegistry::shared().create("HXPoisonousFrogController"));
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->initWithDictionary(description.get()));
    layer->setSelectedItemController(controller.get());
    auto t = touchAt(1, Point(8 * kPTM, 6 * kPTM));
    // A tap is a touch that begins and ends at the same point, and both halves are sent through
    // the layer, which passes them to the selected controller.
    layer->touchesBeganWithEvent({t}, nullptr);
    layer->touchesEndedWithEvent({t}, nullptr);
    auto frogs = objectsOf<HXPoisonousFrog>();
    ASSERT_EQ(frogs.size(), 1u);
    Ptr<HXPoisonousFrog> frog = frogs[0];
    EXPECT_FALSE(frog->objBody()) << "a picture only";
    EXPECT_NEAR(frog->body()->position().x, 8 * kPTM, 0.01f);
    // Asked at the very point where it was placed, the frog still says no, so the refusal has
    // nothing to do with missing it.
    EXPECT_FALSE(frog->queryTouchPoint(b2Vec2(8, 6)));
    auto again = touchAt(2, Point(8 * kPTM, 6 * kPTM));
    layer->touchesBeganWithEvent({again}, nullptr);
    // The drag is looked up while the second touch is still down, since a finished touch could
    // hold nothing in any case.
    EXPECT_EQ(layer->draggedObjectForTouch(again.get()), nullptr) << "a touch on the frog never picks it up";
    layer->touchesEndedWithEvent({again}, nullptr);
    // Held apart from the frog so that the sprite can still be asked for its parent once the frog
    // is gone.
    Ptr<QKSprite> figure(frog->body());
    frog = nullptr;
    // With the Ptr and the list both cleared, the registry has the last hold the test knows of,
    // and the switch can really end the frog.
    frogs.clear();
    layer->setSelectedItemController(nullptr);
    registry()->itemControllerDidSwitch();
    EXPECT_TRUE(objectsOf<HXPoisonousFrog>().empty()) << "switching items takes the frogs away";
    EXPECT_FALSE(figure->parent()) << "with their figures";
}

TEST_F(WindUpToysTest, TheFrogsPartOffsetsFollowTheContentScale) {
    for (float scale : {1.0f, 2.0f}) {
        QKDirector::sharedDirector()->setContentScaleFactor(scale);
        Ptr<HXPoisonousFrog> frog = objectWith<HXPoisonousFrog>(def("PoisonousFrogDefinition"), b2Vec2(6, 6));
        // The scale is put back before the first check. It belongs to the shared director, and an
        // ASSERT leaves the test at once, so a later reset could be skipped and the factor 2 would
        // reach other tests. It also shows that the offsets are settled when the frog is made.
        QKDirector::sharedDirector()->setContentScaleFactor(1);
        ASSERT_TRUE(frog);
        struct Part {
            QKSprite* sprite;
            QKNode* parent;
            // Offset from the parent in points, then the anchor as a share of the sprite's size.
            // Only the offset grows with the scale: the hip's (74, 12) becomes (148, 24) at 2,
            // while its anchor stays (0.47, 0.72).
            float x, y, ax, ay;
        } parts[] = {{frog->head(), frog->body(), 23, 28, 1.0f, 0.3f},   {frog->jaw(), frog->head(), 42, 3, 0.86f, 0.74f},
                     {frog->hip(), frog->body(), 74, 12, 0.47f, 0.72f},  {frog->leg(), frog->hip(), 27, 6, 0.16f, 0.18f},
                     {frog->foot(), frog->leg(), 35, 25, 0.92f, 0.88f},  {frog->shoulder(), frog->body(), 27, 20, 0.53f, 0.82f},
                     {frog->arm(), frog->shoulder(), 6, 5, 0.81f, 0.76f}, {frog->hand(), frog->arm(), 6, 5, 0.8f, 0.77f}};
        for (const Part& p : parts) {
            ASSERT_TRUE(p.sprite);
            // The parts form chains, such as body, hip, leg and foot, so that turning one carries
            // those below it. A part hung on the wrong parent could still have the right offset,
            // hence this check.
            EXPECT_EQ(p.sprite->parent(), p.parent);
            EXPECT_NEAR(p.sprite->position().x, p.x * scale, 0.001f) << scale;
            EXPECT_NEAR(p.sprite->position().y, p.y * scale, 0.001f) << scale;
            EXPECT_NEAR(p.sprite->anchorPoint().x, p.ax, 0.001f);
            EXPECT_NEAR(p.sprite->anchorPoint().y, p.ay, 0.001f);
        }
        EXPECT_EQ(frog->body()->zOrder(), HXPoisonousFrog::kBodyZ);
    }
}
