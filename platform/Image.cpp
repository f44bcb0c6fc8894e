/*
 * Moves RGBA8 pixels between image files, memory and the GL frame buffer. Decoding from a path and
 * from memory both ask stb for four channels and end in takeDecoded, which copies the pixels and
 * frees stb's buffer. Both writePNG forms meet in the one taking a pointer, which encodes first
 * and writes the file afterwards. A failure shows as false or as an empty image.
 */
#include "platform/Image.h"

#include <EGL/egl.h>
#include <GLES/gl.h>

#include <cerrno>
#include <cstring>

#include "platform/FileIO.h"
#include "platform/Log.h"

// The one home of the stb image implementations in the game.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

qkColor4B RGBAImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Widened before multiplying, so a large image does not overflow int. At width 100, pixel (3,
    // 2) starts at byte 812.
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    // The fields are public, so the vector can be shorter than width and height promise.
    if (i + 3 >= pixels.size()) return {};
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void RGBAImage::makeOpaque() {
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
}

bool writePNG(const std::string& path, int width, int height, const uint8_t* rgbaTopRowFirst) {
    if (width <= 0 || height <= 0 || !rgbaTopRowFirst) {
        QKLog("cannot write PNG %s: no pixels (%dx%d)", path.c_str(), width, height);
        return false;
    }
    // Encoded in memory, so that every write of the file and its close are checked.
    int size = 0;
    // The row stride is width * 4, so the caller's rows must have no padding. The buffer returned
    // is stb's and must be freed on both outcomes of the write.
    unsigned char* png = stbi_write_png_to_mem(rgbaTopRowFirst, width * 4, width, height, 4, &size);
    if (!png) {
        QKLog("cannot write PNG %s: cannot encode %dx%d pixels", path.c_str(), width, height);
        return false;
    }
    const bool ok = writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(png), static_cast<size_t>(size)));
    // Kept before the buffer is freed, because freeing may change errno and the log would then
    // give the wrong reason.
    const int err = errno;
    STBIW_FREE(png);
    if (!ok) {
        QKLog("cannot write PNG %s: %s", path.c_str(), std::strerror(err));
        return false;
    }
    return true;
}

bool writePNG(const std::string& path, const RGBAImage& image) {
    // The pointer form cannot know the buffer's length, so a short one must be stopped here. An
    // image of 0x0 passes this test and is refused there.
    if (image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
        QKLog("cannot write PNG %s: pixel data shorter than %dx%d", path.c_str(), image.width, image.height);
        return false;
    }
    return writePNG(path, image.width, image.height, image.pixels.empty() ? nullptr : image.pixels.data());
}

static bool takeDecoded(unsigned char* data, int w, int h, RGBAImage& out, const std::string& name) {
    // Cleared first, so a failed read never leaves the previous picture in out.
    out = RGBAImage{};
    if (!data) {
        QKLog("cannot read image %s: %s", name.c_str(), stbi_failure_reason());
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool readPNG(const std::string& path, RGBAImage& out) {
    int w = 0, h = 0, n = 0;
    // n receives the channel count of the file; the data has four per pixel regardless, because of
    // the last argument.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    return takeDecoded(data, w, h, out, path);
}

bool decodeImage(const uint8_t* bytes, size_t size, RGBAImage& out, const std::string& nameForLog, int maxSide) {
    out = RGBAImage{};
    // stb takes the length as an int, so a larger size would be mangled by the casts below.
    if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        QKLog("cannot read image %s: no data", nameForLog.c_str());
        return false;
    }
    int w = 0, h = 0, n = 0;
    // With maxSide 2048, 4096x16 is refused and 2048x2048 passes. A header that cannot be read
    // falls through, and the decoder then reports the reason.
    if (maxSide > 0 && stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &n) && (w > maxSide || h > maxSide)) {
        QKLog("cannot read image %s: %dx%d pixels, more than the %d a side allowed", nameForLog.c_str(), w, h, maxSide);
        return false;
    }
    unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    return takeDecoded(data, w, h, out, nameForLog);
}

RGBAImage readGLPixels(int x, int y, int width, int height) {
    RGBAImage image;
    if (width <= 0 || height <= 0 || eglGetCurrentContext() == EGL_NO_CONTEXT) return image;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    // The bound keeps the loop from spinning forever if GL goes on reporting an error.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }  // errors left by earlier calls are not this read's
    // RGBA rows are multiples of 4 bytes, so this adds no padding. An alignment of 8 left by other
    // code would pad a 3-pixel row from 12 bytes to 16 and overrun raw.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) {
        QKLog("cannot read back %dx%d pixels at (%d, %d)", width, height, x, y);
        return image;
    }
    // GL answers the bottom row first.
    image.width = width;
    image.height = height;
    image.pixels.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 3, row 0 is copied from raw row 2.
    for (int r = 0; r < height; ++r)
        std::memcpy(image.pixels.data() + r * row, raw.data() + (height - 1 - r) * row, row);
    return image;
}
