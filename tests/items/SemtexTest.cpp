// Semtex: the wire's hills and its fixed arrays (a wire longer than they hold stops at them,
// on the tablet's scale too), placing charges (the limits, the edge the first wire comes
// from), the blue wire end's drag with its rest and contact heights, the firing in placing
// order, the lock-out, a reset during a firing, the ends reused and sent away, and a charge
// without its extra sprites.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGlobalGameObjectsCache.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXSemtex.h"
#include "items/weapons/HXSemtexController.h"
#include "items/weapons/HXSemtexRope.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "tests/items/ExplosivesTestSupport.h"

namespace {
// The distance of q from the line through a and b.
float offLine(Point q, Point a, Point b) {
    const Point u = (b - a).normalized();
    const Point d = q - a;
    return std::fabs(d.x * u.y - d.y * u.x);
}

Ptr<HXSemtexRope> builtRope(Point start, Point finish) {
    auto rope = make<HXSemtexRope>();
    rope->setStartPosition(start);
    rope->setFinishPosition(finish);
    rope->generateHills();
    rope->resetHillVertices();
    return rope;
}

struct SemtexTest : RunningExplosivesTest {
    long nextTouch = 1;

    Ptr<HXSemtexController> controller() {
        auto c = make<HXSemtexController>();
        auto desc = Dictionary::create({{"InfoDictionary", Value("Semtex")}});
        if (!c->initWithDictionary(desc.get())) return nullptr;
        layer->addChild(c.get());
        return c;
    }
    // A tap (down and up) at a point in metres.
    void tap(HXSemtexController* c, b2Vec2 m) {
        Ptr<QKTouch> t = touchAt(nextTouch++, Point(m.x * HXPTMRatio, m.y * HXPTMRatio));
        c->touchesBegin({t});
        c->touchesEnded({t});
    }
    // A finger on the blue end, moved to the heights given (points), still down.
    Ptr<QKTouch> dragBlueEnd(HXSemtexController* c, std::initializer_list<float> heights) {
        const Point end = c->blueContactRope()->position();
        Ptr<QKTouch> t = touchAt(nextTouch++, end);
        c->touchesBegin({t});
        for (float y : heights) {
            t->moveTo(QKDirector::sharedDirector()->convertToUI(Point(end.x, y)), 0);
            c->touchesMoved({t});
        }
        return t;
    }
};
}  // namespace

TEST_F(SemtexTest, AWireIsOneSineHillAStretchOnTheLineToItsCharge) {
    const float P = HXPTMRatio;
    auto shortWire = builtRope(Point(100, 100), Point(100 + 3.5f * P, 100));
    EXPECT_EQ(shortWire->pointsCount(), 2u) << "below 4 m the key points are its two ends";

    const Point a(-8.55f, 60), b(400, 260);
    auto rope = builtRope(a, b);
    ASSERT_GE(rope->pointsCount(), 3u);
    const unsigned last = rope->pointsCount() - 1;
    const int j = static_cast<int>(P * 10 / 30);
    for (Point end : {rope->keyPoint(0) - a, rope->keyPoint(last) - b}) {
        EXPECT_TRUE(end.x == 0 || end.x == -j) << "each end moves by 0 or -j points";
        EXPECT_TRUE(end.y == 0 || end.y == -j);
    }
    for (unsigned i = 1; i < last; ++i) {
        const float gap = rope->keyPoint(i).distance(rope->keyPoint(i - 1));
        EXPECT_GE(gap, 4 * P - 1e-3f);
        EXPECT_LT(gap, 6 * P);
        EXPECT_LT(offLine(rope->keyPoint(i), rope->keyPoint(0), rope->keyPoint(last)), 1e-2f);
    }
    EXPECT_GE(rope->keyPoint(last).distance(rope->keyPoint(last - 1)), 0.0f);
    const unsigned n = rope->verticesCount();
    ASSERT_GT(n, 0u);
    EXPECT_EQ(n % 4, 0u);
    const float length = rope->keyPoint(0).distance(rope->keyPoint(last));
    EXPECT_NEAR(n / 4.0f * 4, length, 4.0f * static_cast<float>(rope->pointsCount())) << "one sample every 4 points";
    // Quads of (R + o, R, Q + o, Q): texture (0,1) (0,0) (1,1) (1,0), the strip 6 points wide.
    for (unsigned k = 0; k < n; k += 4) {
        EXPECT_EQ(rope->texCoord(k), Point(0, 1));
        EXPECT_EQ(rope->texCoord(k + 1), Point(0, 0));
        EXPECT_EQ(rope->texCoord(k + 2), Point(1, 1));
        EXPECT_EQ(rope->texCoord(k + 3), Point(1, 0));
        EXPECT_NEAR(rope->vertex(k).distance(rope->vertex(k + 1)), 6 * qkContentScaleFactor(), 1e-3f);
    }
    EXPECT_NEAR(rope->vertex(n - 1).distance(rope->keyPoint(last)), 0, 4.5f) << "the strip ends at the charge";
    // The hills stay within their height, 14 P / 30 times the stretch ratio: a step is 4 to 6 P, and the
    // last segment, to the charge, takes the step that fell short of it, so up to 10 P after one of 4 P.
    float widest = 0;
    for (unsigned k = 1; k < n; k += 2) widest = std::max(widest, offLine(rope->vertex(k), rope->keyPoint(0), rope->keyPoint(last)));
    EXPECT_GT(widest, 1.0f) << "the wire waves";
    EXPECT_LT(widest, 14 * P / 30 * (10.0f / 4.0f) + 1e-3f);
}

TEST_F(SemtexTest, OnTheTabletTheLongestWireFitsAndOneLongerThanTheArraysStopsAtThem) {
    const DeviceProfile saved = DeviceProfile::current();
    const float savedRatio = HXPTMRatio;
    const DeviceProfile* tablet = DeviceProfile::named("tablet");
    ASSERT_TRUE(tablet);
    DeviceProfile::setCurrent(*tablet);
    HXPTMRatio = 15 * tablet->contentScale;
    const float P = HXPTMRatio;
    const Size s = tablet->surfaceSize;

    // Corner to corner from just outside the screen: the whole wire, ending at its charge.
    auto across = builtRope(Point(-0.57f * P, 0), Point(s.width, s.height));
    const unsigned last = across->pointsCount() - 1;
    EXPECT_LT(across->verticesCount(), HXSemtexRope::kMaxVertices);
    EXPECT_NEAR(across->vertex(across->verticesCount() - 1).distance(across->keyPoint(last)), 0, 4.5f);

    // Far past what the arrays hold: both stop full, nothing beyond them is written, and a
    // rebuild keeps the same storage.
    auto endless = builtRope(Point(0, 0), Point(300000, 1000));
    EXPECT_EQ(endless->pointsCount(), HXSemtexRope::kMaxKeyPoints);
    EXPECT_LE(endless->verticesCount(), HXSemtexRope::kMaxVertices);
    EXPECT_GT(endless->verticesCount(), HXSemtexRope::kMaxVertices - 4);
    EXPECT_EQ(endless->verticesCount() % 4, 0u);
    const Point* storage = endless->vertexStorage();
    for (int again = 0; again < 3; ++again) {
        endless->setFinishPosition(Point(250000 + 1000.0f * static_cast<float>(again), 0));
        endless->generateHills();
        endless->resetHillVertices();
        EXPECT_EQ(endless->vertexStorage(), storage);
        EXPECT_LE(endless->verticesCount(), HXSemtexRope::kMaxVertices);
    }
    for (unsigned k = 0; k < endless->verticesCount(); ++k)
        ASSERT_TRUE(std::isfinite(endless->vertex(k).x) && std::isfinite(endless->vertex(k).y)) << k;

    DeviceProfile::setCurrent(saved);
    HXPTMRatio = savedRatio;
}

TEST_F(SemtexTest, TheFirstWireComesFromTheNearestOfTopLeftAndBottom) {
    const float P = HXPTMRatio, H = HXWorldSize.y;
    struct Case {
        const char* what;
        b2Vec2 tap;
        Point start;
    } cases[] = {
        {"near the top", {15, H - 1}, Point(15 * P, (H + 0.57f) * P)},
        {"near the left", {1, 10}, Point(-0.57f * P, 10 * P)},
        {"near the bottom", {15, 1}, Point(15 * P, -0.57f * P)},
        {"left and bottom tie", {3, 3}, Point(3 * P, -0.57f * P)},
        {"near the right edge, bottom nearer", {27, 6}, Point(27 * P, -0.57f * P)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Point s = HXSemtexController::edgeStartFor(Point(c.tap.x * P, c.tap.y * P));
        EXPECT_NEAR(s.x, c.start.x, 1e-3f);
        EXPECT_NEAR(s.y, c.start.y, 1e-3f);
    }
}

TEST_F(SemtexTest, ChargesArePlacedWiredInARowWithinTheirLimits) {
    auto c = controller();
    ASSERT_TRUE(c);
    const float W = HXWorldSize.x, P = HXPTMRatio;
    tap(c.get(), {W - 3.5f, 10});
    EXPECT_TRUE(c->semtexArray().empty()) << "within 4 m of the right edge";
    // A tap within 3 m of the first wire's edge start places nothing but holds the placing touch.
    Ptr<QKTouch> held = touchAt(nextTouch++, Point(1 * P, 10 * P));
    c->touchesBegin({held});
    EXPECT_TRUE(c->semtexArray().empty());
    tap(c.get(), {5, 10});
    EXPECT_TRUE(c->semtexArray().empty()) << "the placing touch is still down";
    c->touchesEnded({held});
    tap(c.get(), {5, 10});
    ASSERT_EQ(c->semtexArray().size(), 1u);
    HXSemtex* first = c->semtexArray()[0].get();
    EXPECT_EQ(first->ropeStartPosition(), Point(-0.57f * P, 10 * P)) << "the left edge is nearest";
    EXPECT_EQ(first->objBody()->GetType(), b2_staticBody);
    ASSERT_TRUE(first->redRope() && first->blueRope());
    EXPECT_EQ(first->redRope()->parent(), layer.get());
    EXPECT_EQ(first->redRope()->zOrder(), first->semtexSprite()->parent()->zOrder() - 1);
    EXPECT_EQ(first->redRope()->finishPosition(), first->semtexSprite()->position());

    tap(c.get(), {6, 11});
    EXPECT_EQ(c->semtexArray().size(), 1u) << "within 3 m of a charge";
    tap(c.get(), {15, 10});
    ASSERT_EQ(c->semtexArray().size(), 2u);
    EXPECT_EQ(c->semtexArray()[1]->ropeStartPosition(), first->semtexSprite()->position()) << "wired to the previous";

    for (int i = 0; c->semtexArray().size() < HXSemtexController::kMaxCharges && i < 40; ++i)
        tap(c.get(), {3.5f + 4.0f * static_cast<float>(i % 6), 3.5f + 4.0f * static_cast<float>(i / 6)});
    ASSERT_EQ(c->semtexArray().size(), HXSemtexController::kMaxCharges);
    tap(c.get(), {26, 19});
    EXPECT_EQ(c->semtexArray().size(), HXSemtexController::kMaxCharges) << "the thirteenth tap places nothing";
}

TEST_F(SemtexTest, TheBlueEndFiresTheChargesInPlacingOrderFromItsContact) {
    auto c = controller();
    ASSERT_TRUE(c);
    frames(70);  // the ends slide in
    const float rest = HXSemtexController::restHeight(), contact = HXSemtexController::contactHeight();
    EXPECT_NEAR(c->blueContactRope()->position().y, rest, 0.5f);
    EXPECT_NEAR(c->redContactRope()->position().y, (HXWorldSize.y - 7) * HXPTMRatio, 0.5f);
    for (b2Vec2 at : {b2Vec2(4, 6), b2Vec2(10, 6), b2Vec2(16, 6), b2Vec2(22, 6)}) tap(c.get(), at);
    ASSERT_EQ(c->semtexArray().size(), 4u);
    std::vector<Ptr<HXSemtex>> placed = c->semtexArray();

    // Below its rest height the end stays; between rest and contact it follows the finger.
    Ptr<QKTouch> finger = dragBlueEnd(c.get(), {rest - 20});
    EXPECT_NEAR(c->blueContactRope()->position().y, rest, 0.5f);
    Ptr<QKTouch> elsewhere = touchAt(nextTouch++, Point(500, 40));
    c->touchesBegin({elsewhere});
    c->touchesMoved({elsewhere});  // a finger that holds no wire end changes nothing
    finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(c->blueContactRope()->position().x, rest + 40)), 0);
    c->touchesMoved({finger});
    EXPECT_NEAR(c->blueContactRope()->position().y, rest + 40, 0.5f);
    EXPECT_FALSE(c->isExploded());
    // Past the contact height it stops there and shorts.
    finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(c->blueContactRope()->position().x, contact + 60)), 0);
    c->touchesMoved({finger});
    EXPECT_NEAR(c->blueContactRope()->position().y, contact, 0.5f);
    EXPECT_TRUE(c->isExploded());
    EXPECT_EQ(c->shortCircuits(), 1u);
    EXPECT_TRUE(c->sparklerSystem() && c->sparklerSystem()->active());
    EXPECT_FALSE(c->holdsBlueEnd()) << "the end is let go";

    // One charge every 0.2 s, in placing order, the first about 0.28 s after the contact.
    std::vector<int> explodedAt(placed.size(), -1);
    for (int f = 1; f <= 90; ++f) {
        frames(1);
        for (size_t i = 0; i < placed.size(); ++i)
            if (explodedAt[i] < 0 && placed[i]->isExploded()) explodedAt[i] = f;
        if (f == 6) {  // a second contact inside the lock-out does nothing
            dragBlueEnd(c.get(), {contact + 10});
            EXPECT_EQ(c->shortCircuits(), 1u);
        }
    }
    for (size_t i = 0; i < placed.size(); ++i) ASSERT_GT(explodedAt[i], 0) << i;
    EXPECT_NEAR(explodedAt[0] / 60.0f, 0.28f, 0.05f);
    for (size_t i = 1; i < placed.size(); ++i) EXPECT_NEAR((explodedAt[i] - explodedAt[i - 1]) / 60.0f, 0.2f, 0.035f) << i;
    EXPECT_TRUE(c->semtexArray().empty());
    EXPECT_FALSE(c->isExploded()) << "the tick after the last charge ends the firing";
    EXPECT_NEAR(c->blueContactRope()->position().y, rest, 0.5f) << "and the blue end is back";
    for (const auto& s : placed) EXPECT_FALSE(s->redRope() || s->blueRope()) << "the blast takes the wires";
}

TEST_F(SemtexTest, AShortWithoutChargesEndsAtTheNextTickAndAResetStopsAFiring) {
    auto c = controller();
    ASSERT_TRUE(c);
    frames(70);
    const float rest = HXSemtexController::restHeight(), contact = HXSemtexController::contactHeight();
    dragBlueEnd(c.get(), {contact + 5});
    ASSERT_TRUE(c->isExploded());
    frames(13);
    EXPECT_FALSE(c->isExploded()) << "nothing to fire: over at the first 0.2 s tick";
    frames(30);
    EXPECT_NEAR(c->blueContactRope()->position().y, rest, 0.5f);

    for (b2Vec2 at : {b2Vec2(4, 6), b2Vec2(10, 6), b2Vec2(16, 6)}) tap(c.get(), at);
    std::vector<Ptr<HXSemtex>> placed = c->semtexArray();
    frames(40);  // past the lock-out
    dragBlueEnd(c.get(), {contact + 5});
    ASSERT_TRUE(c->isExploded());
    frames(20);
    ASSERT_TRUE(placed[0]->isExploded());
    c->gameDidResetObjects();
    EXPECT_TRUE(c->semtexArray().empty());
    EXPECT_FALSE(c->isExploded());
    frames(60);
    EXPECT_FALSE(placed[1]->isExploded()) << "the reset stopped the firing";
    EXPECT_FALSE(placed[2]->isExploded());
    EXPECT_NEAR(c->blueContactRope()->position().y, rest, 0.5f);
    EXPECT_FALSE(registry()->isRegistered(placed[1].get())) << "the charges left the stage";
}

TEST_F(SemtexTest, TheEndsAreReusedBySemtexAgainAndSentAwayByAnotherItem) {
    auto c = controller();
    ASSERT_TRUE(c);
    QKSprite* red = c->redContactRope();
    QKSprite* blue = c->blueContactRope();
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(layer->getChildByTag(HXSemtexController::kRedEndTag), red);
    const std::string semtex = "Semtex", other = "TestBrick";
    c->controllerWillChangedTo(&semtex);
    auto again = controller();
    EXPECT_EQ(again->redContactRope(), red);
    EXPECT_EQ(again->blueContactRope(), blue);
    again->controllerWillChangedTo(&other);
    frames(25);
    EXPECT_FALSE(red->parent()) << "slid out and removed";
    EXPECT_FALSE(blue->parent());
}

TEST_F(SemtexTest, AChargeWithoutExtraSpritesIsLoggedAndStillWiredAndFired) {
    LogCapture log;
    auto bare = objectWith<HXSemtex>(brickDefinition({}, "Semtex").get(), b2Vec2(8, 8));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(log.contains("AdditionalSprites"));
    EXPECT_FALSE(bare->additionalSprite());
    registry()->addNewObject(bare.get());
    bare->initRopesWithStartPosition(Point(0, 0));
    EXPECT_TRUE(bare->redRope() && bare->blueRope());
    bare->explodeRequest();
    frames(3);
    EXPECT_TRUE(bare->isExploded());
    EXPECT_FALSE(bare->redRope());

    auto dressed = objectWith<HXSemtex>(
        brickDefinition({{"AdditionalSprites", Value(Array::create({Value("TestBrick.png")}))}}, "Semtex").get(), b2Vec2(14, 8));
    ASSERT_TRUE(dressed && dressed->additionalSprite());
    EXPECT_EQ(dressed->additionalSprite()->parent(), dressed->semtexSprite());
}
