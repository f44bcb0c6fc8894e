// fontgen RECIPE.json FONT.ttf OUTDIR
//
// Renders a bitmap font for every device variant: NAME<suffix>.fnt (the text
// format the label reader takes) and its atlas NAME<suffix>.png, NAME being the
// recipe's file name without ".json". Recipe keys:
//   "size"        pixel size of the em at scale 1
//   "color"       [r, g, b] of the letters (white lets a label tint them)
//   "outline"     {"width": points, "color": [r, g, b]} drawn around each letter
//   "shadow"      {"offset": [x, y], "color": [r, g, b], "alpha": 0..1} (optional; y down)
//   "characters"  the characters to include (UTF-8); codes must stay below 2048
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/reslib/Devices.h"
#include "tools/reslib/Files.h"
#include "tools/reslib/Fnt.h"
#include "tools/reslib/Image.h"
#include "tools/reslib/Sheet.h"

namespace {

using nlohmann::json;

// Turns a JSON recipe and a font file into one atlas image and one matching text description per
// device variant. The characters are decoded once; then, for each variant, every letter is
// rendered by FreeType to coverage maps, which are blended into a coloured image with shadow and
// outline. The images are packed into an atlas, and the description records where each one landed
// and how to place it on the line. Errors are printed to stderr and end the run with exit code 1,
// so files already written for earlier variants stay on disk.
int fail(const std::string& m) {
    std::fprintf(stderr, "fontgen: %s\n", m.c_str());
    return 1;
}

// Returns each code once, in ascending order; main relies on that order to find the highest code
// at the back.
std::vector<unsigned> decodeUtf8(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = 0;
        int extra = 0;
        // The leading bits of the first byte tell how many bytes follow, and each of those adds
        // six bits. For C3 A9, the first byte leaves 3 and one byte to come, and 3 * 64 + 0x29
        // gives 233, the code of é.
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 6) { cp = c & 0x1f; extra = 1; }
        else if ((c >> 4) == 14) { cp = c & 0x0f; extra = 2; }
        else { cp = c & 0x07; extra = 3; }
        ++i;
        // The size check stops a sequence cut off at the end of the string from being read past
        // it.
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3f);
        if (std::find(out.begin(), out.end(), cp) == out.end()) out.push_back(cp);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Channels run from 0 to 1 here, while the recipe gives them from 0 to 255.
struct Rgb {
    double r = 1, g = 1, b = 1;
};

Rgb colour(const json& j, Rgb def) {
    // A missing colour arrives as JSON null and, like an array that is too short, gives the
    // default; entries after the third are ignored.
    if (!j.is_array() || j.size() < 3) return def;
    return {j[0].get<double>() / 255.0, j[1].get<double>() / 255.0, j[2].get<double>() / 255.0};
}

// A coverage bitmap placed relative to the pen (left, top as FreeType gives them).
struct Coverage {
    // The pixels are packed row by row without padding, w bytes to a row, one byte of coverage
    // each. A blank character has no size and an empty vector.
    int left = 0, top = 0, w = 0, h = 0;
    std::vector<uint8_t> a;
    uint8_t at(int x, int y) const {  // x, y in glyph space: x right of the pen, y down from the baseline
        // top counts upwards and y downwards, so their sum is the row: with top 20, y -20 is row 0
        // and the baseline, y 0, is row 20. Outside the bitmap the coverage is 0, which lets the
        // blending loop sample shifted positions without checks of its own.
        int cx = x - left, cy = y + top;
        if (cx < 0 || cy < 0 || cx >= w || cy >= h) return 0;
        return a[static_cast<size_t>(cy) * w + cx];
    }
};

// Uses up the glyph: FreeType frees the original when it makes the bitmap, and the bitmap glyph is
// freed here after copying. The caller's handle must not be used after success, so a glyph needed
// again has to be copied first.
bool toCoverage(FT_Glyph glyph, Coverage& out) {
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) return false;
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
    out.left = bg->left;
    out.top = bg->top;
    out.w = static_cast<int>(bg->bitmap.width);
    out.h = static_cast<int>(bg->bitmap.rows);
    out.a.resize(static_cast<size_t>(out.w) * out.h);
    // FreeType's rows may be padded, so the source steps by pitch while the copy steps by width.
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.a[static_cast<size_t>(y) * out.w + x] = bg->bitmap.buffer[y * bg->bitmap.pitch + x];
    FT_Done_Glyph(glyph);
    return true;
}

struct Glyph {
    unsigned code;
    Image image;          // empty for blank characters
    int left = 0, top = 0;  // of the image relative to the pen, top measured up from the baseline
    // In whole pixels, with the outline width already added.
    int advance = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: fontgen RECIPE.json FONT.ttf OUTDIR");
    std::string recipePath = argv[1], fontPath = argv[2], outDir = argv[3];
    std::string text;
    if (!readTextFile(recipePath, text)) return fail("cannot read " + recipePath);
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // turns into a plain message.
    json recipe = json::parse(text, nullptr, false);
    if (recipe.is_discarded() || !recipe.is_object()) return fail(recipePath + ": not a JSON object");
    std::string name = stem(recipePath);

    double size = recipe.value("size", 24.0);
    Rgb fill = colour(recipe.value("color", json()), {1, 1, 1});
    json outline = recipe.value("outline", json::object());
    double outlineWidth = outline.value("width", 0.0);
    Rgb outlineColour = colour(outline.value("color", json()), {0.1, 0.1, 0.1});
    // Defaults to null rather than an empty object, because the mere presence of a shadow object
    // switches the shadow on, with defaults for the keys it lacks.
    json shadow = recipe.value("shadow", json());
    std::vector<unsigned> codes = decodeUtf8(recipe.value("characters", std::string()));
    if (codes.empty()) return fail(recipePath + ": no characters");
    if (codes.back() >= 2048) return fail(recipePath + ": character codes must stay below 2048");

    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return fail("cannot start FreeType");
    FT_Face face;
    if (FT_New_Face(lib, fontPath.c_str(), 0, &face)) return fail("cannot open font " + fontPath);

    // Letters are rendered anew at each variant's own pixel size rather than scaled from one
    // master, so all the metrics belong inside this loop too.
    for (const auto& v : kDeviceVariants) {
        const double s = v.scale;
        const int px = static_cast<int>(std::lround(size * s));
        // A thin outline can round away: a width of 0.4 at a scale of 1 gives 0, and then no
        // stroker is made and that variant has no outline.
        const int ow = static_cast<int>(std::lround(outlineWidth * s));
        int shadowX = 0, shadowY = 0;
        // Without a shadow, the alpha and both offsets stay 0, so the code below needs no separate
        // case: the shadow adds no colour and does not enlarge the cell.
        double shadowAlpha = 0;
        Rgb shadowColour{0, 0, 0};
        if (shadow.is_object()) {
            json off = shadow.value("offset", json::array({0, 1}));
            shadowX = static_cast<int>(std::lround(off[0].get<double>() * s));
            shadowY = static_cast<int>(std::lround(off[1].get<double>() * s));
            shadowAlpha = shadow.value("alpha", 0.5);
            shadowColour = colour(shadow.value("color", json()), {0, 0, 0});
        }
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        FT_Stroker stroker = nullptr;
        if (ow > 0) {
            FT_Stroker_New(lib, &stroker);
            // The stroker takes its radius in 1/64 pixel, so an outline of 2 pixels is passed as
            // 128.
            FT_Stroker_Set(stroker, ow * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        }
        std::vector<Glyph> glyphs;
        for (unsigned code : codes) {
            FT_UInt index = FT_Get_Char_Index(face, code);
            // Index 0 means the font lacks the character. Stopping here keeps the font's
            // placeholder shape out of the atlas.
            if (!index) return fail(name + ": the font has no glyph for U+" + std::to_string(code));
            // Embedded bitmaps are refused because the stroker can only work on outlines.
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return fail("cannot load a glyph");
            // FreeType's advance is in 1/64 pixel: 640 is 10 pixels, and an outline of 2 makes it
            // 12, which spreads the letters to allow for their borders.
            Glyph g{code, {}, 0, 0, static_cast<int>(std::lround(face->glyph->advance.x / 64.0)) + ow};
            FT_Glyph base;
            if (FT_Get_Glyph(face->glyph, &base)) return fail("cannot copy a glyph");
            Coverage body, border;
            FT_Glyph copy;
            // Rendering uses up its glyph, and the stroker needs the shape again, so both work on
            // copies and base is freed once at the end.
            FT_Glyph_Copy(base, &copy);
            bool ok = toCoverage(copy, body);
            if (ok && stroker) {
                FT_Glyph stroked;
                FT_Glyph_Copy(base, &stroked);
                // The last arguments ask for the outer border and for the source to be replaced.
                // The result is the whole letter grown by ow pixels, not a hollow ring, which is
                // why the letter itself is blended on top of it later.
                FT_Glyph_StrokeBorder(&stroked, stroker, 0, 1);
                ok = toCoverage(stroked, border);
            } else {
                // With no outline, the letter's own shape sets the cell size and casts the shadow.
                border = body;
            }
            FT_Done_Glyph(base);
            if (!ok) return fail("cannot render a glyph");
            // A blank character such as the space skips this and keeps an empty image, but it is
            // still added to the list for the sake of its advance.
            if (border.w > 0 && border.h > 0) {
                // The cell covers the outlined letter and its shadow; y grows downwards.
                int x0 = std::min(border.left, border.left + shadowX), y0 = std::min(-border.top, -border.top + shadowY);
                int x1 = std::max(border.left + border.w, border.left + border.w + shadowX);
                int y1 = std::max(-border.top + border.h, -border.top + border.h + shadowY);
                Image img(x1 - x0, y1 - y0);
                for (int y = 0; y < img.height; ++y) {
                    for (int x = 0; x < img.width; ++x) {
                        int gx = x + x0, gy = y + y0;
                        // Looking back by the offset moves the shadow forward: with shadowX 2, the
                        // pixel at 5 takes the coverage found at 3.
                        double sa = shadowAlpha * border.at(gx - shadowX, gy - shadowY) / 255.0;
                        // Without a stroker, border is a copy of the letter, so the outline must
                        // be forced to 0 or its colour would show through the letter's soft edges.
                        double oa = stroker ? border.at(gx, gy) / 255.0 : 0.0;
                        double fa = body.at(gx, gy) / 255.0;
                        // shadow, then outline, then the letter, each "over" the last
                        double r = shadowColour.r * sa, gg = shadowColour.g * sa, b = shadowColour.b * sa, a = sa;
                        // The running colour is kept multiplied by its alpha, which makes each
                        // layer a simple weighted sum. A half-covered layer over a shadow of alpha
                        // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
                        auto over = [&](const Rgb& c, double ca) {
                            r = c.r * ca + r * (1 - ca);
                            gg = c.g * ca + gg * (1 - ca);
                            b = c.b * ca + b * (1 - ca);
                            a = ca + a * (1 - ca);
                        };
                        over(outlineColour, oa);
                        over(fill, fa);
                        uint8_t* p = img.at(x, y);
                        // The image holds colours not multiplied by alpha, so the sum is divided
                        // back: 0.375 at alpha 0.75 is 0.5, stored as 128. Pixels with no alpha
                        // are skipped, which also avoids dividing by zero.
                        if (a > 0) {
                            p[0] = static_cast<uint8_t>(std::lround(255 * r / a));
                            p[1] = static_cast<uint8_t>(std::lround(255 * gg / a));
                            p[2] = static_cast<uint8_t>(std::lround(255 * b / a));
                            p[3] = static_cast<uint8_t>(std::lround(255 * a));
                        }
                    }
                }
                g.image = std::move(img);
                g.left = x0;
                // Turns the top edge, measured downwards, back into a height above the baseline:
                // y0 -20 becomes 20.
                g.top = -y0;
            }
            glyphs.push_back(std::move(g));
        }
        if (stroker) FT_Stroker_Done(stroker);

        std::vector<PixelRect> sizes;
        std::vector<size_t> packed;
        // Blank characters take no room in the atlas, so packed records which glyph each rectangle
        // belongs to. For a space, A and B it holds 1 and 2, and the first place then goes to
        // glyph 1.
        for (size_t i = 0; i < glyphs.size(); ++i) {
            if (glyphs[i].image.empty()) continue;
            sizes.push_back({0, 0, glyphs[i].image.width, glyphs[i].image.height});
            packed.push_back(i);
        }
        // These sizes stand when all the characters are blank, so the description still has an
        // atlas to name.
        int aw = 16, ah = 16;
        std::vector<PixelRect> places;
        if (!sizes.empty() && !packRects(sizes, 2048, aw, ah, places)) return fail(name + ": the atlas is too big");
        Image atlas(aw, ah);

        // The line holds every glyph: accented capitals may rise above the ascender.
        int ascender = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));
        int descender = static_cast<int>(std::lround(face->size->metrics.descender / 64.0));
        // Both are distances from the baseline, and FreeType's descender is negative. A descender
        // of -5 with an outline of 2 and a shadow 3 down gives a lowest of 10.
        int highest = ascender + ow, lowest = -descender + ow + std::max(0, shadowY);
        for (const auto& g : glyphs) {
            if (g.image.empty()) continue;
            highest = std::max(highest, g.top);
            lowest = std::max(lowest, g.image.height - g.top);
        }
        FntFont fnt;
        fnt.face = std::string(face->family_name ? face->family_name : "font");
        fnt.size = px;
        // No image rises above highest, so the vertical offsets worked out from this base are
        // never negative.
        fnt.base = highest;
        fnt.lineHeight = highest + lowest;
        fnt.scaleW = aw;
        fnt.scaleH = ah;
        fnt.pageFiles.push_back(name + v.suffix + ".png");
        std::vector<FntChar> chars(glyphs.size());
        // Every glyph gets its code and advance here, blanks included; the loop after it adds a
        // place and offsets only for those with pixels.
        for (size_t i = 0; i < glyphs.size(); ++i) {
            chars[i].id = static_cast<int>(glyphs[i].code);
            chars[i].xadvance = glyphs[i].advance;
        }
        for (size_t k = 0; k < packed.size(); ++k) {
            const Glyph& g = glyphs[packed[k]];
            blit(atlas, g.image, places[k].x, places[k].y);
            FntChar& c = chars[packed[k]];
            c.x = places[k].x;
            c.y = places[k].y;
            c.width = g.image.width;
            c.height = g.image.height;
            c.xoffset = g.left;
            // Measured down from the top of the line: with a base of 25, a letter whose top is 20
            // starts 5 pixels down.
            c.yoffset = fnt.base - g.top;
        }
        fnt.chars = std::move(chars);
        if (FT_HAS_KERNING(face)) {
            for (unsigned a : codes) {
                // Both orders of a pair are asked for, since "AV" and "VA" can have different
                // kerning. The values follow the pixel size set for this variant.
                for (unsigned b : codes) {
                    FT_Vector k;
                    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b), FT_KERNING_DEFAULT, &k))
                        continue;
                    // Rounded to whole pixels, and pairs that round to 0 are left out: -70/64 is
                    // kept as -1, while 20/64 is dropped.
                    int amount = static_cast<int>(std::lround(k.x / 64.0));
                    if (amount) fnt.kernings.push_back({static_cast<int>(a), static_cast<int>(b), amount});
                }
            }
        }
        std::string error;
        // The image goes first, so a failure to write it ends the run before a description that
        // names it is written.
        if (!writePng(atlas, joinPath(outDir, name + v.suffix + ".png"), error)) return fail(error);
        if (!writeFileAtomic(joinPath(outDir, name + v.suffix + ".fnt"), writeFnt(fnt)))
            return fail("cannot write " + name + v.suffix + ".fnt");
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return 0;
}
