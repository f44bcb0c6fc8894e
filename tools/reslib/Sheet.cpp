/*
 * Packs named images into one texture, describes the result as a property list, and turns such a
 * list and its texture back into images. packSheet sorts and trims the frames, then hands their
 * sizes to packRects once for each way of turning them and keeps the smaller result. packRects in
 * turn offers texture sizes to tryPack until one holds everything. sheetPlist works from the
 * finished Sheet, whose frame sizes are those before turning. readSheetFrames undoes these steps
 * from disk, so its rotation and offset arithmetic must stay the inverse of packSheet's.
 */
#include "tools/reslib/Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/PropertyList.h"
#include "tools/reslib/Files.h"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace {

// tryPack adds this once to each dimension and shifts the place by half of it, so it has to stay
// even for equal borders.
constexpr int kPadding = 2;  // one transparent pixel on every side of a rectangle

// One source after trimming. Its index in packSheet's list also finds its turn flag and its place.
struct Trimmed {
    std::string name;
    Image image;      // trimmed
    PixelRect trim;   // inside the source
    int sourceW, sourceH;
    bool keepWhole = false;
};

Size pixelSize(int w, int h) { return {static_cast<float>(w), static_cast<float>(h)}; }

// Tries one texture size; places is written only on success, in the order of sizes. A 10 by 8
// rectangle reserves 12 by 10, and if that lands at (0, 0) its place is (1, 1), still 10 by 8.
bool tryPack(const std::vector<PixelRect>& sizes, int w, int h, std::vector<PixelRect>& places) {
    // With as many nodes as the texture is wide the packer cannot run out of them, so a failure
    // means that it found no room.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), w);
    std::vector<stbrp_rect> rects(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The id carries the input index, so places can be filled without relying on the order of
        // rects.
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].w + kPadding;
        rects[i].h = sizes[i].h + kPadding;
    }
    if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) != 1) return false;
    places.assign(sizes.size(), {});
    for (const auto& r : rects)
        places[static_cast<size_t>(r.id)] = {r.x + kPadding / 2, r.y + kPadding / 2, sizes[r.id].w, sizes[r.id].h};
    return true;
}

}  // namespace

bool packRects(const std::vector<PixelRect>& sizes, int maxSize, int& width, int& height,
               std::vector<PixelRect>& places) {
    struct Candidate {
        int w, h;
    };
    std::vector<Candidate> candidates;
    // A maxSize below 16 yields no candidate, and the answer is then false.
    for (int w = 16; w <= maxSize; w *= 2)
        for (int h = 16; h <= maxSize; h *= 2) candidates.push_back({w, h});
    // Smallest area first; among equals the squarer, then the wider.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // For 4096 pixels the order is 64 by 64, then 128 by 32, then 32 by 128.
        long long aa = 1LL * a.w * a.h, ba = 1LL * b.w * b.h;
        if (aa != ba) return aa < ba;
        if (std::abs(a.w - a.h) != std::abs(b.w - b.h)) return std::abs(a.w - a.h) < std::abs(b.w - b.h);
        return a.w > b.w;
    });
    // The padded area and the largest padded sides are lower bounds that rule out hopeless
    // textures cheaply. Passing them does not prove a fit; only tryPack decides that.
    long long need = 0;
    int widest = 0, tallest = 0;
    for (const auto& s : sizes) {
        need += 1LL * (s.w + kPadding) * (s.h + kPadding);
        widest = std::max(widest, s.w + kPadding);
        tallest = std::max(tallest, s.h + kPadding);
    }
    for (const auto& c : candidates) {
        if (1LL * c.w * c.h < need || c.w < widest || c.h < tallest) continue;
        // The candidates are sorted, so the first that packs is the answer and the search can
        // stop.
        if (tryPack(sizes, c.w, c.h, places)) {
            width = c.w;
            height = c.h;
            return true;
        }
    }
    return false;
}

bool packSheet(std::vector<SheetFrameSource> sources, Sheet& out, std::string& error, const SheetOptions& options) {
    // Sorting puts equal names side by side, which is why comparing with the last frame is enough
    // to find duplicates. It also makes the layout independent of the order the caller used.
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<Trimmed> frames;
    for (auto& s : sources) {
        if (!frames.empty() && frames.back().name == s.name) {
            error = "two frames named " + s.name;
            return false;
        }
        // A frame kept whole skips the search for opaque pixels, so a blank canvas does not end in
        // the transparency error below.
        PixelRect trim = s.keepWhole ? PixelRect{0, 0, s.image.width, s.image.height} : opaqueBounds(s.image);
        if (trim.empty()) {
            error = "frame " + s.name + " is wholly transparent";
            return false;
        }
        frames.push_back({s.name, crop(s.image, trim), trim, s.image.width, s.image.height, s.keepWhole});
    }
    if (frames.empty()) {
        error = "a sheet needs at least one frame";
        return false;
    }

    // Orientation variants: as drawn, and (when allowed) every tall frame turned.
    std::vector<bool> none(frames.size(), false), tall(frames.size(), false);
    // Square frames do not count as tall, since turning them would change nothing.
    for (size_t i = 0; i < frames.size(); ++i) tall[i] = frames[i].image.height > frames[i].image.width;
    std::vector<std::vector<bool>> variants;
    if (options.rotation != SheetRotation::TallFrames) variants.push_back(none);
    // When no frame is tall this variant would equal the first and is left out; under TallFrames
    // that leaves the list empty, and the next line falls back to the unturned one.
    if (options.rotation != SheetRotation::Never && tall != none) variants.push_back(tall);
    if (variants.empty()) variants.push_back(none);

    long long bestArea = 0;
    int bestW = 0, bestH = 0;
    std::vector<PixelRect> bestPlaces;
    const std::vector<bool>* chosen = nullptr;
    for (const auto& turn : variants) {
        std::vector<PixelRect> sizes;
        for (size_t i = 0; i < frames.size(); ++i) {
            const Image& im = frames[i].image;
            // Only the sizes are swapped here, a 10 by 30 frame being packed as 30 by 10; the
            // pixels are turned once a variant has won.
            sizes.push_back({0, 0, turn[i] ? im.height : im.width, turn[i] ? im.width : im.height});
        }
        int w = 0, h = 0;
        std::vector<PixelRect> places;
        if (!packRects(sizes, options.maxSize, w, h, places)) continue;
        if (!chosen || 1LL * w * h < bestArea) {  // a turn must win outright
            // This points into variants, which must not grow or be reordered from here on.
            chosen = &turn;
            bestArea = 1LL * w * h;
            bestW = w;
            bestH = h;
            bestPlaces = std::move(places);
        }
    }
    if (!chosen) {
        error = "the frames do not fit a " + std::to_string(options.maxSize) + " pixel sheet";
        return false;
    }

    // out is first touched here, so a failed call leaves the caller's sheet as it was.
    out.texture = Image(bestW, bestH);
    out.frames.clear();
    for (size_t i = 0; i < frames.size(); ++i) {
        const Trimmed& f = frames[i];
        bool turned = (*chosen)[i];
        blit(out.texture, turned ? rotateClockwise(f.image) : f.image, bestPlaces[i].x, bestPlaces[i].y);
        SheetFrame sf;
        sf.name = f.name;
        // The size stays that before turning even for a turned frame; readers swap it when the
        // rotated flag is set.
        sf.textureRect = {bestPlaces[i].x, bestPlaces[i].y, f.trim.w, f.trim.h};
        sf.rotated = turned;
        sf.sourceWidth = f.sourceW;
        sf.sourceHeight = f.sourceH;
        sf.keptWhole = f.keepWhole;
        // With a source 100 pixels wide and high, and a trim at (10, 10) of 40 by 40, the centres
        // are 30 and 50, so the offsets are -20 and, with y up, 20. Dividing by 2.0 keeps the half
        // pixels of odd sizes.
        sf.offsetX = f.trim.x + f.trim.w / 2.0 - f.sourceW / 2.0;
        sf.offsetY = f.sourceH / 2.0 - (f.trim.y + f.trim.h / 2.0);
        out.frames.push_back(sf);
    }
    return true;
}

Ptr<Dictionary> sheetPlist(const Sheet& sheet, const std::string& textureFileName) {
    auto frames = Dictionary::create();
    for (const auto& f : sheet.frames) {
        auto d = Dictionary::create();
        d->setObjectForKey(Array::create(), "aliases");
        d->setObjectForKey(stringFromPoint({static_cast<float>(f.offsetX), static_cast<float>(f.offsetY)}), "spriteOffset");
        d->setObjectForKey(stringFromSize(pixelSize(f.textureRect.w, f.textureRect.h)), "spriteSize");
        d->setObjectForKey(stringFromSize(pixelSize(f.sourceWidth, f.sourceHeight)), "spriteSourceSize");
        d->setObjectForKey(stringFromRect({{static_cast<float>(f.textureRect.x), static_cast<float>(f.textureRect.y)},
                                           pixelSize(f.textureRect.w, f.textureRect.h)}),
                           "textureRect");
        d->setObjectForKey(f.rotated, "textureRotated");
        if (f.keptWhole) d->setObjectForKey(true, "keptWhole");  // a canvas: empty on purpose
        frames->setObjectForKey(d, f.name);
    }
    auto meta = Dictionary::create();
    meta->setObjectForKey(3, "format");
    meta->setObjectForKey(stringFromSize(pixelSize(sheet.texture.width, sheet.texture.height)), "size");
    meta->setObjectForKey(textureFileName, "textureFileName");
    auto root = Dictionary::create();
    root->setObjectForKey(frames, "frames");
    root->setObjectForKey(meta, "metadata");
    return root;
}

bool readSheetFrames(const std::string& plistPath, const std::string& texturePath,
                     std::vector<std::pair<std::string, Image>>& frames, std::string& error) {
    Value root;
    {
        // The inner block ends the capture's life once the list has been read, and the message
        // must be drawn from it before that.
        LogCapture log;
        root = plist::readFile(plistPath);
        if (root.isNull()) {
            error = loggedReason(log, "cannot read " + plistPath);
            return false;
        }
    }
    Image texture;
    if (!readPng(texturePath, texture, error)) return false;
    Dictionary* list = root.dictionary() ? root.dictionary()->dictionaryForKey("frames") : nullptr;
    if (!list) {
        error = plistPath + ": no \"frames\" dictionary";
        return false;
    }
    // Cleared only once both files are read. A bad frame further down leaves the earlier ones in
    // the list, so callers must go by the answer.
    frames.clear();
    for (const auto& [name, value] : *list) {
        Dictionary* f = value.dictionary();
        // An entry that is not a dictionary gives empty strings here instead of a null
        // dereference.
        auto str = [&](const char* k) { return f ? f->stringValueForKeyDefaultValue(k, "") : std::string(); };
        Rect rect;
        Point off;
        Size src;
        bool rotated = false;
        // The key present in the entry picks the set of names to read; the format number in the
        // metadata is not consulted.
        if (f && f->has("textureRect")) {
            rect = rectFromString(str("textureRect"));
            Size size = sizeFromString(str("spriteSize"));
            if (size.width > 0 && size.height > 0) rect.size = size;
            off = pointFromString(str("spriteOffset"));
            src = sizeFromString(str("spriteSourceSize"));
            rotated = f->boolValueForKeyDefaultValue("textureRotated", false);
        } else {
            rect = rectFromString(str("frame"));
            off = pointFromString(str("offset"));
            src = sizeFromString(str("sourceSize"));
            rotated = f && f->boolValueForKeyDefaultValue("rotated", false);
        }
        int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
        // The list gives the size before turning, so a rotated 10 by 30 frame covers 30 by 10
        // pixels of the texture.
        PixelRect region{static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y), rotated ? h : w,
                         rotated ? w : h};
        if (region.empty() || region.x < 0 || region.y < 0 || region.x + region.w > texture.width ||
            region.y + region.h > texture.height) {
            error = plistPath + ": frame " + name + " lies outside its texture";
            return false;
        }
        Image trimmed = crop(texture, region);
        if (rotated) trimmed = rotateCounterClockwise(trimmed);
        Image full(static_cast<int>(src.width), static_cast<int>(src.height));
        // Inverse of packSheet's offsets: a 40 pixel frame in a 100 pixel source with offset -20
        // starts at 30 - 20 = 10. For an odd source of 101 the offset is -20.5, and the halves
        // cancel to 10 again.
        int left = static_cast<int>(std::lround((src.width - w) / 2.0 + off.x));
        int top = static_cast<int>(std::lround((src.height - h) / 2.0 - off.y));
        blit(full, trimmed, left, top);
        frames.emplace_back(name, std::move(full));
    }
    return true;
}
