// The view the director draws into. It owns the OpenGL ES 1.1 renderer, reports
// its backing size to the director after every layout, presents each frame, and
// hands the platform's touches to the touch dispatcher, filtered: it keeps the
// set of touches that began in it and have not ended, forwards moves and ends only
// for those, and can cancel them all at once (clearTouches) for a widget that
// takes a gesture away from whoever is tracking it.
//
// Frame and bounds are in points; the backing (surface) size is in pixels, the
// bounds size times the content scale factor.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ES1Renderer.h"
#include "engine/QKTouch.h"
#include "platform/GLContext.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Object.h"

// What the view asks of the director after a layout (the director implements it).
class EAGLViewLayoutDelegate {
public:
    virtual ~EAGLViewLayoutDelegate() = default;
    virtual void setViewSize(Size backingSize) = 0;
    virtual void drawScene() = 0;
};

class EAGLView : public Object {
public:
    // Views get their context from this factory (headless or windowed, chosen by the app at
    // start). Answers the previous factory. With none set, views cannot be made.
    static GLContextFactory setContextFactory(GLContextFactory factory);
    static const GLContextFactory& contextFactory();

    // Missing arguments: "RGB565", no depth buffer, no retained backing. Null (logged) when the
    // surface cannot be set up.
    static Ptr<EAGLView> viewWithFrame(Rect frame);
    static Ptr<EAGLView> viewWithFramePixelFormat(Rect frame, const std::string& format);
    static Ptr<EAGLView> viewWithFramePixelFormatDepthFormatPreserveBackbuffer(Rect frame, const std::string& format,
                                                                               GLenum depthFormat, bool retained);

    EAGLView() = default;
    ~EAGLView() override;
    // The initialisers behind the factories; false when the surface cannot be set up.
    bool initWithFrame(Rect frame);
    bool initWithFramePixelFormat(Rect frame, const std::string& format);
    bool initWithFramePixelFormatDepthFormatPreserveBackbuffer(Rect frame, const std::string& format,
                                                              GLenum depthFormat, bool retained);

    // Creates the renderer and its context, lays the view out. False when no context can be had.
    bool setupSurface();

    // Layout: resizes the renderer to bounds size x content scale, stores the backing size,
    // then tells the layout delegate setViewSize(size) and drawScene(). Frame, bounds and
    // scale changes only mark the view; the main loop calls layoutIfNeeded() once per turn.
    void layoutSubviews();
    void setNeedsLayout() { needsLayout_ = true; }
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();

    // Presents the frame (the director, at the end of every frame).
    bool swapBuffers();

    Point convertPointFromViewToSurface(Point p) const;
    Rect convertRectFromViewToSurface(Rect r) const;

    // The touches of the platform, filtered (see the file comment).
    void touchesBeganWithEvent(const QKTouchSet& touches, QKEvent* event);
    void touchesMovedWithEvent(const QKTouchSet& touches, QKEvent* event);
    void touchesEndedWithEvent(const QKTouchSet& touches, QKEvent* event);
    void touchesCancelledWithEvent(const QKTouchSet& touches, QKEvent* event);
    // One cancel with every tracked touch and a null event; the set is kept, so the touches'
    // real end still arrives and removes them.
    void clearTouches();
    const QKTouchSet& touchSet() const { return touchSet_; }

    // The platform side of touches (the window pump, the script player): one touch by id in
    // view points. Keeps the touch objects, builds the event and calls the four methods above.
    // Like the phone's hit test, a touch that begins while user interaction is off, or while
    // another touch is down and multiple touch is off, is never bound to the view: none of
    // its phases reaches it. Touches already bound still move and end while interaction is off.
    // While a system alert is up, touches that begin go to its view alone, locked or not (it is
    // a window of its own above the view).
    // As a touch screen tracks only so many fingers, at most kMaxPlatformTouches are down at
    // once: a further one is not bound either (so each touch costs the same, however many).
    static constexpr size_t kMaxPlatformTouches = 11;
    void handlePlatformTouch(QKTouchPhase phase, long touchId, Point viewLocation, double timestamp);
    // Touches bound to the view now (platform side).
    size_t platformTouchCount() const { return liveTouches_.size(); }

    // The frame as RGBA rows, top first, alpha 255 (the view is opaque).
    RGBAImage readPixels();

    // Accessors.
    GLContext* context() const { return renderer_ ? renderer_->context() : nullptr; }
    ES1Renderer* renderer() const { return renderer_.get(); }
    const std::string& pixelFormat() const { return pixelFormat_; }
    GLenum depthFormat() const { return depthFormat_; }
    bool preserveBackbuffer() const { return preserveBackbuffer_; }
    Size surfaceSize() const { return size_; }
    bool discardFramebufferSupported() const { return discardFramebufferSupported_; }
    bool isOpaque() const { return true; }

    // The touch dispatcher, not held: whoever sets it clears it before it goes away.
    EAGLTouchDelegate* touchDelegate() const { return touchDelegate_; }
    void setTouchDelegate(EAGLTouchDelegate* d) { touchDelegate_ = d; }
    // The director, not held, the same way.
    EAGLViewLayoutDelegate* layoutDelegate() const { return layoutDelegate_; }
    void setLayoutDelegate(EAGLViewLayoutDelegate* d) { layoutDelegate_ = d; }

    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    Rect bounds() const { return bounds_; }
    void setBounds(Rect bounds);
    float contentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float scale);
    bool userInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool on) { userInteractionEnabled_ = on; }
    bool multipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool on) { multipleTouchEnabled_ = on; }

private:
    using Forward = void (EAGLTouchDelegate::*)(const QKTouchSet&, QKEvent*);
    QKTouchSet touchesForView(const QKTouchSet& touches, QKEvent* event, bool onlyTracked) const;
    void forward(Forward method, const QKTouchSet& touches, QKEvent* event);
    void endTouches(Forward method, const QKTouchSet& touches, QKEvent* event);
    int backingPixels(float points) const;
    // Hands a platform touch to the system alert shown; false when the touch is the view's.
    bool alertTouch(QKTouchPhase phase, long touchId, Point viewLocation, double timestamp);

    std::unique_ptr<ES1Renderer> renderer_;
    std::string pixelFormat_ = "RGB565";
    GLColorFormat colorFormat_ = GLColorFormat::RGB565;
    GLenum depthFormat_ = 0;
    bool preserveBackbuffer_ = false;
    Size size_;
    bool discardFramebufferSupported_ = false;
    EAGLTouchDelegate* touchDelegate_ = nullptr;
    EAGLViewLayoutDelegate* layoutDelegate_ = nullptr;
    QKTouchSet touchSet_;

    Rect frame_, bounds_;
    float contentScale_ = 1.0f;
    bool needsLayout_ = false;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    QKTouchSet liveTouches_;  // platform side: touches bound to this view
    std::map<long, Ptr<QKTouch>> alertTouches_;  // platform side: touches a system alert took
};
