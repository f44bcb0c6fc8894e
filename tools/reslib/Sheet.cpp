#include "tools/reslib/Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kPadding = 2;  // one transparent pixel on every side of a rectangle

struct Trimmed {
    std::string name;
    Image image;      // trimmed
    PixelRect trim;   // inside the source
    int sourceW, sourceH;
};

bool tryPack(const std::vector<PixelRect>& sizes, int w, int h, std::vector<PixelRect>& places) {
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), w);
    std::vector<stbrp_rect> rects(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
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
    for (int w = 16; w <= maxSize; w *= 2)
        for (int h = 16; h <= maxSize; h *= 2) candidates.push_back({w, h});
    // Smallest area first; among equals the squarer, then the wider.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        long long aa = 1LL * a.w * a.h, ba = 1LL * b.w * b.h;
        if (aa != ba) return aa < ba;
        if (std::abs(a.w - a.h) != std::abs(b.w - b.h)) return std::abs(a.w - a.h) < std::abs(b.w - b.h);
        return a.w > b.w;
    });
    long long need = 0;
    int widest = 0, tallest = 0;
    for (const auto& s : sizes) {
        need += 1LL * (s.w + kPadding) * (s.h + kPadding);
        widest = std::max(widest, s.w + kPadding);
        tallest = std::max(tallest, s.h + kPadding);
    }
    for (const auto& c : candidates) {
        if (1LL * c.w * c.h < need || c.w < widest || c.h < tallest) continue;
        if (tryPack(sizes, c.w, c.h, places)) {
            width = c.w;
            height = c.h;
            return true;
        }
    }
    return false;
}

bool packSheet(std::vector<SheetFrameSource> sources, Sheet& out, std::string& error, const SheetOptions& options) {
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<Trimmed> frames;
    for (auto& s : sources) {
        if (!frames.empty() && frames.back().name == s.name) {
            error = "two frames named " + s.name;
            return false;
        }
        PixelRect trim = opaqueBounds(s.image);
        if (trim.empty()) {
            error = "frame " + s.name + " is wholly transparent";
            return false;
        }
        frames.push_back({s.name, crop(s.image, trim), trim, s.image.width, s.image.height});
    }
    if (frames.empty()) {
        error = "a sheet needs at least one frame";
        return false;
    }

    // Orientation variants: as drawn, and (when allowed) every tall frame turned.
    std::vector<bool> none(frames.size(), false), tall(frames.size(), false);
    for (size_t i = 0; i < frames.size(); ++i) tall[i] = frames[i].image.height > frames[i].image.width;
    std::vector<std::vector<bool>> variants;
    if (options.rotation != SheetRotation::TallFrames) variants.push_back(none);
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
            sizes.push_back({0, 0, turn[i] ? im.height : im.width, turn[i] ? im.width : im.height});
        }
        int w = 0, h = 0;
        std::vector<PixelRect> places;
        if (!packRects(sizes, options.maxSize, w, h, places)) continue;
        if (!chosen || 1LL * w * h < bestArea) {  // a turn must win outright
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

    out.texture = Image(bestW, bestH);
    out.frames.clear();
    for (size_t i = 0; i < frames.size(); ++i) {
        const Trimmed& f = frames[i];
        bool turned = (*chosen)[i];
        blit(out.texture, turned ? rotateClockwise(f.image) : f.image, bestPlaces[i].x, bestPlaces[i].y);
        SheetFrame sf;
        sf.name = f.name;
        sf.textureRect = {bestPlaces[i].x, bestPlaces[i].y, f.trim.w, f.trim.h};
        sf.rotated = turned;
        sf.sourceWidth = f.sourceW;
        sf.sourceHeight = f.sourceH;
        sf.offsetX = f.trim.x + f.trim.w / 2.0 - f.sourceW / 2.0;
        sf.offsetY = f.sourceH / 2.0 - (f.trim.y + f.trim.h / 2.0);
        out.frames.push_back(sf);
    }
    return true;
}

PlistValue sheetPlist(const Sheet& sheet, const std::string& textureFileName) {
    PlistValue frames = PlistValue::object();
    for (const auto& f : sheet.frames) {
        PlistValue d = PlistValue::object();
        d["aliases"] = PlistValue::array();
        d["spriteOffset"] = plistPoint(f.offsetX, f.offsetY);
        d["spriteSize"] = plistSize(f.textureRect.w, f.textureRect.h);
        d["spriteSourceSize"] = plistSize(f.sourceWidth, f.sourceHeight);
        d["textureRect"] = plistRect(f.textureRect.x, f.textureRect.y, f.textureRect.w, f.textureRect.h);
        d["textureRotated"] = f.rotated;
        frames[f.name] = std::move(d);
    }
    PlistValue meta = PlistValue::object();
    meta["format"] = 3;
    meta["size"] = plistSize(sheet.texture.width, sheet.texture.height);
    meta["textureFileName"] = textureFileName;
    PlistValue root = PlistValue::object();
    root["frames"] = std::move(frames);
    root["metadata"] = std::move(meta);
    return root;
}

bool readSheetFrames(const std::string& plistPath, const std::string& texturePath,
                     std::vector<std::pair<std::string, Image>>& frames, std::string& error) {
    PlistValue root;
    if (!readPlistFile(plistPath, root, error)) return false;
    Image texture;
    if (!readPng(texturePath, texture, error)) return false;
    if (!root.is_object() || !root.contains("frames") || !root["frames"].is_object()) {
        error = plistPath + ": no \"frames\" dictionary";
        return false;
    }
    frames.clear();
    for (auto it = root["frames"].begin(); it != root["frames"].end(); ++it) {
        const PlistValue& f = it.value();
        auto str = [&](const char* k) { return f.contains(k) && f[k].is_string() ? f[k].get<std::string>() : std::string(); };
        double rect[4] = {0}, off[2] = {0}, src[2] = {0};
        bool rotated = false;
        if (f.contains("textureRect")) {
            parseBracedNumbers(str("textureRect"), rect, 4);
            double size[2] = {0};
            if (parseBracedNumbers(str("spriteSize"), size, 2) == 2) {
                rect[2] = size[0];
                rect[3] = size[1];
            }
            parseBracedNumbers(str("spriteOffset"), off, 2);
            parseBracedNumbers(str("spriteSourceSize"), src, 2);
            rotated = f.value("textureRotated", false);
        } else {
            parseBracedNumbers(str("frame"), rect, 4);
            parseBracedNumbers(str("offset"), off, 2);
            parseBracedNumbers(str("sourceSize"), src, 2);
            rotated = f.value("rotated", false);
        }
        int w = static_cast<int>(rect[2]), h = static_cast<int>(rect[3]);
        PixelRect region{static_cast<int>(rect[0]), static_cast<int>(rect[1]), rotated ? h : w, rotated ? w : h};
        if (region.empty() || region.x < 0 || region.y < 0 || region.x + region.w > texture.width ||
            region.y + region.h > texture.height) {
            error = plistPath + ": frame " + it.key() + " lies outside its texture";
            return false;
        }
        Image trimmed = crop(texture, region);
        if (rotated) trimmed = rotateCounterClockwise(trimmed);
        Image full(static_cast<int>(src[0]), static_cast<int>(src[1]));
        int left = static_cast<int>(std::lround((src[0] - w) / 2.0 + off[0]));
        int top = static_cast<int>(std::lround((src[1] - h) / 2.0 - off[1]));
        blit(full, trimmed, left, top);
        frames.emplace_back(it.key(), std::move(full));
    }
    return true;
}
