// A small off-screen GL ES 1.1 surface for drawing tests and benchmarks: a headless
// pbuffer with an orthographic projection of one unit per pixel (origin bottom-left),
// the client state the engine's drawing expects, and pixel read-back.
#pragma once

#include <GLES/gl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/QKBlend.h"
#include "platform/GLContext.h"
#include "platform/Geometry.h"

class GLTestContext {
public:
    explicit GLTestContext(int width = 64, int height = 64) : width_(width), height_(height) {
        GLSurfaceConfig config;
        config.pixelWidth = width;
        config.pixelHeight = height;
        config.colorFormat = GLColorFormat::RGBA8;
        context_ = GLContext::createHeadless(config, &error_);
        if (context_) begin();
    }

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // A fresh frame: cleared to the colour, identity model-view, the engine's GL state.
    void begin(qkColor4B clear = {0, 0, 0, 255}) {
        context_->makeCurrent();
        glViewport(0, 0, width_, height_);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0, static_cast<float>(width_), 0, static_cast<float>(height_), -1024, 1024);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        qkResetBlendFunc();  // the blend cache must match this context
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
        glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Origin bottom-left, like node positions.
    qkColor4B pixel(int x, int y) {
        qkColor4B c;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
        return c;
    }

    // The whole surface, row 0 at the bottom.
    std::vector<qkColor4B> pixels() {
        std::vector<qkColor4B> px(static_cast<size_t>(width_ * height_));
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    // The pixels of one colour (each channel within tol): their bounding box, as whole
    // pixels, and their count. count 0 when there are none.
    struct Region {
        int minX = 0, minY = 0, maxX = -1, maxY = -1, count = 0;
        Rect box() const { return count ? Rect(minX, minY, maxX - minX + 1, maxY - minY + 1) : Rect(); }
    };
    Region regionOf(qkColor4B c, int tol = 2) {
        const std::vector<qkColor4B> px = pixels();
        auto near = [tol](int a, int b) { return a - b <= tol && b - a <= tol; };
        Region r;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const qkColor4B& p = px[static_cast<size_t>(y * width_ + x)];
                if (!near(p.r, c.r) || !near(p.g, c.g) || !near(p.b, c.b)) continue;
                if (r.count++ == 0) {
                    r.minX = r.maxX = x;
                    r.minY = r.maxY = y;
                }
                r.minX = std::min(r.minX, x);
                r.maxX = std::max(r.maxX, x);
                r.minY = std::min(r.minY, y);
                r.maxY = std::max(r.maxY, y);
            }
        }
        return r;
    }

private:
    int width_, height_;
    std::string error_;
    std::unique_ptr<GLContext> context_;
};
