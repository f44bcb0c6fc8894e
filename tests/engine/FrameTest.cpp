// Sprite frames and their cache: the four sheet formats, aliases and keys with
// directories, frames held by name (reloaded after the texture cache let the texture
// go), whole-image frames for unknown names, and broken sheets.
#include <gtest/gtest.h>

#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tests/engine/TextureTestSupport.h"

using namespace texturetest;

namespace {

class FrameTest : public TextureTestBase {
protected:
    // Both caches are asked for at each call and not kept in a member, because a test may purge
    // the shared frame cache and a stored pointer would then be stale.
    QKSpriteFrameCache* frames() { return QKSpriteFrameCache::sharedSpriteFrameCache(); }
    QKTextureCache* textures() { return QKTextureCache::sharedTextureCache(); }
};

// The rectangle has the upright size even for a rotated frame: rot.png is listed as 6 by 10 but
// takes up 10 by 6 on the sheet.
struct ExpectedFrame {
    const char* name;
    Rect rect;
    bool rotated;
    Point offset;
    Size original;
};

void expectFrame(QKSpriteFrame* f, const ExpectedFrame& e, const std::string& sheet) {
    // A failed ASSERT leaves only this function, which keeps the null frame from being read below;
    // the calling test goes on with its next frame.
    ASSERT_TRUE(f) << sheet << ": " << e.name;
    EXPECT_EQ(f->rect(), e.rect) << sheet << ": " << e.name;
    EXPECT_EQ(f->rotated(), e.rotated) << sheet << ": " << e.name;
    EXPECT_EQ(f->offset(), e.offset) << sheet << ": " << e.name;
    EXPECT_EQ(f->originalSize(), e.original) << sheet << ": " << e.name;
}

const ExpectedFrame kQuad{"quad.png", Rect(2, 2, 8, 8), false, Point(0, 0), Size(8, 8)};
// An 8 by 4 piece cut from a 16 by 12 picture. The offset is the distance of the piece's centre
// from the picture's centre.
const ExpectedFrame kTrim{"trim.png", Rect(14, 2, 8, 4), false, Point(2, -1), Size(16, 12)};
const ExpectedFrame kRot{"rot.png", Rect(26, 2, 6, 10), true, Point(1, 2), Size(10, 14)};

TEST_F(FrameTest, EveryFormatGivesTheSameFrames) {
    struct Case {
        const char* sheet;
        bool hasRotated;
    };
    // Format 0 keys its trimmed frame "art/trim.png" with a negative "originalWidth";
    // format 2 keys it "sub/dir/trim.png": both are stored under "trim.png".
    for (const Case& c : {Case{"Format0.plist", false}, Case{"Format1.plist", false}, Case{"Format2.plist", true},
                          Case{"Sheet.plist", true}}) {
        // Each sheet starts with an empty cache. Without this, frames of the sheet before would
        // answer the lookups and hide a format that fails to load.
        QKSpriteFrameCache::purgeSharedSpriteFrameCache();
        frames()->addSpriteFramesWithFileTextureName(c.sheet, "Sheet.png");
        // The cached lookup finds registered frames only, so a name the sheet did not supply gives
        // null here and does not turn into a frame of an image file.
        expectFrame(frames()->cachedSpriteFrameByName("quad.png"), kQuad, c.sheet);
        expectFrame(frames()->cachedSpriteFrameByName("trim.png"), kTrim, c.sheet);
        if (c.hasRotated) expectFrame(frames()->cachedSpriteFrameByName("rot.png"), kRot, c.sheet);
        EXPECT_EQ(frames()->cachedSpriteFrameByName("quad.png")->textureKey(), "Sheet.png");
    }
    // Up to this point a frame knows its texture by name only; nothing has asked for the texture
    // itself.
    EXPECT_EQ(textures()->count(), 0u) << "registering frames loads no texture";
}

TEST_F(FrameTest, AliasesAndDirectoryKeys) {
    frames()->addSpriteFramesWithFileTextureName("Sheet.plist", "Sheet.png");
    QKSpriteFrame* rot = frames()->spriteFrameByName("rot.png");
    // An alias leads to the very same frame object, not to a copy, so the pointers can be
    // compared.
    EXPECT_EQ(frames()->spriteFrameByName("rotAlias"), rot);
    EXPECT_EQ(frames()->spriteFrameByName("turned.png"), rot);

    frames()->addSpriteFramesWithFileTextureName("Format2.plist", "Sheet.png");
    LogCapture log;
    // The name is not found among the frames, so it is tried as an image file, which is what puts
    // the missing resource line in the log.
    EXPECT_EQ(frames()->spriteFrameByName("sub/dir/trim.png"), nullptr) << "the full key is no frame name";
    EXPECT_TRUE(log.contains("missing resource: sub/dir/trim.png")) << log.text();
}

TEST_F(FrameTest, TexQuadsAndRelativeRects) {
    frames()->addSpriteFramesWithFileTextureName("Sheet.plist", "Sheet.png");
    const qkTex2FQuad q = frames()->spriteFrameByName("rot.png")->texQuad();
    // Stored turned: the region is 10 wide and 6 high, from (26, 2).
    const float l = 26 / 64.f, t = 2 / 64.f, r = 36 / 64.f, b = 8 / 64.f;
    // The picture is turned a quarter clockwise on the sheet, so its top left corner lies at the
    // region's top right, and the other corners follow round: top right at bottom right, bottom
    // right at bottom left, bottom left at top left. Divided by the texture's 64 pixels, l is
    // 0.40625 and r is 0.5625.
    EXPECT_EQ(q.tl, (qkTex2F{r, t}));
    EXPECT_EQ(q.bl, (qkTex2F{l, t}));
    EXPECT_EQ(q.tr, (qkTex2F{r, b}));
    EXPECT_EQ(q.br, (qkTex2F{l, b}));
    // The place of the trimmed piece within the original picture, as fractions. Across, the
    // centred margin (16 - 8) / 2 plus the offset 2 gives 6 of 16; in height, (12 - 4) / 2 minus 1
    // gives 3 of 12. The size is 8 of 16 by 4 of 12.
    const Rect rel = frames()->spriteFrameByName("trim.png")->relativeRect();
    EXPECT_FLOAT_EQ(rel.origin.x, 6 / 16.f);
    EXPECT_FLOAT_EQ(rel.origin.y, 3 / 12.f);
    EXPECT_FLOAT_EQ(rel.size.width, 0.5f);
    EXPECT_FLOAT_EQ(rel.size.height, 4 / 12.f);
}

TEST_F(FrameTest, FramesHeldByNameReloadTheirTexture) {
    frames()->addSpriteFramesWithFileTextureName("Sheet.plist", "Sheet.png");
    // The Ptr keeps the frame alive, but the frame does not keep its texture alive; that is why
    // the texture cache can let go of it below.
    Ptr<QKSpriteFrame> frame = frames()->spriteFrameByName("quad.png");
    ASSERT_TRUE(frame->texture());
    EXPECT_EQ(textures()->count(), 1u);
    textures()->removeUnusedTextures();  // only the cache held it
    EXPECT_EQ(textures()->count(), 0u);
    // Asking again loads the image once more under the same name. A texture pointer taken before
    // the removal would not be valid here, so only the new one is used.
    QKTexture2D* again = frame->texture();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->contentSize(), Size(64, 64));
    EXPECT_EQ(textures()->keyForTexture(again), "Sheet.png");

    // Made from a cached texture, a frame still holds it by name; from a loose one, by reference.
    auto byKey = QKSpriteFrame::frameWithTextureRect(again, Rect(0, 0, 4, 4));
    EXPECT_FALSE(byKey->usesRetainedTexture());
    EXPECT_EQ(byKey->texture(), again);
    QKImage image;
    image.pixels = sheetPicture().image;
    Ptr<QKTexture2D> loose = QKTexture2D::textureWithCGImage(&image);
    // The texture cache has no name for this texture, so the frame could not load it again and has
    // to own it.
    auto held = QKSpriteFrame::frameWithTextureRect(loose.get(), Rect(0, 0, 4, 4));
    EXPECT_TRUE(held->usesRetainedTexture());
    // Rectangle, rotation, offset and size agree with held, so only the way the texture is held
    // can make the two unequal.
    auto sameFieldsByKey =
        QKSpriteFrame::frameWithTextureNameRectRotatedOffsetOriginalSize("x.png", Rect(0, 0, 4, 4), false, {}, {4, 4});
    EXPECT_FALSE(held->isEqual(sameFieldsByKey.get()));
    EXPECT_TRUE(held->isEqual(held->copy().get()));
}

TEST_F(FrameTest, AnImageNameIsAFrameOfTheWholeImage) {
    res.writePicture("Loading.png", Picture(20, 10, kRed));
    QKSpriteFrame* f = frames()->spriteFrameByName("Loading.png");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rect(), Rect(0, 0, 20, 10));
    EXPECT_EQ(f->originalSize(), Size(20, 10));
    // The second request returns the same object, so the frame made from the image was stored
    // under its name.
    EXPECT_EQ(frames()->spriteFrameByName("Loading.png"), f);
}

TEST_F(FrameTest, AFrameOfAnImageSaysWhetherTheImageIsMissingOrUnreadable) {
    // The file exists but does not hold a picture, which must be told apart from a file that is
    // not there.
    res.write("Blades.png", "a damaged picture");
    struct Case {
        const char* name;
        const char* logged;
        const char* notLogged;
    } cases[] = {
        {"Blades.png", "unreadable resource: Blades.png (", "missing resource: Blades.png"},
        {"Gone.png", "missing resource: Gone.png", "unreadable resource: Gone.png"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of one out of the checks of the other.
        LogCapture log;
        EXPECT_EQ(frames()->spriteFrameByName(c.name), nullptr) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        EXPECT_FALSE(log.contains(c.notLogged)) << log.text();
    }
}

TEST_F(FrameTest, TheSheetListRegistersEverySheet) {
    LogCapture log;
    // The missing sheet is logged and does not stop the others in the list from being registered.
    EXPECT_EQ(frames()->addSpriteFramesFromList("SpriteFrameFiles.xml"), 2);
    EXPECT_TRUE(log.contains("missing resource: Missing.plist")) << log.text();
    EXPECT_TRUE(frames()->cachedSpriteFrameByName("trim.png"));
    EXPECT_EQ(frames()->cachedSpriteFrameByName("trim.png")->textureKey(), "Sheet.png");
    // A list that does not exist counts as zero sheets.
    EXPECT_EQ(frames()->addSpriteFramesFromList("NoList.xml"), 0);
}

TEST_F(FrameTest, BrokenSheetsAreLoggedNotFatal) {
    {
        LogCapture log;
        frames()->addSpriteFramesWithFileTextureName("Broken.plist", "Sheet.png");
        // One line names all the absent keys together. The frame is registered all the same, with
        // an empty rectangle, while an entry that is not a dictionary is left out.
        EXPECT_TRUE(log.contains("frame \"noRect.png\" lacks textureRect, spriteSize, textureRotated")) << log.text();
        EXPECT_TRUE(log.contains("frame \"notADict.png\" is not a dictionary"));
        QKSpriteFrame* empty = frames()->cachedSpriteFrameByName("noRect.png");
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->rect(), Rect());
        EXPECT_FALSE(frames()->cachedSpriteFrameByName("notADict.png"));
    }
    {
        LogCapture log;
        // Three sheets fail in different ways: an unsupported format, a file that is not there and
        // XML that breaks off. None of them may leave a quad.png behind.
        frames()->addSpriteFramesWithFileTextureName("Format4.plist", "Sheet.png");
        frames()->addSpriteFramesWithFileTextureName("Nothing.plist", "Sheet.png");
        res.write("Garbage.plist", "<plist><dict><key>frames</key>");
        frames()->addSpriteFramesWithFileTextureName("Garbage.plist", "Sheet.png");
        EXPECT_TRUE(log.contains("unsupported sprite sheet format 4")) << log.text();
        EXPECT_TRUE(log.contains("missing resource: Nothing.plist"));
        EXPECT_FALSE(frames()->cachedSpriteFrameByName("quad.png"));
    }
    // Format 0 in code: a negative untrimmed size counts by its magnitude.
    auto sheet = plist::parse(
        "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>x</key><real>1</real><key>y</key>"
        "<real>1</real><key>width</key><real>4</real><key>height</key><real>4</real><key>offsetX</key><real>0</real>"
        "<key>offsetY</key><real>0</real><key>originalWidth</key><integer>-64</integer><key>originalHeight</key>"
        "<integer>8</integer></dict></dict></dict></plist>");
    frames()->addSpriteFramesWithDictionaryTexture(sheet.dictionary(), nullptr);
    ASSERT_TRUE(frames()->cachedSpriteFrameByName("a.png"));
    // The width was given as -64 and comes out as 64.
    EXPECT_EQ(frames()->cachedSpriteFrameByName("a.png")->originalSize(), Size(64, 8));
}

TEST_F(FrameTest, AFrameWhosePlaceOnTheSheetCannotBeReadIsDrawnFromTheStandIn) {
    res.writePicture("MissingPicture.png", Picture(30, 24, kRed));
    const std::string rest = "<key>spriteOffset</key><string>{0, 0}</string><key>spriteSourceSize</key>"
                             "<string>{8, 8}</string><key>textureRotated</key><false/>";
    // The rectangle and size are passed as raw XML, so an entry can carry the wrong kind of value
    // as well as bad text. The shared rest is captured by reference and stays in scope for every
    // call.
    auto frame = [&](const char* name, const char* rect, const char* size) {
        return std::string("<key>") + name + "</key><dict><key>textureRect</key>" + rect + "<key>spriteSize</key>" +
               size + rest + "</dict>";
    };
    res.write("Torn.plist",
              "<plist><dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict><key>frames</key><dict>" +
                  frame("text.png", "<string>big</string>", "<string>{8, 8}</string>") +
                  frame("list.png", "<array><integer>2</integer><integer>2</integer></array>", "<string>{8, 8}</string>") +
                  frame("size.png", "<string>{{2, 2}, {8, 8}}</string>", "<array><integer>8</integer></array>") +
                  frame("whole.png", "<string>{{2, 2}, {8, 8}}</string>", "<string>{8, 8}</string>") +
                  "</dict></dict></plist>");
    LogCapture log;
    frames()->addSpriteFramesWithFileTextureName("Torn.plist", "Sheet.png");
    // Exactly one line for each of the three torn frames; whole.png adds none.
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 3) << log.text();
    for (const char* torn : {"text.png", "list.png", "size.png"}) {
        SCOPED_TRACE(torn);
        EXPECT_TRUE(log.contains(std::string("Torn.plist: frame \"") + torn + "\"")) << log.text();
        QKSpriteFrame* f = frames()->cachedSpriteFrameByName(torn);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->textureKey(), "MissingPicture.png");
        // This differs from noRect.png above, whose keys are absent and whose rectangle stays
        // empty. Here the keys exist but cannot be read, so the frame takes the full 30 by 24
        // picture and its texture name.
        EXPECT_EQ(f->rect(), Rect(0, 0, 30, 24)) << "the whole stand-in, never an empty rectangle";
    }
    ASSERT_TRUE(frames()->cachedSpriteFrameByName("whole.png"));
    // A torn neighbour does not affect a sound entry: it keeps its own rectangle.
    EXPECT_EQ(frames()->cachedSpriteFrameByName("whole.png")->rect(), Rect(2, 2, 8, 8));
}

TEST_F(FrameTest, UnusedFramesGoAliasesIncluded) {
    frames()->addSpriteFramesWithFileTextureName("Sheet.plist", "Sheet.png");
    // This Ptr is the one owner outside the cache, so quad.png is the one frame that survives. An
    // alias does not count as a use of the frame it leads to, and it stops resolving when that
    // frame goes.
    Ptr<QKSpriteFrame> kept = frames()->spriteFrameByName("quad.png");
    frames()->removeUnusedSpriteFrames();
    EXPECT_EQ(frames()->count(), 1u);
    EXPECT_EQ(frames()->cachedSpriteFrameByName("quad.png"), kept.get());
    EXPECT_FALSE(frames()->cachedSpriteFrameByName("rotAlias"));
}

}  // namespace
