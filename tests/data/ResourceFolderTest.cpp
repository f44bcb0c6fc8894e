// What a clean build puts into the resource folder, read the way the game reads
// it: property lists through the platform's reader, textures decoded with stb.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sndfile.h>
#include <string>
#include <vector>

#include "platform/PropertyList.h"
#include "tools/reslib/Files.h"
#include "tools/reslib/Fnt.h"
#include "tools/reslib/Image.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kSuffixes = {"", "@ret", "@4Inch", "@HD"};

std::string res(const std::string& name) { return (fs::path(GRUMBO_RESOURCES) / name).string(); }

// Textures are decoded by the platform's PNG reader, the one the game uses.
using Pixels = Image;

bool decode(const std::string& file, Pixels& out) {
    std::string error;
    return readPng(res(file), out, error);
}

// The sheets the build makes: those the launch registers and the logo's own.
std::vector<std::string> sheetNames() {
    std::vector<std::string> names{"OrvettiLogoAtlas"};
    Value list = plist::readFile(res("SpriteFrameFiles.xml"));
    if (Array* a = list.array())
        for (const auto& v : *a) names.push_back(v.asString());
    return names;
}

}  // namespace

TEST(ResourceFolder, LaunchListNamesTheCharacterSheetButNotTheLogoAtlas) {
    Value list = plist::readFile(res("SpriteFrameFiles.xml"));
    ASSERT_NE(list.array(), nullptr);
    std::set<std::string> names;
    for (const auto& v : *list.array()) names.insert(v.asString());
    EXPECT_TRUE(names.count("Grumbo"));
    EXPECT_FALSE(names.count("OrvettiLogoAtlas"));
}

TEST(ResourceFolder, EverySheetExistsForEveryDeviceAtItsScale) {
    for (const auto& sheet : sheetNames()) {
        Value plain = plist::readFile(res(sheet + ".plist"));
        ASSERT_NE(plain.dictionary(), nullptr) << sheet;
        for (const auto& suffix : kSuffixes) {
            SCOPED_TRACE(sheet + suffix);
            Value v = plist::readFile(res(sheet + suffix + ".plist"));
            Dictionary* d = v.dictionary();
            ASSERT_NE(d, nullptr);
            Dictionary* meta = d->dictionaryForKey("metadata");
            ASSERT_NE(meta, nullptr);
            EXPECT_EQ(meta->intValueForKeyDefaultValue("format", 0), 3);
            std::string texture = meta->stringValueForKeyDefaultValue("textureFileName", "");
            EXPECT_EQ(texture, sheet + suffix + ".png");
            Pixels px;
            ASSERT_TRUE(decode(texture, px));
            Size size = sizeFromString(meta->stringValueForKeyDefaultValue("size", ""));
            EXPECT_EQ(size, Size(px.width, px.height));
            // Scale-2 variants hold every frame at twice the scale-1 size.
            Dictionary* frames = d->dictionaryForKey("frames");
            Dictionary* plainFrames = plain.dictionary()->dictionaryForKey("frames");
            ASSERT_TRUE(frames && plainFrames);
            EXPECT_EQ(frames->allKeys(), plainFrames->allKeys());
            float scale = suffix.empty() ? 1 : 2;
            for (const auto& [name, f] : *frames) {
                Size src = sizeFromString(f.dictionary()->stringValueForKeyDefaultValue("spriteSourceSize", ""));
                Size one = sizeFromString(
                    plainFrames->dictionaryForKey(name)->stringValueForKeyDefaultValue("spriteSourceSize", ""));
                EXPECT_NEAR(src.width, one.width * scale, scale) << name;
                EXPECT_NEAR(src.height, one.height * scale, scale) << name;
            }
        }
    }
}

// Every frame of every sheet, cut out of its texture by its rectangle, holds
// art: visible pixels of more than one colour, its trimmed rectangle inside its
// untrimmed one.
TEST(ResourceFolder, EveryFrameHoldsArt) {
    for (const auto& sheet : sheetNames()) {
        for (const auto& suffix : kSuffixes) {
            Value v = plist::readFile(res(sheet + suffix + ".plist"));
            ASSERT_NE(v.dictionary(), nullptr) << sheet + suffix;
            Pixels px;
            ASSERT_TRUE(decode(sheet + suffix + ".png", px)) << sheet + suffix;
            for (const auto& [name, fv] : *v.dictionary()->dictionaryForKey("frames")) {
                SCOPED_TRACE(sheet + suffix + " " + name);
                Dictionary* f = fv.dictionary();
                ASSERT_NE(f, nullptr);
                Rect r = rectFromString(f->stringValueForKeyDefaultValue("textureRect", ""));
                bool rotated = f->boolValueForKeyDefaultValue("textureRotated", false);
                Size trimmed = sizeFromString(f->stringValueForKeyDefaultValue("spriteSize", ""));
                Size src = sizeFromString(f->stringValueForKeyDefaultValue("spriteSourceSize", ""));
                Point off = pointFromString(f->stringValueForKeyDefaultValue("spriteOffset", ""));
                EXPECT_EQ(r.size, trimmed);
                if (f->boolValueForKeyDefaultValue("keptWhole", false)) {
                    EXPECT_EQ(trimmed, src) << "a canvas keeps its whole size";
                    continue;  // and may be empty
                }
                EXPECT_LE(std::fabs(off.x), (src.width - trimmed.width) / 2 + 0.5f);
                EXPECT_LE(std::fabs(off.y), (src.height - trimmed.height) / 2 + 0.5f);
                int w = static_cast<int>(rotated ? r.size.height : r.size.width);
                int h = static_cast<int>(rotated ? r.size.width : r.size.height);
                int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
                ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + w <= px.width && y0 + h <= px.height);
                int visible = 0;
                // Three different colours are enough to tell art from a flat box.
                std::vector<uint32_t> colours;
                for (int y = y0; y < y0 + h; ++y) {
                    for (int x = x0; x < x0 + w; ++x) {
                        const uint8_t* p = px.at(x, y);
                        if (p[3] == 0) continue;
                        ++visible;
                        const uint32_t c = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
                        if (colours.size() < 3 && std::find(colours.begin(), colours.end(), c) == colours.end())
                            colours.push_back(c);
                    }
                }
                EXPECT_GT(visible, w * h / 5);
                EXPECT_GE(colours.size(), 3u);
            }
        }
    }
}

// The frames the logo scene and the animated doll ask for by name.
TEST(ResourceFolder, TheLogoSceneFindsItsFrames) {
    std::vector<std::pair<std::string, std::string>> wanted = {
        {"OrvettiLogoAtlas", "OrvettiShadow.png"}, {"Grumbo", "Grumbo_Body.png"}, {"Grumbo", "Grumbo_Head.png"},
        {"Grumbo", "Grumbo_Eyes.png"}, {"Grumbo", "Grumbo_mimic_4_l.png"}, {"Grumbo", "Grumbo_Hand_R.png"},
        {"Grumbo", "Grumbo_Hand_L.png"}, {"Grumbo", "Grumbo_rope_NECK.png"}, {"Grumbo", "Grumbo_rope_JOINT.png"},
        {"Grumbo", "Grumbo_rope_RIBBONS.png"}};
    for (int n = 1; n <= 9; ++n) wanted.emplace_back("OrvettiLogoAtlas", "OrvettiLogo_" + std::to_string(n) + ".png");
    for (const auto& suffix : kSuffixes) {
        for (const auto& [sheet, frame] : wanted) {
            Value v = plist::readFile(res(sheet + suffix + ".plist"));
            Dictionary* frames = v.dictionary() ? v.dictionary()->dictionaryForKey("frames") : nullptr;
            ASSERT_NE(frames, nullptr) << sheet + suffix;
            EXPECT_TRUE(frames->has(frame)) << sheet + suffix << " " << frame;
        }
    }
}

TEST(ResourceFolder, ImagesHaveTheirFixedSizes) {
    struct Expect {
        const char* file;
        int w, h;
    };
    const Expect images[] = {
        // launch images, portrait, one per device
        {"Default.png", 320, 480}, {"Default@2x.png", 640, 960}, {"Default-568h@2x.png", 640, 1136},
        {"DefaultHD.png", 768, 1024},
        // the loading picture fills each screen
        {"Loading.png", 480, 320}, {"Loading@ret.png", 960, 640}, {"Loading@4Inch.png", 1136, 640},
        {"Loading@HD.png", 1024, 768},
        // the frame-rate label: twelve cells of 16 x 24 from '.' to '9', one size only
        {"fps_images.png", 12 * 16, 24},
        // the emblem fills its image as a pointy-topped hexagon
        {"OrvettiIcon.png", 38, 44}, {"OrvettiIcon@ret.png", 76, 88},
    };
    for (const auto& e : images) {
        Pixels px;
        ASSERT_TRUE(decode(e.file, px)) << e.file;
        EXPECT_EQ(px.width, e.w) << e.file;
        EXPECT_EQ(px.height, e.h) << e.file;
    }
    EXPECT_FALSE(fs::exists(res("fps_images@ret.png")));
}

TEST(ResourceFolder, ImagesUsedAsMasksOrStretchedHaveUniformEdges) {
    // Masks and stretched images are sampled past their edges, which then repeat:
    // the emblem (a mask of the gleam) must have empty edge columns; the
    // reflection mask and the gleam must be the same in every column; the
    // indicator's middle the same in every row.
    for (const auto& suffix : kSuffixes) {
        Pixels icon, mask, gleam, middle;
        ASSERT_TRUE(decode("OrvettiIcon" + suffix + ".png", icon));
        for (int y = 0; y < icon.height; ++y) {
            EXPECT_EQ(icon.at(0, y)[3], 0) << y;
            EXPECT_EQ(icon.at(icon.width - 1, y)[3], 0) << y;
        }
        ASSERT_TRUE(decode("OrvettiLogoReflection" + suffix + ".png", mask));
        ASSERT_TRUE(decode("OrvettiIconReflection" + suffix + ".png", gleam));
        for (const Pixels* p : {&mask, &gleam})
            for (int y = 0; y < p->height; ++y)
                for (int x = 1; x < p->width; ++x) ASSERT_TRUE(std::equal(p->at(x, y), p->at(x, y) + 4, p->at(0, y)));
        ASSERT_TRUE(decode("RewinderCenter" + suffix + ".png", middle));
        for (int y = 1; y < middle.height; ++y)
            ASSERT_TRUE(std::equal(middle.at(0, y), middle.at(0, y) + middle.width * 4, middle.at(0, 0)));
        Pixels up, down;
        ASSERT_TRUE(decode("RewinderUp" + suffix + ".png", up));
        ASSERT_TRUE(decode("RewinderDown" + suffix + ".png", down));
        EXPECT_EQ(up.width, middle.width);
        EXPECT_EQ(down.width, middle.width);
    }
}

TEST(ResourceFolder, TheFontHasEveryCharacterForEveryDevice) {
    int plainLineHeight = 0;
    for (const auto& suffix : kSuffixes) {
        SCOPED_TRACE(suffix);
        std::string text, error;
        ASSERT_TRUE(readTextFile(res("category-FONT" + suffix + ".fnt"), text));
        FntFont font;
        ASSERT_TRUE(parseFnt(text, font, error)) << error;
        ASSERT_EQ(font.pageFiles.size(), 1u);
        Pixels page;
        ASSERT_TRUE(decode(font.pageFiles[0], page));
        EXPECT_EQ(page.width, font.scaleW);
        EXPECT_EQ(page.height, font.scaleH);
        std::set<int> ids;
        for (const auto& c : font.chars) {
            ids.insert(c.id);
            EXPECT_LT(c.id, 2048);
            EXPECT_GT(c.xadvance, 0) << c.id;
            if (c.id == ' ') continue;
            ASSERT_TRUE(c.width > 0 && c.height > 0 && c.x + c.width <= page.width && c.y + c.height <= page.height) << c.id;
            int visible = 0;
            for (int y = c.y; y < c.y + c.height; ++y)
                for (int x = c.x; x < c.x + c.width; ++x) visible += page.at(x, y)[3] > 0;
            EXPECT_GT(visible, 0) << c.id;
            // Each glyph stands within the line: below its top, above its bottom.
            EXPECT_GE(c.yoffset, 0) << c.id;
            EXPECT_LE(c.yoffset + c.height, font.lineHeight + 1) << c.id;
        }
        for (int c = 32; c < 127; ++c) EXPECT_TRUE(ids.count(c)) << c;
        if (suffix.empty()) {
            plainLineHeight = font.lineHeight;
        }
        else {
            EXPECT_NEAR(font.lineHeight, 2 * plainLineHeight, 2);
        }
    }
}

TEST(ResourceFolder, TheLogoSoundsAreAudibleAndFitTheTimetable) {
    struct Expect {
        const char* file;
        double maxSeconds;  // the logo scene leaves 9.5 s after it starts
    };
    const Expect sounds[] = {
        {"hilight1.wav", 9.5 - 1.2},      // played at 1.2 s
        {"orvetti_logo.wav", 9.5 - 2.5},  // with the emblem, at 2.5 s
        {"title_jingle.wav", 9.5 - 7.3},  // the doll talks along with it from 7.3 s
    };
    for (const auto& e : sounds) {
        SCOPED_TRACE(e.file);
        SF_INFO info{};
        SNDFILE* f = sf_open(res(e.file).c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr);
        std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
        sf_readf_float(f, samples.data(), info.frames);
        sf_close(f);
        double seconds = static_cast<double>(info.frames) / info.samplerate;
        EXPECT_GT(seconds, 0.3);
        EXPECT_LE(seconds, e.maxSeconds);
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.99f);  // normalised below clipping
    }
}
