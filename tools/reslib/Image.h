// RGBA8 images with straight alpha, as they go into PNG files, and the few
// operations the resource tools need: SVG rendering, trimming, rotating, copying.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row-major, 4 bytes per pixel, straight alpha

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The smallest rectangle holding every pixel whose alpha is not zero; empty
// when the image is wholly transparent.
PixelRect opaqueBounds(const Image& img);
Image crop(const Image& img, const PixelRect& r);
// A quarter turn clockwise: the top-left corner goes to the top-right.
Image rotateClockwise(const Image& img);
// A quarter turn counter-clockwise (undoes rotateClockwise).
Image rotateCounterClockwise(const Image& img);
// Copies src into dst with its top-left corner at (x, y), replacing pixels.
void blit(Image& dst, const Image& src, int x, int y);

// PNG files through the platform's codec; `error` holds the reason a call failed.
bool writePng(const Image& img, const std::string& path, std::string& error);
bool readPng(const std::string& path, Image& out, std::string& error);

// The size of an SVG document in points (its width and height, or its view box).
bool svgSize(const std::string& path, double& w, double& h, std::string& error);
// Renders an SVG at a scale: the canvas is the document's size times the scale,
// rounded up to whole pixels.
bool renderSvg(const std::string& path, double scale, Image& out, std::string& error);
// Renders an SVG at a scale into a canvas of the given pixel size, the document
// centred on it (parts of the document outside the canvas are cut off).
bool renderSvgCentred(const std::string& path, double scale, int canvasW, int canvasH, Image& out,
                      std::string& error);

// Converts cairo's premultiplied ARGB32 pixels into straight RGBA.
Image imageFromCairoData(const unsigned char* data, int w, int h, int stride);
