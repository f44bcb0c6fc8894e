// PNG writing and reading of RGBA pixels, and the failures that must not crash.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Image.h"
#include "platform/Log.h"

// Gives each pixel its own colour, so swapped rows, columns or channels show up in a comparison:
// in a 5x3 image, pixel (4, 2) is {160, 120, 213, 130}. The sizes used here stay small enough that
// no channel wraps past 255.
static RGBAImage pattern(int w, int h) {
    RGBAImage img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 40);
            p[1] = static_cast<uint8_t>(y * 60);
            p[2] = static_cast<uint8_t>(255 - x * 10 - y);
            // Column 0 is fully transparent but keeps its colour, as in (0, 1) = {0, 60, 254, 0};
            // a writer or reader that premultiplied by alpha would turn it black and fail the
            // comparison.
            p[3] = static_cast<uint8_t>(x == 0 ? 0 : 128 + y);  // alpha survives too
        }
    return img;
}

TEST(GLImagePNG, RoundTripKeepsEveryPixelAndRowOrder) {
    TempDir dir;
    RGBAImage img = pattern(5, 3);
    ASSERT_TRUE(writePNG(dir.file("p.png"), img.width, img.height, img.pixels.data()));
    RGBAImage back;
    ASSERT_TRUE(readPNG(dir.file("p.png"), back));
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, img.pixels);

    // The same bytes decode from memory (the texture loader's path).
    std::string bytes = readText(dir.file("p.png"));
    RGBAImage mem;
    ASSERT_TRUE(decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), mem));
    EXPECT_EQ(mem.pixels, img.pixels);
    EXPECT_EQ(mem.pixel(4, 2), img.pixel(4, 2));
    // x = 5 is one past the last column. Plain index arithmetic would land on pixel (0, 1), {0,
    // 60, 254, 0}, so the zero answer shows that x itself is checked.
    EXPECT_EQ(mem.pixel(5, 0), qkColor4B{});  // outside
}

TEST(GLImagePNG, BadWritesFailWithALogLine) {
    TempDir dir;
    RGBAImage img = pattern(2, 2);
    LogCapture log;
    EXPECT_FALSE(writePNG(dir.file("missing/dir/p.png"), img));
    EXPECT_TRUE(log.contains("cannot write PNG"));
    EXPECT_FALSE(writePNG(dir.file("a.png"), 0, 4, img.pixels.data()));
    EXPECT_FALSE(writePNG(dir.file("b.png"), 2, 2, nullptr));
    RGBAImage shortData = img;
    // A 2x2 image needs 16 bytes; with 7, the writer must refuse before it reads past the buffer.
    shortData.pixels.resize(7);
    EXPECT_FALSE(writePNG(dir.file("c.png"), shortData));
}

TEST(GLImagePNG, MissingOrCorruptFilesReadAsEmpty) {
    TempDir dir;
    // The eight signature bytes are genuine, so a check of the signature alone would accept this
    // file; the failure has to come from the data after them.
    writeText(dir.file("bad.png"), std::string("\x89PNG\r\n\x1a\n", 8) + "garbage that is not a PNG");
    writeText(dir.file("empty.png"), "");
    for (const char* name : {"none.png", "bad.png", "empty.png"}) {
        LogCapture log;
        // Starts filled, so the empty result shows that a failed read clears what the caller
        // passed in.
        RGBAImage out = pattern(2, 2);
        EXPECT_FALSE(readPNG(dir.file(name), out)) << name;
        EXPECT_TRUE(out.empty()) << name;
        EXPECT_TRUE(log.contains("cannot read image")) << name;
    }
    RGBAImage out;
    EXPECT_FALSE(decodeImage(nullptr, 0, out));
}

TEST(GLImagePNG, MakeOpaqueSetsOnlyAlpha) {
    RGBAImage img = pattern(3, 2);
    RGBAImage before = img;
    img.makeOpaque();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            qkColor4B a = before.pixel(x, y), b = img.pixel(x, y);
            EXPECT_EQ(b.a, 255);
            EXPECT_EQ((qkColor4B{a.r, a.g, a.b, 255}), b);
        }
}

TEST(GLImageReadBack, WithoutAContextAnswersEmpty) {
    EXPECT_TRUE(readGLPixels(0, 0, 4, 4).empty());
}

TEST(GLImagePNG, AWriteCutShortByAFullDiskFails) {
    // Every write of the file and its close are checked: /dev/full takes the open and
    // refuses the bytes, as a full disk does.
    LogCapture log;
    EXPECT_FALSE(writePNG("/dev/full", pattern(4, 4)));
    EXPECT_TRUE(log.contains("cannot write PNG /dev/full")) << log.text();
}
