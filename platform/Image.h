// RGBA8 pixel images: PNG writing and reading (stb), decoding of image files in
// memory, and reading back what the current GL context has drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"

// Rows top first, four bytes per pixel (r, g, b, a), no padding.
struct RGBAImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    // The pixel at column x, row y (row 0 the top); transparent black outside the image.
    qkColor4B pixel(int x, int y) const;
    // Sets every alpha to 255 (frames of an opaque surface).
    void makeOpaque();
};

// Writes a PNG; false (and a log line) on bad arguments or when the file cannot be written.
bool writePNG(const std::string& path, int width, int height, const uint8_t* rgbaTopRowFirst);
bool writePNG(const std::string& path, const RGBAImage& image);

// Reads an image file (PNG, and the other formats stb reads) as RGBA8. False and a log
// line for a missing or corrupt file; `out` is then empty.
bool readPNG(const std::string& path, RGBAImage& out);
// The same for the bytes of an image file in memory (textures). A picture wider or higher than
// maxSide pixels (0: no bound) is refused from its header, before anything is decoded.
bool decodeImage(const uint8_t* bytes, size_t size, RGBAImage& out, const std::string& nameForLog = "image",
                 int maxSide = 0);

// Reads the rectangle (x, y from the bottom-left, GL's convention) of the frame buffer bound
// in the current GL context, flipped so that row 0 is the top. Empty without a context.
RGBAImage readGLPixels(int x, int y, int width, int height);
