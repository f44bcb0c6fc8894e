// Shared by the texture, frame, sprite and batch tests: a resource folder holding the
// fixture files of tests/engine/data plus the generated sheet picture, a headless GL
// surface, and fresh texture and frame caches for every test.
//
// The sheet "Sheet.png" (64 x 64, transparent elsewhere; rectangles from the top-left):
//   quad.png  (2, 2, 8, 8)    four quadrants: top-left red, top-right green,
//                             bottom-left blue, bottom-right white
//   trim.png  (14, 2, 8, 4)   yellow; untrimmed 16 x 12, offset (2, -1)
//   rot.png   (26, 2) stored turned a quarter clockwise: 10 wide, 6 high; the picture
//             is 6 x 10, its top half green and its bottom half blue; untrimmed
//             10 x 14, offset (1, 2)
//   half.png  (2, 14, 4, 4)   (200, 100, 50) at alpha 128
//   white.png (10, 14, 4, 4)  opaque white
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"
#include "platform/Image.h"
#include "tests/engine/GLTestContext.h"
#include "tests/support/TempDir.h"

namespace texturetest {

namespace fs = std::filesystem;

constexpr qkColor4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr qkColor4B kWhite{255, 255, 255, 255}, kYellow{255, 255, 0, 255}, kClear{0, 0, 0, 0};

// A picture to write as PNG: pixels set one rectangle at a time (x, y from the top-left).
struct Picture {
    RGBAImage image;
    Picture(int w, int h, qkColor4B fill = kClear) {
        image.width = w;
        image.height = h;
        image.pixels.resize(static_cast<size_t>(w) * h * 4);
        fillRect(0, 0, w, h, fill);
    }
    void set(int x, int y, qkColor4B c) {
        uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    void fillRect(int x, int y, int w, int h, qkColor4B c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) set(i, j, c);
    }
};

inline Picture sheetPicture() {
    Picture p(64, 64);
    p.fillRect(2, 2, 4, 4, kRed);
    p.fillRect(6, 2, 4, 4, kGreen);
    p.fillRect(2, 6, 4, 4, kBlue);
    p.fillRect(6, 6, 4, 4, kWhite);
    p.fillRect(14, 2, 8, 4, kYellow);
    // rot.png: picture pixel (px, py) of the 6 x 10 picture is stored at (26 + 9 - py, 2 + px).
    for (int py = 0; py < 10; ++py)
        for (int px = 0; px < 6; ++px) p.set(26 + 9 - py, 2 + px, py < 5 ? kGreen : kBlue);
    p.fillRect(2, 14, 4, 4, qkColor4B{200, 100, 50, 128});
    p.fillRect(10, 14, 4, 4, kWhite);
    return p;
}

// The fixture files in a resource folder of their own, set as the bundle while it lives.
class Resources {
public:
    Resources() {
        for (const auto& e : fs::directory_iterator(GRUMBO_TEST_DATA))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
        writePNG((dir_ / "Sheet.png").string(), sheetPicture().image);
        previous_ = QKBundle::resourceDirectory();
        QKBundle::setResourceDirectory(dir_.string());
        QKFileUtils::sharedFileUtils()->setSuffixArray({"", "@ret", "@4Inch", "@HD"});
        QKFileUtils::sharedFileUtils()->setCurrentSuffix("");
        QKFileCache::sharedFileCache()->removeAllObjects();
    }
    ~Resources() {
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKBundle::setResourceDirectory(previous_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    void writePicture(const std::string& name, const Picture& p) const { writePNG(path(name), p.image); }
    void remove(const std::string& name) const { fs::remove(dir_ / name); }

private:
    TempDir made_{"grumbo-tex"};
    fs::path dir_ = made_.path();
    std::string previous_;
};

// Every test: its own resources, a 64 x 64 surface, empty caches, a fresh binding record.
class TextureTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        QKTexture2D::resetCachedGLValues();
        QKTexture2D::setPowerOfTwoOnly(false);
    }
    void TearDown() override {
        QKSpriteFrameCache::purgeSharedSpriteFrameCache();
        QKTextureCache::purgeSharedTextureCache();
        QKTexture2D::setPowerOfTwoOnly(false);
        QKTexture2D::resetCachedGLValues();
    }
    Resources res;
    GLTestContext gl{64, 64};
};

inline bool near(qkColor4B a, qkColor4B b, int tol = 2) {
    auto n = [tol](int x, int y) { return x - y <= tol && y - x <= tol; };
    return n(a.r, b.r) && n(a.g, b.g) && n(a.b, b.b);
}

inline std::string str(qkColor4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace texturetest
