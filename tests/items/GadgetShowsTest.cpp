// What the player sees of the gadgets' pictures, read from the drawn frames: where each picture
// of a gadget hangs (its parent, z order, place, anchor, turn, opacity) when it is made, and the
// timed shows they run as the player meets them (when each change starts, how long it takes,
// where it ends).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/HXGameScene.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/framework/HXObjectCreateController.h"
#include "items/gadgets/HXAsteroid.h"
#include "items/gadgets/HXM93Hornet.h"
#include "items/gadgets/HXNewGravityController.h"
#include "items/gadgets/HXMarsRover.h"
#include "items/gadgets/HXTank.h"
#include "items/gadgets/HXTankController.h"
#include "items/gadgets/HXTornado.h"
#include "items/gadgets/HXTornadoController.h"
#include "items/gadgets/HXTornadoMask.h"
#include "tests/items/GadgetsTestSupport.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

constexpr float kGadgetShowsDeg = 180.0f / 3.14159265f;

// One picture of a gadget's node tree as it is made: the parent it hangs from, its z among the
// parent's children, its place in the parent (points), anchor, own turn and opacity.
struct GadgetShowsNodeRow {
    const char* what;
    QKNode* node;
    QKNode* parent;
    int z;
    Point at;
    Point anchor;
    float rotation = 0;
    int opacity = 255;
};

void gadgetShowsExpectNodes(const std::vector<GadgetShowsNodeRow>& rows) {
    for (const GadgetShowsNodeRow& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(r.node);
        EXPECT_EQ(r.node->parent(), r.parent);
        EXPECT_EQ(r.node->zOrder(), r.z);
        EXPECT_NEAR(r.node->position().x, r.at.x, 0.5f);
        EXPECT_NEAR(r.node->position().y, r.at.y, 0.5f);
        EXPECT_NEAR(r.node->anchorPoint().x, r.anchor.x, 0.005f);
        EXPECT_NEAR(r.node->anchorPoint().y, r.anchor.y, 0.005f);
        EXPECT_NEAR(r.node->rotation(), r.rotation, 0.01f);
        if (auto* rgba = dynamic_cast<QKRGBAProtocol*>(r.node)) {
            EXPECT_EQ(rgba->opacity(), r.opacity);
        }
    }
}

// The index-th child of `parent` that shows the picture, or null.
QKSprite* gadgetShowsChild(ShowRecorder& rec, QKNode* parent, const std::string& picture, int index = 0) {
    if (!parent) return nullptr;
    for (const Ptr<QKNode>& c : parent->children())
        if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && rec.pictureOf(s) == picture && index-- == 0) return s;
    return nullptr;
}

// A child's track read against its parent's, sample by sample: its own turn and place within
// the parent's moves (the rotation and the anchor point become the differences).
ShowTrack gadgetShowsRelative(const ShowTrack& child, const ShowTrack& parent) {
    ShowTrack out = child;
    out.samples.clear();
    for (const DrawnSample& s : child.samples) {
        const DrawnSample& p = parent.at(s.time);
        if (std::fabs(p.time - s.time) > 1e-4f) continue;
        DrawnSample d = s;
        d.rotation = s.rotation - p.rotation;
        d.at = Point(s.at.x - p.at.x, s.at.y - p.at.y);
        out.samples.push_back(d);
    }
    return out;
}

// The catalogue's stage with its clock moved a frame at a time.
struct GadgetShowsStageTest : QuietCatalogueItemsTest {
    void frame() {
        runScene(kDt);
        clock->advance(kDt);
    }
};

// ---- the M93 Hornet launcher ------------------------------------------------------------------

struct GadgetShowsHornetTest : HornetFieldTest {};

TEST_F(GadgetShowsHornetTest, TheLaunchersPicturesHangWhereItsTreeSays) {
    Ptr<HXM93Hornet> h = drop(b2Vec2(8, 16));
    ASSERT_TRUE(h);
    ShowRecorder rec(layer.get());
    QKSprite* base = h->baseBodySprite();
    ASSERT_TRUE(base);
    const float cw = base->contentSize().width / 2, ch = base->contentSize().height / 2;
    const float m = HXPTMRatio;
    QKSprite* front = gadgetShowsChild(rec, base, "M93Hornet_FAN_front.png");
    ASSERT_TRUE(front);
    QKSprite* top = h->baseTopSprite();
    QKSprite* pivot2 = h->pivotSprite2();
    ASSERT_TRUE(top && pivot2);
    const Point pivotAt(cw, ch + 0.3f * m), pivotAnchor(0.5f, 0.24f), middle(0.5f, 0.5f);
    std::vector<GadgetShowsNodeRow> rows = {
        {"base", base, h->sprite(), 100, Point(0, -m), middle},
        {"pivot", h->pivotSprite(), base, -50, pivotAt, pivotAnchor},
        {"right fan", gadgetShowsChild(rec, base, "M93Hornet_FAN_side-Right.png", 0), base, -1, Point(cw + u(44), ch - 0.167f * m), Point(0, 0)},
        {"left fan", gadgetShowsChild(rec, base, "M93Hornet_FAN_side-Right.png", 1), base, -1, Point(cw - u(44), ch - 0.167f * m), Point(1, 0)},
        {"front flap", front, base, 1, Point(cw, ch - u(10)), Point(0.5f, 0)},
        {"flap's back", gadgetShowsChild(rec, base, "M93Hornet_FAN_front-butt.png"), base, 2,
         Point(cw, ch - u(10) + front->contentSize().height), Point(0.5f, 1), 0, 0},
        {"pivot's twin", pivot2, base, -1, pivotAt, pivotAnchor, 0, 0},
        {"turret top", top, pivot2, 1, Point(pivot2->contentSize().width / 2, pivot2->contentSize().height + u(40)), middle},
        {"soot", gadgetShowsChild(rec, top, "M93Hornet_BASE_top_SmokeBlack.png"), top, 0,
         Point(top->contentSize().width / 2, top->contentSize().height / 2), middle, 0, 0},
        {"bomb", h->bombSprite(), top, -1, Point(top->contentSize().width / 2, u(64)), middle},
        {"left arm", gadgetShowsChild(rec, base, "M93Hornet_SENSOR.png", 0), base, 1, Point(u(12), u(58)), Point(0.96f, 0.46f), -90},
        {"right arm", gadgetShowsChild(rec, base, "M93Hornet_SENSOR.png", 1), base, 1, Point(u(74), u(58)), Point(0.96f, 0.46f), 90},
    };
    const float strutX[4] = {23, 42, 62, 81};
    for (int i = 0; i < 4; ++i)
        rows.push_back({"strut", h->jointSprite(i), base, -2, Point(u(strutX[i]), ch + u(14)), Point(0.5f, 0.06f)});
    gadgetShowsExpectNodes(rows);
    EXPECT_TRUE(rows[3].node && static_cast<QKSprite*>(rows[3].node)->flipX()) << "the left fan is the right one mirrored";
    EXPECT_FLOAT_EQ(rows[5].node->scaleY(), 0) << "the flap's back is folded flat";
}

// Dropped on the floor upright: it plants, opens its arms, fans and flap, bounces, aims with its
// struts following the turret, fires (soot over the tube, the bomb gone from it) and fades away.
TEST_F(GadgetShowsHornetTest, TheLaunchOpensBouncesAimsFiresAndFadesOnItsTimes) {
    grumbo->resetPositionAtPoint(b2Vec2(26, NewGrumbo::kStartY));
    Ptr<HXM93Hornet> h = drop(b2Vec2(8, 8));
    ASSERT_TRUE(h);
    ShowRecorder rec(layer.get());
    auto frame = [&] { bodyWalkFrame(); };
    for (int i = 0; i < 240 && h->curState() < HXM93Hornet::kPlanted; ++i) rec.run(frame, 1);
    ASSERT_EQ(h->curState(), HXM93Hornet::kPlanted);
    ASSERT_NEAR(h->objBody()->GetAngle(), 0, 1e-4) << "upright: no standing up";
    const float t0 = rec.now(), f = rec.frameTime();
    QKSprite* base = h->baseBodySprite();
    QKSprite* leftArm = gadgetShowsChild(rec, base, "M93Hornet_SENSOR.png", 0);
    QKSprite* rightArm = gadgetShowsChild(rec, base, "M93Hornet_SENSOR.png", 1);
    QKSprite* rightFan = gadgetShowsChild(rec, base, "M93Hornet_FAN_side-Right.png", 0);
    QKSprite* leftFan = gadgetShowsChild(rec, base, "M93Hornet_FAN_side-Right.png", 1);
    QKSprite* flapBack = gadgetShowsChild(rec, base, "M93Hornet_FAN_front-butt.png");
    QKSprite* flap = gadgetShowsChild(rec, base, "M93Hornet_FAN_front.png");
    QKSprite* soot = gadgetShowsChild(rec, h->baseTopSprite(), "M93Hornet_BASE_top_SmokeBlack.png");
    ASSERT_TRUE(leftArm && rightArm && rightFan && leftFan && flapBack && flap && soot);
    rec.run(frame, 72);
    // Each strut reaches from its foot to its point under the turret top, now aimed.
    const Point tops[4] = {Point(14, 2), Point(33, 2), Point(53, 2), Point(72, 2)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QKSprite* strut = h->jointSprite(i);
        ASSERT_TRUE(strut);
        const Point T = h->baseTopSprite()->convertToWorldSpace(Point(u(tops[i].x), u(tops[i].y)));
        const Point B = base->convertToWorldSpace(strut->position());
        const float dx = T.x - B.x, dy = T.y - B.y;
        EXPECT_NEAR(strut->rotation(), -std::atan2(dy, dx) * kGadgetShowsDeg + 90, 0.5f);
        EXPECT_NEAR(strut->textureRect().size.height, std::hypot(dx, dy) + u(4), 0.5f);
    }
    float gone = -1;  // when the registry let it go
    rec.run(
        [&] {
            frame();
            if (gone < 0 && !registry()->isRegistered(h.get())) gone = rec.now() + rec.frameTime();
        },
        60 * 5);
    const ShowTrack* baseTrack = rec.trackOf(base);
    ASSERT_TRUE(baseTrack);

    // Arms and fans turn out together 0.05 s after the landing, in 0.15 s (then they spring).
    struct Turn {
        const char* what;
        QKSprite* sprite;
        float from, to;  // degrees, as the player sees them
    };
    for (const Turn& turn : {Turn{"left arm", leftArm, -90, 0}, Turn{"right arm", rightArm, -90, 180},
                             Turn{"left fan", leftFan, 0, -90}, Turn{"right fan", rightFan, 0, 90}}) {
        SCOPED_TRACE(turn.what);
        const ShowTrack* t = rec.trackOf(turn.sprite);
        ASSERT_TRUE(t);
        const ShowTrack own = gadgetShowsRelative(*t, *baseTrack);
        const ShowTrack::Span span = own.changeSpan(ShowTrack::rotationOf, t0, t0 + 0.2f + f);
        EXPECT_NEAR(span.start, t0 + 0.05f, 1.5f * f);
        EXPECT_NEAR(span.duration(), 0.15f, 2.5f * f);
        EXPECT_NEAR(std::remainder(own.at(t0).rotation - turn.from, 360), 0, 0.5f);
        EXPECT_NEAR(std::remainder(own.at(t0 + 0.2f + f).rotation - turn.to, 360), 0, 1.0f);
    }
    // The flap's back unfolds and shows in 0.135 s; the flap folds to 0.066 of its height.
    const ShowTrack* back = rec.trackOf(flapBack);
    const ShowTrack* flapTrack = rec.trackOf(flap);
    ASSERT_TRUE(back && flapTrack);
    const ShowTrack::Span show = back->changeSpan(ShowTrack::opacityOf, t0, t0 + 1);
    EXPECT_NEAR(show.start, t0 + 0.05f, 1.5f * f);
    EXPECT_NEAR(show.duration(), 0.135f, 1.5f * f);
    EXPECT_EQ(back->at(t0 + 0.5f).opacity, 255);
    const ShowTrack::Span unfold = back->changeSpan(ShowTrack::scaleYOf, t0, t0 + 1);
    EXPECT_NEAR(unfold.start, t0 + 0.05f, 1.5f * f);
    EXPECT_NEAR(unfold.duration(), 0.135f, 1.5f * f);
    EXPECT_NEAR(back->at(t0 + 0.5f).scaleY, 1, 0.01f);
    const ShowTrack::Span fold = flapTrack->changeSpan(ShowTrack::scaleYOf, t0, t0 + 1);
    EXPECT_NEAR(fold.start, t0 + 0.05f, 1.5f * f);
    EXPECT_NEAR(fold.duration(), 0.135f, 1.5f * f);
    EXPECT_NEAR(flapTrack->at(t0 + 0.5f).scaleY, 0.066f, 0.005f);

    // The base hops 0.15 s after the fans start: up 0.4 m, down, up 0.2 m, down in 0.24 s,
    // rocking to 4 degrees each way and back.
    const ShowTrack::Span hop = baseTrack->changeSpan(ShowTrack::yOf, t0, t0 + 1);
    EXPECT_NEAR(hop.start, t0 + 0.2f, 1.5f * f);
    EXPECT_NEAR(hop.duration(), 0.24f, 1.5f * f);
    const float rest = baseTrack->at(t0).at.y;
    EXPECT_NEAR(baseTrack->range(ShowTrack::yOf, t0, t0 + 1).second, rest + 0.4f * HXPTMRatio, 1.0f);
    EXPECT_NEAR(baseTrack->at(t0 + 0.55f).at.y, rest, 0.5f);
    const ShowTrack::Span rock = baseTrack->changeSpan(ShowTrack::rotationOf, t0, t0 + 1);
    EXPECT_NEAR(rock.start, t0 + 0.2f, 1.5f * f);
    EXPECT_NEAR(rock.duration(), 0.24f, 1.5f * f);
    const auto rocking = baseTrack->range(ShowTrack::rotationOf, t0, t0 + 1);
    EXPECT_NEAR(rocking.first, -4, 0.3f);
    EXPECT_NEAR(rocking.second, 4, 0.3f);

    // Open 0.25 s after the landing, it aims half a second later (a counted second), the turret
    // turning to its 30 degree limit in 0.15 s.
    const ShowTrack* pivot = rec.trackOf(h->pivotSprite());
    ASSERT_TRUE(pivot);
    const ShowTrack turret = gadgetShowsRelative(*pivot, *baseTrack);
    const ShowTrack::Span aim = turret.changeSpan(ShowTrack::rotationOf, t0, t0 + 1.2f);
    EXPECT_NEAR(aim.start, t0 + 0.75f, 2.5f * f);
    EXPECT_NEAR(aim.duration(), 0.15f, 1.5f * f);
    EXPECT_NEAR(turret.at(t0 + 1.2f).rotation, 30, 0.5f);
    // 3.5 counted seconds of aiming pass in 1.75 s; the shot comes 0.5 s after the lock-on: soot
    // darkens the tube in 0.1 s and the bomb leaves it.
    const float shot = t0 + 0.25f + 1.75f + 0.5f;
    const ShowTrack* sootTrack = rec.trackOf(soot);
    ASSERT_TRUE(sootTrack);
    const ShowTrack::Span darken = sootTrack->changeSpan(ShowTrack::opacityOf);
    EXPECT_NEAR(darken.start, shot, 2.5f * f);
    EXPECT_NEAR(darken.duration(), 0.1f, 1.5f * f);
    EXPECT_EQ(sootTrack->at(shot + 0.5f).opacity, 255);
    const ShowTrack* bombTrack = rec.trackOf(h->bombSprite());
    ASSERT_TRUE(bombTrack);
    EXPECT_NEAR(bombTrack->lastShown(), shot - f, 2.5f * f);
    // The tube kicks down 10 units in 0.05 s and comes back in 0.5 s.
    const ShowTrack* tube = rec.trackOf(h->baseTopSprite());
    ASSERT_TRUE(tube);
    const ShowTrack* twin = rec.trackOf(h->pivotSprite2());
    ASSERT_TRUE(twin);
    const ShowTrack kick = gadgetShowsRelative(*tube, *twin);
    const auto dist = [](const DrawnSample& s) { return std::hypot(s.at.x, s.at.y); };
    const ShowTrack::Span recoil = kick.changeSpan(dist, shot - 0.2f, shot + 1.5f, 0.01f);
    EXPECT_NEAR(recoil.start, shot, 2.5f * f);
    EXPECT_NEAR(recoil.duration(), 0.55f, 2.5f * f);
    const auto reach = kick.range(dist, shot - 0.2f, shot + 1.5f);
    EXPECT_NEAR(reach.second - reach.first, u(10), 0.5f);

    // Three seconds after the shot the launcher fades for 0.3 s and is gone.
    EXPECT_NEAR(gone, shot + 3.3f, 3.5f * f);
}

// ---- the Mars rover ---------------------------------------------------------------------------

struct GadgetShowsRoverTest : CatalogueDollTest {
    void SetUp() override {
        Random::seed(7);
        setUpWithSheet("MarsRover");
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GrumboBot.plist", "GrumboBot.png");
    }
    // The rover the menu's item calls at a tap.
    HXMarsRover* call() {
        putControllerOnLayer<HXObjectCreateController>(layer, controller, Dictionary::create({{"InfoDictionary", Value("MarsRover")}}).get());
        up(down(1, b2Vec2(5, 15)));
        for (const auto& o : registry()->gameObjects())
            if (auto* r = dynamic_cast<HXMarsRover*>(o.get())) return r;
        return nullptr;
    }
};

// Its pictures: the hull, wheels, springs and gun mount on the stage in their z order, each the
// picture of its own body; the arm's links and heads hang from the hull and the mount.
TEST_F(GadgetShowsRoverTest, TheRoversPicturesHangInTheirZOrderOnTheirBodies) {
    HXMarsRover* r = call();
    ASSERT_TRUE(r);
    ShowRecorder rec(layer.get());
    struct OnStage {
        const char* body;
        const char* picture;
        int index;
        int z;
    };
    const OnStage onStage[] = {{"objBody", "MarsRoverBody.png", 0, 600},           {"wheelLeft", "MarsRoverWheel.png", 0, 630},
                               {"wheelCentr", "MarsRoverWheel.png", 1, 630},       {"wheelRight", "MarsRoverWheel.png", 2, 630},
                               {"suspensionBig", "MarsRoverBodyBIgJoint.png", 0, 620},
                               {"suspensionSmall", "MarsRoverBodySmallJoint.png", 0, 610},
                               {"pistolJoint", "MarsRoverLaserJoint.png", 0, 595}};
    for (const OnStage& o : onStage) {
        SCOPED_TRACE(o.body);
        b2Body* b = r->body(o.body);
        ASSERT_TRUE(b);
        const GameObjectData* data = HXBodyData(b);
        ASSERT_TRUE(data && data->sprite);
        auto* sprite = dynamic_cast<QKSprite*>(data->sprite);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(rec.pictureOf(sprite), o.picture);
        EXPECT_EQ(sprite, gadgetShowsChild(rec, layer.get(), o.picture, o.index)) << "its own picture";
        EXPECT_EQ(sprite->parent(), layer.get());
        EXPECT_EQ(sprite->zOrder(), o.z);
    }
    for (const char* bare : {"laser", "laserJoint1", "laserJoint2", "pistol"}) {
        const GameObjectData* data = HXBodyData(r->body(bare));
        ASSERT_TRUE(data) << bare;
        EXPECT_FALSE(data->sprite) << bare << " has no picture of its own";
    }
    const float s = qkContentScaleFactor();
    QKSprite* hull = gadgetShowsChild(rec, layer.get(), "MarsRoverBody.png");
    QKSprite* mount = gadgetShowsChild(rec, layer.get(), "MarsRoverLaserJoint.png");
    QKSprite* link1 = gadgetShowsChild(rec, hull, "MarsRoverPistolJoint1.png");
    QKSprite* link2 = gadgetShowsChild(rec, link1, "MarsRoverPistolJoint2.png");
    ASSERT_TRUE(hull && mount && link1 && link2);
    gadgetShowsExpectNodes({
        {"arm's first link", link1, hull, -1, Point(0, 23 * s), Point(0.84375f, 0.70588f), link1->rotation()},
        {"arm's second link", link2, link1, -1, Point(5.5f * s, 6 * s), Point(0.5f, 0.1f), link2->rotation()},
        {"laser head", r->laserSprite(), link2, -1, Point(7 * s, 25 * s), Point(0.73f, 0.086f), r->laserSprite()->rotation()},
        {"laser head's twin", r->laserSpriteFake(), link2, -1, Point(7 * s, 25 * s), Point(0.73f, 0.086f), r->laserSpriteFake()->rotation()},
        {"gun head", r->pistolSprite(), mount, -1, Point(7 * s, 37 * s), Point(0.7133f, 0.146f), r->pistolSprite()->rotation()},
        {"gun head's twin", r->pistolSpriteFake(), mount, -1, Point(7 * s, 37 * s), Point(0.7133f, 0.146f), r->pistolSpriteFake()->rotation()},
    });
    EXPECT_TRUE(r->laserSprite()->visible() && r->pistolSprite()->visible());
    EXPECT_FALSE(r->laserSpriteFake()->visible() || r->pistolSpriteFake()->visible()) << "the twins are never drawn";
}

// ---- the asteroid rain ------------------------------------------------------------------------

struct GadgetShowsAsteroidTest : GadgetShowsStageTest {
    void SetUp() override {
        GadgetShowsStageTest::SetUp();
        if (HasFatalFailure()) return;
        openQuietStage("HXShapes", "DisasterItems");
    }
};

// A burning rock of one of six sizes glows orange over its middle, the glow swelling from the
// rock's size every 0.2 s; put out after 7 s it flickers smaller every 0.1 s for 5 s and fades
// in a second.
TEST_F(GadgetShowsAsteroidTest, TheGlowPulsesOverTheRockWhileItBurnsThenFlickersAndFades) {
    Ptr<HXAsteroid> a = made<HXAsteroid>("Asteroid", b2Vec2(16, 25));
    ASSERT_TRUE(a && a->sprite() && a->glow());
    QKSprite* rock = a->sprite();
    QKSprite* glow = a->glow();
    const float size = rock->scale();
    EXPECT_GE(size, 0.6f - 1e-4f);
    EXPECT_LE(size, 1.1f + 1e-4f);
    EXPECT_NEAR(size * 10, std::round(size * 10), 1e-3f) << "in tenths";
    EXPECT_EQ(glow->parent(), layer.get());
    EXPECT_EQ(glow->zOrder(), 701) << "over the particles' layer";
    EXPECT_EQ(glow->color().r, 250);
    EXPECT_EQ(glow->color().g, 110);
    EXPECT_EQ(glow->color().b, 0);
    EXPECT_EQ(glow->blendType(), QKBlendAdditive) << "added light";
    ShowRecorder rec(glow);
    rec.run([&] { frame(); }, 60 * 13 + 20);
    const ShowTrack* t = rec.trackOf(glow);
    ASSERT_TRUE(t);
    const float f = rec.frameTime();
    // Bound over the rock's middle while it falls.
    const Point middle = rock->convertToWorldSpace(Point(rock->contentSize().width / 2, rock->contentSize().height / 2));
    EXPECT_NEAR(glow->position().x, middle.x, 1.0f);
    EXPECT_NEAR(glow->position().y, middle.y, 1.0f);
    const float g = size * std::max(rock->contentSize().width, rock->contentSize().height) / glow->contentSize().width;
    // While it burns: each 0.2 s swell starts again from g and ends between 1.5 g and 3 g.
    int swells = 0;
    for (size_t i = 1; i < t->samples.size(); ++i) {
        const DrawnSample& s = t->samples[i];
        if (s.time > 6.9f) break;
        if (s.scaleX < t->samples[i - 1].scaleX - 1e-4f) {
            ++swells;
            const float peak = t->samples[i - 1].scaleX;
            EXPECT_GE(peak, 1.4f * g) << s.time;  // a frame short of the whole swell at most
            EXPECT_LE(peak, 3.0f * g * 1.001f) << s.time;
        }
    }
    EXPECT_NEAR(swells, 34, 2) << "one every 0.2 s";
    EXPECT_LE(t->range(ShowTrack::scaleOf, 0.1f, 6.9f).first, g * 1.3f);
    // Put out: from 7 s it never grows past 1.1 g, getting smaller, and fades in a second after
    // 50 flickers of 0.1 s.
    const auto flicker = t->range(ShowTrack::scaleOf, 7.25f, 11.9f);
    EXPECT_LE(flicker.second, 1.1f * g * 1.01f);
    EXPECT_GE(flicker.first, 0.6f * 0.6f * g * 0.9f);
    const ShowTrack::Span fade = t->changeSpan(ShowTrack::opacityOf);
    EXPECT_NEAR(fade.start, 7.0f + 5.0f, 3.5f * f);
    EXPECT_NEAR(fade.duration(), 1.0f, 2.5f * f);
    EXPECT_EQ(t->last().opacity, 0);
    EXPECT_FALSE(a->isBurning());
}

// ---- the tornado ------------------------------------------------------------------------------

struct GadgetShowsTornadoTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Random::seed(11);
        for (const char* sheet : {"RainGadget", "TornadoGadget"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                            std::string(sheet) + ".png");
        layer->onEnter();
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    void frame() {
        physics->step(kDt, 10, 3);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
};

// Chosen, the tornado waits hidden: the funnel and its two swirl layers stand on their feet in
// one node over the stage, the dust and the swirl at their places above and below it.
TEST_F(GadgetShowsTornadoTest, TheTornadosSceneWaitsHiddenInItsPlaces) {
    auto* c = putControllerOnLayer<HXTornadoController>(layer.get(), controller, nullptr);
    ASSERT_TRUE(c && c->tornadoNode() && c->tornado() && c->maskedSprite() && c->maskedSprite2() && c->dust() && c->swirl());
    const float m = HXPTMRatio;
    QKNode* node = c->tornadoNode();
    const Point foot(0.5f, 0);
    QKSprite* mask = c->maskedSprite()->mask();
    ASSERT_TRUE(mask);
    gadgetShowsExpectNodes({
        {"tornado", node, layer.get(), 1000, Point(16 * m, m), node->anchorPoint()},
        {"funnel", c->tornado(), node, 0, c->tornado()->position(), foot},
        {"swirl layer", c->maskedSprite(), node, 2, Point(0, 0), foot},
        {"second swirl layer", c->maskedSprite2(), node, 3, Point(0, 0), foot},
        {"mask", mask, node, 0, Point(c->maskedSprite()->texture()->pixelsWide() / 2.0f, 0), foot},
        {"dust", c->dust(), layer.get(), 1020, Point(16 * m, 0), c->dust()->anchorPoint()},
        {"swirl", c->swirl(), layer.get(), 1010, Point(16 * m, m), c->swirl()->anchorPoint()},
    });
    EXPECT_FLOAT_EQ(c->maskedSprite()->deltaY(), 0);
    EXPECT_FLOAT_EQ(c->maskedSprite2()->deltaY(), 0.5f);
    EXPECT_FALSE(node->visible() || c->dust()->visible() || c->swirl()->visible() || mask->visible());
}

// A finger down: the funnel shows at its x on the floor and fades in over 0.4 s, glides after
// the moving finger (a frame's time of the way each frame), the dust at its foot; debris flies
// across the screen in a quarter second; lifted, the funnel fades in 0.4 s and all hides.
TEST_F(GadgetShowsTornadoTest, TheFunnelFadesInGlidesAfterTheFingerThrowsDebrisAndFadesOut) {
    auto* c = putControllerOnLayer<HXTornadoController>(layer.get(), controller, nullptr);
    ASSERT_TRUE(c);
    const float m = HXPTMRatio;
    ShowRecorder rec(layer.get());
    const float f = rec.frameTime();
    rec.run([&] { frame(); }, 6);
    Ptr<QKTouch> t = down(1, b2Vec2(10, 5));
    const float touched = rec.now();
    EXPECT_TRUE(c->tornadoNode()->visible() && c->dust()->visible() && c->swirl()->visible());
    EXPECT_NEAR(c->tornadoNode()->position().x, 10 * m, 0.5f);
    EXPECT_NEAR(c->tornadoNode()->position().y, m, 0.5f);
    rec.run([&] { frame(); }, 30);
    move(t, b2Vec2(20, 5));
    float x = c->tornadoNode()->position().x;
    for (int i = 0; i < 60; ++i) {
        rec.run([&] { frame(); }, 1);
        if (std::fabs(20 * m - x) > 10) x += kDt * (20 * m - x);
    }
    EXPECT_NEAR(c->tornadoNode()->position().x, x, 1.0f);
    EXPECT_NEAR(c->tornadoCenterCoord(), x / m, 0.05f);
    EXPECT_NEAR(c->dust()->position().x, x, 2.0f) << "the dust at its foot";
    EXPECT_NEAR(c->dust()->position().y, 0, 0.5f);
    EXPECT_NEAR(c->swirl()->position().x, x, 2.0f);
    rec.run([&] { frame(); }, 60 * 2);
    up(t);
    const float lifted = rec.now();
    rec.run([&] { frame(); }, 60);

    const ShowTrack* funnel = rec.trackOf(c->tornado());
    ASSERT_TRUE(funnel);
    const ShowTrack::Span in = funnel->changeSpan(ShowTrack::opacityOf, touched, touched + 1);
    EXPECT_NEAR(in.start, touched, 1.5f * f);
    EXPECT_NEAR(in.duration(), 0.4f, 1.5f * f);
    const ShowTrack::Span out = funnel->changeSpan(ShowTrack::opacityOf, lifted, lifted + 1);
    EXPECT_NEAR(out.start, lifted, 1.5f * f);
    EXPECT_NEAR(out.duration(), 0.4f, 1.5f * f);
    EXPECT_EQ(funnel->last().opacity, 0);
    EXPECT_FALSE(c->tornadoNode()->visible() || c->dust()->visible() || c->swirl()->visible()) << "hidden once faded";

    std::vector<const ShowTrack*> debris;
    for (const char* frame : {"Slop3.png", "Slop4.png", "Slop6.png"})
        for (const ShowTrack* d : rec.tracks(frame)) debris.push_back(d);
    ASSERT_GE(debris.size(), 2u) << "about one tick in seven throws some";
    for (const ShowTrack* d : debris) {
        SCOPED_TRACE(d->first().time);
        const DrawnSample& first = d->first();
        EXPECT_GE(first.time, touched);
        EXPECT_LE(first.time, lifted + f);
        EXPECT_EQ(first.z, 1050);
        EXPECT_EQ(first.color.r, 150);
        EXPECT_EQ(first.color.g, 150);
        const float startX = d->first().at.x;  // after one frame of its move
        const bool fromRight = startX > 15 * m;
        const float end = d->last().at.x, to = fromRight ? -m : 33 * m;
        EXPECT_NEAR(end, to, std::fabs(to - startX) / 14 + 3) << "across the screen, a frame short of the other side";
        EXPECT_NEAR(d->samples.back().time - first.time, 0.25f, 2.5f * f) << "in a quarter second";
        const float startScale = first.scaleX;
        EXPECT_GE(startScale, 1.6f);
        EXPECT_LE(startScale, 2.2f);
        EXPECT_NEAR(d->last().scaleX, d->range(ShowTrack::scaleOf).second / 2, 0.15f) << "to half its size";
    }
}

// ---- the gravity field ------------------------------------------------------------------------

struct GadgetShowsGravityTest : GadgetShowsStageTest {
    void SetUp() override {
        GadgetShowsStageTest::SetUp();
        if (HasFatalFailure()) return;
        openQuietStage("HXShapes", "DisasterItems");
        addDoll();
    }
};

// The turn a track makes from one frame to the next, degrees (turns through +-180 unwrapped).
float gadgetShowsTurnPerFrame(const ShowTrack& t, float at) {
    const DrawnSample& a = t.at(at);
    const DrawnSample& b = t.at(at + 1.0f / 60);
    return std::remainder(b.rotation - a.rotation, 360.0f);
}

// Held, the field swells in: the disc and the rays to 1.2 in 0.2 s and back to 1 in 0.1 s, the
// glow to 4 and back to 1.75, spinning a turn each 0.3 s; then they breathe, the glow fading in
// for 0.5 s and out for 1.5 s, the rays between 76 and 178, and the field's anchor holds the trunk
// 1 m off; lifted, they swell a little and shrink away in 0.3 s.
TEST_F(GadgetShowsGravityTest, TheFieldSwellsSpinsBreathesAndShrinksOnItsTimes) {
    Ptr<HXGameItemController> held;
    auto* c = putControllerOnLayer<HXNewGravityController>(layer.get(), held, nullptr);
    ASSERT_TRUE(c && c->mainSprite());
    clock->advance(0.31);
    ShowRecorder rec(layer.get());
    const float f = rec.frameTime(), s = qkDirectorContentScaleFactor();
    rec.run([&] { frame(); }, 3);
    const b2Vec2 at(10, 12);
    Ptr<QKTouch> finger = down(1, at);
    ASSERT_TRUE(c->isHeld());
    const float t0 = rec.now() + f;  // its actions take their first step in the next frame
    rec.run([&] { frame(); }, 150);
    up(finger);
    const float t1 = rec.now() + f;
    rec.run([&] { frame(); }, 30);

    const ShowTrack* disc = rec.trackOf(c->mainSprite());
    const ShowTrack* glow = rec.track("Gravity_0.png");
    const ShowTrack* rays = rec.track("Gravity_5.png");
    ASSERT_TRUE(disc && glow && rays);
    EXPECT_EQ(disc->last().z, 200);
    EXPECT_EQ(rays->last().z, 300);
    EXPECT_EQ(glow->last().z, 400);
    EXPECT_EQ(rec.tracks("Gravity_5.png").size(), 5u) << "five rays";
    struct Swell {
        const char* what;
        const ShowTrack* track;
        float peak, rest;
        float turn;  // degrees each 0.3 s while swelling and shrinking, clockwise positive
    };
    for (const Swell& w : {Swell{"disc", disc, 1.2f, 1, -360}, Swell{"glow", glow, 4, 1.75f, 360}, Swell{"rays", rays, 1.2f, 1, -360}}) {
        SCOPED_TRACE(w.what);
        EXPECT_NEAR(w.track->at(t0 + 0.2f).scaleX, w.peak * s, 0.05f * w.peak * s) << "swollen in 0.2 s";
        EXPECT_NEAR(w.track->at(t0 + 0.3f).scaleX, w.rest * s, 0.05f * w.peak * s) << "back in 0.1 s";
        EXPECT_NEAR(gadgetShowsTurnPerFrame(*w.track, t0 + 0.1f), w.turn / 0.3f * f, 0.5f) << "a turn each 0.3 s, its own way";
        EXPECT_NEAR(gadgetShowsTurnPerFrame(*w.track, t1 + 0.1f), w.turn / 0.3f * f, 0.5f) << "and so as it shrinks away";
    }
    // Breathing, from 0.3 s on.
    EXPECT_NEAR(gadgetShowsTurnPerFrame(*disc, t0 + 1.0f), -60 / 0.3f * f, 0.2f);
    EXPECT_NEAR(gadgetShowsTurnPerFrame(*glow, t0 + 1.0f), 45 / 0.6f * f, 0.2f);
    EXPECT_NEAR(gadgetShowsTurnPerFrame(*rays, t0 + 1.0f), -60 / 0.1f * f, 0.5f);
    EXPECT_NEAR(disc->range(ShowTrack::scaleOf, t0 + 0.4f, t0 + 1.8f).first, 0.9f * s, 0.02f * s);
    EXPECT_NEAR(disc->range(ShowTrack::scaleOf, t0 + 0.4f, t0 + 1.8f).second, 1.1f * s, 0.02f * s);
    EXPECT_NEAR(disc->at(t0 + 0.3f + 0.33f).scaleX, 0.9f * s, 0.02f * s) << "0.33 s each way";
    EXPECT_NEAR(glow->at(t0 + 0.3f + 0.5f).opacity, 255, 8) << "in for 0.5 s";
    EXPECT_NEAR(glow->at(t0 + 0.3f + 0.5f + 0.75f).opacity, 128, 12) << "out for 1.5 s";
    EXPECT_NEAR(glow->at(t0 + 0.3f + 0.25f).opacity, 128, 12);
    EXPECT_NEAR(rays->at(t0 + 0.3f + 0.33f).opacity, 76, 6);
    EXPECT_NEAR(rays->at(t0 + 0.3f + 0.66f).opacity, 178, 6);
    EXPECT_NEAR(rays->at(t0 + 0.3f + 0.15f).scaleX, 0.9f * s, 0.03f * s) << "the rays breathe each 0.15 s";
    // Lifted: a little swell, then gone 0.3 s later.
    for (const Swell& w : {Swell{"disc", disc, 1.2f, 0, -360}, Swell{"glow", glow, 4, 0, 360}, Swell{"rays", rays, 1.2f, 0, -360}}) {
        SCOPED_TRACE(w.what);
        EXPECT_NEAR(w.track->at(t1 + 0.1f).scaleX, w.peak * s, 0.06f * w.peak * s);
        EXPECT_NEAR(w.track->at(t1 + 0.3f + f).scaleX, 0, 0.01f);
        EXPECT_GT(w.track->at(t1 + 0.2f).scaleX, 0.05f * s);
    }
    takeControllerOffLayer(layer.get(), held);
}

// The field's anchor: a small kinematic feeler that touches nothing, holding the trunk 1 m off on
// a stiff 30 Hz spring.
TEST_F(GadgetShowsGravityTest, TheFieldsAnchorHoldsTheTrunkOnAStiffMetre) {
    Ptr<HXGameItemController> held;
    auto* c = putControllerOnLayer<HXNewGravityController>(layer.get(), held, nullptr);
    ASSERT_TRUE(c);
    clock->advance(0.31);
    Ptr<QKTouch> finger = down(1, b2Vec2(9, 14));
    for (int i = 0; i < 20; ++i) frame();
    b2Body* anchor = c->anchorBody();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->GetType(), b2_kinematicBody);
    EXPECT_NEAR(anchor->GetPosition().x, 9, 0.01f);
    EXPECT_NEAR(anchor->GetPosition().y, 14, 0.01f);
    EXPECT_FALSE(anchor->IsSleepingAllowed());
    const b2Fixture* fix = anchor->GetFixtureList();
    ASSERT_TRUE(fix && fix->GetType() == b2Shape::e_circle);
    EXPECT_FLOAT_EQ(fix->GetShape()->m_radius, 0.1f);
    EXPECT_FLOAT_EQ(fix->GetDensity(), 100);
    EXPECT_FLOAT_EQ(fix->GetFriction(), 0.2f);
    EXPECT_TRUE(fix->IsSensor());
    const b2JointEdge* e = anchor->GetJointList();
    ASSERT_TRUE(e && e->joint->GetType() == e_distanceJoint);
    EXPECT_EQ(e->other, grumbo->body());
    const auto* spring = static_cast<const b2DistanceJoint*>(e->joint);
    EXPECT_NEAR(spring->GetLength(), 1, 1e-3f);
    b2DistanceJointDef def;
    def.bodyA = anchor;
    def.bodyB = grumbo->body();
    b2SetFrequencyAndDampingRatio(def, 30, 0);
    EXPECT_NEAR(spring->GetStiffness(), def.stiffness, 1e-3f * def.stiffness);
    EXPECT_NEAR(spring->GetDamping(), 0, 1e-3f);
    up(finger);
    takeControllerOffLayer(layer.get(), held);
}

// ---- the tank ---------------------------------------------------------------------------------

struct GadgetShowsTankTest : TankFieldTest {};

TEST_F(GadgetShowsTankTest, TheTanksPicturesHangWhereItsTreeSays) {
    HXTank* tank = bring();
    ASSERT_TRUE(tank);
    frame();  // the bound pictures take their places
    ShowRecorder rec(layer.get());
    QKNode* tankNode = tank->tankNode();
    QKNode* anim = tank->animNode();
    ASSERT_TRUE(tankNode && anim);
    ASSERT_EQ(tank->wheels().size(), 8u);
    QKNode* wheels = tank->wheels()[1]->parent();
    const auto at = [](float x, float y) { return Point(x * HXPTMRatio, y * HXPTMRatio); };
    const Point middle(0.5f, 0.5f);
    std::vector<GadgetShowsNodeRow> rows = {
        {"tank", tankNode, layer.get(), 600, tankNode->position(), tankNode->anchorPoint()},
        {"swinging front", anim, tankNode, 4, Point(0, 0), anim->anchorPoint()},
        {"gun", tank->canonSprite(), anim, 0, at(-4.353f, 3.33f), Point(1, 0.5f)},
        {"armour", gadgetShowsChild(rec, anim, "M1-Abrams_armor.png"), anim, 0, at(2.733f, -1.2f), middle},
        {"tower", gadgetShowsChild(rec, tankNode, "M1-Abrams_tower.png"), tankNode, 0, at(2.9f, 3.667f), middle},
        {"hull", gadgetShowsChild(rec, tankNode, "M1-Abrams_base.png"), tankNode, 0, at(2.833f, -1), middle},
        {"wheels", wheels, tankNode, 2, Point(0, 0), wheels ? wheels->anchorPoint() : Point()},
        {"track", tank->caterpillars(), wheels, 2, tank->caterpillars() ? tank->caterpillars()->position() : Point(),
         tank->caterpillars() ? tank->caterpillars()->anchorPoint() : Point()},
    };
    const Point rest[8] = {Point(-10.236f, -1.817f), Point(-6.186f, -4.417f), Point(-1.436f, -4.417f), Point(2.439f, -4.417f),
                           Point(6.314f, -4.417f),   Point(10.189f, -4.417f), Point(14.064f, -4.417f), Point(17.164f, -2.317f)};
    for (int i = 0; i < 8; ++i) {
        HXWheelSprite* w = tank->wheels()[i].get();
        rows.push_back({"wheel", w, i == 0 ? anim : wheels, i == 0 ? -1 : 3, at(rest[i].x, rest[i].y), middle, w->rotation()});
        EXPECT_EQ(rec.pictureOf(w), i == 7 ? "M1-Abrams_wheel-star.png" : "M1-Abrams_wheel.png") << i;
    }
    gadgetShowsExpectNodes(rows);
    // The far side: the wheels and track drawn again behind, shifted, smaller.
    QKNode* farSide = nullptr;
    for (const Ptr<QKNode>& c : tankNode->children())
        if (c->zOrder() == -1) farSide = c.get();
    ASSERT_TRUE(farSide);
    EXPECT_NEAR(farSide->position().x, 0.67f * HXPTMRatio, 0.5f);
    EXPECT_NEAR(farSide->position().y, 0, 0.5f);
    EXPECT_NEAR(farSide->scale(), 0.95f, 1e-4);
}

// It rolls in and stops with a nod (2 degrees down in 0.2 s, back in 1 s), aims and fires: the
// muzzle flashes in 0.1 s and out in 0.1 s, the gun kicks 20 points back along its barrel and
// returns, turns level in a second and goes behind the hull; half a second into the run over,
// the front swings 2 degrees each way.
TEST_F(GadgetShowsTankTest, TheTankNodsAimsFlashesRecoilsAndSwingsOnItsTimes) {
    grumbo->resetPositionAtPoint(b2Vec2(HXWorldSize.x - 4, NewGrumbo::kStartY));
    HXTank* tank = bring();
    ASSERT_TRUE(tank);
    ShowRecorder rec(layer.get());
    const float f = rec.frameTime();
    // The road wheels turn with the ground: speed x HXPTMRatio / 1.6 radians over the 40 s action.
    frame();
    QKSprite* wheel = tank->wheels()[3].get();
    const float before = wheel->rotation();
    frame();
    const float turned = tank->speed() * HXPTMRatio / 1.6f * (kDt / 40) * kGadgetShowsDeg;
    ASSERT_LT(tank->speed(), 0) << "it drives in to the left";
    EXPECT_NEAR(wheel->rotation() - before, turned, 0.01f * std::fabs(turned));
    float arrived = -1;
    for (int i = 0; i < 60 * 12 && arrived < 0; ++i) {
        rec.run([&] { frame(); }, 1);
        if (tank->tState() != HXTank::kArriving) arrived = rec.now();
    }
    ASSERT_GT(arrived, 0) << "it stops";
    QKSprite* gun = tank->canonSprite();
    ASSERT_TRUE(gun);
    for (int i = 0; i < 60 * 6 && tank->tState() != HXTank::kRunningOver; ++i) rec.run([&] { frame(); }, 1);
    const float run = rec.now();
    ASSERT_EQ(tank->tState(), HXTank::kRunningOver);
    rec.run([&] { frame(); }, 60 * 2);

    const ShowTrack* front = rec.trackOf(tank->animNode());
    ASSERT_TRUE(front);
    const ShowTrack::Span nod = front->changeSpan(ShowTrack::rotationOf, arrived - f, arrived + 1.5f);
    EXPECT_NEAR(nod.start, arrived - f, 1.5f * f);
    EXPECT_NEAR(front->range(ShowTrack::rotationOf, arrived - f, arrived + 1.5f).first, -2, 0.05f);
    EXPECT_NEAR(front->firstTime([](const DrawnSample& s) { return s.rotation < -1.95f; }), arrived + 0.2f, 1.5f * f)
        << "2 degrees down in 0.2 s";
    EXPECT_NEAR(front->at(arrived + 1.2f).rotation, 0, 0.15f) << "and back in a second";

    // The shot, a third of the gun's turn after the nod: the flash.
    const std::vector<const ShowTrack*> flashes = rec.tracks("MuzzleFlash_MACHINEGUN_");
    ASSERT_EQ(flashes.size(), 1u);
    const ShowTrack* flash = flashes[0];
    const float fired = flash->first().time - f;
    const ShowTrack::Span in = flash->changeSpan(ShowTrack::opacityOf);
    EXPECT_NEAR(in.start, fired, 2.5f * f);
    EXPECT_NEAR(in.duration(), 0.2f, 2.5f * f) << "in 0.1 s and out in 0.1 s";
    EXPECT_EQ(flash->range(ShowTrack::opacityOf).second, 255);
    EXPECT_NEAR(flash->samples.back().time, fired + 0.2f, 2.5f * f) << "then it goes";
    const ShowTrack* gunTrack = rec.trackOf(gun);
    ASSERT_TRUE(gunTrack);
    const float aimed = gunTrack->at(fired).rotation;
    EXPECT_LE(std::fabs(aimed), 12.5f);
    EXPECT_NEAR(fired, arrived + 1.2f + std::fabs(aimed) * 0.25f * 0.3f, 3.5f * f) << "after the nod and a third of the turn";
    // The gun kicks back along its barrel (pointing left: back is to the right) 20 points in 0.5 s.
    const ShowTrack gunOnFront = gadgetShowsRelative(*gunTrack, *front);
    const float kicked = gunOnFront.at(fired + 0.5f).at.x - gunOnFront.at(fired).at.x;
    EXPECT_NEAR(kicked, 20 * std::cos(aimed / kGadgetShowsDeg), 2.0f);
    EXPECT_NEAR(gunTrack->at(run - 2 * f).rotation, 0, 0.2f) << "level before the run";
    EXPECT_NEAR(run, fired + 2.0f, 3.5f * f) << "two seconds of recoil";
    EXPECT_EQ(gun->parent(), tank->tankNode());
    EXPECT_EQ(gun->zOrder(), -1) << "behind the hull";
    // The swings: 0.5 s into the run, down 2 degrees in 0.8 s, up 4 in 1.6 s.
    const ShowTrack::Span swing = front->changeSpan(ShowTrack::rotationOf, run, run + 2);
    EXPECT_NEAR(swing.start, run + 0.5f, 3.5f * f);
    EXPECT_NEAR(front->at(run + 1.3f).rotation, -2, 0.15f);
    EXPECT_NEAR(front->at(run + 2.0f).rotation, -2 + 4 * 0.7f / 1.6f, 0.15f);
}

}  // namespace
