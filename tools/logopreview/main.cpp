// logopreview RESOURCES OUT.png
//
// Lays the logo scene's art out as its last second looks on a phone of scale 2
// (960 x 640): the launch image as the backdrop, the nine letters with their
// shadows and masked reflections, the rolled-in icon with its shadow,
// reflection, gleam and star, and the animated character at the lower right.
// The places follow the logo scene's timetable; it is a picture for judging
// the art together, not a renderer of the game.
#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/reslib/Devices.h"
#include "tools/reslib/Files.h"
#include "tools/reslib/Image.h"
#include "tools/reslib/Sheet.h"

namespace {

constexpr double kScale = 2;  // s
constexpr int kW = 960, kH = 640;
constexpr double kPi = 3.14159265358979323846;

struct Art {
    std::map<std::string, Image> images;
    std::string dir;
    bool ok = true;

    const Image* get(const std::string& name) {
        auto it = images.find(name);
        if (it != images.end()) return &it->second;
        // As a phone of scale 2 finds it: the "@ret" variant first, then the plain file.
        Image img;
        std::string error;
        if (!readPng(joinPath(dir, nameWithSuffix(name, "@ret")), img, error) &&
            !readPng(joinPath(dir, name), img, error)) {
            std::fprintf(stderr, "logopreview: %s\n", error.c_str());
            ok = false;
            return nullptr;
        }
        return &images.emplace(name, std::move(img)).first->second;
    }
    void addSheet(const std::string& base) {
        std::vector<std::pair<std::string, Image>> frames;
        std::string error;
        if (!readSheetFrames(joinPath(dir, base + ".plist"), joinPath(dir, base + ".png"), frames, error)) {
            std::fprintf(stderr, "logopreview: %s\n", error.c_str());
            ok = false;
            return;
        }
        for (auto& [name, img] : frames) images[name] = std::move(img);
    }
};

// A cairo surface over a copy of an image (premultiplied, as cairo wants it).
cairo_surface_t* surfaceOf(const Image& img) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.at(x, y);
            uint32_t a = p[3];
            uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// Scene space: origin bottom-left, y up, rotation in degrees clockwise.
struct Placement {
    double x = 0, y = 0;          // position in the parent
    double ax = 0.5, ay = 0.5;    // anchor
    double rotation = 0;
    double scale = 1;
    bool flipX = false, flipY = false;
    double opacity = 1;
};

// Moves cairo into the node space of a sprite of size w x h (origin at the
// sprite's bottom-left, y up), as the engine's node transform does.
void enterNode(cairo_t* cr, const Placement& p, double w, double h) {
    cairo_translate(cr, p.x, -p.y);
    cairo_rotate(cr, p.rotation * kPi / 180);
    cairo_scale(cr, p.scale, p.scale);
    cairo_translate(cr, -p.ax * w, p.ay * h);
}

void drawImageHere(cairo_t* cr, const Image& img, const Placement& p) {
    cairo_save(cr);
    cairo_translate(cr, 0, -img.height);
    if (p.flipX) {
        cairo_translate(cr, img.width, 0);
        cairo_scale(cr, -1, 1);
    }
    if (p.flipY) {
        cairo_translate(cr, 0, img.height);
        cairo_scale(cr, 1, -1);
    }
    cairo_surface_t* s = surfaceOf(img);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, p.opacity);
    cairo_surface_destroy(s);
    cairo_restore(cr);
}

// cr's user space is a parent node space with y up and origin at (0, 0) of the
// parent: draws one sprite there.
void sprite(cairo_t* cr, const Image* img, const Placement& p) {
    if (!img) return;
    cairo_save(cr);
    enterNode(cr, p, img->width, img->height);
    drawImageHere(cr, *img, p);
    cairo_restore(cr);
}

// A screen-sized layer whose alpha is multiplied by a mask sprite sampled where
// it lies on screen, its edge pixels stretching beyond it (clamp to edge).
struct MaskedLayer {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(surface);
    MaskedLayer() {
        cairo_translate(cr, 0, kH);
    }
    ~MaskedLayer() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // The mask: an axis-aligned sprite centred at (mx, my) in scene space.
    void paintOnto(cairo_t* dst, const Image& mask, double mx, double my) {
        cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, kW, kH);
        cairo_surface_flush(m);
        unsigned char* data = cairo_image_surface_get_data(m);
        int stride = cairo_image_surface_get_stride(m);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                double sx = x + 0.5 - (mx - mask.width / 2.0);
                double sy = y + 0.5 - ((kH - my) - mask.height / 2.0);
                int ix = std::clamp(static_cast<int>(std::floor(sx)), 0, mask.width - 1);
                int iy = std::clamp(static_cast<int>(std::floor(sy)), 0, mask.height - 1);
                data[static_cast<size_t>(y) * stride + x] = mask.at(ix, iy)[3];
            }
        }
        cairo_surface_mark_dirty(m);
        cairo_save(dst);
        cairo_identity_matrix(dst);
        cairo_set_source_surface(dst, surface, 0, 0);
        cairo_mask_surface(dst, m, 0, 0);
        cairo_restore(dst);
        cairo_surface_destroy(m);
    }
};

// A rope from a to b in node space, sagging a little, drawn with the tiled rope texture.
void rope(cairo_t* cr, const Image* tile, double ax, double ay, double bx, double by, double sag) {
    if (!tile) return;
    double mx = (ax + bx) / 2, my = (ay + by) / 2 - sag;
    cairo_surface_t* s = surfaceOf(*tile);
    const int steps = 40;
    double along = 0;
    double px = ax, py = ay;
    for (int i = 1; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        double qx = (1 - t) * (1 - t) * ax + 2 * (1 - t) * t * mx + t * t * bx;
        double qy = (1 - t) * (1 - t) * ay + 2 * (1 - t) * t * my + t * t * by;
        double dx = qx - px, dy = qy - py, len = std::hypot(dx, dy);
        cairo_save(cr);
        cairo_translate(cr, px, -py);
        cairo_rotate(cr, std::atan2(-dy, dx));
        cairo_rectangle(cr, 0, -tile->height / 2.0, len + 0.6, tile->height);
        cairo_clip(cr);
        cairo_pattern_t* pat = cairo_pattern_create_for_surface(s);
        cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, std::fmod(along, tile->width), tile->height / 2.0);
        cairo_pattern_set_matrix(pat, &m);
        cairo_set_source(cr, pat);
        cairo_paint(cr);
        cairo_pattern_destroy(pat);
        cairo_restore(cr);
        along += len;
        px = qx;
        py = qy;
    }
    cairo_surface_destroy(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: logopreview RESOURCES OUT.png\n");
        return 2;
    }
    Art art;
    art.dir = argv[1];
    art.addSheet("OrvettiLogoAtlas@ret");
    art.addSheet("Grumbo@ret");
    const double s = kScale, cx = kW / 2.0, cy = kH / 2.0;

    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(canvas);
    cairo_translate(cr, 0, kH);  // scene origin at the bottom-left, y up through the sign of y

    // Backdrop: the launch image, turned -90 degrees about its top-left corner at the origin.
    if (const Image* bg = art.get("Default@2x.png")) sprite(cr, bg, {0, 0, 0, 1, -90});

    const Image* mask = art.get("OrvettiLogoReflection.png");
    const Image* shadow = art.images.count("OrvettiShadow.png") ? &art.images["OrvettiShadow.png"] : nullptr;

    // The letters, each node: reflection (z 0), shadow (z 1), letter (z 2).
    for (int n = 1; n <= 9; ++n) {
        const Image* letter = art.get("OrvettiLogo_" + std::to_string(n) + ".png");
        double x = cx - 149 * s + 30 * s * (n - 1) - (n == 9 ? 7.5 * s : 0), y = cy - 4 * s;
        if (letter && mask) {
            MaskedLayer layer;
            Placement p{x, y + 2 * s, 0.5, 0};
            p.flipY = true;
            // Mirrored with its subtree: the sprite hangs down from its anchor.
            cairo_save(layer.cr);
            cairo_translate(layer.cr, p.x, -p.y);
            cairo_scale(layer.cr, 1, -1);
            sprite(layer.cr, letter, {0, 0, 0.5, 0});
            cairo_restore(layer.cr);
            layer.paintOnto(cr, *mask, 25 * s, cy - 4 * s + 15 * s - 25 * s);
        }
        sprite(cr, shadow, {x, y + s});
        sprite(cr, letter, {x, y, 0.5, 0});
    }

    // The icon after its roll: upright, its lowest corner on the ground line.
    const Image* icon = art.get("OrvettiIcon.png");
    if (icon) {
        double ix = cx + 264 * s - 6 * 21 * s, iy = cy + 17.5 * s - icon->height / 2.0;
        if (mask) {
            MaskedLayer layer;
            cairo_save(layer.cr);
            cairo_translate(layer.cr, ix, -(iy + 2 * s));
            cairo_scale(layer.cr, 1, -1);
            sprite(layer.cr, icon, {0, 0, 0.5, 0});
            cairo_restore(layer.cr);
            layer.paintOnto(cr, *mask, 25 * s, cy + 15 * s - 25 * s);
        }
        sprite(cr, shadow, {ix, cy - 3 * s});
        sprite(cr, icon, {ix, iy, 0.5, 0});
        // The gleam half-way across the icon, additive, masked by the icon.
        if (const Image* gleam = art.get("OrvettiIconReflection.png")) {
            MaskedLayer layer;
            Image cut = crop(*gleam, {0, 0, std::min(gleam->width, static_cast<int>(100 * s)), gleam->height});
            Placement g{ix - 5 * s, iy + icon->height / 2.0 + 5 * s};
            g.rotation = -30;
            g.opacity = 200 / 255.0;
            sprite(layer.cr, &cut, g);
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            layer.paintOnto(cr, *icon, ix, iy + icon->height / 2.0);
            cairo_restore(cr);
        }
        // The star at its peak on the icon's upper-right corner.
        Placement star{ix + 20, iy + 71};
        star.rotation = 90;
        sprite(cr, art.get("OrvettiIconStar.png"), star);
    }

    // The animated character at its resting place, turned -10 degrees.
    cairo_save(cr);
    cairo_translate(cr, kW - 61 * s, -22 * s);
    cairo_rotate(cr, 10 * kPi / 180);  // -10 degrees in y-up space
    const Image* tile = art.get("Grumbo_rope_TILED.png");
    const Image* joint = art.images.count("Grumbo_rope_JOINT.png") ? &art.images["Grumbo_rope_JOINT.png"] : nullptr;
    struct Hand {
        const char* frame;
        double x, y;
        int side;
    } hands[] = {{"Grumbo_Hand_L.png", -35.8875 * s, 19.14 * s, -1}, {"Grumbo_Hand_R.png", 35.8875 * s, 15.66 * s, 1}};
    for (const auto& h : hands) {  // ropes z -2, joints z -1
        double ax = h.side * 6 * s, ay = 27 * s, bx = h.x - h.side * 8 * s, by = h.y + 6 * s;
        rope(cr, tile, ax, ay, bx, by, 3 * s);
        if (joint) {
            Placement j{(ax + bx) / 2, (ay + by) / 2 - 1.5 * s};
            j.rotation = -std::atan2(by - ay, bx - ax) * 180 / kPi;
            j.flipX = h.side < 0;
            j.flipY = true;
            sprite(cr, joint, j);
        }
    }
    auto frame = [&](const char* n) { return art.images.count(n) ? &art.images[n] : nullptr; };
    const Image* body = frame("Grumbo_Body.png");
    if (body) {
        sprite(cr, body, {0, 0});
        sprite(cr, frame("Grumbo_rope_NECK.png"), {0, 29 * s});
    }
    if (const Image* head = frame("Grumbo_Head.png")) {
        double hx = 0, hy = 55.4625 * s;
        sprite(cr, head, {hx, hy});
        double left = hx - head->width / 2.0, bottom = hy - head->height / 2.0;
        sprite(cr, frame("Grumbo_mimic_4_l.png"), {left + 23.55 * s, bottom + 25.05 * s});
        sprite(cr, frame("Grumbo_Eyes.png"), {left + 23.55 * s, bottom + 30 * s});
    }
    for (const auto& h : hands) sprite(cr, frame(h.frame), {h.x, h.y});
    cairo_restore(cr);

    cairo_destroy(cr);
    cairo_surface_flush(canvas);
    Image out = imageFromCairoData(cairo_image_surface_get_data(canvas), kW, kH, cairo_image_surface_get_stride(canvas));
    cairo_surface_destroy(canvas);
    std::string error;
    if (!writePng(out, argv[2], error)) {
        std::fprintf(stderr, "logopreview: %s\n", error.c_str());
        return 1;
    }
    if (!art.ok) std::fprintf(stderr, "logopreview: some art was missing; the picture lacks it\n");
    return 0;
}
