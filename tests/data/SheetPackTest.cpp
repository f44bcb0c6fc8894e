// Sheet packing against the way the game reads a frame back: the texture
// coordinates of a (possibly turned) frame rectangle and the offset that puts
// the trimmed image into its untrimmed one.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/PropertyList.h"
#include "platform/Log.h"
#include "tools/reslib/Files.h"
#include "tools/reslib/Sheet.h"

namespace {

// A frame with a transparent margin and a pattern that tells every pixel apart.
SheetFrameSource pattern(const std::string& name, int w, int h, int left, int top, int right, int bottom, int seed) {
    SheetFrameSource f{name, Image(w, h)};
    for (int y = top; y < h - bottom; ++y)
        for (int x = left; x < w - right; ++x) {
            uint8_t* p = f.image.at(x, y);
            p[0] = static_cast<uint8_t>(x * 7 + seed);
            p[1] = static_cast<uint8_t>(y * 13 + seed);
            p[2] = static_cast<uint8_t>(seed * 31);
            p[3] = 255;
        }
    return f;
}

// Rebuilds the untrimmed frame as the sprite would show it. A turned rectangle
// is read as the sprite's texture quad reads it: its top-left corner at the
// region's top-right, its top-right corner at the region's bottom-right.
Image showFrame(const Image& texture, Dictionary* f) {
    Rect r = rectFromString(f->stringValueForKeyDefaultValue("textureRect", ""));
    bool rotated = f->boolValueForKeyDefaultValue("textureRotated", false);
    Size src = sizeFromString(f->stringValueForKeyDefaultValue("spriteSourceSize", ""));
    Point off = pointFromString(f->stringValueForKeyDefaultValue("spriteOffset", ""));
    int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
    int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
    Image out(static_cast<int>(src.width), static_cast<int>(src.height));
    int left = static_cast<int>((src.width - w) / 2 + off.x);
    int top = static_cast<int>((src.height - h) / 2 - off.y);  // offsets are y up
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int tx = rotated ? x0 + h - 1 - j : x0 + i;
            int ty = rotated ? y0 + i : y0 + j;
            const uint8_t* p = texture.at(tx, ty);
            std::copy(p, p + 4, out.at(left + i, top + j));
        }
    return out;
}

}  // namespace

TEST(SheetPack, FramesReadBackAsDrawnWhetherTurnedOrNot) {
    for (SheetRotation rotation : {SheetRotation::Never, SheetRotation::TallFrames}) {
        std::vector<SheetFrameSource> sources = {
            pattern("Tall.png", 10, 40, 1, 3, 2, 5, 1),   // tall: turned in the second pass
            pattern("Wide.png", 37, 12, 4, 0, 0, 2, 2),
            pattern("Odd.png", 9, 15, 0, 1, 3, 0, 3),     // odd sizes give half-pixel offsets
            pattern("Full.png", 8, 8, 0, 0, 0, 0, 4),
        };
        Sheet sheet;
        std::string error;
        ASSERT_TRUE(packSheet(sources, sheet, error, {rotation})) << error;
        bool anyTurned = false;
        for (const auto& f : sheet.frames) anyTurned |= f.rotated;
        EXPECT_EQ(anyTurned, rotation == SheetRotation::TallFrames);
        EXPECT_EQ(sheet.texture.width & (sheet.texture.width - 1), 0);  // powers of two
        EXPECT_EQ(sheet.texture.height & (sheet.texture.height - 1), 0);

        Value list = plist::parse(plist::write(sheetPlist(sheet, "Test.png")));
        Dictionary* frames = list.dictionary() ? list.dictionary()->dictionaryForKey("frames") : nullptr;
        ASSERT_NE(frames, nullptr);
        ASSERT_EQ(frames->count(), sources.size());
        for (const auto& s : sources) {
            SCOPED_TRACE(s.name);
            Dictionary* f = frames->dictionaryForKey(s.name);
            ASSERT_NE(f, nullptr);
            Image shown = showFrame(sheet.texture, f);
            ASSERT_EQ(shown.width, s.image.width);
            ASSERT_EQ(shown.height, s.image.height);
            EXPECT_EQ(shown.rgba, s.image.rgba);
        }
    }
}

TEST(SheetPack, RefusesFramesThatCannotBeShown) {
    Sheet sheet;
    std::string error;
    EXPECT_FALSE(packSheet({{"Empty.png", Image(4, 4)}}, sheet, error));
    EXPECT_NE(error.find("Empty.png"), std::string::npos);
    EXPECT_FALSE(packSheet({pattern("A.png", 4, 4, 0, 0, 0, 0, 1), pattern("A.png", 4, 4, 0, 0, 0, 0, 2)}, sheet, error));
    EXPECT_FALSE(packSheet({pattern("Huge.png", 70, 70, 0, 0, 0, 0, 1)}, sheet, error, {SheetRotation::Never, 64}));
    EXPECT_FALSE(packSheet({}, sheet, error));
}

// Canvases that the game draws into later keep their whole size, even while empty,
// and say so in the frame list; a trimmed neighbour is unaffected.
TEST(SheetPack, KeepsCanvasesWhole) {
    SheetFrameSource canvas{"Canvas.png", Image(6, 5), true};
    SheetFrameSource framed = pattern("Framed.png", 8, 8, 2, 2, 2, 2, 3);
    framed.keepWhole = true;
    Sheet sheet;
    std::string error;
    ASSERT_TRUE(packSheet({canvas, framed, pattern("Art.png", 8, 8, 2, 2, 2, 2, 4)}, sheet, error, {SheetRotation::Never}))
        << error;
    Ptr<Dictionary> list = sheetPlist(sheet, "S.png");
    Dictionary* frames = list->dictionaryForKey("frames");
    for (const char* name : {"Canvas.png", "Framed.png"}) {
        SCOPED_TRACE(name);
        Dictionary* f = frames->dictionaryForKey(name);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->boolValueForKeyDefaultValue("keptWhole", false));
        EXPECT_EQ(f->stringValueForKeyDefaultValue("spriteSize", ""), f->stringValueForKeyDefaultValue("spriteSourceSize", ""));
        EXPECT_EQ(f->stringValueForKeyDefaultValue("spriteOffset", ""), "{0, 0}");
    }
    Dictionary* art = frames->dictionaryForKey("Art.png");
    EXPECT_FALSE(art->boolValueForKeyDefaultValue("keptWhole", false));
    EXPECT_EQ(art->stringValueForKeyDefaultValue("spriteSize", ""), "{4, 4}");
}

// plistcopy stops the build with the line the game's reader logs for a broken list:
// it must name the file and what is wrong with it.
TEST(PlistReader, NamesWhatIsWrong) {
    struct Case {
        const char* xml;
        const char* complaint;
    };
    const Case cases[] = {
        {"<plist><dict><key>a</key></dict></plist>", "has no value"},
        {"<plist><dict><string>x</string></dict></plist>", "where a <key> belongs"},
        {"<plist><integer>1.5</integer></plist>", "bad <integer>"},
        {"<plist><dict><key>a</key><true/><key>a</key><false/></dict></plist>", "twice"},
        {"<plist><array/><array/></plist>", "more than one value"},
        {"<plist><color>red</color></plist>", "unknown element"},
        {"<dict/>", "no <plist>"},
        {"<plist><dict>", "(line 1)"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(checkPropertyList(c.xml, "data/plists/Broken.plist", reason)) << c.xml;
        EXPECT_NE(reason.find("data/plists/Broken.plist"), std::string::npos) << c.xml << " -> " << reason;
        EXPECT_NE(reason.find(c.complaint), std::string::npos) << c.xml << " -> " << reason;
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    }
    auto items = Array::create({Value(1), Value(2.5), Value(true), Value("x<y")});
    auto root = Dictionary::create();
    root->setObjectForKey(items, "a");
    root->setObjectForKey(Dictionary::create(), "b");
    LogCapture log;
    Value v = plist::parse(plist::write(root));
    EXPECT_EQ(log.text(), "");
    ASSERT_NE(v.dictionary(), nullptr);
    Array* a = v.dictionary()->arrayForKey("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->at(0).type(), Value::Type::Integer);
    EXPECT_EQ(a->at(0).asInt(), 1);
    EXPECT_EQ(a->at(1).type(), Value::Type::Real);
    EXPECT_EQ(a->at(3).str(), "x<y");
    EXPECT_NE(v.dictionary()->dictionaryForKey("b"), nullptr);
}
