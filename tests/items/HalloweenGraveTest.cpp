// The grave by the player's path: a tap raises it in the middle of the stage whatever the
// point, lightning strikes and breaks it, the doll climbs out woken and whole and the grave
// goes; taken away on the way, the doll stands at its place at once.
#include <gtest/gtest.h>

#include "character/NewGrumbo.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXObjectCreateController.h"
#include "packs/halloween/HXGrave.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Takes the grave from a tap through to its removal, using the item definitions from the
// resources, and checks the grave, the drawn figures and the doll at each stage. SetUp fills the
// factory before the controller that names GraveDefinition is put on the layer. tap() sends the
// touch and finds the result through HXGrave::liveGrave(), while hidden() and clipped() read the
// state of the doll itself. The first test runs on one cumulative clock, so changing any step
// shifts all later checks; the second cuts the sequence short at two moments.
struct HalloweenGraveTest : ItemsTest {
    Ptr<HXGameItemController> held;

    void SetUp() override {
        ItemsTest::SetUp();
        const Value defs = plist::readFile(GRUMBO_RESOURCES "/ItemsDefinition.plist");
        ASSERT_TRUE(defs.dictionary());
        auto catalogue = Dictionary::create(defs.dictionary()->map());
        HXObjectFactory::sharedFactory()->initWithDefinitions(catalogue.get());
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Grave.plist", "Grave.png");
        addDoll();
        auto desc = Dictionary::create({{"InfoDictionary", Value("GraveDefinition")}});
        putControllerOnLayer<HXObjectCreateController>(layer, held, desc.get());
    }
    void TearDown() override {
        takeControllerOffLayer(layer, held);
        ItemsTest::TearDown();
    }
    // A tap on the stage; the grave it raised, its figures' actions running.
    HXGrave* tap(b2Vec2 at) {
        up(down(1, at));
        HXGrave* g = HXGrave::liveGrave();
        if (!g) return nullptr;
        // The layer is not on the stage, so the sprite and the three drawings are entered by hand;
        // otherwise their actions would stay paused.
        if (g->sprite()) g->sprite()->onEnter();
        if (HXGrumboGraveAnimation* a = g->grumboAnimation())
            for (HXNodeDrawer* d : {a->leftArmFake(), a->rightArmFake(), a->headFake()})
                if (d) d->onEnter();
        return g;
    }
    bool hidden() const {
        // All three signs must hold together, so clearing any one makes this false.
        return grumbo->isFlagRaised("OutOfScreen") && grumbo->isFlagRaised("DisableSpeech") &&
               !grumbo->getSpriteForPart(grumbo->body())->visible();
    }
    // A scissor rectangle of zero height counts as no clipping.
    bool clipped() const { return grumbo->getSpriteForPart(grumbo->head())->scissorRect().size.height != 0; }
};
}  // namespace

TEST_F(HalloweenGraveTest, TheGraveRisesBreaksAndTheDollClimbsOutWokenAndWhole) {
    // Taken before the damage, so the final comparison is with a whole doll.
    const DollLook standing = DollLook::of(grumbo.get());
    grumbo->applyDamageFromElementCategory(100000, "");
    ASSERT_TRUE(grumbo->isKnockedOut());
    HXGrave* g = tap(b2Vec2(5, 3));
    ASSERT_TRUE(g);
    // Weak, so the test can see the grave go without keeping it alive.
    WeakPtr<HXGrave> grave(g);
    EXPECT_EQ(g->objBody()->GetType(), b2_kinematicBody);
    EXPECT_NEAR(g->objBody()->GetPosition().x, HXWorldCenter.x, 1e-4) << "always in the middle";
    EXPECT_NEAR(g->objBody()->GetPosition().y, 9.3f, 1e-4);
    ASSERT_TRUE(g->heap());
    EXPECT_EQ(g->heap()->zOrder(), 500);
    EXPECT_NEAR(g->heap()->position().y, (9.3f - 4.94f) * HXPTMRatio, 0.01f);
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(clipped()) << "only what is above the earth line is drawn";
    EXPECT_LT(grumbo->body()->GetPosition().x, -50.0f) << "parked off the stage";

    // The steps add up to 1.45, 1.55, 1.8, 2.05, 2.55 and 3.55 s, placing checks just before and
    // after the bolt at 1.5 s and shortly after each later event.
    runScene(1.45f);
    EXPECT_EQ(g->bolts(), 0u);
    runScene(0.1f);
    EXPECT_EQ(g->bolts(), 1u) << "lightning at 1.5 s";
    EXPECT_EQ(g->piecesThrown(), 0u);
    runScene(0.25f);
    EXPECT_EQ(g->piecesThrown(), g->partsCount()) << "every part breaks at 1.7 s";
    // Without this, a grave of no parts would pass the line above as 0 equal to 0.
    EXPECT_GT(g->partsCount(), 0u);
    runScene(0.25f);
    EXPECT_TRUE(g->lightnings().empty()) << "the bolt goes at 2.0 s";
    EXPECT_TRUE(grumbo->isKnockedOut());
    runScene(0.5f);
    EXPECT_FALSE(grumbo->isKnockedOut()) << "woken at 2.5 s";
    EXPECT_TRUE(g->grumboAnimation()->started());
    EXPECT_TRUE(hidden()) << "still out of sight while the drawings climb";
    runScene(1.0f);
    EXPECT_EQ(g->step(), 3) << "the hole opens as the left arm comes out";
    ASSERT_TRUE(g->grumboAnimation()->leftArmFake());
    EXPECT_TRUE(g->grumboAnimation()->leftArmFake()->visible());

    float t = 3.55f;  // the seconds run so far
    // The cap at 9 s ends the loop if the climb never finishes, and the ASSERT after it then
    // reports that.
    while (!g->grumboAnimation()->isFinished() && t < 9) {
        runScene(kDt);
        t += kDt;
    }
    ASSERT_TRUE(g->grumboAnimation()->isFinished());
    EXPECT_NEAR(t, 7.25f, 0.25f) << "the doll is set on the grave at about 7.25 s";
    EXPECT_FALSE(hidden());
    EXPECT_FALSE(clipped());
    expectDrawnAs(grumbo.get(), standing);
    EXPECT_FALSE(g->grumboAnimation()->leftArmFake()->parent()) << "the drawings leave";
    const float earthY = 9.3f - 4.94f;
    EXPECT_NEAR(grumbo->body()->GetPosition().x, HXWorldCenter.x, 0.2f);
    // The earth line is at 4.36 m, so the head belongs at 7.59 m; the trunk lies 3.9875 m below
    // that, at 3.6025 m.
    EXPECT_NEAR(grumbo->body()->GetPosition().y, earthY + 3.23f - 3.9875f, 0.2f) << "its head 3.23 m above the earth";
    EXPECT_GT(grumbo->body()->GetLinearVelocity().y, 0) << "thrown up from the grave";
    EXPECT_EQ(g->step(), 4);
    runScene(0.6f);
    EXPECT_EQ(g->heap()->zOrder(), 303) << "the heap goes behind the doll";
    runScene(2.0f);
    EXPECT_TRUE(registry()->gameObjects().empty() || !grave.get()) << "the grave goes 2 s after the doll is back";
}

TEST_F(HalloweenGraveTest, TakenAwayOnTheWayTheDollStandsAtItsPlaceAtOnce) {
    struct Case {
        // 1 s falls before the bolt and the waking, so the doll stays knocked out. 5 s falls after
        // both but before the climb ends, so it is awake with one bolt counted.
        float at;
        bool woken;
    } cases[] = {{1.0f, false}, {5.0f, true}};
    for (const Case& c : cases) {
        grumbo->applyDamageFromElementCategory(100000, "");
        ASSERT_TRUE(grumbo->isKnockedOut());
        HXGrave* g = tap(b2Vec2(20, 5));
        ASSERT_TRUE(g) << c.at;
        // Keeps the grave alive after its removal, as its step, drawings and bolts are still read
        // below.
        Ptr<HXGrave> keep(g);
        runScene(c.at);
        registry()->removeObjectAnimated(g, false);
        EXPECT_EQ(g->step(), 5);
        EXPECT_FALSE(hidden()) << c.at;
        EXPECT_FALSE(clipped()) << c.at;
        EXPECT_NEAR(grumbo->body()->GetPosition().x, grumbo->startPoint().x, 1.0f) << "at its normal place";
        EXPECT_EQ(grumbo->isKnockedOut(), !c.woken) << c.at;
        for (HXNodeDrawer* d : {g->grumboAnimation()->leftArmFake(), g->grumboAnimation()->headFake()})
            if (d) {
                EXPECT_FALSE(d->parent()) << c.at;
            }
        runScene(0.3f);
        EXPECT_TRUE(g->lightnings().empty());
        EXPECT_EQ(g->bolts(), c.at > 1.5f ? 1u : 0u) << "no lightning after the grave has gone";
        // For the first row this reaches 3.3 s, well past the 1.5 s at which the bolt would have
        // struck, and the count must still be 0.
        runScene(2.0f);
        EXPECT_EQ(g->bolts(), c.at > 1.5f ? 1u : 0u);
        EXPECT_FALSE(HXGrave::liveGrave() && HXGrave::liveGrave() != g);
        // Released before the next row taps for a grave of its own.
        keep = nullptr;
        // Only the early row leaves the doll knocked out; waking it lets the next row start from
        // an awake doll.
        if (grumbo->isKnockedOut()) grumbo->wakeUp();
    }
}
