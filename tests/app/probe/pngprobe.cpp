// pngprobe: what a screenshot shows in a rectangle, for the scripted runs that look at pixels.
//
//   pngprobe [--outside <x,y,r>]... <png> <x> <y> <w> <h> <r,g,b,tolerance>...
//
// The rectangle is in pixels with the origin at the bottom-left, as the scripts' positions
// are; each --outside leaves the pixels of a disc (centre and radius, pixels) out of it. For
// each colour it counts the pixels of the rectangle whose channels all lie within the
// tolerance of it, and gives the box those pixels fill. Prints one JSON object:
//   {"pixels": <pixels in the rectangle>, "colours": [{"count": n, "box": [x, y, w, h]}, ...]}
// (an empty box is [0, 0, 0, 0]). Exit 2 on bad arguments or an unreadable file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Image.h"

namespace {
struct Colour {
    int r = 0, g = 0, b = 0, tolerance = 0;
    long count = 0;
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
};

bool parseInt(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!end || *end || end == s || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

struct Disc {
    float x = 0, y = 0, r = 0;
    bool holds(int px, int py) const { return (px - x) * (px - x) + (py - y) * (py - y) <= r * r; }
};

bool parseDisc(const std::string& s, Disc& d) {
    return std::sscanf(s.c_str(), "%f,%f,%f", &d.x, &d.y, &d.r) == 3 && d.r >= 0;
}

bool parseColour(const std::string& s, Colour& c) {
    return std::sscanf(s.c_str(), "%d,%d,%d,%d", &c.r, &c.g, &c.b, &c.tolerance) == 4 && c.tolerance >= 0;
}

int usage() {
    std::fprintf(stderr, "usage: pngprobe [--outside <x,y,r>]... <png> <x> <y> <w> <h> <r,g,b,tolerance>...\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<Disc> outside;
    while (argc >= 3 && std::string(argv[1]) == "--outside") {
        Disc d;
        if (!parseDisc(argv[2], d)) return usage();
        outside.push_back(d);
        argv += 2;
        argc -= 2;
    }
    if (argc < 7) return usage();
    int x = 0, y = 0, w = 0, h = 0;
    if (!parseInt(argv[2], x) || !parseInt(argv[3], y) || !parseInt(argv[4], w) || !parseInt(argv[5], h) || w < 0 ||
        h < 0)
        return usage();
    std::vector<Colour> colours(static_cast<size_t>(argc - 6));
    for (int i = 6; i < argc; ++i)
        if (!parseColour(argv[i], colours[static_cast<size_t>(i - 6)])) return usage();
    RGBAImage image;
    if (!readPNG(argv[1], image)) {
        std::fprintf(stderr, "pngprobe: cannot read %s\n", argv[1]);
        return 2;
    }
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(image.width, x + w), y1 = std::min(image.height, y + h);
    long pixels = 0;
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            if (std::any_of(outside.begin(), outside.end(), [&](const Disc& d) { return d.holds(px, py); })) continue;
            ++pixels;
            const qkColor4B p = image.pixel(px, image.height - 1 - py);
            for (Colour& c : colours) {
                if (std::abs(p.r - c.r) > c.tolerance || std::abs(p.g - c.g) > c.tolerance ||
                    std::abs(p.b - c.b) > c.tolerance)
                    continue;
                if (c.count++ == 0) c.minX = c.maxX = px, c.minY = c.maxY = py;
                c.minX = std::min(c.minX, px), c.maxX = std::max(c.maxX, px);
                c.minY = std::min(c.minY, py), c.maxY = std::max(c.maxY, py);
            }
        }
    std::printf("{\"pixels\": %ld, \"colours\": [", pixels);
    for (size_t i = 0; i < colours.size(); ++i) {
        const Colour& c = colours[i];
        std::printf("%s{\"count\": %ld, \"box\": [%d, %d, %d, %d]}", i ? ", " : "", c.count, c.count ? c.minX : 0,
                    c.count ? c.minY : 0, c.count ? c.maxX - c.minX + 1 : 0, c.count ? c.maxY - c.minY + 1 : 0);
    }
    std::printf("]}\n");
    return 0;
}
