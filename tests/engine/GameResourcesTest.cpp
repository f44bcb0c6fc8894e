// The built resource folder seen through the engine: the sheets load by device suffix,
// their frames draw as pictures, and the logo's art laid out on a scene is written to
// the build folder as "logo_scene.png" for a person to look at.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "platform/Image.h"
#include "tests/engine/RenderTextureTestView.h"

namespace {
// The colours seen in a rectangle of the frame (y from the bottom).
size_t distinctColours(const RGBAImage& img, int x0, int y0, int w, int h) {
    // Each colour is packed into one number, so (255, 128, 0) becomes 0xFF8000, and the set drops
    // repeats. Alpha is left out. A flat box would count as 1.
    std::set<uint32_t> seen;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            // Image rows run from the top, so y is turned over: in a frame 320 high, y = 0 reads
            // row 319.
            qkColor4B c = img.pixel(x, img.height - 1 - y);
            seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    return seen.size();
}

// Runs the director on a 480 by 320 view with the built resource folder in place of the current
// one. The folder, the suffix and the caches are shared by the whole process, so TearDown puts
// them back or empties them.
class GameResources : public DirectorViewTest {
protected:
    int width() const override { return 480; }
    int height() const override { return 320; }
    void SetUp() override {
        DirectorViewTest::SetUp();
        // Read before the next line replaces it, for TearDown to restore.
        previousResources_ = QKBundle::resourceDirectory();
        QKBundle::setResourceDirectory(GRUMBO_RESOURCES);
        QKFileUtils::sharedFileUtils()->setSuffixArray({"", "@ret", "@4Inch", "@HD"});
    }
    void TearDown() override {
        // Frames, textures and files loaded from this folder must go, or later tests could be
        // served from the caches instead of their own folder.
        QKSpriteFrameCache::purgeSharedSpriteFrameCache();
        QKTextureCache::purgeSharedTextureCache();
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKFileUtils::sharedFileUtils()->setCurrentSuffix("");
        QKBundle::setResourceDirectory(previousResources_);
        DirectorViewTest::TearDown();
    }
    // Sets the suffix with empty caches. Without the purge, names loaded under the previous suffix
    // would be answered from memory and the new device's files never read.
    void useSuffix(const std::string& suffix) {
        QKSpriteFrameCache::purgeSharedSpriteFrameCache();
        QKTextureCache::purgeSharedTextureCache();
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKFileUtils::sharedFileUtils()->setCurrentSuffix(suffix);
    }
    Ptr<QKSprite> sprite(const std::string& frame, Point at) {
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
        // A missing frame gives null, which is passed on for the caller to assert on.
        if (s) s->setPosition(at);
        return s;
    }

private:
    std::string previousResources_;
};
}  // namespace

TEST_F(GameResources, SheetFramesDrawAsPicturesOnEveryDevice) {
    for (const char* suffix : {"", "@ret", "@4Inch", "@HD"}) {
        SCOPED_TRACE(std::string("suffix \"") + suffix + "\"");
        useSuffix(suffix);
        EXPECT_GE(QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromList("SpriteFrameFiles.xml"), 1);
        Ptr<QKScene> scene = QKScene::node();
        Ptr<QKSprite> head = sprite("Grumbo_Head.png", Point(240, 160));
        ASSERT_TRUE(head);
        scene->addChild(head.get());
        director->replaceScene(scene.get());
        frame();
        RGBAImage img = screen();
        // The box is used directly as pixel coordinates of the frame, truncated to whole pixels.
        Rect box = head->boundingBox();
        EXPECT_GT(distinctColours(img, int(box.minX()), int(box.minY()), int(box.size.width), int(box.size.height)), 8u)
            << "the head frame should draw as a picture, not a flat box";
    }
}

TEST_F(GameResources, LogoArtOnAScene) {
    useSuffix("");
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromList("SpriteFrameFiles.xml");
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("OrvettiLogoAtlas.plist",
                                                                                    "OrvettiLogoAtlas.png");
    Ptr<QKScene> scene = QKScene::node();
    Ptr<QKSprite> backdrop = QKSprite::spriteWithFile("Loading.png");
    ASSERT_TRUE(backdrop);
    backdrop->setPosition(Point(240, 160));
    scene->addChild(backdrop.get());
    // The letters run from left to right, each moving x on by 90% of its own width so that they
    // close up: one 50 wide puts the next 45 further.
    float x = 70;
    for (int i = 1; i <= 9; ++i) {
        Ptr<QKSprite> letter = sprite("OrvettiLogo_" + std::to_string(i) + ".png", Point(x, 180));
        ASSERT_TRUE(letter) << i;
        x += letter->contentSize().width * 0.9f;
        scene->addChild(letter.get());
    }
    Ptr<QKSprite> icon = QKSprite::spriteWithFile("OrvettiIcon.png");
    ASSERT_TRUE(icon);
    icon->setPosition(Point(x + 40, 180));
    scene->addChild(icon.get());
    Ptr<QKSprite> star = QKSprite::spriteWithFile("OrvettiIconStar.png");
    ASSERT_TRUE(star);
    // 20 to the right of the icon's centre and 20 above it. It is added after the icon, so it is
    // drawn on top.
    star->setPosition(Point(x + 60, 200));
    scene->addChild(star.get());
    Ptr<QKSprite> doll = sprite("Grumbo_Head.png", Point(410, 70));
    ASSERT_TRUE(doll);
    scene->addChild(doll.get());

    director->replaceScene(scene.get());
    frame();
    RGBAImage img = screen();
    // Written before the check, so the picture is there to look at even when the check fails.
    writePNG(std::string(GRUMBO_RESOURCES) + "/../logo_scene.png", img);
    // Counts over the whole frame, so a blank or nearly flat scene fails; it does not check where
    // anything stands.
    EXPECT_GT(distinctColours(img, 0, 0, 480, 320), 200u);
}
