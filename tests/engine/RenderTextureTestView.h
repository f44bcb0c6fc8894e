// A director drawing into a headless GL view, on a manual clock, for the read-back tests
// of render textures, grids, cameras and transitions.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/EAGLView.h"
#include "engine/QKActionManager.h"
#include "engine/QKBlend.h"
#include "engine/QKColorLayer.h"
#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKScene.h"
#include "engine/QKScheduler.h"
#include "engine/QKTexture2D.h"
#include "platform/Clock.h"
#include "platform/GLContext.h"

class DirectorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFactory_ = EAGLView::setContextFactory(headlessGLContextFactory());
        clock_ = std::make_shared<ManualClock>(10.0);
        Clock::setShared(clock_);
        QKDirector::purgeSharedDirector();
        view = EAGLView::viewWithFramePixelFormat(Rect(0, 0, width(), height()), "RGBA8");
        ASSERT_TRUE(view);
        director = QKDirector::sharedDirector();
        director->setOpenGLView(view);
        qkResetBlendFunc();
        QKTexture2D::resetCachedGLValues();
        framebufferObjects = qkGLFramebufferFunctions().available;
    }
    void TearDown() override {
        director->end();
        QKDirector::purgeSharedDirector();
        view = nullptr;
        Clock::setShared(nullptr);
        EAGLView::setContextFactory(previousFactory_);
    }
    virtual int width() const { return 64; }
    virtual int height() const { return 48; }

    // One frame of the director, dt after the last.
    void frame(double dt = 1 / 60.0) {
        clock_->advance(dt);
        director->drawScene();
    }
    // The frame on the view, rows top first.
    RGBAImage screen() { return view->readPixels(); }
    // Pixel (x, y) with y from the bottom, like node positions.
    qkColor4B at(const RGBAImage& img, int x, int y) const { return img.pixel(x, img.height - 1 - y); }

    Ptr<QKColorLayer> box(qkColor4B c, float x, float y, float w, float h) {
        auto l = make<QKColorLayer>(c, w, h);
        l->setPosition(Point(x, y));
        return l;
    }

    Ptr<EAGLView> view;
    QKDirector* director = nullptr;
    bool framebufferObjects = false;
    std::shared_ptr<ManualClock> clock_;

private:
    GLContextFactory previousFactory_;
};

inline bool nearColor(qkColor4B a, qkColor4B b, int tol = 3) {
    auto n = [tol](int x, int y) { return x - y <= tol && y - x <= tol; };
    return n(a.r, b.r) && n(a.g, b.g) && n(a.b, b.b);
}
