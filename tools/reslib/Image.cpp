/*
 * Pixels come in from PNG files or rendered SVG documents, are trimmed, turned or copied as
 * straight RGBA, and go out as PNG. An SVG passes through openSvg, which settles its size, then
 * renderInto, which draws on a cairo surface, and imageFromCairoData, which undoes cairo's
 * premultiplied alpha. File and SVG functions answer false with a reason in error, and the pixel
 * operations have no failure result.
 */
#include "tools/reslib/Image.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include "platform/Image.h"
#include "tools/reslib/Files.h"

PixelRect opaqueBounds(const Image& img) {
    // The bounds start inside out, so the first visible pixel sets all four. If none is found,
    // maxX stays -1 and the result is the empty rectangle.
    int minX = img.width, minY = img.height, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (img.at(x, y)[3] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    // Both edges are inclusive, hence the + 1: visible columns 3 to 7 give a width of 5.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Nothing is clipped here, so r must lie wholly inside img.
Image crop(const Image& img, const PixelRect& r) {
    Image out(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
        std::copy_n(img.at(r.x, r.y + y), static_cast<size_t>(r.w) * 4, out.at(0, y));
    return out;
}

// Pixel (x, y) moves to (height - 1 - y, x). In a 3 by 2 image, (0, 0) lands at (1, 0), the top
// right of the 2 by 3 result.
Image rotateClockwise(const Image& img) {
    Image out(img.height, img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) std::copy_n(img.at(x, y), 4, out.at(img.height - 1 - y, x));
    return out;
}

// Pixel (x, y) moves to (y, width - 1 - x). In a 3 by 2 image, (0, 0) lands at (0, 2), the bottom
// left of the result.
Image rotateCounterClockwise(const Image& img) {
    Image out(img.height, img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) std::copy_n(img.at(x, y), 4, out.at(y, img.width - 1 - x));
    return out;
}

// Parts of src outside dst are dropped, so x and y may be negative. Alpha is copied and not
// blended: a transparent source pixel erases what was there.
void blit(Image& dst, const Image& src, int x, int y) {
    for (int row = 0; row < src.height; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst.height) continue;
        for (int col = 0; col < src.width; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= dst.width) continue;
            std::copy_n(src.at(col, row), 4, dst.at(dx, dy));
        }
    }
}

bool writePng(const Image& img, const std::string& path, std::string& error) {
    if (img.empty()) {
        error = "empty image for " + path;
        return false;
    }
    // Through a temporary file and a rename: a cut-off run never leaves half a PNG behind.
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    // The capture must be open before the codec runs, or its message is lost. A failed rename
    // leaves its reason in ec and not in the log, so the fallback text serves that case.
    LogCapture log;
    bool ok = writePNG(tmp, img.width, img.height, img.rgba.data());
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::remove(tmp.c_str());
        error = loggedReason(log, "cannot write " + path);
        return false;
    }
    return true;
}

bool readPng(const std::string& path, Image& out, std::string& error) {
    LogCapture log;
    RGBAImage decoded;
    if (!readPNG(path, decoded)) {
        error = loggedReason(log, path + ": cannot decode");
        return false;
    }
    // out is changed only after a successful decode.
    out.width = decoded.width;
    out.height = decoded.height;
    out.rgba = std::move(decoded.pixels);
    return true;
}

Image imageFromCairoData(const unsigned char* data, int w, int h, int stride) {
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // Rows are found by stride, which may be larger than 4 * w because cairo can pad them.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Cairo stores each pixel as one native-endian 32-bit word with alpha in the top byte,
            // so shifts work on any byte order.
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint8_t* o = out.at(x, y);
            o[3] = static_cast<uint8_t>(a);
            // A fully transparent pixel has no colour to recover, and dividing by its alpha would
            // divide by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = 0;
                continue;
            }
            uint32_t c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. The cap covers a colour value above its alpha.
            for (int i = 0; i < 3; ++i) o[i] = static_cast<uint8_t>(std::min<uint32_t>(255, (c[i] * 255 + a / 2) / a));
        }
    }
    return out;
}

namespace {

// Owns the handle and releases it on every return path, including a failed openSvg. Pass it by
// reference, since a copy would release the handle twice.
struct SvgDoc {
    RsvgHandle* handle = nullptr;
    double w = 0, h = 0;
    ~SvgDoc() {
        if (handle) g_object_unref(handle);
    }
};

bool openSvg(const std::string& path, SvgDoc& doc, std::string& error) {
    GError* err = nullptr;
    doc.handle = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!doc.handle) {
        error = path + ": " + (err ? err->message : "cannot read SVG");
        if (err) g_error_free(err);
        return false;
    }
    rsvg_handle_set_dpi(doc.handle, 72.0);  // a unit in the document is one point
    gdouble w = 0, h = 0;
    // This fails when the size cannot be put in pixels, as with percentages; the view box then
    // supplies it. The resolution set above has to be in place first, because physical units
    // convert through it.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(doc.handle, &w, &h)) {
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle vb;
        rsvg_handle_get_intrinsic_dimensions(doc.handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
        if (!hasViewBox) {
            error = path + ": the SVG has neither a size nor a view box";
            return false;
        }
        w = vb.width;
        h = vb.height;
    }
    if (w <= 0 || h <= 0) {
        error = path + ": the SVG has no area";
        return false;
    }
    doc.w = w;
    doc.h = h;
    return true;
}

bool renderInto(SvgDoc& doc, const std::string& path, double scale, int canvasW, int canvasH, double offX,
                double offY, Image& out, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvasW, canvasH);
    cairo_t* cr = cairo_create(surface);
    // Translating before scaling keeps the offsets in canvas pixels. In the other order, an offset
    // of 10 at scale 2 would move the drawing by 20.
    cairo_translate(cr, offX, offY);
    cairo_scale(cr, scale, scale);
    RsvgRectangle viewport{0, 0, doc.w, doc.h};
    GError* err = nullptr;
    bool ok = rsvg_handle_render_document(doc.handle, cr, &viewport, &err);
    if (!ok) {
        error = path + ": " + (err ? err->message : "cannot render SVG");
        if (err) g_error_free(err);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // The pixel data belongs to the surface, so it is copied out after the flush and before the
    // surface is destroyed.
    if (ok)
        out = imageFromCairoData(cairo_image_surface_get_data(surface), canvasW, canvasH,
                                 cairo_image_surface_get_stride(surface));
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

bool svgSize(const std::string& path, double& w, double& h, std::string& error) {
    SvgDoc doc;
    if (!openSvg(path, doc, error)) return false;
    w = doc.w;
    h = doc.h;
    return true;
}

bool renderSvg(const std::string& path, double scale, Image& out, std::string& error) {
    SvgDoc doc;
    if (!openSvg(path, doc, error)) return false;
    // The small subtraction absorbs floating-point noise: 50 * 1.1 comes out just above 55 and
    // would otherwise round up to 56.
    int cw = static_cast<int>(std::ceil(doc.w * scale - 1e-6));
    int ch = static_cast<int>(std::ceil(doc.h * scale - 1e-6));
    return renderInto(doc, path, scale, cw, ch, 0, 0, out, error);
}

bool renderSvgCentred(const std::string& path, double scale, int canvasW, int canvasH, Image& out,
                      std::string& error) {
    SvgDoc doc;
    if (!openSvg(path, doc, error)) return false;
    // A document 100 wide at scale 2 gets an offset of 20 on a canvas of 240, and -10 on one of
    // 180, which cuts 10 pixels from each side.
    double offX = (canvasW - doc.w * scale) / 2.0;
    double offY = (canvasH - doc.h * scale) / 2.0;
    return renderInto(doc, path, scale, canvasW, canvasH, offX, offY, out, error);
}
