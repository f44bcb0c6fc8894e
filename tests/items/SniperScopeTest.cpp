// What the sniper's scope shows: the stage under the crosshair, twice its size, drawn on the
// lens disc, leaving out what lies over the stage (the disc, the crosshair, the button and
// whatever sits above them); and the finger that drags it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXBarrettController.h"
#include "items/weapons/HXLensDrawer.h"
#include "platform/Image.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// The brick picture's body colour, red (its outline and mortar are dark), also under the
// crosshair's tinted glass; the same brick tinted green.
bool sniperScopeIsBrick(qkColor4B px) { return px.r > 100 && px.r > 2 * px.g && px.r > 2 * px.b; }
bool sniperScopeIsGreen(qkColor4B px) { return px.g > 40 && px.r < 20 && px.b < 20; }

struct SniperScopeTest : ItemsTest {
    Ptr<HXBarrettController> rifle;

    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guns.plist", "Guns.png");
        rifle = make<HXBarrettController>();
        ASSERT_TRUE(rifle->initWithDictionary(Dictionary::create({}).get()));
        layer->addChild(rifle.get());
        layer->onEnter();  // the rifle's delayed calls run as on a running stage
    }
    void TearDown() override {
        layer->onExit();
        if (rifle) rifle->removeFromParentAndCleanup(true);
        rifle = nullptr;
        ItemsTest::TearDown();
    }
    // A brick on the stage at a point of the layer (points), at z.
    Ptr<QKSprite> brickAt(Point at, int z) {
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName("TestBrick.png");
        if (!s) return nullptr;
        s->setPosition(at);
        layer->addChildZ(s.get(), z);
        return s;
    }
    // The screen's pixel at a point of the layer.
    qkColor4B screenAt(const RGBAImage& image, Point p) const {
        const Point w = layer->convertToWorldSpace(p);
        const float k = qkContentScaleFactor();
        return image.pixel(static_cast<int>(std::floor(w.x * k)), image.height - 1 - static_cast<int>(std::floor(w.y * k)));
    }
};

}  // namespace

// The lens disc stands where the crosshair is; its picture is a 70-point square on a
// non-retina screen, of which it shows the disc of 30 points round the centre at twice
// its size. The picture holds the stage's layers up to the bullets' and not those over them.
TEST_F(SniperScopeTest, TheScopeShowsTheStageUnderTheCrosshairTwiceItsSizeWithoutWhatLiesOverIt) {
    HXLensDrawer* lens = rifle->lensDrawer();
    ASSERT_TRUE(lens && lens->image() && lens->lensSprite());
    const Size side = lens->image()->texture()->contentSize();
    EXPECT_FLOAT_EQ(side.width, 70);
    EXPECT_FLOAT_EQ(side.height, 70);
    EXPECT_FLOAT_EQ(lens->lensSprite()->radius(), 30);
    EXPECT_EQ(lens->lensSprite()->zOrder(), 850);
    EXPECT_EQ(lens->lensSprite()->parent(), layer.get());

    const Point L(150, 150);
    rifle->setAimPosition(L);
    EXPECT_FLOAT_EQ(lens->lensSprite()->position().x, L.x);
    EXPECT_FLOAT_EQ(lens->lensSprite()->position().y, L.y);
    // A brick (30 x 20 points) 20 points right of the crosshair, on the stage; a green one
    // 20 points left of it, over the lens.
    Ptr<QKSprite> brick = brickAt(Point(L.x + 20, L.y), 400);
    Ptr<QKSprite> cover = brickAt(Point(L.x - 20, L.y), 900);
    ASSERT_TRUE(brick && cover);
    cover->setColor(qkColor3B{0, 255, 0});
    const Point stageAt = layer->position();
    drawStage();  // the drawer (z 1000) renders after the disc: the disc shows it a frame on
    const RGBAImage image = drawStage();
    ASSERT_FALSE(image.empty());
    EXPECT_GT(lens->framesDrawn(), 0u);
    EXPECT_FLOAT_EQ(layer->position().x, stageAt.x) << "the stage goes back where it was";
    EXPECT_FLOAT_EQ(layer->position().y, stageAt.y);

    struct Row {
        const char* what;
        Point offset;  // from the crosshair, points on the screen
        bool brickShows, greenShows;
    } rows[] = {
        // 45 points right: 22.5 points right in the lens, inside the brick (it ends 35 right).
        {"the brick, enlarged past its own end", Point(45, 6), true, false},
        {"the brick, enlarged, below its mortar line", Point(45, -6), true, false},
        // 45 points left: 22.5 left in the lens, where the green brick would be were it drawn.
        {"the cover left out of the picture", Point(-45, 6), false, false},
        // 55 points right: 27.5 in the lens, near the disc's rim.
        {"the brick, enlarged, near the rim", Point(55, 6), true, false},
        // 70 points right: past the disc (60 points), and the stage shows nothing there.
        {"beyond the disc", Point(70, 6), false, false},
        // The cover itself, drawn over the disc.
        {"the cover over the disc", Point(-19, 6), false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const qkColor4B px = screenAt(image, Point(L.x + r.offset.x, L.y + r.offset.y));
        EXPECT_EQ(sniperScopeIsBrick(px), r.brickShows) << int(px.r) << "," << int(px.g) << "," << int(px.b);
        EXPECT_EQ(sniperScopeIsGreen(px), r.greenShows) << int(px.r) << "," << int(px.g) << "," << int(px.b);
    }

    // Moved over the green brick with the brick still right of it: the lens follows the crosshair.
    rifle->setAimPosition(Point(L.x + 20, L.y));
    drawStage();
    const RGBAImage moved = drawStage();
    const qkColor4B centre = screenAt(moved, Point(L.x + 20 + 16, L.y + 6));
    EXPECT_TRUE(sniperScopeIsBrick(centre)) << "8 points right of the brick's centre, enlarged";
    brick->removeFromParentAndCleanup(true);
    cover->removeFromParentAndCleanup(true);
}


// A finger that aims and moves takes the crosshair along to 60 points above where it is now.
TEST_F(SniperScopeTest, ADraggedFingerTakesTheCrosshairAlongAboveIt) {
    const float k = qkContentScaleFactor();
    Ptr<QKTouch> finger = touchAt(7, Point(100, 100));
    rifle->touchesBegin({finger});
    ASSERT_TRUE(rifle->isMoveByTouch());
    finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(300, 120)), 0.1);
    rifle->touchesMoved({finger});
    for (int frame = 0; frame < 120; ++frame) rifle->update(kDt);
    EXPECT_NEAR(rifle->aim()->position().x, 300, 2.0f);
    EXPECT_NEAR(rifle->aim()->position().y, 120 + 60 * k, 2.0f);
    EXPECT_NEAR(rifle->lensDrawer()->lensSprite()->position().x, 300, 2.0f) << "the lens with it";
    rifle->touchesEnded({finger});
}
