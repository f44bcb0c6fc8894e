// The ghost storm as the player meets it: ghosts made by the object factory from the
// catalogue's definitions with the storm's user data (their flight, mirroring, blink and end),
// possessing ghosts pulled into the doll (settling: damage, pay, counter; only the last knocks
// it out), and the controller fed touches that trace the pentagram (the storm's request times,
// the types' cycle, a lifted finger, a factory that refuses ghosts).
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "packs/halloween/HXCircleDrawer.h"
#include "packs/halloween/HXGhostAttackController.h"
#include "packs/halloween/HXSpecialGhost.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Sets up a stage with a doll and checks the storm's ghosts, first singly and then through the
// controller that calls them. Ghosts come from the shared factory with string user data, and
// synthetic touches draw the circle and the star for the controller. The scene then runs for fixed
// stretches, after which the tests read counters and registry membership. The statistic is a
// shared singleton, so souls and money are compared with readings taken just before. Times within
// a test add up over its runs, so changing one run shifts the checks after it.
struct GhostStormTest : CatalogueDollTest {
    void SetUp() override {
        setUpWithSheet("GhostStorm");
        // A fatal failure inside the helper only returns from the helper, so without this check
        // the set-up would go on with a half-built stage.
        if (HasFatalFailure()) return;
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        QKTextureCache* textures = QKTextureCache::sharedTextureCache();
        // The brick picture is stored under the circle drawer's texture key, so a lookup by that
        // key finds a texture without the real picture.
        textures->setTextureObjectForKey(textures->addImage("TestBrick.png"), HXCircleDrawer::kCircleTexture);
        (void)frames;
    }
    static Ptr<Dictionary> userData(b2Vec2 end, unsigned type) {
        return Dictionary::create({{"endPosition", Value(stringFromPoint(Point(end.x, end.y)))},
                                   {"ghostType", Value(std::to_string(type))}});
    }
    // The cast gives null both when the factory made nothing and when it made another class, so
    // one ASSERT_TRUE on the result covers both. The returned pointer keeps the ghost alive after
    // the registry drops it, which lets the tests go on reading it.
    template <class T = HXGhost>
    Ptr<T> make(const char* definition, b2Vec2 at, b2Vec2 end, unsigned type) {
        Ptr<HXGameObject> o = HXObjectFactory::sharedFactory()->createNewObjectInPositionWithUserData(
            definition, at, userData(end, type).get());
        return Ptr<T>(dynamic_cast<T*>(o.get()));
    }
    // Compares addresses, so it answers for this very object and not for another one of the same
    // definition.
    bool registered(const HXGameObject* o) const {
        for (const auto& g : registry()->gameObjects())
            if (g.get() == o) return true;
        return false;
    }
    // The scene's frames without the registry's objects (the storm's ghosts are updated by it too).
    void run(float seconds) { runScene(seconds); }
    long souls() const { return HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(HXSpecialGhost::kSoulCounter); }

    // Returns null when the list is no dictionary or has no such entry, so callers assert on it
    // first. The entry lives inside a local value that ends with this method, which is why the
    // controller gets a new dictionary built from the entry's map.
    HXGhostAttackController* storm() {
        const Value all = plist::readFile(GRUMBO_RESOURCES "/ControllersDescription.plist");
        const Dictionary* d = all.dictionary() ? all.dictionary()->dictionaryForKey("GhostStorm") : nullptr;
        if (!d) return nullptr;
        return putControllerOnLayer<HXGhostAttackController>(layer, controller, Dictionary::create(d->map()).get());
    }
    // Zero degrees lies to the right of the world's centre and angles grow counterclockwise, so 90
    // gives the top of the circle, 8.3 m above the centre.
    static b2Vec2 onCircle(float degrees) {
        const float a = degrees * kAnglePi / 180;
        return b2Vec2(HXWorldCenter.x + 8.3f * std::cos(a), HXWorldCenter.y + 8.3f * std::sin(a));
    }
    // One finger along the circle from one angle to another (10 degrees a step), lifted at the end.
    void traceCircle(long id, float from, float to, bool lift = true) {
        // The order of the two angles sets the direction, and the loop's end test turns round with
        // it. From 90 to 140 makes five moves, at 100 up to 140; equal angles make none, only a
        // press and a lift.
        const float step = to > from ? 10 : -10;
        Ptr<QKTouch> t = down(id, onCircle(from));
        for (float a = from + step; step > 0 ? a <= to : a >= to; a += step) move(t, onCircle(a));
        if (lift) up(t);
    }
    // One finger through the star points in order, half a metre a step.
    void traceStar(long id, std::initializer_list<unsigned> points) {
        std::vector<b2Vec2> p;
        for (unsigned k : points) p.push_back(HXGhostAttackController::starPoint(k));
        Ptr<QKTouch> t = down(id, p[0]);
        for (size_t i = 1; i < p.size(); ++i) {
            const b2Vec2 d = p[i] - p[i - 1];
            // Rounding up keeps a step at half a metre or less, and the last one lands on the star
            // point itself. A stretch of 1.2 m becomes three moves of 0.4 m.
            const int n = static_cast<int>(std::ceil(d.Length() / 0.5f));
            for (int j = 1; j <= n; ++j) move(t, p[i - 1] + (static_cast<float>(j) / n) * d);
        }
        up(t);
    }
};
}  // namespace

// Both cases fly level, so the x distance measures progress along the line and the y distance
// measures the wave alone.
TEST_F(GhostStormTest, AGhostFliesItsWavingPathMirroredToTheRightBlinksOnceAndGoesPast53Metres) {
    struct Case {
        b2Vec2 start, end;
        bool mirrored;
    } cases[] = {{b2Vec2(-4, 12), b2Vec2(HXWorldSize.x + 20, 12), true},
                 {b2Vec2(HXWorldSize.x + 4, 12), b2Vec2(-20, 12), false}};
    for (const Case& c : cases) {
        Ptr<HXGhost> g = make("GhostDefinition", c.start, c.end, 2);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->ghostType(), 2u);
        EXPECT_EQ(g->flipped(), c.mirrored);
        ASSERT_TRUE(g->objBody() && g->ghostJoint());
        EXPECT_FLOAT_EQ(g->ghostJoint()->GetMaxForce(), 100000 * g->objBody()->GetMass());
        const b2Filter f = g->objBody()->GetFixtureList()->GetFilterData();
        EXPECT_EQ(f.categoryBits, 0);
        EXPECT_EQ(f.maskBits, 0);
        // Under Box2D's default filter a shared negative group rules a contact out, and for other
        // groups the zero category and mask do, so the ghost's fixture collides with nothing.
        EXPECT_EQ(f.groupIndex, -7);
        EXPECT_GE(g->ghostSpeed(), 17.0f);
        EXPECT_LT(g->ghostSpeed(), 20.4f);
        // The coefficient may have either sign, hence the absolute value; the small margin allows
        // for float rounding at the ends of the range.
        EXPECT_GE(std::abs(g->sinCoeff()), 2.8f - 1e-4f);
        EXPECT_LE(std::abs(g->sinCoeff()), 4.2f + 1e-4f);
        for (int tag = 1; tag <= 4; ++tag) {
            ASSERT_TRUE(g->partWithTag(tag)) << tag;
            EXPECT_EQ(g->partWithTag(tag)->opacity(), HXGhost::kPartOpacity);
        }
        EXPECT_EQ(g->tails().size(), 2u);
        // The path: along the line at its speed, 1 m of wave to the side.
        const b2Vec2 at = g->pathTargetAtTime(1.0f);
        EXPECT_NEAR(std::abs(at.x - c.start.x), g->ghostSpeed(), 1e-3f);
        // After one second the sideways offset is the sine of the coefficient: a coefficient of
        // 3.0 would give about 0.14 m.
        EXPECT_NEAR(std::abs(at.y - c.start.y), std::abs(std::sin(g->sinCoeff())), 1e-3f);
        // Two seconds cover the slowest blink, 0.8 s until it goes out and 1 s until it is back.
        // Even at 20.4 m/s the ghost has flown only about 41 m by then, so it must still be
        // registered.
        run(2.0f);
        EXPECT_EQ(g->blinks(), 1u) << "out once after 0.4 to 0.8 s, back within a second";
        EXPECT_FALSE(g->blinkedOut());
        EXPECT_TRUE(registered(g.get()));
        // 53 m from the start it stays; a hair further it goes.
        const b2Vec2 dir(c.end.x > c.start.x ? 1.0f : -1.0f, 0);
        // The body is set down at the distance instead of flying there, and an update of zero
        // seconds runs the distance check without moving the ghost's clock on.
        g->objBody()->SetTransform(c.start + 53.0f * dir, 0);
        g->update(0);
        EXPECT_TRUE(registered(g.get()));
        g->objBody()->SetTransform(c.start + 53.02f * dir, 0);
        g->update(0);
        EXPECT_FALSE(registered(g.get()));
        g->objectWillRemoveFromCache();
    }
}

TEST_F(GhostStormTest, AGhostWithoutItsTypesPartsOrTailsOrUserDataFliesBare) {
    Ptr<Dictionary> bare = defWith("GhostDefinition", {}, {"Ghosts", "AllTails"});
    // The global make is named explicitly because the fixture's own make hides it. These ghosts
    // are initialised directly, so the test sees the result of init itself.
    auto g = ::make<HXGhost>();
    ASSERT_TRUE(g->initWithDictionaryPositionUserData(bare.get(), b2Vec2(-4, 10), userData(b2Vec2(60, 10), 1).get()));
    for (int tag = 1; tag <= 4; ++tag) EXPECT_FALSE(g->partWithTag(tag));
    EXPECT_TRUE(g->tails().empty());
    auto none = ::make<HXGhost>();
    ASSERT_TRUE(none->initWithDictionaryPositionUserData(def("GhostDefinition"), b2Vec2(-4, 10), nullptr));
    EXPECT_EQ(none->ghostType(), 0u);
    auto far = ::make<HXGhost>();
    ASSERT_TRUE(far->initWithDictionaryPositionUserData(def("GhostDefinition"), b2Vec2(-4, 10), userData(b2Vec2(60, 10), 7).get()));
    EXPECT_FALSE(far->partWithTag(1)) << "a type past the list has no parts";
    for (HXGhost* o : {g.get(), none.get(), far.get()}) o->objectWillRemoveFromCache();
}

// The ordinary ghost comes first because the last one leaves the doll knocked out.
TEST_F(GhostStormTest, APossessingGhostSettlesIntoTheDollHurtsPaysCountsAndOnlyTheLastKnocksItOut) {
    for (bool last : {false, true}) {
        // Each ghost costs 60 health, so the second round needs a full doll again for the same
        // check to hold.
        grumbo->setHealth(NewGrumbo::kFullHealth);
        const b2Vec2 trunk = grumbo->body()->GetPosition();
        // The end position lies on the far side of the doll from the start, so arriving in the
        // doll can't be mistaken for reaching the end.
        Ptr<HXSpecialGhost> g = make<HXSpecialGhost>("SpecialGhostDefinition", trunk + b2Vec2(12, 4), trunk + b2Vec2(-30, 4), 0);
        ASSERT_TRUE(g);
        g->setLastGhost(last);
        EXPECT_FALSE(g->ghostJoint()) << "it follows no path";
        EXPECT_TRUE(g->jointM());
        for (int tag = 1; tag <= 4; ++tag) EXPECT_EQ(g->partWithTag(tag)->opacity(), 255);
        const long soulsBefore = souls();
        const long moneyBefore = HXGlobalStatistic::sharedStatistic()->money();
        // Allows up to two seconds but stops at the frame in which the ghost settles, so the times
        // below count from that moment.
        for (int i = 0; i < 120 && !g->ghostSettledIntoGrumbo(); ++i) run(1.0f / 60);
        ASSERT_TRUE(g->ghostSettledIntoGrumbo());
        EXPECT_EQ(g->blinks(), 0u) << "the possessing ghost never blinks";
        EXPECT_FALSE(g->objBody());
        EXPECT_FALSE(g->jointM());
        EXPECT_NEAR(grumbo->health(), NewGrumbo::kFullHealth - 60, 1e-3f);
        EXPECT_GT(HXGlobalStatistic::sharedStatistic()->money(), moneyBefore);
        EXPECT_EQ(souls(), soulsBefore + 1);
        EXPECT_EQ(g->overlays(), 12u) << "a haze and a shape on each of the six parts";
        EXPECT_TRUE(g->binder());
        run(1.25f);
        EXPECT_EQ(registered(g.get()), last) << "an ordinary possessing ghost goes after 1.2 s";
        // This says something for the ordinary ghost only; the branch below checks the last one.
        EXPECT_FALSE(grumbo->isKnockedOut() && !last);
        if (last) {
            EXPECT_TRUE(grumbo->isKnockedOut());
            EXPECT_FALSE(g->screamed());
            // The scream falls between 1.25 s and 3.25 s after settling, and 0.3 s later the ghost
            // must be gone.
            run(2.0f);
            EXPECT_TRUE(g->screamed());
            run(0.3f);
            EXPECT_FALSE(registered(g.get()));
        }
        EXPECT_FALSE(g->binder()) << "the grey splash went with it";
        g->objectWillRemoveFromCache();
    }
}

// The drawer index goes from 0 to 1 when the circle closes and to 2 after the next touch; the
// touch after that completes the pentagram and starts the clock that the later runs count on.
TEST_F(GhostStormTest, ThePentagramTracedOverSeveralTouchesCallsTheStormAtItsTimes) {
    HXGhostAttackController* c = storm();
    ASSERT_TRUE(c);
    EXPECT_FALSE(grumbo->isTakeable()) << "the doll cannot be dragged while the storm is selected";
    traceCircle(1, 90, 140, true);  // broken off: the circle starts again
    ASSERT_TRUE(c->figureCollector());
    EXPECT_EQ(c->figureCollector()->currentDrawerIndex(), 0u);
    EXPECT_FALSE(c->drawerObject()) << "the light only while a finger is down";
    // The trace covers 400 degrees, 40 more than a full turn, so its steps overlap the place where
    // it began.
    traceCircle(2, 90, 90 - 400);  // clockwise this time
    EXPECT_EQ(c->figureCollector()->currentDrawerIndex(), 1u) << "the circle alone calls nothing";
    EXPECT_FALSE(c->stormPending());
    traceStar(3, {3, 0, 2});  // the first stroke backwards
    EXPECT_EQ(c->figureCollector()->currentDrawerIndex(), 2u);
    traceStar(4, {3, 1, 4, 2});
    EXPECT_TRUE(c->stormPending());
    EXPECT_EQ(c->storms(), 1u);
    run(1.9f);
    EXPECT_EQ(c->ghostsAsked(), 0u);
    run(0.2f);
    EXPECT_EQ(c->ghostsAsked(), 1u) << "the ghosts start 2 s after the pentagram";
    // The runs add up to 13.8 s here, then 14.7, 16.5 and 20.5 s, each about 0.1 s past the event
    // it checks. The seventh possessing ghost, for example, is due at 2 + 12.6 = 14.6 s.
    run(11.7f);
    EXPECT_EQ(c->ghostsAsked(), 27u) << "the last ordinary ghost 11.7 s into the storm";
    EXPECT_EQ(c->possessingAsked(), 6u);
    run(0.9f);
    EXPECT_EQ(c->possessingAsked(), 7u) << "the seventh possessing ghost 12.6 s into the storm";
    // Only neighbours must differ, so a type may return later in the storm. Starting at 1 also
    // keeps the index i - 1 valid.
    for (size_t i = 1; i < c->ghostsArray().size(); ++i)
        EXPECT_NE(c->ghostsArray()[i]->ghostType(), c->ghostsArray()[i - 1]->ghostType());
    run(1.8f);
    EXPECT_EQ(c->possessingAsked(), 8u) << "the last 16.4 s after the pentagram";
    EXPECT_FALSE(c->stormPending());
    EXPECT_FALSE(c->figureCollector());
    run(4.0f);
    ASSERT_TRUE(c->figureCollector()) << "a fresh pentagram 4 s after the last ghost";
    EXPECT_EQ(c->figureCollector()->currentDrawerIndex(), 0u);
}

TEST_F(GhostStormTest, AFactoryThatRefusesGhostsStillEndsTheStormAndASceneResetClearsIt) {
    HXGhostAttackController* c = storm();
    ASSERT_TRUE(c);
    // With an empty set of definitions the factory has nothing to build a ghost from, while the
    // controller's schedule runs as before.
    HXObjectFactory::sharedFactory()->initWithDefinitions(Dictionary::create({}).get());
    c->startPentagrammEffectWithResetTime(2.0f);
    run(16.5f);
    EXPECT_EQ(c->ghostsAsked(), 27u);
    // Requests and ghosts made are counted apart, which shows that a refused request still moves
    // the storm on.
    EXPECT_EQ(c->ghostsMade(), 0u);
    EXPECT_TRUE(c->ghostsArray().empty());
    run(4.1f);
    EXPECT_TRUE(c->figureCollector()) << "the pentagram comes back all the same";
    c->gameWillResetObjects();
    EXPECT_FALSE(c->stormPending());
    EXPECT_TRUE(c->figureCollector());
}
