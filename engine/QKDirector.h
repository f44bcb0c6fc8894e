// The director: the one owner of the frame loop, the running scene and the scene
// stack, the GL view, the projection and the viewport stack, the window and surface
// sizes and the content scale. Scene switches are deferred: a creator block runs at
// a fixed point of the next frame, after the outgoing scene has left. A scene pushed while a
// transition runs waits for the transition's end: over the transition it would never be entered.
#pragma once

#include <functional>
#include <vector>

#include "engine/EAGLView.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class QKScene;
class QKNode;
class QKLabelAtlas;
class QKSpriteFrame;

// The process-wide content scale factor (1 or 2); positions are in surface units.
float qkContentScaleFactor();
float qkHalfContentScaleFactor();
// The shared director's own content scale (a plain director answers 1). qkContentScaleFactor() is
// the last scale set on any director, which a director made later keeps.
float qkDirectorContentScaleFactor();
// A nested lock that switches the view's touch input off while any holder keeps it.
void qkDisableUserInteraction();
void qkEnableUserInteraction();
int qkUserInteractionLockCount();
// Switches the view's multi-touch on or off (nothing without a director or a view).
void qkSetMultipleTouchEnabled(bool on);

// A drawing target: the screen, a render texture, or one sprite frame of a texture.
class QKViewPort : public Object {
public:
    static Ptr<QKViewPort> viewPortWithViewRect(const Rect& r);
    static Ptr<QKViewPort> viewPortWithViewRectIsYInverseRotated(const Rect& r, bool yInverse, bool rotated);
    static Ptr<QKViewPort> viewPortWithSpriteFrame(QKSpriteFrame* frame);
    static Ptr<QKViewPort> viewPortWithSpriteFrameName(const std::string& name);

    QKViewPort() = default;
    QKViewPort(const Rect& r, bool yInverse, bool rotated) : viewRect_(r), yInverse_(yInverse), rotated_(rotated) {}
    bool initWithViewRect(const Rect& r);
    bool initWithViewRectIsYInverseRotated(const Rect& r, bool yInverse, bool rotated);

    const Rect& viewRect() const { return viewRect_; }
    bool isRotated() const { return rotated_; }
    bool isYInverse() const { return yInverse_; }
    Rect actualViewRect() const;
    float eyeZ() const;
    void applyWithPorjection(int projection) const;

private:
    Rect viewRect_;
    bool yInverse_ = false;
    bool rotated_ = false;
};

using QKSceneCreator = std::function<Ptr<QKScene>()>;

class QKDirector : public Object {
public:
    enum Projection { kQKDirectorProjection2D = 0, kQKDirectorProjection3D = 1 };
    enum Type { kQKDirectorTypeNSTimer = 0, kQKDirectorTypeMainLoop = 1, kQKDirectorTypeThreadMainLoop = 2,
                kQKDirectorTypeDisplayLink = 3 };

    static QKDirector* sharedDirector();
    static bool setDirectorType(int type);
    static bool hasDirector();
    // Destroys the director (after end); the next sharedDirector makes a new one.
    static void purgeSharedDirector();

    ~QKDirector() override;

    // ---- scenes ---------------------------------------------------------
    void runWithScene(QKScene* scene);
    void pushScene(QKSceneCreator creator) { pushSceneNewSceneIsTransition(std::move(creator), false); }
    void pushSceneNewSceneIsTransition(QKSceneCreator creator, bool isTransition);
    void pushScene(QKScene* scene);
    void replaceScene(QKScene* scene);
    void popScene();
    void setNextScene();
    virtual void end();
    QKScene* runningScene() const { return runningScene_.get(); }
    size_t scenesInStackCount() const { return scenesStack_.size(); }
    bool sendCleanupToScene() const { return sendCleanupToScene_; }
    bool hasPendingScene() const { return static_cast<bool>(nextSceneCreator_); }

    // ---- frame loop -----------------------------------------------------
    virtual void drawScene() {}
    virtual void startAnimation() {}
    virtual void stopAnimation() {}
    virtual void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    virtual bool isAnimating() const { return false; }
    double animationInterval() const { return animationInterval_; }
    void pause();
    void resume();
    bool isPaused() const { return isPaused_; }
    void setNextDeltaTimeZero(bool v) { nextDeltaTimeZero_ = v; }
    bool nextDeltaTimeZero() const { return nextDeltaTimeZero_; }
    float dt() const { return dt_; }
    // The step the scheduler is ticked with for a measured dt (snapped to 40–60 fps).
    static float snappedTimeStep(float dt);
    unsigned long totalFrames() const { return totalFrames_; }
    bool displayFPS() const { return displayFPS_; }
    void setDisplayFPS(bool v) { displayFPS_ = v; }
    float frameRate() const { return frameRate_; }
    QKLabelAtlas* FPSLabel() const { return FPSLabel_.get(); }

    // ---- view, surface, projection ----------------------------------------
    EAGLView* openGLView() const { return openGLView_.get(); }
    virtual void setOpenGLView(EAGLView* view);
    virtual Size winSize() const { return surfaceSize_; }
    Point winCenter() const;
    Size displaySize() const { return surfaceSize_; }
    Size surfaceSize() const { return surfaceSize_; }
    Size screenSize() const { return screenSize_; }
    void setSurfaceSize(Size s);
    void setProjection(int p);
    int projection() const { return projection_; }
    void pushViewPort(QKViewPort* vp);
    void popViewPort();
    QKViewPort* currentViewPort() const;
    size_t viewPortCount() const { return viewPortStack_.size(); }
    // The screen's own viewport: the bottom of the stack (render textures push theirs on it).
    bool isScreenViewPort(const QKViewPort* vp) const { return !viewPortStack_.empty() && viewPortStack_.front() == vp; }
    // Whether frames fill the screen's pixels (on by default). Off, the screen's viewport shrinks
    // to one pixel: every node is still visited and every draw call made, render textures are
    // drawn whole, but no pixel of the screen is filled. A headless run that reads only some
    // frames of the screen turns it off for the others, which no one sees.
    void setFillsScreen(bool on);
    bool fillsScreen() const;
    virtual void setContentScaleFactor(float s);
    virtual float contentScaleFactor() const { return 1.0f; }
    virtual Point convertToGL(Point p) const { return {}; }
    virtual Point convertToUI(Point p) const { return {}; }
    void setAlphaBlending(bool on);
    void setDepthTest(bool on);
    void setGLDefaultValues();
    void purgeCachedData();

    void setPrevenedLoadingOverlay(bool v) { preventedLoadingOverlay_ = v; }
    bool prevenedLoadingOverlay() const { return preventedLoadingOverlay_; }
    // A veil over the screen with the director paused and touches off; nested calls
    // while it is up do nothing.
    void addLoadingViewAndDisableTouches();
    void removeLoadingViewAndEnableTouches();
    bool isLoadingViewShown() const { return static_cast<bool>(loadingView_); }
    QKNode* loadingView() const { return loadingView_.get(); }

    // Called when the platform asks to release what can be rebuilt.
    using PurgeHook = std::function<void()>;
    // Caches that the director purges in end() and purgeCachedData() (textures, frames,
    // fonts) register here, so the director need not know them.
    static void addEndPurgeHook(PurgeHook h);
    static void addCachedDataPurgeHook(PurgeHook h);

protected:
    QKDirector();
    void calculateDeltaTime();  // dt is 0 when the time cannot be read
    void markAnimationStart();  // the next measured dt counts from now
    // The frame-rate label: the rate of the last second, drawn over the scene.
    void showFPS();
    void createFPSLabel();

    Ptr<EAGLView> openGLView_;
    double animationInterval_ = 1.0 / 60;
    double oldAnimationInterval_ = 1.0 / 60;
    bool displayFPS_ = false;
    int frames_ = 0;
    float accumDt_ = 0;
    float frameRate_ = 0;
    Ptr<QKLabelAtlas> FPSLabel_;
    bool isPaused_ = false;
    Ptr<QKScene> runningScene_;
    QKSceneCreator nextSceneCreator_;
    bool sendCleanupToScene_ = false;
    bool newSceneIsTransition_ = false;
    // The push asked for while a transition ran, made once the transition has put its scene in.
    QKSceneCreator heldSceneCreator_;
    bool heldSceneIsTransition_ = false;
    std::vector<Ptr<QKScene>> scenesStack_;
    double lastUpdate_ = 0;
    bool haveLastUpdate_ = false;
    float dt_ = 0;
    bool nextDeltaTimeZero_ = false;
    int projection_ = kQKDirectorProjection2D;
    std::vector<Ptr<QKViewPort>> viewPortStack_;
    Size screenSize_;
    bool preventedLoadingOverlay_ = false;
    Ptr<QKNode> loadingView_;  // drawn over the scene while shown
    Size surfaceSize_;
    unsigned long totalFrames_ = 0;
};

// The director of the phone: orientation, content scale, retina surface, touches.
class QKDirectorIOS : public QKDirector, public EAGLViewLayoutDelegate {
public:
    ~QKDirectorIOS() override;
    void setOpenGLView(EAGLView* view) override;
    void setContentScaleFactor(float s) override;
    float contentScaleFactor() const override { return contentScaleFactor_; }
    void setIsRetinaEnabled(bool on);
    bool isRetinaEnabled() const { return isRetinaEnabled_; }
    void setViewSize(Size backingSize) override;
    void setDeviceOrientation(int o);
    int deviceOrientation() const { return deviceOrientation_; }
    void applyOrientation();
    Size winSize() const override;
    Point convertToGL(Point p) const override;
    Point convertToUI(Point p) const override;
    void end() override;
    void drawScene() override;

protected:
    void updateContentScaleFactor();
    int deviceOrientation_ = 1;
    float contentScaleFactor_ = 1.0f;
    bool isRetinaEnabled_ = false;
};

// Paced by the platform's frame driver (the app's main loop, at the display's rate).
class QKDisplayLinkDirector : public QKDirectorIOS {
public:
    void startAnimation() override;
    void stopAnimation() override;
    void setAnimationInterval(double seconds) override;
    bool isAnimating() const override { return animating_; }
    // Refreshes between two frames: floor(interval × 60).
    int frameInterval() const { return frameInterval_; }

private:
    bool animating_ = false;
    int frameInterval_ = 1;
};

// Paced by a repeating timer at the animation interval.
class QKTimerDirector : public QKDirectorIOS {
public:
    void startAnimation() override {
        markAnimationStart();
        animating_ = true;
    }
    void stopAnimation() override { animating_ = false; }
    bool isAnimating() const override { return animating_; }

private:
    bool animating_ = false;
};
