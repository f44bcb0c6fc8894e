// The tornado and the rain, driven as the player does: the item selected on the layer,
// touches on the layer, then the frames of the scene (step, objects, both schedulers).
// Values from the items' own rules: the tornado's reach, lift and speed factors, its pay,
// the funnel's rows, widening and opacity, its control points and the swirl layers' mask
// coordinates; the rain's angle and gravity, umbrellas, thinning and splash pool.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXAcceleration.h"
#include "core/HXModHandler.h"
#include "core/HXShakeObject.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXDiscoBallController.h"
#include "items/gadgets/HXRainController.h"
#include "items/gadgets/HXTornadoController.h"
#include "items/gadgets/HXTornadoParticleSystem.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Holds the one selected item for every test below. A test selects through select(), sends
// touches, lets time pass with run(), and deselects either itself or through TearDown, so an
// assertion that ends a test early still takes the item off.
struct WeatherTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* sheet : {"RainGadget", "TornadoGadget"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(
                std::string(sheet) + ".plist", std::string(sheet) + ".png");
        layer->onEnter();
    }
    void TearDown() override {
        // The item leaves while the layer is still entered and the world still stands, because its
        // clean-up reaches for both: shakes on the layer, bodies in the world.
        deselect();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    // Puts a new controller of type C on the layer through the shared helper and returns it as a
    // plain pointer. That pointer holds nothing alive: once deselect() has run it must not be
    // used, and a test that wants part of the item afterwards takes its own Ptr first, as the rain
    // test does.
    template <class C>
    C* select() {
        return putControllerOnLayer<C>(layer.get(), controller, nullptr);
    }
    void deselect() { takeControllerOffLayer(layer.get(), controller); }
    void run(float seconds) {
        // Rounds to whole frames rather than cutting off, so a product just under a whole number
        // loses no frame: 0.1 s is 6 frames, 0.5 s is 30. At least one frame runs, even for 0
        // seconds.
        const int n = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        for (int i = 0; i < n; ++i) {
            // The bodies move first and the schedulers tick after. Whatever an item does to a body
            // in the last frame is therefore read by the test before another step can change it.
            physics->step(kDt, 10, 3);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    // Counts the endless shakes still running. Shakes of other kinds fail the cast, and an endless
    // one already stopped is left out even if the layer still lists it.
    size_t liveShakes() const {
        size_t n = 0;
        for (const auto& s : layer->shakeObjects())
            if (auto* i = dynamic_cast<HXInfiniteShakeObject*>(s.get()); i && !i->stopped()) ++n;
        return n;
    }
    // A dynamic box of the record type at a point, resting (no gravity).
    b2Body* loose(int type, b2Vec2 at) {
        b2Body* b = block(type, at, 0.5f, b2_dynamicBody);
        b->SetGravityScale(0);
        return b;
    }
};

// ---- the tornado -----------------------------------------------------------------------------

TEST_F(WeatherTest, TheTornadoTakesBodiesUnderNineMetresLiftsTheLowOnesAndPaysEveryTick) {
    // Each case is a place relative to the funnel and what it does there: dx is metres from the
    // centre line, y the height, lift the upward factor. The pairs sit on the limits: 8.9 m is
    // taken on both sides while exactly 9 m is not, and the lift goes from 10 at 3 m to 5 at 10 m
    // and nothing at 16 m.
    struct Case { float dx, y; bool pulled; float lift; };
    const Case cases[] = {{8.9f, 3, true, 10}, {9.0f, 7, false, 0}, {-8.9f, 3, true, 10},
                          {2, 10, true, 5},    {2, 16, true, 0}};
    auto* c = select<HXTornadoController>();
    ASSERT_TRUE(c);
    const float centre = 16;
    std::vector<b2Body*> bodies;
    for (const Case& k : cases) bodies.push_back(loose(kGameObjectDataTypeObject, b2Vec2(centre + k.dx, k.y)));
    b2Body* unmarked = loose(kGameObjectDataTypeObject, b2Vec2(centre + 1, 3));
    // The body stays in the world and well within reach, at 1 m, so only the lack of a record can
    // explain its staying still.
    HXDeleteBodyData(unmarked);
    // Whole money and cents are added up, so the sum is right however a payment is split between
    // the two.
    auto bucks = [] { return HXGlobalStatistic::sharedStatistic()->money() + HXGlobalStatistic::sharedStatistic()->cents(); };
    const float money0 = bucks();
    auto t = down(1, b2Vec2(centre, 4));
    EXPECT_FLOAT_EQ(c->tornadoCenterCoord(), centre);
    run(0.1f);  // the first tick
    EXPECT_EQ(c->ticks(), 1u);
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Case& k = cases[i];
        const b2Vec2 v = bodies[i]->GetLinearVelocity();
        // The push grows with mass but has a fixed share of 150, so light bodies fly off faster. A
        // body of mass 2 has w = 155; at dx 2 and height 10 the expected velocity is (-10·2·155/2,
        // 5·155/2) = (-1550, 387.5).
        const float w = 2.5f * bodies[i]->GetMass() + 150;
        if (!k.pulled) {
            EXPECT_FLOAT_EQ(v.Length(), 0) << "at " << k.dx << " m the funnel does not reach";
            // The formula below knows nothing of the reach and would expect a strong pull at 9 m
            // too, so this case has to leave the loop here.
            continue;
        }
        // The minus sign turns the pull against the offset, so bodies on both sides are drawn to
        // the centre line.
        const b2Vec2 dv(-10 * k.dx * w / bodies[i]->GetMass(), k.lift * w / bodies[i]->GetMass());
        // Two percent of the expected value, plus a fixed 0.01 that keeps the check usable where
        // the expected value is 0, as with the lift at 16 m.
        EXPECT_NEAR(v.x, dv.x, std::abs(dv.x) * 0.02f + 0.01f) << "pull at " << k.dx;
        EXPECT_NEAR(v.y, dv.y, std::abs(dv.y) * 0.02f + 0.01f) << "lift at height " << k.y;
    }
    EXPECT_FLOAT_EQ(unmarked->GetLinearVelocity().Length(), 0) << "a body without a record is skipped";
    // With the 0.1 s above this makes 18 frames and three ticks, so a tick comes every tenth of a
    // second. Each pays 0.15, 0.45 in all.
    run(0.2f);
    EXPECT_EQ(c->ticks(), 3u);
    EXPECT_NEAR(bucks() - money0, 3 * 0.15f, 1e-3f);
    up(t);
    run(0.3f);
    EXPECT_EQ(c->ticks(), 3u) << "no forces once the finger is lifted";
}

TEST_F(WeatherTest, TheTornadoSpeedsTheDollUpAndSlowsEverythingElse) {
    // The first argument tells the doll from other things. The run below meets the values for a
    // second argument of 1.
    EXPECT_FLOAT_EQ(HXTornadoController::velocityFactor(true, 1), 1.5f);
    EXPECT_FLOAT_EQ(HXTornadoController::velocityFactor(true, 2), 1.2f);
    EXPECT_FLOAT_EQ(HXTornadoController::velocityFactor(false, 1), 0.25f);
    auto* c = select<HXTornadoController>();
    ASSERT_TRUE(c);
    // Far up (no lift) and right on the centre line (no pull): only the velocity factor acts.
    b2Body* part = loose(kGameObjectDataTypeCharacterPart, b2Vec2(16, 16));
    // It starts 2 m above the doll's part and with the same speed, so the two never touch and
    // neither spoils the other's velocity.
    b2Body* thing = loose(kGameObjectDataTypeObject, b2Vec2(16, 18));
    part->SetLinearVelocity(b2Vec2(0, 4));
    thing->SetLinearVelocity(b2Vec2(0, 4));
    down(1, b2Vec2(16, 4));
    run(0.1f);
    // One tick has passed, so the factor has acted once: 4 becomes 6 for the doll's part and 1 for
    // the other body.
    EXPECT_NEAR(part->GetLinearVelocity().y, 4 * 1.5f, 0.05f);
    EXPECT_NEAR(thing->GetLinearVelocity().y, 4 * 0.25f, 0.05f);
}

TEST_F(WeatherTest, TheFunnelGlidesAfterTheFingerFadesAndHidesOnceLifted) {
    auto* c = select<HXTornadoController>();
    ASSERT_TRUE(c && c->tornado());
    auto t = down(1, b2Vec2(10, 4));
    EXPECT_EQ(liveShakes(), 1u);
    auto second = down(2, b2Vec2(25, 4));
    EXPECT_FLOAT_EQ(c->target(), 10 * HXPTMRatio) << "a second finger is ignored";
    up(second);
    EXPECT_TRUE(c->touched()) << "lifting the other finger leaves the funnel";
    // Within 10 points of the funnel it stays put.
    move(t, b2Vec2(10 + 9.0f / HXPTMRatio, 4));
    run(0.1f);
    EXPECT_FLOAT_EQ(c->tornadoNode()->position().x, 10 * HXPTMRatio);
    // Now the finger is far away. Half a second later the funnel must be on its way but not there:
    // it neither stays nor jumps.
    move(t, b2Vec2(20, 4));
    run(0.5f);
    const float x = c->tornadoNode()->position().x;
    EXPECT_GT(x, 10 * HXPTMRatio);
    EXPECT_LT(x, 20 * HXPTMRatio);
    // The node's position is in points and the centre that the forces use is in metres; the two
    // must agree while the funnel moves.
    EXPECT_FLOAT_EQ(c->tornadoCenterCoord(), x / HXPTMRatio);
    EXPECT_EQ(c->tornado()->opacity(), 255);
    up(t);
    // The shake ends with the touch itself, before any frame runs, while the funnel needs up to
    // half a second more to fade and is hidden only then.
    EXPECT_EQ(liveShakes(), 0u);
    run(0.2f);
    EXPECT_TRUE(c->tornadoNode()->visible()) << "still fading";
    run(0.3f);
    EXPECT_EQ(c->tornado()->opacity(), 0);
    EXPECT_FALSE(c->tornadoNode()->visible());
}

TEST_F(WeatherTest, ATornadoThatGoesWhileItsFingerIsDownStopsItsShake) {
    select<HXTornadoController>();
    down(1, b2Vec2(10, 4));
    // Makes sure a shake is running, or the zero after deselecting would prove nothing. No touch
    // end is sent: taking the item off must do the stopping.
    ASSERT_EQ(liveShakes(), 1u);
    deselect();
    EXPECT_EQ(liveShakes(), 0u) << "the endless shake would never stop";
}

TEST_F(WeatherTest, TheFunnelStripWidensRowByRowAndFadesAtBothEnds) {
    HXTornado::Edge straight{};
    // With every control point at x = 0 the edges add nothing sideways, and the row widths come
    // from the two base points and the widening alone.
    for (int i = 0; i < HXTornado::kControlPoints; ++i) straight[i] = Point(0, -20 + 60.0f * i);
    HXTornado::Strip s;
    const float H = 640, P = 256;
    HXTornado::buildStrip(s, straight, straight, Point(100, 0), Point(200, 0), 0.25f, 5, H, P, 255);
    for (int i = 0; i < HXTornado::kRows; ++i) {
        const Point L = s.vertices[2 * i], R = s.vertices[2 * i + 1];
        EXPECT_NEAR(L.y, H * i / 29, 1e-3f);
        // The base points are 100 apart and each side moves out 5 points a row, counted from row
        // 4: row 0 is 60 wide, row 4 is 100 and the top row 29 is 350.
        EXPECT_NEAR(R.x - L.x, 100 + 2 * 5.0f * (i - 4), 1e-3f) << "row " << i;
        // The texture runs downwards from the top row. H / P is 2.5, so v is 0.25 at row 29, the
        // offset alone, and 0.25 + 0.825 = 1.075 at row 0.
        const float v = 0.25f + 0.33f * (H / P) * (29 - i) / 29.0f;
        EXPECT_NEAR(s.texCoords[2 * i].y, v, 1e-5f);
        EXPECT_FLOAT_EQ(s.texCoords[2 * i].x, 0);
        EXPECT_FLOAT_EQ(s.texCoords[2 * i + 1].x, 1);
    }
    // The samples lie on two ramps: alpha gains 0.2 a row from the ground up to 1 at row 5, and
    // from row 22 loses an eighth a row, down to 0.125 at the last.
    struct Row { int i; float a; };
    for (Row r : {Row{0, 0}, Row{2, 0.4f}, Row{5, 1}, Row{22, 1}, Row{23, 0.875f}, Row{29, 0.125f}})
        EXPECT_NEAR(s.colors[2 * r.i][3], r.a, 1e-5f) << "row " << r.i;
    HXTornado::buildStrip(s, straight, straight, Point(100, 0), Point(200, 0), 0, 5, H, P, 128);
    // Colour 20 is the left vertex of row 10, where neither end fades, so the value comes from the
    // opacity alone: 128 / 255, about 0.502.
    EXPECT_NEAR(s.colors[20][0], 128 / 255.0f, 1e-5f) << "premultiplied grey of the sprite's opacity";
}

TEST_F(WeatherTest, TheFunnelEdgesEaseBetweenControlPointsAndRise) {
    HXTornado::Edge e{};
    // A zigzag: odd points stand 30 to the right, even ones at 0, each 100 above the last. Any
    // easing between two neighbours shows in x.
    for (int i = 0; i < HXTornado::kControlPoints; ++i) e[i] = Point(i % 2 ? 30.0f : 0.0f, -20 + 100.0f * i);
    HXTornado::Strip s;
    // Row 1 sits at 640/29 ≈ 22 points, between the first two points: a quarter sine of the way.
    HXTornado::buildStrip(s, e, e, Point(0, 0), Point(0, 0), 0, 0, 640, 256, 255);
    const float y1 = 640.0f / 29;
    // Vertex 2 is the left one of row 1. The row lies (22.07 + 20) / 100 = 0.42 of the way between
    // the points, and the sine makes that about 0.61 of 30, so x is near 18.4; a straight line
    // would give 12.6.
    EXPECT_NEAR(s.vertices[2].x, 30 * std::sin((y1 + 20) / 100 * static_cast<float>(M_PI) / 2), 1e-3f);
    HXTornado::Edge risen = e;
    HXTornado::riseEdge(risen);
    EXPECT_NEAR(risen[3].y, e[3].y + 0.05f * HXPTMRatio, 1e-4f);
    // The lowest point climbs above the ground: the top one drops out and a new one enters.
    HXTornado::Edge high = e;
    high[0].y = -0.01f;
    HXTornado::riseEdge(high);
    EXPECT_NEAR(high[1].y, -0.01f + 0.05f * HXPTMRatio, 1e-4f);
    // The entering point is checked by range: 3 to 3.5 m below the ground and at most 1.5 m to
    // either side. That is the same spacing the live funnel's points have, checked further down.
    EXPECT_LE(high[0].y, -3 * HXPTMRatio);
    EXPECT_GE(high[0].y, -3.5f * HXPTMRatio);
    EXPECT_LE(std::abs(high[0].x), 1.5f * HXPTMRatio);
    auto* c = select<HXTornadoController>();
    ASSERT_TRUE(c && c->tornado());
    // The live funnel's own points, with no frame run since it was selected. The lowest starts at
    // least 20 points under the ground, so the strip has an edge point below its first row.
    const auto& left = c->tornado()->leftPoints();
    EXPECT_LE(left[0].y, -20);
    EXPECT_GE(left[0].y, -20 - 0.5f * HXPTMRatio);
    for (int i = 0; i + 1 < HXTornado::kControlPoints; ++i) {
        const float gap = left[i + 1].y - left[i].y;
        EXPECT_GE(gap, 3 * HXPTMRatio);
        EXPECT_LE(gap, 3.5f * HXPTMRatio);
    }
}

TEST_F(WeatherTest, TheSwirlLayersWidenTheFunnelAndMapTheMaskByRow) {
    HXTornado::Edge straight{};
    for (int i = 0; i < HXTornado::kControlPoints; ++i) straight[i] = Point(0, -20 + 60.0f * i);
    HXTornado::Strip funnel;
    const float H = 640, P = 256;
    HXTornado::buildStrip(funnel, straight, straight, Point(100, 0), Point(200, 0), 0, 5, H, P, 255);
    HXTornadoMask::Layer l;
    const float dx = 0.2f, P1 = 128, Wm = 128, Pm = 256;
    HXTornadoMask::buildLayer(l, funnel, dx, 0.5f, H, P1, Wm, Pm);
    // How far the mask moves on per row, in texels rather than 0 to 1: 0.33 · 5 · 256 / 29, about
    // 14.6. It grows upwards while the texture's v falls, and across the row it runs from 0 to the
    // full width Wm.
    const float c = 0.33f * (H / P1) * Pm / 29;
    for (int e : {0, 7, 29}) {
        const Point L = funnel.vertices[2 * e], R = funnel.vertices[2 * e + 1];
        // A quarter of the row's width goes on each side, so a layer is half as wide again as the
        // funnel: row 0 goes from 60 to 90, row 29 from 350 to 525, before the sway.
        const float q = (R.x - L.x) / 4;
        // The sway is taken off on the left and added on the right, so the layer swells and
        // shrinks about the funnel's middle by up to 0.3 m a side and does not lean.
        const float sway = 0.3f * HXPTMRatio * std::sin(5.0f * e + (dx + 1) * static_cast<float>(M_PI));
        EXPECT_NEAR(l.vertices[2 * e].x, L.x - q - sway, 1e-3f);
        EXPECT_NEAR(l.vertices[2 * e + 1].x, R.x + q + sway, 1e-3f);
        EXPECT_FLOAT_EQ(l.texCoords[2 * e].x, dx);
        EXPECT_FLOAT_EQ(l.texCoords[2 * e + 1].x, dx + 0.4f);
        EXPECT_NEAR(l.texCoords[2 * e].y, 0.5f + 0.132f * (H / P1) * (29 - e) / 29.0f, 1e-5f);
        EXPECT_NEAR(l.maskCoords[2 * e].y, c * e, 1e-3f);
        EXPECT_FLOAT_EQ(l.maskCoords[2 * e].x, 0);
        EXPECT_FLOAT_EQ(l.maskCoords[2 * e + 1].x, Wm);
    }
}

TEST_F(WeatherTest, TornadoDustStartsHighAndStaysInItsCone) {
    EXPECT_TRUE(HXTornadoParticleSystem::turnsBack(Point(16, 50), Point(1, 0))) << "0.2·50 + 5 = 15 < 16";
    EXPECT_FALSE(HXTornadoParticleSystem::turnsBack(Point(14, 50), Point(1, 0)));
    EXPECT_FALSE(HXTornadoParticleSystem::turnsBack(Point(16, 50), Point(-1, 0))) << "already coming back";
    // The cone is mirrored on the left. At height 0 its half width is 5, so a grain at -6 still
    // moving outwards turns back.
    EXPECT_TRUE(HXTornadoParticleSystem::turnsBack(Point(-6, 0), Point(-1, 0)));
    auto dust = ptr_cast<HXTornadoParticleSystem>(QKParticleSystem::systemWithFile(HXTornadoController::kDustFile));
    ASSERT_TRUE(dust) << "the dust file names the tornado's system";
    // The spread is taken out before the reset, so the grains born in the update that follows
    // start without it.
    dust->setPosVar(Point(0, 0));
    dust->resetSystem();
    dust->update(1.0f / 60);
    ASSERT_GT(dust->particleCount(), 0u);
    const sQKParticle& p = dust->particles()[0];
    EXPECT_FALSE(p.flipX || p.flipY);
    EXPECT_FLOAT_EQ(p.xScale, 1);
}

// ---- the rain --------------------------------------------------------------------------------

TEST_F(WeatherTest, RainFallsStraightWhenFlatAndSlantsWithTheTilt) {
    EXPECT_NEAR(HXRain::emissionAngle(0), -90, 1e-4f);
    EXPECT_NEAR(HXRain::dropGravity(0, 100).x, 0, 1e-6f);
    EXPECT_NEAR(HXRain::dropGravity(0, 100).y, -150, 1e-4f);
    // The tilt of 1.5 equals the constant downward part, so the drops fall at 45 degrees: atan2
    // gives -45, plus 180 is 135, and the sign makes it -135.
    EXPECT_NEAR(HXRain::emissionAngle(1.5f), -(std::atan2(-1.5f, 1.5f) + M_PI) * 180 / M_PI, 1e-3f);
    EXPECT_NEAR(HXRain::emissionAngle(1.5f), -135, 1e-3f);
    EXPECT_NEAR(HXRain::dropGravity(0.5f, 100).x, -50, 1e-4f);
    auto* c = select<HXRainController>();
    ASSERT_TRUE(c && c->rain() && c->rain()->rainSystem());
    HXRainParticleSystem* s = c->rain()->rainSystem();
    const float g = c->rain()->maxGravity();
    EXPECT_GT(g, 0);
    // The tilt reaches the rain as the y part of the last acceleration, and the running rain must
    // follow the same rule as the static function: 0.5 gives -0.5 g sideways and always 1.5 g
    // down.
    HXModHandler::sharedHandler()->setPreviosAcceleration(HXAcceleration::accelerationWithXYZ(0, 0.5f, 0).get());
    run(0.1f);
    EXPECT_NEAR(s->gravity().x, -0.5f * g, 1e-3f);
    EXPECT_NEAR(s->gravity().y, -1.5f * g, 1e-3f);
    // The handler is shared by all tests, so the tilt is taken back before anything else reads it.
    HXModHandler::sharedHandler()->setPreviosAcceleration(nullptr);
    EXPECT_FLOAT_EQ(s->position().y, HXPTMRatio * HXWorldSize.y + 10);
    EXPECT_FLOAT_EQ(s->posVar().x, HXWorldCenter.x * HXPTMRatio);
    // Straight down is 360 and not 0. The two look the same on screen, but the check compares the
    // numbers.
    EXPECT_NEAR(HXRainParticleSystem::rotationForDirection(Point(0, -1)), 360, 1e-3f);
    EXPECT_NEAR(HXRainParticleSystem::rotationForDirection(Point(1, 0)), 270, 1e-3f);
}

TEST_F(WeatherTest, EachFingerHoldsAnUmbrellaThatTouchesNoBody) {
    auto* c = select<HXRainController>();
    ASSERT_TRUE(c);
    std::vector<Ptr<QKTouch>> fingers;
    for (int i = 0; i < 5; ++i) fingers.push_back(down(i + 1, b2Vec2(4.0f + 5 * i, 10)));
    ASSERT_EQ(c->umbrellas(), 5u);
    b2Body* u = c->umbrellaOf(fingers[0].get())->objBody();
    ASSERT_TRUE(u);
    // With no category bit set, no other fixture's mask can match it. TestPoint looks only at the
    // shape, so the checks below still find its outline, which ends between 2.9 and 3.1 m to the
    // right.
    EXPECT_EQ(u->GetFixtureList()->GetFilterData().categoryBits, 0);
    EXPECT_TRUE(u->GetFixtureList()->TestPoint(b2Vec2(4 + 2.9f, 10 + 3.4f)));
    EXPECT_FALSE(u->GetFixtureList()->TestPoint(b2Vec2(4 + 3.1f, 10)));
    EXPECT_EQ(HXBodyData(u)->kind, 14);
    move(fingers[0], b2Vec2(8, 12));
    EXPECT_NEAR(u->GetPosition().x, 8, 1e-4f);
    // A box under the umbrella is not pushed by it.
    b2Body* brick = loose(kGameObjectDataTypeObject, b2Vec2(8, 12));
    run(0.2f);
    EXPECT_NEAR(brick->GetPosition().x, 8, 1e-3f);
    EXPECT_NEAR(brick->GetPosition().y, 12, 1e-3f);
    // Counted with the brick already in the world, so the differences below are umbrellas only.
    const int32 before = physics->world()->GetBodyCount();
    up(fingers[0]);
    EXPECT_EQ(c->umbrellas(), 4u);
    EXPECT_EQ(physics->world()->GetBodyCount(), before - 1);
    // The item goes with four fingers still down: their bodies go too.
    deselect();
    // Measured from before the first finger was lifted: one umbrella went then and four now, and
    // the brick stays.
    EXPECT_EQ(physics->world()->GetBodyCount(), before - 5);
}

TEST_F(WeatherTest, AnotherItemThinsTheRainOutAndSelectingRainAgainReplacesItAtOnce) {
    auto* c = select<HXRainController>();
    ASSERT_TRUE(c && c->rain());
    // Held here because the controller goes with deselect() while the rain must still be looked
    // at.
    Ptr<HXRain> rain = c->rain();
    const unsigned total = rain->rainSystem()->totalParticles();
    deselect();
    EXPECT_TRUE(rain->isNeedToDestroy());
    EXPECT_TRUE(rain->parent()) << "it thins out first";
    run(0.1f);
    // One thinning step in a tenth of a second takes away 40 drops. The emission rate has to
    // follow, or the smaller system would be filled at the old pace.
    EXPECT_EQ(rain->rainSystem()->totalParticles(), total - 40);
    EXPECT_NEAR(rain->rainSystem()->emissionRate(), (total - 40) / rain->rainSystem()->life(), 1e-3f);
    c = select<HXRainController>();
    EXPECT_FALSE(rain->parent()) << "a new rain replaces the thinning one at once";
    EXPECT_FALSE(rain->hasSound());
    Ptr<HXRain> second = c->rain();
    deselect();
    // Time for every thinning step and two to spare: with 400 drops it would be 10 + 2 tenths, 1.2
    // s.
    run(0.1f * (static_cast<float>(total) / 40 + 2));
    EXPECT_FALSE(second->parent()) << "gone once 50 or fewer drops are allowed";
    EXPECT_FALSE(second->hasSound());
}

TEST_F(WeatherTest, FloorSplashesComeFromAPoolOfAHundred) {
    auto* c = select<HXRainController>();
    ASSERT_TRUE(c && c->rain() && c->rain()->rainSystem());
    HXRainParticleSystem* s = c->rain()->rainSystem();
    s->stopSystem();
    // The falling drops are stopped and cleared, so every splash counted below comes from the
    // calls made here.
    s->removeAllParticles();
    sQKParticle drop{};
    drop.position = Point(100, 2 * HXPTMRatio + 1);
    for (int i = 0; i < 50; ++i) s->collideFloor(&drop);
    EXPECT_EQ(s->splashes(), 0u) << "no splash above 2 m";
    drop.position = Point(100, HXPTMRatio);
    // Not every call need give a splash, so the loop runs until there are enough; the limit of 400
    // keeps it from running for ever if none come.
    for (int i = 0; i < 400 && s->splashes() < 100; ++i) s->collideFloor(&drop);
    ASSERT_EQ(s->poolCount(), 100u);
    // The address is kept to prove that the slot holds the same sprite after the pool has gone
    // round, not a new one in its place.
    const HXTimeSprite* first = s->poolCache()[0].get();
    for (int i = 0; i < 400 && s->splashes() < 101; ++i) s->collideFloor(&drop);
    EXPECT_EQ(s->poolCount(), 100u);
    EXPECT_EQ(s->idx(), 1u) << "the 101st splash reuses the first sprite";
    EXPECT_EQ(s->poolCache()[0].get(), first);
    EXPECT_GE(first->position().y, 0.5f * HXPTMRatio - 1e-3f);
    EXPECT_LE(first->position().y, 2.5f * HXPTMRatio + 1e-3f);
}

TEST_F(WeatherTest, WithoutItsDropsFileThereIsNoRainAndOneLogLine) {
    auto* c = select<HXRainController>();
    ASSERT_TRUE(c);
    deselect();
    // The cached files are dropped, or the drops could still come from memory and the empty folder
    // would go unnoticed.
    QKFileCache::sharedFileCache()->removeAllObjects();
    const std::string folder = QKBundle::resourceDirectory();
    TempDir empty{"grumbo-no-rain"};
    QKBundle::setResourceDirectory(empty.path());
    LogCapture log;
    c = select<HXRainController>();
    // The real folder is put back before the first ASSERT. A failing ASSERT leaves the test at
    // once and would leave every later test without its resources.
    QKBundle::setResourceDirectory(folder);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->rain());
    EXPECT_FALSE(c->rain()->rainSystem());
    EXPECT_TRUE(log.contains("no rain"));
    // Frames and touches must go on without the particle system: nothing falls, but a finger still
    // gets its umbrella.
    run(0.2f);
    down(1, b2Vec2(10, 10));
    EXPECT_EQ(c->umbrellas(), 1u);
}

}  // namespace

namespace {

// ---- the disco ball --------------------------------------------------------------------------

TEST_F(WeatherTest, ATouchHighUpHangsOneDiscoBallAndOnlyANearTouchGrabsItsTop) {
    for (const char* sheet : {"DiscoBallGadget"})
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(
            std::string(sheet) + ".plist", std::string(sheet) + ".png");
    auto* c = select<HXDiscoBallController>();
    ASSERT_TRUE(c);
    auto low = down(1, b2Vec2(12, 7.9f));
    up(low);
    EXPECT_FALSE(c->ball()) << "below 8 m nothing hangs";
    auto t = down(2, b2Vec2(12, 8));
    up(t);
    ASSERT_TRUE(c->ball());
    HXDiscoBall* ball = c->ball();
    EXPECT_EQ(ball->links().size(), 9u);
    EXPECT_EQ(ball->beams().size(), 18u);
    EXPECT_EQ(ball->firstCircle()->GetType(), b2_staticBody);
    EXPECT_NEAR(ball->firstCircle()->GetPosition().y, HXWorldSize.y, 1e-4f);
    // The ball hangs below the top by nine links of 0.4 m and its own 1.6375 m, 5.2375 m in all.
    EXPECT_NEAR(ball->objBody()->GetPosition().y, HXWorldSize.y - 9 * 0.4f - 1.6375f, 1e-3f);
    // A copy of the point, not a view of the body: the touches below are measured from where the
    // top first hung, even after it has been dragged away.
    const b2Vec2 top = ball->firstCircle()->GetPosition();
    const float ptm = HXPTMRatio;
    auto far = down(3, b2Vec2(top.x + 150 / ptm, top.y - 0.0f));
    EXPECT_FALSE(ball->joint()) << "150 points away is out of reach";
    EXPECT_EQ(c->ball(), ball) << "a touch while a ball hangs makes no second ball";
    up(far);
    EXPECT_TRUE(ball->isMaceFreed());
    auto near = down(4, b2Vec2(top.x + 149 / ptm, top.y));
    ASSERT_TRUE(ball->joint());
    // Grabbing turns the fixed top into a moving body with strong damping, so it can follow the
    // finger. Letting go takes the damping off but does not fix the top again, which is why the
    // ball falls at the end.
    EXPECT_EQ(ball->firstCircle()->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(ball->firstCircle()->GetLinearDamping(), 10.5f);
    move(near, b2Vec2(top.x - 5, top.y - 3));
    run(0.3f);
    up(near);
    EXPECT_FALSE(ball->joint());
    EXPECT_TRUE(ball->isMaceFreed());
    EXPECT_FLOAT_EQ(ball->firstCircle()->GetLinearDamping(), 0);
    run(1.5f);
    EXPECT_LT(ball->objBody()->GetPosition().y, 4) << "let go, the ball drops";
}

TEST_F(WeatherTest, TheSwingWhooshesFromThreeRadiansASecondAndIsFullFromTwelve) {
    struct Case { int w; bool plays; float volume, pitch; };
    // Volume and pitch follow k = (|w| - 7) / 5, held at 1: volume is 0.5 + 0.5 k and pitch 1.3 to
    // the power k. At 3 k is -0.8, giving 0.1 and about 0.81; at 7 it is 0; at -20 the sign is
    // dropped and k stays 1.
    const Case cases[] = {{2, false, 0, 1}, {-2, false, 0, 1}, {3, true, 0.5f * -0.8f + 0.5f, std::pow(1.3f, -0.8f)},
                          {7, true, 0.5f, 1}, {12, true, 1, 1.3f}, {-20, true, 1, 1.3f}};
    for (const Case& k : cases) {
        const auto w = HXDiscoBall::whooshFor(k.w);
        EXPECT_EQ(w.plays, k.plays) << k.w;
        if (!k.plays) continue;
        EXPECT_NEAR(w.volume, k.volume, 1e-5f) << k.w;
        EXPECT_NEAR(w.pitch, k.pitch, 1e-5f) << k.w;
        // The wait is the time of one full turn, at most half a second. Among these cases only 20
        // rad/s is quick enough to go under it, with 0.314 s.
        EXPECT_NEAR(w.delay, std::min(0.5f, 2 * static_cast<float>(M_PI) / std::abs(k.w)), 1e-5f);
    }
    // A ball 2 m from the finger moving 10 m/s across it turns at 5 rad/s; right on the finger, 0.
    EXPECT_EQ(HXDiscoBall::angularSpeed(b2Vec2(2, 0), b2Vec2(0, 10), b2Vec2(0, 0)), 5);
    EXPECT_EQ(HXDiscoBall::angularSpeed(b2Vec2(0, 0), b2Vec2(0, 10), b2Vec2(0, 0)), 0);
}

TEST_F(WeatherTest, ADiscoBeamReachesFourteenMetresOutAndFadesAtItsFarEnd) {
    HXDiscoBeam::Strip s;
    const float ptm = HXPTMRatio;
    HXDiscoBeam::buildStrip(s, Point(0, -5), Point(0, 5), Point(64, 5), Point(64, -5), 0.3f, 64, 600, 0.25f,
                            qkColor3B{255, 60, 35});
    EXPECT_FLOAT_EQ(s.vertices[4][0], 14 * ptm);
    // The spread is divided by the scale of 0.3: 1.8 m becomes 6 m at the far vertex and 0.9 m
    // becomes 3 m at vertex 3.
    EXPECT_NEAR(s.vertices[4][1], -5 - 1.8f * ptm / 0.3f, 1e-3f);
    EXPECT_NEAR(s.vertices[3][1], 5 + 0.9f * ptm / 0.3f, 1e-3f);
    EXPECT_FLOAT_EQ(s.vertices[2][2], 300);
    EXPECT_FLOAT_EQ(s.vertices[5][2], 600);
    EXPECT_NEAR(s.colors[0][0], 1, 1e-6f);
    EXPECT_NEAR(s.colors[3][1], 60 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(s.colors[0][3], 0);
    // Vertex 4, at the far end, has lost its red altogether, while vertices 0 and 3 still carry
    // the beam's full colour.
    EXPECT_FLOAT_EQ(s.colors[4][0], 0);
    EXPECT_FLOAT_EQ(s.texCoords[0][0], -0.25f);
    EXPECT_NEAR(s.texCoords[4][0], 14 * ptm / (64 * 0.3f) - 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(s.texCoords[5][1], 1);
}

}  // namespace
