// Copies of the parts' pictures in render textures, by part and layer.
#include <gtest/gtest.h>

#include "damage/HXGrumboPartsCopiesCache.h"
#include "engine/QKRenderTexture.h"
#include "tests/damage/DamageTestSupport.h"

namespace {

TEST_F(CutTest, EachLayerChoiceIsItsOwnCopyDrawnOnceAndRedrawnInPlace) {
    HXGrumboPartsCopiesCache* cache = grumbo->partCopiesCache();
    ASSERT_TRUE(cache);
    QKRenderTexture* both = cache->renderTextureForPartName("GrumboHead");
    QKRenderTexture* body = cache->renderTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite("GrumboHead", true, false);
    QKRenderTexture* costume =
        cache->renderTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite("GrumboHead", false, true);
    ASSERT_TRUE(both && body && costume);
    EXPECT_NE(both, body);
    EXPECT_NE(body, costume);
    EXPECT_EQ(cache->storedCopyForKey("GrumboHead_body"), body);
    EXPECT_EQ(cache->storedCopyForKey("GrumboHead_wardrobe"), costume);
    // The copy has the costume carrier's size.
    EXPECT_EQ(both->texture()->contentSize().width,
              grumbo->getSpriteForPartName("GrumboHead")->getChildByTag(77)->contentSize().width);

    // A redraw reuses the render texture.
    EXPECT_EQ(cache->renderTextureForPartName("GrumboHead"), both);
    // The masked texture of a copy never drawn draws it first, then answers the same.
    QKTexture2D* arm = cache->maskedTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite("GrumboRArm", true, false);
    ASSERT_TRUE(arm);
    const size_t copies = cache->copiesCount();
    EXPECT_EQ(cache->maskedTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite("GrumboRArm", true, false), arm);
    EXPECT_EQ(cache->copiesCount(), copies);
    cache->clearTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite("GrumboLLeg", true, true);  // none: nothing
    EXPECT_EQ(cache->copiesCount(), copies);
    LogCapture log;
    EXPECT_FALSE(cache->renderTextureForPartName("GrumboTail"));
    EXPECT_TRUE(log.contains("GrumboTail"));
}

// The body copy holds the part's picture: a read-back finds the head's opaque pixels.
TEST_F(CutTest, ABodyCopyHoldsThePartsPicture) {
    QKRenderTexture* rt = grumbo->partCopiesCache()->renderTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(
        "GrumboHead", true, false);
    ASSERT_TRUE(rt);
    const RGBAImage image = rt->getUIImageFromBuffer();
    ASSERT_FALSE(image.empty());
    const int w = image.width, h = image.height;
    int opaque = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) opaque += image.pixel(x, y).a > 200 ? 1 : 0;
    EXPECT_GT(opaque, w * h / 3) << "the head fills most of its frame";
    EXPECT_GT(image.pixel(w / 2, h / 2).a, 200) << "its middle is drawn";
    EXPECT_LT(image.pixel(0, 0).a, 50) << "its corner stays clear";
}

}  // namespace
