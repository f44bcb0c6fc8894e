// The marks hits leave on the doll: bruises and wounds that show only on the hit that
// empties a part's damage pool, the faces and states that refuse them, one sprite per
// tag, blots, the pie, the plasma glow and its build-up, the removers, and the colour of the
// blood the doll bleeds in its wounds, cut wounds and cut ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboEffectSpritesHandler.h"
#include "character/HXGrumboFace.h"
#include "damage/HXBloodSwitcher.h"
#include "damage/HXBruise.h"
#include "damage/HXGrumboCutStub.h"
#include "engine/QKSpriteFrameCache.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Fixture for tests that read marks straight off the doll's part sprites. A mark is a direct child
// of a part's sprite and its kind is told by its tag alone, so the helpers count or fetch children
// by tag range, and tests hit the doll through the static HXBruise calls.
struct MarksTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        addDoll();
        ASSERT_TRUE(grumbo);
        // A doll in mood 0, 4 or 5 refuses bruises, so the tests start from mood 2, which lets
        // them through. The mood cases further down change it and put it back.
        if (HXGrumboFace* face = grumbo->face()) face->setCurrentMood(2);
    }
    void TearDown() override {
        // The blood switcher is shared by the whole process, so a type left set here would colour
        // the marks of whichever test runs next.
        HXBloodSwitcher::sharedBloodSwitcher()->applyBlood(kBloodTypeRed);
        ItemsTest::TearDown();
    }
    // The placing calls take the data attached to a body, while the sprite lookup takes the body
    // itself; this bridges the two.
    GameObjectData* data(b2Body* part) { return HXBodyData(part); }
    QKSprite* sprite(b2Body* part) { return grumbo->getSpriteForPart(part); }
    // The mark children of a part sprite whose tags lie in [first, last].
    int marks(b2Body* part, int first, int last) {
        // Both ends of the range count, so a range such as 30 to 30 asks about a single tag. Only
        // direct children are looked at, not their own children.
        int n = 0;
        for (const auto& c : sprite(part)->children())
            if (c->tag() >= first && c->tag() <= last) ++n;
        return n;
    }
    // The last mark sprite of a part whose tag lies in [first, last]; null when none.
    QKSprite* markIn(b2Body* part, int first, int last) {
        QKSprite* found = nullptr;
        // The loop runs on past a match, so with several marks in the range the one latest in
        // child order wins.
        for (const auto& c : sprite(part)->children())
            if (c->tag() >= first && c->tag() <= last) found = dynamic_cast<QKSprite*>(c.get());
        return found;
    }
    int bruises(b2Body* part) { return marks(part, HXBruise::kBruiseFirstTag, HXBruise::kBruiseLastTag); }
    int wounds(b2Body* part) { return marks(part, HXBruise::kWoundFirstTag, HXBruise::kWoundLastTag); }
};
}  // namespace

TEST_F(MarksTest, ABruiseShowsOnlyOnTheHitThatEmptiesThePartsPool) {
    b2Body* trunk = grumbo->body();
    // The trunk starts at 200 and the three hits take it to 50, then 0, then -1. Only the last
    // goes below zero, so only it draws. The overshoot is dropped: the pool returns to 200, not
    // 199.
    HXBruise::placeSpotOnGrumboPartGrumboDamage(data(trunk), grumbo.get(), 150);
    EXPECT_EQ(bruises(trunk), 0) << "200 - 150 leaves the pool above zero";
    EXPECT_FLOAT_EQ(grumbo->grumboPartsHealth(kGrumboPartBody), 50);
    HXBruise::placeSpotOnGrumboPartGrumboDamage(data(trunk), grumbo.get(), 50);
    EXPECT_EQ(bruises(trunk), 0) << "exactly zero is not below zero";
    HXBruise::placeSpotOnGrumboPartGrumboDamage(data(trunk), grumbo.get(), 1);
    ASSERT_EQ(bruises(trunk), 1);
    EXPECT_FLOAT_EQ(grumbo->grumboPartsHealth(kGrumboPartBody), 200) << "the emptied pool refills";
    for (const auto& c : sprite(trunk)->children()) {
        // The tags are written as numbers here and in the lookups by tag 10 below, so renumbering
        // the bruise tags has to be carried over to these places too.
        if (c->tag() >= 10 && c->tag() <= 12) {
            EXPECT_EQ(c->zOrder(), HXBruise::kBruiseZ);
        }
    }

    // A limb has one bruise tag: hits that empty its pool again reuse that sprite.
    b2Body* arm = grumbo->leftArm();
    // An emptied pool refills, so the damage has to exceed a limb's full pool for a single hit to
    // draw again. A smaller value would leave the reuse of the sprite untested.
    for (int i = 0; i < 3; ++i) HXBruise::placeSpotOnGrumboPartGrumboDamage(data(arm), grumbo.get(), 151);
    EXPECT_EQ(bruises(arm), 1);
    auto* bruise = dynamic_cast<QKSprite*>(sprite(arm)->getChildByTag(10));
    ASSERT_TRUE(bruise);
    EXPECT_EQ(bruise->opacity(), 255) << "the left arm's bruise shows fully again on a repeated hit";
}

TEST_F(MarksTest, StatesThatRefuseBruisesSpendNothingAndWoundsWhileKnockedOutOnlySpend) {
    b2Body* head = grumbo->head();
    struct Case {
        const char* what;
        int mood;
        bool knockedOut;
    };
    // The knocked-out case keeps the neutral mood 2, so that only the flag can be the reason for
    // the refusal.
    const Case cases[] = {{"very sad", 0, false}, {"very happy", 4, false}, {"crying", 5, false}, {"knocked out", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grumbo->face()->setCurrentMood(c.mood);
        // The flag is set on every pass, not just for the last case, so no case inherits the state
        // of the one before. After the loop the doll is still knocked out, which the wound check
        // below relies on.
        grumbo->setIsKnockedOut(c.knockedOut);
        const float pool = grumbo->grumboPartsHealth(kGrumboPartHead);
        // 500 is far above the head's pool of 200, so an accepted hit would draw at once; a count
        // of zero therefore means the hit was refused, not that it was too weak.
        HXBruise::placeSpotOnGrumboPartGrumboDamage(data(head), grumbo.get(), 500);
        EXPECT_EQ(bruises(head), 0);
        EXPECT_FLOAT_EQ(grumbo->grumboPartsHealth(kGrumboPartHead), pool) << "no damage spent";
    }
    // Knocked out, a wound spends the pool but draws nothing.
    HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(data(head), grumbo.get(), 20, false);
    // The refused bruises left the head at its full 200, so a wound of 20 leaves 180.
    EXPECT_FLOAT_EQ(grumbo->grumboPartsHealth(kGrumboPartHead), 180);
    EXPECT_EQ(wounds(head), 0);
    grumbo->setIsKnockedOut(false);
    grumbo->face()->setCurrentMood(2);
    // The pool still stands at 180 from the wound taken while knocked out, so 181 brings it to -1
    // and the wound is drawn. With 180 it would stop at exactly zero and show nothing.
    HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(data(head), grumbo.get(), 181, false);
    EXPECT_EQ(wounds(head), 1);
}

TEST_F(MarksTest, WithoutTheTopOfTheHeadTheBumpSpendsThePoolAndShowsNothing) {
    grumbo->setShiskaAvaliable(false);
    b2Body* head = grumbo->head();
    int bumps = 0, others = 0;
    // The same hit on the head can end in different marks, so it is repeated often enough for both
    // outcomes to turn up. A hit of 201 takes the full 200 to -1 and refills it, so all passes
    // start alike.
    for (int i = 0; i < 40; ++i) {
        // The bruise of the previous pass must go first, or it would be counted as the result of
        // this hit.
        HXBruise::hardCleanSpotsFromGrumboPart(data(head));
        HXBruise::placeSpotOnGrumboPartGrumboDamage(data(head), grumbo.get(), 201);
        EXPECT_FLOAT_EQ(grumbo->grumboPartsHealth(kGrumboPartHead), 200) << "every hit emptied the pool";
        if (bruises(head) == 0) ++bumps;
        else ++others;
        // Tag 10 on the head is the bump, which needs the top of the head to sit on; the other
        // head bruises may still appear under their own tags.
        EXPECT_EQ(sprite(head)->getChildByTag(10), nullptr);
    }
    EXPECT_GT(bumps, 0);
    EXPECT_GT(others, 0);
}

TEST_F(MarksTest, BlotsPiesAndPlasmaAndTheRemovers) {
    b2Body* trunk = grumbo->body();
    b2Body* head = grumbo->head();
    HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(data(trunk), grumbo.get(), false, qkColor3B{40, 200, 60});
    auto* blot = dynamic_cast<QKSprite*>(sprite(trunk)->getChildByTag(HXBruise::kBlotTag));
    ASSERT_TRUE(blot);
    EXPECT_EQ(blot->color(), (qkColor3B{40, 200, 60}));
    EXPECT_EQ(blot->opacity(), 255);
    EXPECT_EQ(blot->zOrder(), HXBruise::kBlotZ);
    // Because the sprite is reused, the pointer taken above stays good, and the new colour can be
    // read through it.
    HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(data(trunk), grumbo.get(), true, qkColor3B{200, 0, 0});
    EXPECT_EQ(marks(trunk, 30, 30), 1) << "a second blot reuses the sprite";
    EXPECT_EQ(blot->color(), (qkColor3B{200, 0, 0}));
    // Washing touches only a fully shown blot.
    blot->setOpacity(254);
    HXBruise::cleanBlotsFromGrumboPartGrumbo(data(trunk), grumbo.get());
    // No time is ticked between placing and washing, so the blot's actions cannot have run out by
    // themselves; finding them still there means the wash left the blot alone.
    EXPECT_GT(blot->numberOfRunningActions(), 0u) << "its hold went on";

    HXBruise::placePieOnGrumboPartGrumbo(data(trunk), grumbo.get());
    EXPECT_EQ(sprite(trunk)->getChildByTag(HXBruise::kPieTag), nullptr) << "the pie goes on the head only";
    HXBruise::placePieOnGrumboPartGrumbo(data(head), grumbo.get());
    ASSERT_TRUE(sprite(head)->getChildByTag(HXBruise::kPieTag));

    // No part: nothing is placed and nothing fails.
    HXBruise::plasmaHitRecievedOnGrumboPart(grumbo.get(), nullptr);
    HXBruise::placeSpotOnGrumboPartGrumboDamage(nullptr, grumbo.get(), 1000);
    HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(nullptr, grumbo.get(), false, qkColor3B{});
    EXPECT_EQ(marks(head, 40, 42), 0);

    // The trunk needs a bruise of its own before the head is cleaned, so that the check can tell
    // cleaning one part from cleaning the whole doll. 1000 empties the pool of 200 in one hit.
    HXBruise::placeSpotOnGrumboPartGrumboDamage(data(trunk), grumbo.get(), 1000);
    HXBruise::cleanSpotsWithBlotsFromGrumboPartGrumbo(data(head), grumbo.get());
    EXPECT_EQ(sprite(head)->getChildByTag(HXBruise::kPieTag), nullptr) << "cleaning the head takes the pie";
    EXPECT_EQ(bruises(trunk), 1) << "other parts keep theirs";
    // Unlike the cleaning calls above, these two take no part and work on the whole doll. The
    // trunk still carries both its bruise and its blot at this point.
    HXBruise::removeMakeUpFromGrumbo(grumbo.get());
    HXBruise::removeBlotsFromGrumbo(grumbo.get());
    EXPECT_EQ(bruises(trunk), 0);
    EXPECT_EQ(marks(trunk, 30, 30), 0);
}

TEST_F(MarksTest, ABrickThatLeavesBruisesAndBlotsMarksThePartItHits) {
    // Without gravity the brick keeps its straight line towards the trunk and the doll does not
    // drop out of its way.
    HXWorld->SetGravity(b2Vec2(0, 0));
    auto def = definition({{"SpriteFrameName", Value("TestBrick.png")},
                           {"LeavesBruises", Value(true)},
                           {"LeavesBlots", Value(true)},
                           {"BreakVelocity", Value(30.0f)},
                           {"BlotColor", Value(Dictionary::create({{"r", Value(250)}, {"g", Value(30)}, {"b", Value(30)}}))}});
    b2Body* trunk = grumbo->body();
    auto brick = make<HXSimpleObject>();
    ASSERT_TRUE(brick->initWithDictionaryPositionVelocityAngleAngularVelocity(def.get(), trunk->GetPosition() - b2Vec2(4, 0),
                                                                             b2Vec2(60, 0), 0, 0));
    const float pool = grumbo->grumboPartsHealth(kGrumboPartBody);
    bool hit = false;
    // The brick starts 4 m away at 60 m/s, so it arrives after about 0.07 s. The limit of 30 steps
    // is well beyond that and only keeps a miss from looping for good.
    for (int i = 0; i < 30 && !hit; ++i) {
        physics->step(kDt, 10, 3);
        // The pending hit is read between the physics step and the object's update. The loop
        // condition is tested only after the update, so the pass that sees the hit still finishes
        // its update before the marks are checked.
        hit = brick->pendingGrumboHit();
        brick->update(kDt);
    }
    ASSERT_TRUE(hit);
    // A limb or the head may get in the way of the trunk, so the part that was struck is found by
    // its blot.
    b2Body* part = nullptr;
    for (b2Body* p : {grumbo->body(), grumbo->head(), grumbo->rightArm(), grumbo->leftArm()})
        if (sprite(p)->getChildByTag(HXBruise::kBlotTag)) part = p;
    ASSERT_TRUE(part) << "a 60 m/s hit past the break velocity blots the part";
    EXPECT_EQ(dynamic_cast<QKSprite*>(sprite(part)->getChildByTag(HXBruise::kBlotTag))->color(), (qkColor3B{250, 30, 30}));
    // Only the trunk's pool was recorded before the throw, so there is nothing to compare when
    // another part took the hit.
    if (part == trunk) {
        EXPECT_NE(grumbo->grumboPartsHealth(kGrumboPartBody), pool) << "the hit spent the trunk's pool";
    }
}

TEST_F(MarksTest, APlasmaHitLaysItsGlowLayersOnTheHitPartAndTheBaseFadesIn) {
    // The glow depends on the effect handler's render texture; where the graphics context cannot
    // supply one, the test is skipped instead of failing.
    if (!grumbo->effectSpritesHandler() || !grumbo->effectSpritesHandler()->effectRenderTexture())
        GTEST_SKIP() << "no frame-buffer objects";
    b2Body* arm = grumbo->rightArm();
    QKSprite* part = sprite(arm);
    part->onEnter();  // the layers' fades run on the node actions
    HXBruise::plasmaHitRecievedOnGrumboPart(grumbo.get(), arm);
    ASSERT_EQ(marks(arm, 40, 42), 3) << "the glow and both bright layers";
    EXPECT_EQ(marks(grumbo->head(), 40, 42), 0) << "only the hit part glows";
    const char* frames[] = {"Grumbo_R_Arm_Plasma_Placeholder.png", "Grumbo_R_Arm_PlasmaAdd_Placeholder.png",
                            "Grumbo_R_Arm_PlasmaAdd_Placeholder.png"};
    QKSprite* layers[3];
    for (int i = 0; i < 3; ++i) {
        // Base and bright layers use consecutive tags and consecutive z orders, so index 0 is the
        // base and 1 and 2 are the bright layers above it.
        layers[i] = dynamic_cast<QKSprite*>(part->getChildByTag(HXBruise::kPlasmaFirstTag + i));
        ASSERT_TRUE(layers[i]);
        EXPECT_EQ(layers[i]->zOrder(), HXBruise::kPlasmaFirstZ + i);
        EXPECT_TRUE(layers[i]->displayedFrame()->isEqual(
            QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frames[i])))
            << frames[i];
    }
    EXPECT_EQ(layers[0]->opacity(), 0) << "it starts unseen";
    // Holding the previous value checks that the fade in never steps backwards, as well as where
    // it ends.
    int last = 0;
    for (int f = 0; f < 15; ++f) {
        QKScheduler::sharedScheduler()->tick(kDt);
        EXPECT_GE(layers[0]->opacity(), last) << "step " << f;
        last = layers[0]->opacity();
    }
    EXPECT_EQ(last, 85) << "past the 0.2 s fade";
    EXPECT_EQ(layers[1]->opacity(), 0);
    // The layers are removed during these ticks, so the raw pointers in the array must not be used
    // afterwards; the check asks the part by tag instead.
    for (int f = 0; f < 300; ++f) QKScheduler::sharedScheduler()->tick(kDt);  // the hold and the fade out
    EXPECT_EQ(part->getChildByTag(HXBruise::kPlasmaFirstTag), nullptr) << "the glow takes itself off";
    part->onExit();
    HXBruise::removePlasmaFromGrumbo(grumbo.get());
}

TEST_F(MarksTest, PlasmaHitsBuildTheBaseUpBy85AndOverflowIntoTheFirstAddLayer) {
    // Plain layers laid on the head by hand, so that the build-up is checked on its own.
    b2Body* head = grumbo->head();
    QKSprite* part = sprite(head);
    QKSprite* layers[3];
    for (int i = 0; i < 3; ++i) {
        Ptr<QKSprite> l = QKSprite::spriteWithSpriteFrameName("Blot_Head.png");
        ASSERT_TRUE(l);
        // The base starts from zero so that the opacities below are purely the sum of the hits.
        // The picture does not matter, since only opacity is read.
        l->setOpacity(0);
        part->addChildZTag(l.get(), HXBruise::kPlasmaFirstZ + i, HXBruise::kPlasmaFirstTag + i);
        // The local smart pointer ends with the pass; the part's child list keeps the sprite
        // alive, so the raw pointer holds until the plasma is removed.
        layers[i] = l.get();
    }
    part->onEnter();  // the layers' fades run on the node actions
    // Each hit is given time to finish its fade. Without the ticks the next hit would meet the
    // base halfway and the sums would not come out in steps of 85.
    auto hit = [&] {
        HXBruise::plasmaHitRecievedOnGrumboPart(grumbo.get(), head);
        for (int f = 0; f < 15; ++f) QKScheduler::sharedScheduler()->tick(kDt);  // past the 0.2 s fade
    };
    hit();
    EXPECT_EQ(layers[0]->opacity(), 85);
    EXPECT_EQ(layers[1]->opacity(), 0);
    hit();
    EXPECT_EQ(layers[0]->opacity(), 170);
    hit();
    // Three steps of 85 make exactly 255, the most an opacity can hold, so from here further glow
    // has to go into the layer above.
    EXPECT_EQ(layers[0]->opacity(), 255);
    EXPECT_EQ(layers[1]->opacity(), 50) << "the third hit fills the base and reaches the first add layer";
    EXPECT_EQ(layers[2]->opacity(), 0);
    part->onExit();
    HXBruise::removePlasmaFromGrumbo(grumbo.get());
    EXPECT_EQ(marks(head, 40, 42), 0);
}

TEST_F(MarksTest, TheBloodItDrawsIsOfTheTypeTheDollBleeds) {
    HXBloodSwitcher* blood = HXBloodSwitcher::sharedBloodSwitcher();
    b2Body* trunk = grumbo->body();
    // These predicates test the relation between channels, not exact colours, so a change of shade
    // does not break them. Doubling a channel is done in int, so 2 * 200 gives 400 and does not
    // wrap at 255.
    auto redDominant = [](qkColor3B c) { return c.r > 2 * c.g && c.r > 2 * c.b; };
    auto greenDominant = [](qkColor3B c) { return c.g > 2 * c.r && c.g > 2 * c.b; };
    // Ratios say little about a near-black colour, so this one limits the brightest channel
    // instead.
    auto dark = [](qkColor3B c) { return std::max({c.r, c.g, c.b}) < 80; };
    auto pink = [](qkColor3B c) { return c.r > 2 * c.g && c.b > 2 * c.g; };
    // Amber needs falling channels with blue under half of red: 200, 140, 40 passes because 80 is
    // below 200, while 200, 140, 120 fails.
    auto amber = [](qkColor3B c) { return c.r > c.g && c.g > c.b && 2 * c.b < c.r; };
    struct Case {
        const char* type;
        std::function<bool(qkColor3B)> looks;
    } cases[] = {{"Green", greenDominant}, {"Black", dark}, {"Hippy", pink}, {"Mechanic", amber}, {"Blood", redDominant}};
    // The red type comes last in the table, and the checks after the loop depend on it still being
    // applied.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        blood->applyBloodWithKey(c.type);
        // Matches are gathered first and removed afterwards, because removing a child while
        // walking the child list would upset the iteration. Clearing them ensures that the colours
        // read below come from marks drawn under the current blood.
        std::vector<QKNode*> old;
        for (const auto& child : sprite(trunk)->children())
            if ((child->tag() >= HXBruise::kWoundFirstTag && child->tag() <= HXBruise::kWoundLastTag) ||
                (child->tag() >= HXGrumboDamageHandler::kCutWoundFirstTag && child->tag() <= HXGrumboDamageHandler::kCutWoundLastTag))
                old.push_back(child.get());
        for (QKNode* n : old) sprite(trunk)->removeChildCleanup(n, true);
        // A wound (the hit empties the trunk's pool), a cut wound, a cut end.
        HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(data(trunk), grumbo.get(), 1000, false);
        QKSprite* wound = markIn(trunk, HXBruise::kWoundFirstTag, HXBruise::kWoundLastTag);
        ASSERT_TRUE(wound);
        EXPECT_TRUE(c.looks(wound->color())) << "wound";
        grumbo->grumboDamageHandler()->applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(trunk, trunk->GetPosition(),
                                                                                                b2Vec2(1, 0), 200);
        QKSprite* cut = markIn(trunk, HXGrumboDamageHandler::kCutWoundFirstTag, HXGrumboDamageHandler::kCutWoundLastTag);
        ASSERT_TRUE(cut);
        EXPECT_TRUE(c.looks(cut->color())) << "cut wound";
        // The piece over a cut edge (its default edge frames, a part's length of 2 m).
        auto end = make<HXGrumboCutStub>();
        ASSERT_TRUE(end->initWithStubSizeWithStubEdgeTypeDefaultPartSize(2, {}, true));
        EXPECT_TRUE(c.looks(end->color())) << "cut end";
        // The blender's spray is drawn red; it comes out in the same blood.
        const qkColor4F spray = blood->recolored(qkColor4F{0.85f, 0.15f, 0.18f, 1});
        // The spray has float channels from 0 to 1, while the predicates take bytes. Under red
        // blood 0.85, 0.15 and 0.18 truncate to 216, 38 and 45, and 216 is more than twice either
        // of the others.
        EXPECT_TRUE(c.looks(qkColor3B{static_cast<uint8_t>(spray.r * 255), static_cast<uint8_t>(spray.g * 255),
                                      static_cast<uint8_t>(spray.b * 255)}))
            << "spray";
        EXPECT_FLOAT_EQ(spray.a, 1);
    }
    // Red blood draws the art as it was drawn: the greys' white becomes the red itself.
    EXPECT_EQ(blood->currentBloodType(), kBloodTypeRed);
    const qkColor4F red = blood->recolored(qkColor4F{0.85f, 0.15f, 0.18f, 0.5f});
    EXPECT_FLOAT_EQ(red.r, 0.85f);
    EXPECT_FLOAT_EQ(red.g, 0.15f);
    EXPECT_FLOAT_EQ(red.b, 0.18f);
}
