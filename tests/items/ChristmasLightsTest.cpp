// The Christmas pack and the saw variants on the field: the light bulb's sine range, glow and
// switch; the tree's bulb layout, its groups going out frame by frame, its bark and trail
// colours at frame 4 and its hard-hit rule; the bada-boom's rockets and bursts; the switched
// saw, the fire wheel's flicker and the dark saw's kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "character/HXGrumboParticleEffect.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKScene.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXItemTail.h"
#include "packs/halloween/HXDarkSaw.h"
#include "packs/holidays/HXBadaBoom.h"
#include "packs/holidays/HXBuzzsawAuto.h"
#include "packs/holidays/HXElectricGarland.h"
#include "packs/holidays/HXFireWheel.h"
#include "packs/holidays/HXFireWheelAuto.h"
#include "packs/holidays/HXIcicleGun.h"
#include "packs/holidays/HXIcicleNeedle.h"
#include "packs/holidays/HXLightBulb.h"
#include "packs/holidays/HXXmasTree.h"
#include "packs/independence/HXFireWorkMissile.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Base for the item tests here. It supplies every sprite frame the lights, saws and fireworks ask
// for by name and puts the layer on stage, so that updates, actions and ticks run as they would in
// play.
struct ChristmasLightsTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        // The frames go in before a test creates a bulb, which looks up its glow and its glass by
        // colour number.
        for (unsigned c = 0; c < HXLightBulb::kColorCount; ++c) {
            addFrame(HXLightBulb::glowFrameName(c));
            addFrame(HXLightBulb::bulbFrameName(c));
        }
        for (const char* f : {HXBuzzsawAuto::kPressedFrame, HXBuzzsawAuto::kNormalFrame, "FireWheel_plate.png",
                              HXFireWheelFlashes::kFlareFrame, "FireWheel_MUZZLEFLASH_0.png", "FireWheel_MUZZLEFLASH_1.png",
                              "FireWheel_MUZZLEFLASH_2.png"})
            addFrame(f);
        for (const std::string& f : HXBadaBoom::rocketFrameNames()) addFrame(f);
        layer->onEnter();  // on the stage: the sprites' own actions run
    }
    // Enters the test brick's picture under another name, so these tests check names, places and
    // colours but not the artwork. It needs TestBrick.png in the shared cache, which is why the
    // base's SetUp runs first.
    static void addFrame(const std::string& name) {
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), name);
    }
    static Ptr<HXLightBulb> bulb() {
        auto b = make<HXLightBulb>();
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(b->initWithColor3B(1));
        return b;
    }
    // Adds the object to the registry only if it could be made. A null result reaches the test,
    // which asserts it before going on.
    template <class T>
    Ptr<T> registered(const Dictionary* d, b2Vec2 at) {
        Ptr<T> o = objectWith<T>(d, at);
        if (o) registry()->addNewObject(o.get());
        return o;
    }
    // One definition serves all the saws and only the class name changes. From rest, 40 rad/s²
    // reaches the limit of 20 rad/s in half a second, and braking at 10 rad/s² takes two seconds;
    // the frame counts in the saw tests rest on these times.
    static Ptr<Dictionary> sawDefinition(const char* cls) {
        return definition({{"itemID", Value(cls)}, {"ClassName", Value(cls)}, {"SpriteFrameName", Value("TestBrick.png")},
                           {"isCircleShape", Value(true)}, {"CircleRadius", Value(1.0)}, {"MaxOmega", Value(20.0)},
                           {"AngularAccel", Value(40.0)}, {"AngularBreakes", Value(10.0)}, {"AngularSawVelocity", Value(8.0)},
                           {"ButtonSpriteFrameName", Value("FireWheel_plate.png")}, {"UsesAnchor", Value(false)}});
    }
};
}  // namespace

// ---- the light bulb -------------------------------------------------------------------------

TEST_F(ChristmasLightsTest, TheBulbsSineRangeFollowsItsSetters) {
    // The base is the middle of the range and the amplitude half its width: 0.5 to 1 gives 0.75
    // and 0.25. The setter called last wins and drags the other bound along, so the amplitude
    // cannot become negative.
    struct Case {
        float first, second;
        bool maxFirst;
        float base, amplitude;
    } cases[] = {
        {1.0f, 0.5f, true, 0.75f, 0.25f},    // max 1 then min 0.5: [0.5, 1]
        {-1.0f, 0.0f, false, -0.5f, 0.5f},   // min -1 then max 0: [-1, 0]
        {1.0f, 2.0f, true, 2.0f, 0.0f},      // a minimum above the maximum collapses the range there
        {-1.0f, -2.0f, false, -2.0f, 0.0f},  // a maximum below the minimum too
    };
    for (const Case& c : cases) {
        Ptr<HXLightBulb> b = bulb();
        // The order of the two calls is part of the case. Only the second call can meet a bound
        // the test itself has set.
        if (c.maxFirst) {
            b->setSinMax(c.first);
            b->setSinMin(c.second);
        } else {
            b->setSinMin(c.first);
            b->setSinMax(c.second);
        }
        EXPECT_FLOAT_EQ(b->sinBase(), c.base) << c.first << " " << c.second;
        EXPECT_FLOAT_EQ(b->sinAmplitude(), c.amplitude) << c.first << " " << c.second;
    }
}

TEST_F(ChristmasLightsTest, TheGlowShowsThePowerClampedAndIsWrittenOnlyAfterAChange) {
    struct Case {
        float power;
        // Power from -1 to 1 maps to opacity 0 to 255 and is cut off outside that range. Power 0
        // gives 127.5, stored as 127, and 0.5 gives 0.75 × 255 = 191.25, stored as 191.
        int opacity;
    } cases[] = {{-1, 0}, {0, 127}, {1, 255}, {3, 255}, {-4, 0}, {0.5f, 191}};
    for (const Case& c : cases) {
        Ptr<HXLightBulb> b = bulb();
        b->setIsOn(true);
        b->setPower(c.power);
        b->update(kDt);
        EXPECT_EQ(b->glowOpacity(), c.opacity) << c.power;
    }
    Ptr<HXLightBulb> b = bulb();
    b->setIsOn(true);
    // Switching on counts as the one change, so the first update writes and the next four find
    // nothing to do.
    for (int i = 0; i < 5; ++i) b->update(kDt);
    EXPECT_EQ(b->opacityWrites(), 1u) << "outside the sine the glow is written once per change";
    b->setSinMode(true);
    for (int i = 0; i < 5; ++i) b->update(kDt);
    // One write from before plus five in the sine.
    EXPECT_EQ(b->opacityWrites(), 6u) << "in the sine every frame";
}

TEST_F(ChristmasLightsTest, TheSineSwingsAtItsFrequencyAndAnOffBulbStandsStill) {
    Ptr<HXLightBulb> b = bulb();
    b->setSinMode(true);
    b->setSinMin(-1.0f);
    b->setSinMax(0.0f);
    b->setSinFrequency(0.25f);  // a quarter period in 1 s
    // A whole second passes while the bulb is off. Had it counted, the quarter-period checks below
    // would be a quarter turn out.
    b->update(1.0f);
    EXPECT_FLOAT_EQ(b->sinTime(), 0) << "an off bulb does not advance";
    b->setIsOn(true);
    // The range -1 to 0 has base -0.5 and amplitude 0.5. After 1 s of the 4 s period the sine is
    // 1, so the power is 0; after 3 s it is -1, so the power is -1.
    b->update(1.0f);
    EXPECT_NEAR(b->power(), 0.0f, 1e-5f) << "the top of the swing";
    b->update(2.0f);
    EXPECT_NEAR(b->power(), -1.0f, 1e-5f) << "three quarters: the bottom";
    // At frequency 0 the sine's argument is 0 whatever time has gone by, which leaves the base of
    // -0.5.
    b->setSinFrequency(0);
    b->update(0.3f);
    EXPECT_FLOAT_EQ(b->power(), -0.5f) << "frequency 0 holds the centre";
    // No update follows: the switch itself must set the power and darken the glow, since an off
    // bulb stands still.
    b->setIsOn(false);
    EXPECT_FLOAT_EQ(b->power(), -1.0f);
    EXPECT_EQ(b->glowOpacity(), 0) << "switched off, dark at once";
}

// ---- the Christmas tree ---------------------------------------------------------------------

TEST_F(ChristmasLightsTest, TheTreeHangsItsFifteenBulbsByTheLayoutForTheScale) {
    // The layout is written for content scale 2; at scale 1 each coordinate is halved.
    for (float scale : {2.0f, 1.0f}) {
        QKDirector::sharedDirector()->setContentScaleFactor(scale);
        auto def = definition({{"itemID", Value("XmasTree")}, {"SpriteFrameName", Value("TestBrick.png")}});
        Ptr<HXXmasTree> tree = registered<HXXmasTree>(def.get(), b2Vec2(10, 10));
        ASSERT_TRUE(tree);
        ASSERT_EQ(tree->bulbs().size(), 4u);
        const float s = scale == 1.0f ? 0.5f : 1.0f;
        // Layout x counts from the tree's middle and y from its lower edge, so only x is shifted,
        // by half the sprite's width.
        const float w = tree->sprite()->contentSize().width;
        size_t n = 0;
        for (size_t g = 0; g < 4; ++g) {
            ASSERT_EQ(tree->bulbs()[g].size(), HXXmasTree::bulbLayout()[g].size());
            for (size_t i = 0; i < tree->bulbs()[g].size(); ++i, ++n) {
                const HXLightBulb& b = *tree->bulbs()[g][i];
                // Taken by the same group and index as the bulb, so a bulb placed in the wrong
                // group fails here even when the total is right.
                const HXXmasTreeBulbPosition p = HXXmasTree::bulbLayout()[g][i];
                EXPECT_FLOAT_EQ(b.position().x, p.x * s + w / 2) << scale << " " << g << " " << i;
                EXPECT_FLOAT_EQ(b.position().y, p.y * s);
                EXPECT_EQ(b.bulb()->parent(), tree->sprite()) << "the bulbs move with the tree";
                EXPECT_TRUE(b.isOn());
                EXPECT_FLOAT_EQ(b.sinMin(), 0.5f);
                EXPECT_FLOAT_EQ(b.sinMax(), 1.0f);
                EXPECT_LT(b.sinFrequency(), 0.95f);
            }
        }
        // Groups of 4, 4, 4 and 3.
        EXPECT_EQ(n, 15u);
        EXPECT_EQ(tree->sprite()->parent(), layer.get());
        EXPECT_EQ(tree->sprite()->zOrder(), HXXmasTree::kTreeZ);
        // The tree of this scale has to go before the next one is made under another scale.
        registry()->removeAllObjects();
    }
    QKDirector::sharedDirector()->setContentScaleFactor(1.0f);
}

TEST_F(ChristmasLightsTest, EachBreakFrameTakesAGroupAndFrameFourShedsBarkAndRecolours) {
    // A single colour entry for two trails, on purpose: the tree must colour the first, leave the
    // second as it was and report the mismatch.
    Ptr<Array> colors = Array::create({Value(Dictionary::create({{"TailColor", Value(Dictionary::create(
                                                                     {{"r", Value(10)}, {"g", Value(200)}, {"b", Value(30)}}))}}))});
    Ptr<Array> tails = Array::create({Value(Dictionary::create({{"TailWidth", Value(10.0)}})),
                                      Value(Dictionary::create({{"TailWidth", Value(10.0)}}))});
    Ptr<Array> frames = Array::create();
    // Six pictures, numbered from 0, make 5 the last frame the tree can be set to.
    for (int i = 0; i < 6; ++i) frames->add(Value("TestBrick.png"));
    auto def = definition({{"itemID", Value("XmasTree")}, {"SpriteFrameName", Value(frames.get())}, {"FrameChangeHitCount", Value(1)},
                           {"UsesShapeName", Value(false)}, {"TailColors", Value(colors.get())}, {"Tails", Value(tails.get())},
                           {"ObjectHitEmitter", Value("FX_bark1.plist")}});
    Ptr<HXXmasTree> tree = registered<HXXmasTree>(def.get(), b2Vec2(10, 10));
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->tails().size(), 2u) << "the fixture gives the tree two trails";
    const size_t groupSizes[] = {4, 4, 4, 3};
    // Frames must be set in order, since each one removes the group now at the front. The front
    // group's size is therefore read before the call, and it shows which group is about to go.
    for (unsigned n = 1; n <= 4; ++n) {
        const size_t before = tree->bulbs().size();
        EXPECT_EQ(tree->bulbs().front().size(), groupSizes[n - 1]) << "group " << n - 1 << " goes at frame " << n;
        if (n == 4) {
            // The log is captured around frame 4 alone, where the trails are recoloured, so a
            // message from an earlier frame cannot satisfy the check.
            LogCapture log;
            tree->setFrame(n);
            EXPECT_TRUE(log.contains("TailColors")) << "one entry for two trails is reported";
        } else {
            tree->setFrame(n);
        }
        EXPECT_EQ(tree->bulbs().size(), before - 1);
    }
    EXPECT_TRUE(tree->bulbs().empty());
    EXPECT_EQ(tree->objectHitSystems(), std::set<std::string>{"FX_bark1.plist"});
    // The trails are held by a type that does not offer a colour, so the cast also checks that
    // they can be coloured at all.
    auto* first = dynamic_cast<QKRGBAProtocol*>(tree->tails()[0].get());
    auto* second = dynamic_cast<QKRGBAProtocol*>(tree->tails()[1].get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->color(), (qkColor3B{10, 200, 30}));
    EXPECT_EQ(second->color(), qkWHITE) << "the trail without an entry keeps its colour";
    // There are five frames after the first but only four groups, so the last frame must cope with
    // an empty list.
    tree->setFrame(5);
    EXPECT_TRUE(tree->bulbs().empty());
    // Calming down with no group left switches nothing and is safe.
    tree->setBulbsNormal();
    tree->grumboWasHit();
}

TEST_F(ChristmasLightsTest, AHitOnTheDollBlinksTheBulbsForHalfASecondThenOneGoesDark) {
    auto def = definition({{"itemID", Value("XmasTree")}, {"SpriteFrameName", Value("TestBrick.png")}});
    Ptr<HXXmasTree> tree = registered<HXXmasTree>(def.get(), b2Vec2(10, 10));
    ASSERT_TRUE(tree);
    // The hit widens the sine down to -1 and raises it to 10 Hz, so the bulbs blink from fully
    // dark instead of glimmering between 0.5 and 1.
    tree->grumboWasHit();
    EXPECT_EQ(tree->shakes(), 1u);
    for (const auto& g : tree->bulbs())
        for (const auto& b : g) {
            EXPECT_FLOAT_EQ(b->sinMin(), -1.0f);
            EXPECT_FLOAT_EQ(b->sinFrequency(), 10.0f);
        }
    // 29 ticks are 0.483 s and 31 are 0.517 s, so the half second ends between the two checks
    // without either one depending on the exact tick.
    tick(29);
    EXPECT_EQ(tree->bulbsLit(), 15u);
    tick(2);
    EXPECT_EQ(tree->bulbsLit(), 14u) << "0.5 s later one bulb went dark";
    // The range is restored on the bulb that went dark as well: it is off, but it still belongs to
    // its group.
    for (const auto& g : tree->bulbs())
        for (const auto& b : g) EXPECT_FLOAT_EQ(b->sinMin(), 0.5f);
}

TEST_F(ChristmasLightsTest, OnlyAHitOfFortyMetresASecondThrowsOneHitSystemOutFromThePart) {
    addDoll();
    auto def = definition({{"itemID", Value("XmasTree")}, {"SpriteFrameName", Value("TestBrick.png")},
                           {"ObjectHitEmitter", Value("FX_bark1.plist")}});
    // The limit of 40 m/s is inclusive, and a harder hit does not throw out more than one system.
    struct Case {
        float speed;
        unsigned systems;
    } cases[] = {{39.9f, 0}, {40.0f, 1}, {55.0f, 1}};
    // A hit recorded as the contact records it: the speed and the part hit.
    struct HitTree : HXXmasTree {
        void record(b2Body* part, float speed) {
            collidedBody_ = part;
            collidedBodyLocalContactPoint_ = b2Vec2(0.3f, 0.1f);
            contactVelocity_ = speed;
        }
    };
    for (const Case& c : cases) {
        // A new tree for each case, so its count of started systems begins at 0.
        Ptr<HitTree> tree = registered<HitTree>(def.get(), b2Vec2(10, 10));
        ASSERT_TRUE(tree);
        tree->record(grumbo->body(), c.speed);
        tree->resetObjectHitSystems();
        EXPECT_EQ(tree->hitSystemsStarted(), c.systems) << c.speed;
    }
}

// ---- the bada-boom --------------------------------------------------------------------------

TEST_F(ChristmasLightsTest, ATouchAnywhereLightsTheBombWhoseFourRocketsSpreadAndAlternate) {
    auto def = definition({{"itemID", Value("BadaBoom")}, {"SpriteFrameName", Value("TestBrick.png")}});
    // The creation point (3, 30) is well away from where the bomb must stand, so a bomb that used
    // it would fail the position checks.
    Ptr<HXBadaBoom> bomb = registered<HXBadaBoom>(def.get(), b2Vec2(3, 30));
    ASSERT_TRUE(bomb);
    const Size win = QKDirector::sharedDirector()->winSize();
    const float h = bomb->sprite()->contentSize().height;
    EXPECT_NEAR(bomb->objBody()->GetPosition().x, win.width / 2 / HXPTMRatio, 1e-4f) << "the touch point is not used";
    // The body stands half the sprite's height above the bottom, plus 1.6 m.
    EXPECT_NEAR(bomb->objBody()->GetPosition().y, h / 2 / HXPTMRatio + 1.6f, 1e-4f);
    EXPECT_EQ(bomb->objBody()->GetType(), b2_kinematicBody);
    // The query has a side effect: it returns false, so no drag begins, yet it lights the fuse and
    // creates the rockets.
    EXPECT_FALSE(bomb->queryTouchPoint(b2Vec2(1, 1))) << "never dragged, lit wherever the touch is";
    EXPECT_TRUE(bomb->isShowRunnig());
    ASSERT_EQ(bomb->rockets().size(), 4u);
    bomb->queryTouchPoint(b2Vec2(1, 1));
    EXPECT_EQ(bomb->rockets().size(), 4u) << "a second touch during the fuse does nothing";
    for (size_t i = 0; i < 4; ++i) {
        const HXBadaBoomFireWorkRocket& r = *bomb->rockets()[i];
        // Each rocket gets a quarter of the screen's width and bursts over its middle, at 1/8,
        // 3/8, 5/8 and 7/8. The height varies between 55% and 75% of the screen, so only its
        // limits are checked.
        EXPECT_FLOAT_EQ(r.explosivePosition().x, (i + 0.5f) * win.width / 4);
        EXPECT_GE(r.explosivePosition().y, win.height * 0.55f - 1e-3f);
        EXPECT_LE(r.explosivePosition().y, win.height * 0.75f + 1e-3f);
        EXPECT_FALSE(r.visible());
        if (i > 0) {
            EXPECT_NE(r.numberOfColor(), bomb->rockets()[i - 1]->numberOfColor()) << "red and green in turn";
        }
    }
    EXPECT_FALSE(bomb->isRocketStart());
    // The start is due at 1.6 s. The scene is looked at after 1.45 s and again after 1.70 s, which
    // leaves a margin on both sides for whole frames.
    runScene(1.45f);  // the fuse and the swell: 1.5 s and 0.1 s
    EXPECT_FALSE(bomb->isRocketStart());
    runScene(0.25f);
    EXPECT_TRUE(bomb->isRocketStart());
    for (const auto& r : bomb->rockets()) EXPECT_TRUE(r->visible());
}

TEST_F(ChristmasLightsTest, ARocketBurstsInItsColourWithTheBombsExplosionAndEmitsWhatItsFrameNames) {
    addDoll();
    // "RocketsEmitted" names one frame only; no "EmittedOnExplosionObjects".
    auto emitted = Dictionary::create({{HXBadaBoom::rocketFrameNames()[0], Value(Dictionary::create(
                                                                               {{"ObjectsCount", Value(1)}}))}});
    auto def = definition({{"itemID", Value("BadaBoom")}, {"SpriteFrameName", Value("TestBrick.png")},
                           {"RocketsEmitted", Value(emitted.get())}});
    Ptr<HXBadaBoom> bomb = registered<HXBadaBoom>(def.get(), b2Vec2(3, 3));
    ASSERT_TRUE(bomb);
    EXPECT_FALSE(bomb->emittedOnExplosionObjectsComponent());
    bomb->touchBegan();
    // The counter is shared by all rockets and keeps its value between tests, so the test compares
    // with this starting figure.
    const unsigned bursts = HXBadaBoomFireWorkRocket::burstsSoFar();
    // Each burst's ring shows in its rocket's colour: red (1.0, 0.2, 0.2) or green (0.2, 0.8, 0.2).
    std::vector<std::string> colours;
    std::set<QKNode*> rings;
    QKTextureCache* textures = QKTextureCache::sharedTextureCache();
    // 2.5 s, looked through one frame at a time, because a ring has to be caught while it is still
    // a child of the layer.
    for (int frame = 0; frame < 150; ++frame) {
        runScene(kDt);
        for (const Ptr<QKNode>& n : layer->children()) {
            auto* ring = dynamic_cast<QKSprite*>(n.get());
            // Accepts sprites that show the circle picture and have not been counted yet. A ring
            // stays for several frames and would otherwise be counted in each of them.
            if (!ring || rings.count(ring) || ring->texture() != textures->textureForKey(HXFireWorkMissile::kCircleFile)) continue;
            rings.insert(ring);
            const qkColor3B c = ring->color();
            // As bytes, 1.0 is 255, 0.8 is 204 and 0.2 is 51.
            colours.push_back(c == qkColor3B{255, 51, 51} ? "red" : c == qkColor3B{51, 204, 51} ? "green" : "another colour");
        }
    }
    // Asserted before the loop, which reads the colours by rocket index. The rings are compared in
    // the order they appeared, so the rockets must also burst in the order they were created.
    ASSERT_EQ(colours.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(colours[i], bomb->rockets()[i]->numberOfColor() == 0 ? "red" : "green") << "burst " << i;
    EXPECT_EQ(HXBadaBoomFireWorkRocket::burstsSoFar(), bursts + 4) << "four bursts, each a real explosion";
    // The bomb still holds its rockets after they have left the layer, so they can be asked here.
    for (const auto& r : bomb->rockets()) {
        EXPECT_TRUE(r->hasBurst());
        EXPECT_FALSE(r->parent()) << "a burst rocket leaves the layer";
    }
}

// ---- the saws -------------------------------------------------------------------------------

TEST_F(ChristmasLightsTest, TheDarkSawCarriesItsOwnKind) {
    Ptr<HXDarkSaw> s = registered<HXDarkSaw>(sawDefinition("HXDarkSaw").get(), b2Vec2(10, 10));
    ASSERT_TRUE(s);
    // The shared saw definition names no kind, so the number has to come from the class.
    EXPECT_EQ(HXBodyData(s->objBody())->kind, 119);
}

TEST_F(ChristmasLightsTest, TheSwitchedSawRunsWhereItWasMadeAndATapOnItsPlateSwitchesIt) {
    Ptr<HXBuzzsawAuto> s = registered<HXBuzzsawAuto>(sawDefinition("HXBuzzsawAuto").get(), b2Vec2(10, 10));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->buttonIsPressed()) << "a new switched saw runs";
    EXPECT_TRUE(s->buttonPress()->visible());
    EXPECT_FALSE(s->buttonNormal()->visible());
    EXPECT_EQ(s->objBody()->GetType(), b2_kinematicBody);
    // Full speed is reached after half a second. The second half shows that the speed stays at the
    // limit and does not climb past it.
    for (int i = 0; i < 60; ++i) frame({s.get()});
    EXPECT_FLOAT_EQ(s->curSpd(), 20) << "up to MaxOmega at 40 rad/s²";
    EXPECT_NEAR(s->objBody()->GetAngularVelocity(), 20, 1e-4f);
    // The plate is 30 x 20 points at the creation point.
    EXPECT_FALSE(s->queryTouchPoint(b2Vec2(10 + 40 / HXPTMRatio, 10))) << "beside the plate";
    ASSERT_TRUE(s->queryTouchPoint(b2Vec2(10, 10)));
    // The query only asks whether the plate was touched; the attach is what switches the saw.
    s->attachToPoint(b2Vec2(10, 10));
    EXPECT_FALSE(s->buttonIsPressed());
    EXPECT_FALSE(s->buttonPress()->visible());
    EXPECT_TRUE(s->buttonNormal()->visible());
    // A finger that moves on and lifts must neither pull the saw along nor count as a second tap.
    s->moveAttachPointTo(b2Vec2(20, 20));
    s->deattach();
    EXPECT_NEAR(s->objBody()->GetPosition().x, 10, 1e-4f) << "never dragged";
    // 2.5 s, half a second more than braking from 20 rad/s takes. The speed must end on 0 itself
    // and not swing past it.
    for (int i = 0; i < 150; ++i) frame({s.get()});
    EXPECT_EQ(s->curSpd(), 0) << "braked to exactly 0";
    // A spin from outside must survive the next frame: a stopped saw no longer writes its speed to
    // the body.
    s->objBody()->SetAngularVelocity(3);
    frame({s.get()});
    EXPECT_NEAR(s->objBody()->GetAngularVelocity(), 3, 1e-4f) << "stopped, it leaves the body alone";
    const auto& all = registry()->gameObjects();
    EXPECT_NE(std::find(all.begin(), all.end(), Ptr<HXGameObject>(s.get())), all.end()) << "a lifted finger does not remove it";
}

TEST_F(ChristmasLightsTest, TheFireWheelFlickersWhileHeldNeverTheSameFrameTwiceAtThreeFlareLevels) {
    Ptr<HXFireWheel> w = registered<HXFireWheel>(sawDefinition("HXFireWheel").get(), b2Vec2(10, 10));
    ASSERT_TRUE(w);
    const HXFireWheelFlashes& f = w->flashes();
    ASSERT_EQ(f.arrayFires().size(), 4u);
    ASSERT_EQ(f.arrayBlincks().size(), 4u);
    EXPECT_FALSE(f.visible()) << "hidden before the first grab";
    // Flash k sits at the sprite's centre plus (1.4c - 4.4s, 4.4c + 1.4s) m; k = 1 is a quarter turn.
    const Size size = w->sprite()->contentSize();
    // For k = 1 the cosine is 0 and the sine 1, so the offset (1.4c - 4.4s, 4.4c + 1.4s) becomes
    // (-4.4, 1.4) m.
    EXPECT_NEAR(f.arrayFires()[1]->position().x, size.width / 2 - 4.4f * HXPTMRatio, 1e-3f);
    EXPECT_NEAR(f.arrayFires()[1]->position().y, size.height / 2 + 1.4f * HXPTMRatio, 1e-3f);
    // The place turns anticlockwise, while a sprite's rotation counts clockwise in degrees, hence
    // the minus sign.
    EXPECT_FLOAT_EQ(f.arrayFires()[1]->rotation(), -90);
    w->attachToPoint(b2Vec2(10, 10));
    EXPECT_TRUE(f.visible());
    std::set<int> opacities;
    // Taken before the first tick, so that tick too must choose another frame than the one already
    // set.
    int last = f.lastMuzzleIndex();
    for (int i = 0; i < 300; ++i) {
        // The flicker's callback is called directly, which makes each turn of the loop exactly one
        // change of flash.
        w->fireLaser(0.02f);
        EXPECT_NE(f.lastMuzzleIndex(), last) << "tick " << i;
        last = f.lastMuzzleIndex();
        const int o = f.arrayBlincks()[0]->opacity();
        opacities.insert(o);
        const float scale = f.arrayBlincks()[0]->scale();
        // Size and opacity change together: 102, 127 and 153 are 0.4, 0.5 and 0.6 of 255, and the
        // scale is twice that fraction.
        EXPECT_FLOAT_EQ(scale, o == 102 ? 0.8f : o == 127 ? 1.0f : 1.2f) << o;
    }
    // 300 ticks leave ample room for each of the three levels to turn up.
    EXPECT_EQ(opacities, (std::set<int>{102, 127, 153}));
    w->deattach();
    EXPECT_FALSE(f.visible());
}

TEST_F(ChristmasLightsTest, TheSwitchedFireWheelBurnsOnlyAfterItsButtonWentOffAndOn) {
    Ptr<HXFireWheelAuto> w = registered<HXFireWheelAuto>(sawDefinition("HXFireWheelAuto").get(), b2Vec2(10, 10));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->buttonIsPressed());
    EXPECT_FALSE(w->flashes().visible()) << "a new one shows no flashes";
    // The wheel starts with its button pressed, so the first tap switches it off and the second on
    // again. Only that second tap shows the flashes.
    w->attachToPoint(b2Vec2(10, 10));
    EXPECT_FALSE(w->flashes().visible());
    w->attachToPoint(b2Vec2(10, 10));
    EXPECT_TRUE(w->buttonIsPressed());
    EXPECT_TRUE(w->flashes().visible());
    // Its flashes sit at (1.1c - 3.5s, 3.5c + 1.1s) m: k = 0 straight up.
    const Size size = w->sprite()->contentSize();
    // With k = 0 the cosine is 1 and the sine 0, which leaves (1.1, 3.5) m from the sprite's
    // centre.
    EXPECT_NEAR(w->flashes().arrayFires()[0]->position().x, size.width / 2 + 1.1f * HXPTMRatio, 1e-3f);
    EXPECT_NEAR(w->flashes().arrayFires()[0]->position().y, size.height / 2 + 3.5f * HXPTMRatio, 1e-3f);
}

// ---- the electric garland -------------------------------------------------------------------

TEST_F(ChristmasLightsTest, TheCableHangsAtLeastFiveAndAHalfMetresAndAtMostToTheGround) {
    // The cable hangs from 0.5 m above the top, at 20.5, down to the touch, but is at least 5.5 m
    // long and at most reaches the ground. A touch at 10.5 gives 10 m; one at 18 would give 2.5 m
    // and is raised to 5.5.
    struct Case {
        float y, length;
        unsigned bulbs, points, segments;
    } cases[] = {
        {21.0f, 5.5f, 6, 5, 20},   // above the top of the world
        {18.0f, 5.5f, 6, 5, 20},   // within 5.5 m of the anchor (top 20, anchor 20.5)
        {10.5f, 10.0f, 10, 5, 32},
        {2.0f, 18.5f, 19, 10, 59},   // the ground at 2: exactly to it
        {-5.0f, 18.5f, 19, 10, 59},  // below the ground: to the ground
    };
    for (const Case& c : cases) {
        const float L = HXElectricGarland::cableLength(20.0f, 2.0f, c.y);
        EXPECT_FLOAT_EQ(L, c.length) << c.y;
        // One bulb for each metre begun, so 5.5 m carries 6 and 18.5 m carries 19.
        EXPECT_EQ(static_cast<unsigned>(std::ceil(L)), c.bulbs) << c.y;
        // The shortest cable keeps 5 points and 20 segments, so a short one still hangs as a
        // smooth curve.
        EXPECT_EQ(HXElectricGarland::cablePoints(L), c.points) << c.y;
        EXPECT_EQ(HXElectricGarland::cableSegments(L), c.segments) << c.y;
    }
}

TEST_F(ChristmasLightsTest, TheGarlandsPlugSticksToTheDollShocksItAndTearsOffAtItsLimit) {
    addDoll();
    addFrame(HXElectricGarland::kPlugFrame);
    const b2Vec2 doll = grumbo->body()->GetPosition();
    Ptr<HXElectricGarland> g = make<HXElectricGarland>();
    // The garland is made without a definition, so its length, bulbs and plug must all come from
    // the class and the touch point.
    ASSERT_TRUE(g->initWithDictionaryPosition(nullptr, b2Vec2(doll.x, doll.y)));
    registry()->addNewObject(g.get());
    ASSERT_EQ(g->bulbs().size(), static_cast<size_t>(std::ceil(g->length())));
    // At rest the power swings between -1 and 0 at 0.2 Hz: a slow glow that reaches at most half
    // of the full opacity.
    for (const auto& b : g->bulbs()) {
        EXPECT_FLOAT_EQ(b->sinMin(), -1.0f);
        EXPECT_FLOAT_EQ(b->sinMax(), 0.0f);
        EXPECT_FLOAT_EQ(b->sinFrequency(), 0.2f);
    }
    // The upper end is fixed and only the plug can fall, swing and be pulled.
    EXPECT_EQ(g->secondBody()->GetType(), b2_dynamicBody);
    EXPECT_EQ(g->objBody()->GetType(), b2_staticBody);
    // The plug brought onto the doll's trunk: the contact asks for the weld, the update makes it.
    g->secondBody()->SetTransform(doll, 0);
    // Stopped, so that the plug does not fly off before the contact is noticed.
    g->secondBody()->SetLinearVelocity(b2Vec2(0, 0));
    const float health = grumbo->health();
    // A joint cannot be created while the physics step is reporting contacts, so the weld comes a
    // little later than the touch. 30 frames are the most it may take.
    for (int i = 0; i < 30 && !g->secondBodyAttached(); ++i) runScene(kDt);
    ASSERT_TRUE(g->secondBodyAttached());
    EXPECT_EQ(g->attachedGrumbo(), grumbo.get());
    EXPECT_TRUE(grumbo->electroShock()->isOn());
    for (const auto& b : g->bulbs()) {
        EXPECT_FLOAT_EQ(b->sinFrequency(), 3.0f);
        EXPECT_FLOAT_EQ(b->sinMax(), 1.0f);
    }
    runScene(1.0f);
    // The plug may come off by itself during that second, and then the loss says nothing about the
    // rate. The tolerance of 1 point covers the few frames between the first health reading and
    // the start of the second.
    if (g->secondBodyAttached()) {
        EXPECT_NEAR(health - grumbo->health(), 14.0f, 1.0f) << "14 health points a second while shocked";
    }
    // A pull far over the limit tears the plug off.
    g->secondBody()->ApplyLinearImpulseToCenter(b2Vec2(0, 1e6f), true);
    for (int i = 0; i < 30 && g->secondBodyAttached(); ++i) runScene(kDt);
    EXPECT_FALSE(g->secondBodyAttached());
    EXPECT_GT(g->tears(), 0u);
    // The joint must be given up along with the attachment; a pointer left here would refer to a
    // joint that no longer exists.
    EXPECT_FALSE(g->weldJoint());
    EXPECT_FALSE(grumbo->electroShock()->isOn()) << "the shock ends with the tear";
    for (const auto& b : g->bulbs()) EXPECT_FLOAT_EQ(b->sinFrequency(), 0.2f);
}

// ---- the icicle gun -------------------------------------------------------------------------

TEST_F(ChristmasLightsTest, MoreThanSixCountedIciclesFreezeTheDollWhenTheGunGoesUnlessItBurns) {
    addDoll();
    // Six hits are not enough and seven are. A burning doll is not frozen and keeps its count,
    // while freezing takes six parts and sets the count back to 0.
    struct Case {
        unsigned hits;
        bool burning;
        int frozen;
        unsigned after;
    } cases[] = {{6, false, 0, 6}, {7, true, 0, 7}, {7, false, 6, 0}};  // the last one freezes
    auto icicle = make<HXIcicleBullet>();
    for (const Case& c : cases) {
        // The count belongs to the doll and outlasts a case, so every case starts from 0.
        HXIciclePistol::setHitCount(grumbo.get(), 0);
        for (unsigned i = 0; i < c.hits; ++i) icicle->freezeGrumbo();
        ASSERT_EQ(HXIciclePistol::hitCount(grumbo.get()), c.hits);
        if (c.burning) grumbo->particleEffect()->setCurrentState(HXGrumboParticleEffect::kStateBurning);
        HXIciclePistol::tryFreezeGrumbo();
        EXPECT_EQ(grumbo->freezeEffect()->frozenPartsCount(), c.frozen) << c.hits << " " << c.burning;
        EXPECT_EQ(HXIciclePistol::hitCount(grumbo.get()), c.after) << c.hits << " " << c.burning;
        // Puts out the fire of the burning case, which would otherwise stop the next doll from
        // freezing.
        grumbo->particleEffect()->setCurrentState(0);
    }
    // While a part is frozen a hit does not count.
    HXIciclePistol::setHitCount(grumbo.get(), 2);
    icicle->freezeGrumbo();
    EXPECT_EQ(HXIciclePistol::hitCount(grumbo.get()), 2u);
}

TEST_F(ChristmasLightsTest, ANeedleSitsInItsPartTowardsTheContactAndASeventhTakesTheOldest) {
    addDoll();
    for (int i = 1; i <= 3; ++i) addFrame("IcicleNeedle" + std::to_string(i) + ".png");
    b2Body* trunk = grumbo->body();
    // The contact is straight above the trunk's centre, so the needle's direction is upwards. Its
    // distance of 2 m plays no part, as the offset below shows.
    const b2Vec2 c = trunk->GetPosition() + b2Vec2(0, 2);
    Ptr<HXIcicleNeedle> n = make<HXIcicleNeedle>();
    ASSERT_TRUE(n->collideToBodyWorldContactPoint(trunk, c));
    const float t = 1.682f + 0.2f * n->sprite()->contentSize().width / HXPTMRatio;
    EXPECT_NEAR(n->offset(), t, 1e-5f) << "the trunk's offset plus a fifth of the needle";
    EXPECT_NEAR(n->objBody()->GetPosition().x, trunk->GetPosition().x, 1e-4f);
    EXPECT_NEAR(n->objBody()->GetPosition().y, trunk->GetPosition().y + t, 1e-4f);
    // The direction to the contact is π/2, and the added half turn makes the needle's x axis point
    // back down into the trunk.
    EXPECT_NEAR(n->objBody()->GetAngle(), b2_pi / 2 + b2_pi, 1e-5f) << "its x axis points into the part";
    ASSERT_TRUE(n->weld());
    EXPECT_EQ(n->weld()->GetBodyA(), trunk);
    struct Case {
        int part;
        float offset;
    } offsets[] = {{0, 1.682f}, {1, 1.537f}, {2, 0.754f}, {5, 0.754f}};
    for (const Case& o : offsets) EXPECT_FLOAT_EQ(HXIcicleNeedle::partOffset(o.part), o.offset);
    // Seven icicles into the doll: the first goes, six stay.
    std::vector<Ptr<HXIcicleNeedle>> made;
    struct TestIcicle : HXIcicleBullet {};
    Ptr<TestIcicle> icicle = make<TestIcicle>();
    ASSERT_TRUE(icicle->init());
    for (int i = 0; i < 7; ++i) icicle->addPartsOfPatronToGrumboPart(trunk);
    // The needle made by hand above was not put into the registry, so these six all come from the
    // seven icicles.
    EXPECT_EQ(registry()->getObjectsKindOfClass("HXIcicleNeedle").size(), 6u);
    // Taking away the oldest needle does not take back its hit, so the count goes on past the
    // number of needles shown.
    EXPECT_EQ(HXIciclePistol::hitCount(grumbo.get()), 7u);
}

// ---- the switched fire wheel on screen ------------------------------------------------------

namespace {
// Uses the real Christmas catalogue and shapes instead of the test brick, because this check reads
// the picture as drawn.
struct SwitchedFireWheelOnScreenTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        // A failed ASSERT in the base only ends the base's own SetUp, so without this check
        // loading would go on over a half-built fixture.
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "Christmas");
    }
};
}  // namespace

TEST_F(SwitchedFireWheelOnScreenTest, ItsButtonShowsOnItsHubAsTheSwitchedSawsDoes) {
    Ptr<QKScene> scene = QKScene::node();
    scene->addChildZTag(layer.get(), 0, kQKNodeTagInvalid);
    QKDirector* director = QKDirector::sharedDirector();
    director->runWithScene(scene.get());
    Ptr<HXGameObject> wheel = HXObjectFactory::sharedFactory()->createNewObjectInPosition("FireWheelAutoDefinition", b2Vec2(10, 8));
    ASSERT_TRUE(dynamic_cast<HXFireWheelAuto*>(wheel.get()));
    // Moves the sprites to their bodies without letting time pass; no game loop runs here to do it
    // before the drawing.
    HXGameScene::updateBodiesOfWorld(HXWorld, 0);
    director->drawScene();
    // Read while the director is still running the scene, before it is ended in the next line.
    RGBAImage image = view->readPixels();
    director->end();
    ASSERT_FALSE(image.empty());
    // The button stands where the wheel was made, (150, 120) points: its green cap (the saw runs)
    // in the middle of the grey plate, both over the wheel's hub.
    const int x = 150, y = image.height - 120;
    int green = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const qkColor4B c = image.pixel(x + dx, y + dy);
            // Adds 1 for each pixel that is clearly green. Of the 25 pixels looked at 3 are
            // enough, which allows for shading and soft edges.
            green += c.g > 150 && c.r < 110 && c.b < 130;
        }
    EXPECT_GE(green, 3) << "the cap shows";
    // 8 pixels to either side is still within the plate's half width of 15.
    for (const int side : {-8, 8}) {  // between the cap and the screws
        const qkColor4B plate = image.pixel(x + side, y);
        // Grey means that the three channels lie close together; the brightness limits below then
        // separate the plate from lighter or darker parts.
        EXPECT_NEAR(plate.r, plate.g, 15) << side;
        EXPECT_NEAR(plate.g, plate.b, 15) << side;
        EXPECT_GT(plate.r, 80) << side;
        EXPECT_LT(plate.r, 140) << side << ": the plate shows";
    }
}
