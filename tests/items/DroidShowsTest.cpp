// The droid's rig and its shows as the player meets them, read from the frames: made by a touch,
// switched off in its fall it lands folding up, a touch near it switches it on (eyes, light, the
// rig rising, arms and launcher out, rockets up), a touch between its arms makes it hop into the
// air and its landing bounces it; a rocket recoils the launcher; the idle moves each take their
// time. Every part is checked where it stands, what it hangs on and what it is drawn over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/HXGameScene.h"
#include "core/HXPhysicsWorld.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXDroid.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXObjectCreateController.h"
#include "platform/ClassRegistry.h"
#include "tests/items/CreatureShowsSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct DroidShowsTest : CatalogueDollTest {
    long nextTouch = 1;
    HXDroid* droid = nullptr;
    float s = 0.5f;
    CreatureShowsSampler rec;

    void SetUp() override {
        setUpWithSheet("GrumboBot");
        if (HasFatalFailure()) return;
        auto description = Dictionary::create({{"InfoDictionary", Value("DroidDefinition")}});
        Ptr<HXObjectCreateController> maker = ptr_cast<HXObjectCreateController>(ClassRegistry::shared().create("HXObjectCreateController"));
        ASSERT_TRUE(maker && maker->initWithDictionary(description.get()));
        controller = maker;
        layer->setSelectedItemController(controller.get());
        tap(b2Vec2(8, 10));
        for (const auto& o : registry()->gameObjects())
            if (auto* d = dynamic_cast<HXDroid*>(o.get())) droid = d;
        ASSERT_TRUE(droid);
        s = droid->scale();
        for (const char* n : {"footNode", "legNode", "legNodeUp", "chestNode", "armNode", "headNode", "leftPlecho", "rightPlecho",
                              "rocketNode"}) {
            QKNode* node = droid->node(n);
            rec.watch(std::string(n) + ".y", [node, this] { return node->position().y / s; });
        }
        for (const char* n : {"lHandSprite", "rHandSprite"}) {
            QKNode* node = droid->node(n);
            rec.watch(std::string(n) + ".anchor", [node] { return node->anchorPoint().x; });
        }
        QKNode* head = droid->node("sHead");
        rec.watch("sHead.rotation", [head] { return head->rotation(); });
        for (const char* n : {"leftEye", "rightEye", "bodyButton"}) {
            auto* sprite = dynamic_cast<QKSprite*>(droid->node(n));
            rec.watch(std::string(n) + ".opacity", [sprite] { return static_cast<float>(sprite->opacity()); });
        }
        for (unsigned i = 0; i < 8; ++i) {
            QKSprite* r = droid->rocketSprite(i);
            rec.watch("rocket" + std::to_string(i) + ".y", [r, this] { return r->position().y / s; });
        }
    }
    void TearDown() override {
        CatalogueDollTest::TearDown();
        HXGasolineHelper::purgeSharedHelper();
    }
    void frame() {
        bodyWalkFrame();  // the droid's frame is asked for by each of its bodies
        rec.sample();
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) frame();
    }
    Ptr<QKTouch> press(b2Vec2 at) {
        auto t = touchAt(nextTouch++, pointsOf(at));
        layer->touchesBeganWithEvent({t}, nullptr);
        return t;
    }
    void tap(b2Vec2 at) { up(press(at)); }
    // Frames until it has landed once more (the frame it landed in, or -1).
    int untilLanded(float seconds) {
        const unsigned landings = droid->landings();
        for (int i = 0; i < seconds * 60; ++i) {
            frame();
            if (droid->landings() > landings) return rec.frames() - 1;
        }
        return -1;
    }
    // The keys of each named reading from the frame a motion began in (the frame before the
    // first one sampled after it was started).
    void expectKeys(const char* motion, int start, const std::vector<std::pair<std::string, ShowKeys>>& tracks, float tolerance) {
        for (const auto& [name, keys] : tracks)
            for (const std::string& m : showKeyMisses(rec.series(name), start, 1, keys, tolerance)) ADD_FAILURE() << motion << ": " << name << " " << m;
    }
};

QKSprite* droidShowsChild(QKNode* parent, const char* frame, int index = 0) {
    for (const Ptr<QKNode>& c : parent->children())
        if (auto* sprite = dynamic_cast<QKSprite*>(c.get()); sprite && showsFrame(sprite, frame) && index-- == 0) return sprite;
    return nullptr;
}

TEST_F(DroidShowsTest, ItsRigHangsTogetherAsBuilt) {
    QKNode* foot = droid->node("footNode");
    QKNode* legs = droid->node("legNode");
    QKNode* chest = droid->node("chestNode");
    QKNode* arms = droid->node("armNode");
    QKNode* rockets = droid->node("rocketNode");
    ASSERT_EQ(foot->parent(), droid->root());
    QKSprite* chestSprite = droidShowsChild(chest, "GrumboBot_chest.png");
    QKSprite* head = droid->head();
    QKSprite* middle = droidShowsChild(rockets, "GrumboBot_rocketlauncher-middle.png");
    ASSERT_TRUE(chestSprite && head && middle);
    const Size c = chestSprite->contentSize(), h = head->contentSize();
    const float m = middle->contentSize().height;
    // Each part: where it hangs, its z, its place in points (s is half the content scale) and anchor.
    struct Part {
        const char* what;
        QKNode* node;
        QKNode* parent;
        int z;
        Point at, anchor;
        bool flipped;
    };
    QKSprite* back = droidShowsChild(rockets, "GrumboBot_rocketlauncher-back.png");
    QKSprite* front = droidShowsChild(rockets, "GrumboBot_rocketlauncher-front.png");
    ASSERT_TRUE(back && front);
    const Point mid(0.5f, 0.5f);
    const Part parts[] = {
        {"leg group", legs, foot, 1, Point(), Point(), false},
        {"left foot", droidShowsChild(foot, "GrumboBot_foot.png", 0), foot, 2, Point(-100 * s, -110 * s), mid, false},
        {"right foot", droidShowsChild(foot, "GrumboBot_foot.png", 1), foot, 2, Point(100 * s, -110 * s), mid, true},
        {"upper leg group", droid->node("legNodeUp"), foot, 3, Point(), Point(), false},
        {"left leg", droidShowsChild(legs, "GrumboBot_leg.png", 0), legs, 2, Point(-80 * s, -20 * s), mid, false},
        {"right leg", droidShowsChild(legs, "GrumboBot_leg.png", 1), legs, 2, Point(80 * s, -20 * s), mid, true},
        {"pelvis", droidShowsChild(legs, "GrumboBot_pelvis.png"), legs, 1, Point(), Point(0.5f, 0.6f), false},
        {"chest group", chest, droid->node("legNodeUp"), 0, Point(), Point(), false},
        {"arm group", arms, chest, 0, Point(), Point(), false},
        {"chest", chestSprite, chest, 1, Point(), Point(0.5f, 0), false},
        {"light", droid->node("bodyButton"), chestSprite, 1, Point(c.width / 2, c.height / 2 - 40 * s), mid, false},
        {"head group", droid->node("headNode"), chest, 2, Point(), Point(), false},
        {"head", head, droid->node("headNode"), 0, Point(0, 114 * s), mid, false},
        {"left eye", droid->node("leftEye"), head, 1, Point(h.width / 2 - 20 * s, h.height / 2 + 5 * s), mid, false},
        {"right eye", droid->node("rightEye"), head, 1, Point(h.width / 2 + 20 * s, h.height / 2 + 5 * s), mid, false},
        {"left shoulder", droid->node("leftPlecho"), arms, 1, Point(-80 * s, 100 * s), mid, false},
        {"right shoulder", droid->node("rightPlecho"), arms, 1, Point(80 * s, 100 * s), mid, true},
        {"rocket launcher", rockets, arms, 0, Point(0, 110 * s), Point(), false},
        {"launcher back", back, rockets, 1, Point(0, back->contentSize().height * 0.2f + m * 0.5f), mid, false},
        {"launcher middle", middle, rockets, 3, Point(), mid, false},
        {"launcher front", front, rockets, 5, Point(0, -front->contentSize().height * 0.3f - m * 0.5f), mid, false},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.what);
        ASSERT_TRUE(p.node);
        EXPECT_EQ(p.node->parent(), p.parent);
        EXPECT_EQ(p.node->zOrder(), p.z);
        EXPECT_NEAR(p.node->position().x, p.at.x, 0.01f);
        EXPECT_NEAR(p.node->position().y, p.at.y, 0.01f);
        if (auto* sprite = dynamic_cast<QKSprite*>(p.node)) {
            EXPECT_NEAR(sprite->anchorPoint().x, p.anchor.x, 1e-4f);
            EXPECT_NEAR(sprite->anchorPoint().y, p.anchor.y, 1e-4f);
            EXPECT_EQ(sprite->flipX(), p.flipped);
        }
    }
    // The arms' guns hang at their shoulders' centres, behind them.
    struct Gun {
        QKSprite* gun;
        const char* shoulder;
        float anchorX;
    };
    for (const Gun g : {Gun{droid->lHandSprite(), "leftPlecho", 0.9f}, Gun{droid->rHandSprite(), "rightPlecho", 0.1f}}) {
        QKNode* shoulder = droid->node(g.shoulder);
        EXPECT_EQ(g.gun->parent(), shoulder);
        EXPECT_EQ(g.gun->zOrder(), -1);
        EXPECT_NEAR(g.gun->position().x, shoulder->contentSize().width / 2, 0.01f);
        EXPECT_NEAR(g.gun->position().y, shoulder->contentSize().height / 2, 0.01f);
        EXPECT_NEAR(g.gun->anchorPoint().x, g.anchorX, 1e-4f);
        EXPECT_TRUE(drawnOver(droid->root(), shoulder, g.gun));
    }
    // The eight rockets: two rows, the front one drawn over the back one, nose up.
    const float rocketX[] = {-43, -15, 15, 43, -40, -14, 14, 40};
    for (unsigned i = 0; i < 8; ++i) {
        QKSprite* r = droid->rocketSprite(i);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->parent(), rockets);
        EXPECT_EQ(r->zOrder(), i < 4 ? 4 : 2) << i;
        EXPECT_FLOAT_EQ(r->rotation(), -90) << i;
        EXPECT_NEAR(r->position().x, rocketX[i] * s, 0.01f) << i;
        EXPECT_NEAR(r->position().y, (i < 4 ? -48 : -30) * s, 0.01f) << i;
    }
    EXPECT_EQ(droid->root()->zOrder(), 600);
    // Off, its eyes are dark and its light blinks: half a second up, half a second down.
    EXPECT_EQ(dynamic_cast<QKSprite*>(droid->node("leftEye"))->opacity(), 0);
    const int start = rec.frames();
    run(1.1f);
    expectKeys("the light's blink", start - 1, {{"bodyButton.opacity", {showAt(0.5f, 255), showAt(0.5f, 0)}}}, 3);
}

TEST_F(DroidShowsTest, OffInItsFallItFoldsUpOnLandingAndATouchNearItSwitchesItOnPartByPart) {
    run(0.2f);
    tap(b2Vec2(20, 15));  // off while it falls
    ASSERT_EQ(droid->cState(), HXDroid::kOff);
    const int landed = untilLanded(10);
    ASSERT_GE(landed, 0);
    run(1.9f);
    // It folds up: each group drops, rises, waits and settles, the upper ones a little later.
    const ShowKeys legs = {showAt(0.1f, -12), showPause(0.3f), showAt(0.3f, -4), showPause(0.6f), showAt(0.2f, -7)};
    const ShowKeys upper = {showAt(0.1f, -12), showPause(0.3f), showAt(0.3f, -7), showPause(0.6f), showAt(0.2f, -9)};
    expectKeys("folding up", landed,
               {{"legNode.y", legs},
                {"legNodeUp.y", legs},
                {"chestNode.y", showJoin({showPause(0.1f)}, {showAt(0.1f, -12), showPause(0.3f), showAt(0.3f, -7), showPause(0.6f), showAt(0.2f, -10)})},
                {"armNode.y", showJoin({showPause(0.2f)}, upper)},
                {"headNode.y", showJoin({showPause(0.2f)}, upper)}},
               0.05f);
    // Switched on: the eyes blink five times and stay lit, the light comes on, the groups rise
    // back in turn, the guns swing out, the launcher rises and the rockets pop up, front row first.
    tap(droid->objBody()->GetPosition() + b2Vec2(0, 1));
    ASSERT_EQ(droid->cState(), HXDroid::kOn);
    const int on = rec.frames() - 1;
    run(2.5f);
    const ShowKeys blink = showTimes(5, {showAt(0.05f, 0), showAt(0.05f, 255)});
    const ShowKeys frontRow = {showPause(1.8f), showAt(0.2f, -3), showAt(0.1f, -8)};
    const ShowKeys backRow = {showPause(2.0f), showAt(0.2f, 15), showAt(0.1f, 10)};
    std::vector<std::pair<std::string, ShowKeys>> tracks = {
        {"leftEye.opacity", blink},
        {"rightEye.opacity", blink},
        {"bodyButton.opacity", {showAt(0.2f, 255)}},
        {"legNode.y", {showPause(0.1f), showAt(0.2f, 0)}},
        {"legNodeUp.y", {showPause(0.1f), showAt(0.2f, 0)}},
        {"chestNode.y", {showAt(0.2f, 0)}},
        {"armNode.y", {showPause(0.2f), showAt(0.2f, 0)}},
        {"headNode.y", {showPause(0.3f), showAt(0.2f, 0)}},
        {"lHandSprite.anchor", {showPause(1.3f), showAt(0.3f, 1)}},
        {"rHandSprite.anchor", {showPause(1.3f), showAt(0.3f, 0)}},
        {"rocketNode.y", {showPause(1.6f), showAt(0.2f, 160)}}};
    for (int i = 0; i < 8; ++i) tracks.emplace_back("rocket" + std::to_string(i) + ".y", i < 4 ? frontRow : backRow);
    expectKeys("switching on", on, tracks, 0.05f);
    // The eyes' fades and the light are timed to the frame: each blink is a tenth of a second.
    for (const char* eye : {"leftEye.opacity", "rightEye.opacity"}) {
        const std::vector<float>& o = rec.series(eye);
        EXPECT_FLOAT_EQ(o.back(), 255) << eye << " stays lit";
    }
}

TEST_F(DroidShowsTest, ItHopsIntoTheAirLandsWithABounceAndItsLauncherRecoilsAtEachRocket) {
    ASSERT_GE(untilLanded(10), 0);
    tap(b2Vec2(8, 30));
    tap(droid->objBody()->GetPosition() + b2Vec2(0, 1));
    run(2.5f);
    ASSERT_TRUE(droid->droidEnabled());
    // A touch between the arms: the feet kick up and down twice, legs and chest dip and the
    // guns swing in.
    auto finger = press(droid->objBody()->GetWorldPoint(b2Vec2(0, 1.5f)));
    ASSERT_EQ(droid->cState(), HXDroid::kFlying);
    const int hop = rec.frames() - 1;
    run(0.8f);
    expectKeys("the hop", hop,
               {{"footNode.y", {showAt(0.1f, 15), showAt(0.2f, 0), showAt(0.2f, 10), showAt(0.1f, 0)}},
                {"legNode.y", {showAt(0.1f, -10), showAt(0.3f, 0)}},
                {"legNodeUp.y", {showAt(0.1f, -10), showAt(0.3f, 0)}},
                {"chestNode.y", {showAt(0.1f, -5), showAt(0.3f, 0)}},
                {"lHandSprite.anchor", {showAt(0.3f, 0.9f)}},
                {"rHandSprite.anchor", {showAt(0.3f, 0.1f)}}},
               0.05f);
    // Let go in the air: it drops and lands with a bounce of legs and chest, guns out again.
    up(finger);
    const int landed = untilLanded(10);
    ASSERT_GE(landed, 0);
    run(0.6f);
    expectKeys("the landing", landed,
               {{"footNode.y", {showAt(0.1f, 0)}},
                {"legNode.y", {showAt(0.1f, -10), showAt(0.1f, 5), showAt(0.1f, 0)}},
                {"legNodeUp.y", {showAt(0.1f, -10), showAt(0.1f, 5), showAt(0.1f, 0)}},
                {"chestNode.y", {showAt(0.1f, -5), showAt(0.1f, 3), showAt(0.1f, 0)}},
                {"lHandSprite.anchor", {showAt(0.3f, 1)}},
                {"rHandSprite.anchor", {showAt(0.3f, 0)}}},
               0.05f);
    // A touch on the launcher: the front left rocket goes and the launcher kicks back.
    tap(droid->objBody()->GetWorldPoint(b2Vec2(0, 5)));
    EXPECT_FALSE(droid->rocketSprite(0)->visible());
    EXPECT_TRUE(droid->rocketSprite(1)->visible());
    const int fired = rec.frames() - 1;
    run(0.4f);
    expectKeys("the recoil", fired, {{"rocketNode.y", {showAt(0.1f, 150), showAt(0.15f, 160)}}}, 0.05f);
}

TEST_F(DroidShowsTest, EachIdleMoveTakesItsTime) {
    ASSERT_GE(untilLanded(10), 0);
    tap(b2Vec2(8, 30));
    tap(droid->objBody()->GetPosition() + b2Vec2(0, 1));
    run(2.5f);
    auto held = press(droid->objBody()->GetWorldPoint(b2Vec2(0, 4)));  // held: no moves of its own meanwhile
    run(1);
    struct Move {
        int move;
        const char* reading;
        float seconds;
    };
    const Move moves[] = {{0, "lHandSprite.anchor", 0.6f}, {1, "rHandSprite.anchor", 0.6f}, {2, "sHead.rotation", 0.3f},
                          {3, "sHead.rotation", 0.3f},     {4, "leftPlecho.y", 0.1f},       {5, "leftPlecho.y", 0.4f},
                          {6, "rightPlecho.y", 0.4f},      {7, "rightPlecho.y", 0.4f},      {8, "rocketNode.y", 0.4f},
                          {9, "legNode.y", 0.4f},          {9, "legNodeUp.y", 0.4f},        {10, "chestNode.y", 0.4f}};
    for (const Move& m : moves) {
        for (int round = 0; round < 2; ++round) {  // there and back
            const int from = rec.frames();
            droid->runFidget(m.move);
            run(m.seconds + 0.4f);
            const std::vector<float>& v = rec.series(m.reading);
            int first = -1, last = -1;
            for (int f = from; f < rec.frames(); ++f)
                if (std::fabs(v[f] - v[f - 1]) > 1e-4f) {
                    if (first < 0) first = f - 1;
                    last = f;
                }
            ASSERT_GE(first, 0) << "move " << m.move << " " << m.reading;
            EXPECT_NEAR((last - first) / 60.0f, m.seconds, 1.5f / 60) << "move " << m.move << " " << m.reading << " round " << round;
        }
    }
    up(held);
}

}  // namespace
