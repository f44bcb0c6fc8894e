/*
 * Runs the frame and owns what it needs: the view, a stack of scenes and a stack of viewports.
 * Pushing, replacing or popping a scene stores a creator as a request; setNextScene() carries it
 * out inside drawScene(), after the scheduler's tick and before drawing. The bottom viewport
 * covers the whole surface and follows its size, while the top one is in force. One shared
 * director is made on first use or by setDirectorType(), and end() takes the scenes, the
 * scheduler, the action manager and the view down in a fixed order.
 */
#include "engine/QKDirector.h"
#include "engine/QKSystemAlertView.h"
#include "engine/VQSLoadingView.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/EAGLView.h"
#include "engine/QKActionManager.h"
#include "engine/QKBlend.h"
#include "engine/QKCamera.h"
#include "engine/QKColorLayer.h"
#include "engine/QKFastTrig.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKScene.h"
#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTouchDispatcher.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
// These values live outside the director, so purging it leaves the scale, the lock count, the last
// viewport and the fill flag as they were.
float gContentScaleFactor = 1.0f;
int gUserInteractionLock = 0;
// The rectangle last given to glViewport, kept to skip equal calls; a glViewport call made past
// applyWithPorjection() would leave it stale.
float gLastViewPort[4] = {0, 0, 0, 0};
bool gFillsScreen = true;
Ptr<QKDirector> gDirector;

// A static inside a function is built on first use, so a hook can be registered even while other
// files' globals are being constructed.
std::vector<QKDirector::PurgeHook>& endHooks() {
    static std::vector<QKDirector::PurgeHook> hooks;
    return hooks;
}
std::vector<QKDirector::PurgeHook>& cachedDataHooks() {
    static std::vector<QKDirector::PurgeHook> hooks;
    return hooks;
}

bool isTransition(QKScene* scene) {
    return scene && ClassRegistry::shared().isKindOf(scene->className(), "QKTransitionScene");
}

void setViewInteraction(bool on) {
    // Asked first because sharedDirector() would create a director just to find that it has no
    // view.
    if (!QKDirector::hasDirector()) return;
    if (EAGLView* v = QKDirector::sharedDirector()->openGLView()) v->setUserInteractionEnabled(on);
}

}  // namespace

float qkContentScaleFactor() { return gContentScaleFactor; }
float qkHalfContentScaleFactor() { return gContentScaleFactor * 0.5f; }
float qkDirectorContentScaleFactor() { return QKDirector::sharedDirector()->contentScaleFactor(); }

void qkSetMultipleTouchEnabled(bool on) {
    if (!QKDirector::hasDirector()) return;
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) view->setMultipleTouchEnabled(on);
}

// Disables are counted: after two of them, one enable brings the count to 1 and the view stays off
// until the second.
void qkDisableUserInteraction() {
    ++gUserInteractionLock;
    setViewInteraction(false);
}

void qkEnableUserInteraction() {
    if (gUserInteractionLock <= 0) {
        // An enable without its disable: the lock stays at 0, so later pairs still work.
        QKLog("qkEnableUserInteraction without a matching disable, ignored");
        gUserInteractionLock = 0;
        return;
    }
    if (--gUserInteractionLock == 0) setViewInteraction(true);
}

int qkUserInteractionLockCount() { return gUserInteractionLock; }

// ---- viewports ---------------------------------------------------------------

Ptr<QKViewPort> QKViewPort::viewPortWithViewRect(const Rect& r) { return make<QKViewPort>(r, false, false); }

Ptr<QKViewPort> QKViewPort::viewPortWithViewRectIsYInverseRotated(const Rect& r, bool yInverse, bool rotated) {
    return make<QKViewPort>(r, yInverse, rotated);
}

Ptr<QKViewPort> QKViewPort::viewPortWithSpriteFrame(QKSpriteFrame* frame) {
    if (!frame) return nullptr;
    return make<QKViewPort>(frame->rect(), true, frame->rotated());
}

Ptr<QKViewPort> QKViewPort::viewPortWithSpriteFrameName(const std::string& name) {
    return viewPortWithSpriteFrame(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

bool QKViewPort::initWithViewRect(const Rect& r) { return initWithViewRectIsYInverseRotated(r, false, false); }

bool QKViewPort::initWithViewRectIsYInverseRotated(const Rect& r, bool yInverse, bool rotated) {
    viewRect_ = r;
    yInverse_ = yInverse;
    rotated_ = rotated;
    return true;
}

// A rotated rectangle is stored with its sides swapped: 100 by 50 in viewRect_ covers 50 by 100 on
// the surface. The origin stays.
Rect QKViewPort::actualViewRect() const {
    if (!rotated_) return viewRect_;
    return Rect(viewRect_.origin, Size(viewRect_.size.height, viewRect_.size.width));
}

// The distance at which a 60° field of view spans exactly the viewport's height: for 320 it is 160
// / tan 30°, about 277. In the 3D projection the plane z = 0 therefore measures one unit per
// pixel, as in the 2D one.
float QKViewPort::eyeZ() const { return (actualViewRect().size.height / 2) / std::tan(static_cast<float>(M_PI) / 6); }

void QKViewPort::applyWithPorjection(int projection) const {
    Rect r = actualViewRect();
    float vr[4] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
    if (!gFillsScreen && QKDirector::sharedDirector()->isScreenViewPort(this)) {
        // A frame no one sees: the projection stays the screen's, its pixels shrink to one.
        vr[2] = 1;
        vr[3] = 1;
    }
    // Compared with the rectangle as it is sent, after any shrinking, so turning the screen's
    // filling on or off does reach GL.
    if (vr[0] != gLastViewPort[0] || vr[1] != gLastViewPort[1] || vr[2] != gLastViewPort[2] || vr[3] != gLastViewPort[3]) {
        glViewport(static_cast<GLint>(vr[0]), static_cast<GLint>(vr[1]), static_cast<GLsizei>(vr[2]),
                   static_cast<GLsizei>(vr[3]));
        for (int i = 0; i < 4; ++i) gLastViewPort[i] = vr[i];
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    float w = r.size.width, h = r.size.height;
    if (projection == QKDirector::kQKDirectorProjection3D) {
        float zNear = 0.5f, zFar = 15000.0f;
        float ymax = zNear * std::tan(static_cast<float>(M_PI) / 6);  // half of a 60° field of view
        // An empty surface has no aspect ratio; 1 avoids the division by zero.
        float xmax = ymax * (h != 0 ? w / h : 1);
        glFrustumf(-xmax, xmax, -ymax, ymax, zNear, zFar);
        qkLookAt(w / 2, h / 2, eyeZ(), w / 2, h / 2, 0, 0, 1, 0);
    } else if (projection == QKDirector::kQKDirectorProjection2D) {
        glOrthof(0, w, 0, h, -1024, 1024);
    }
    // GL applies the last matrix first: y becomes y - h, then h - y. With h = 320, y = 20 lands at
    // 300.
    if (yInverse_) {
        glScalef(1, -1, 1);
        glTranslatef(0, -h, 0);
    }
    // A quarter turn clockwise, shifted back into view: (x, y) becomes (y, h - x), where h is the
    // height after the swap. For a stored 100 by 50 the point (100, 50) lands at (50, 0).
    if (rotated_) {
        glTranslatef(0, h, 0);
        const GLfloat quarter[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glMultMatrixf(quarter);
    }
    // drawScene() pushes and turns the current matrix, so the modelview stack must be the selected
    // one on return.
    glMatrixMode(GL_MODELVIEW);
}

// ---- director: creation ------------------------------------------------------------

QKDirector* QKDirector::sharedDirector() {
    // adopt takes over the reference that the new object starts with.
    if (!gDirector) gDirector = Ptr<QKDirector>::adopt(new QKTimerDirector());
    return gDirector.get();
}

bool QKDirector::hasDirector() { return static_cast<bool>(gDirector); }

// Has an effect only before the first sharedDirector() call: with a director in place, or with a
// type above the display link, it changes nothing and still returns true.
bool QKDirector::setDirectorType(int type) {
    if (type > kQKDirectorTypeDisplayLink) return true;
    if (gDirector) return true;
    switch (type) {
        case kQKDirectorTypeDisplayLink:
            gDirector = Ptr<QKDirector>::adopt(new QKDisplayLinkDirector());
            break;
        default:
            // The main-loop drivers pace frames exactly as the timer does on this platform.
            gDirector = Ptr<QKDirector>::adopt(new QKTimerDirector());
            break;
    }
    return true;
}

void QKDirector::purgeSharedDirector() { gDirector = nullptr; }

QKDirector::QKDirector() {
    qkFastTrigInit();
    scenesStack_.reserve(10);
}

QKDirector::~QKDirector() {
    qkFastTrigFree();
}

void QKDirector::addEndPurgeHook(PurgeHook h) { endHooks().push_back(std::move(h)); }
void QKDirector::addCachedDataPurgeHook(PurgeHook h) { cachedDataHooks().push_back(std::move(h)); }

// ---- scenes ------------------------------------------------------------------

void QKDirector::runWithScene(QKScene* scene) {
    // The creator captures this hold, so the scene lives until the switch even if the caller lets
    // go of it.
    Ptr<QKScene> keep(scene);
    pushSceneNewSceneIsTransition([keep] { return keep; }, isTransition(scene));
    startAnimation();
}

void QKDirector::pushSceneNewSceneIsTransition(QKSceneCreator creator, bool transition) {
    if (!creator) return;
    if (isTransition(runningScene_.get())) {
        // The scene the transition puts in is already running (a tap on its camera pushes the
        // photo screen): the push waits for it, the first one of the transition winning.
        if (!heldSceneCreator_) {
            heldSceneCreator_ = std::move(creator);
            heldSceneIsTransition_ = transition;
        }
        return;
    }
    if (nextSceneCreator_) return;  // the first request of a frame wins
    // The covered scene stays on the stack to be returned to, so it will leave without a cleanup.
    sendCleanupToScene_ = false;
    newSceneIsTransition_ = transition;
    nextSceneCreator_ = std::move(creator);
}

void QKDirector::pushScene(QKScene* scene) {
    Ptr<QKScene> keep(scene);
    pushSceneNewSceneIsTransition([keep] { return keep; }, isTransition(scene));
}

void QKDirector::replaceScene(QKScene* scene) {
    if (!scene) return;
    Ptr<QKScene> keep(scene);
    sendCleanupToScene_ = true;
    newSceneIsTransition_ = isTransition(scene);
    // The replaced scene gives up its place now and the new one takes it at the switch: [A, B]
    // becomes [A], then [A, C]. Until then runningScene_ still holds B.
    if (!scenesStack_.empty()) scenesStack_.pop_back();
    nextSceneCreator_ = [keep] { return keep; };  // the last request of a frame wins
}

void QKDirector::popScene() {
    if (!scenesStack_.empty()) scenesStack_.pop_back();
    if (nextSceneCreator_) {
        nextSceneCreator_ = nullptr;
        return;
    }
    // Popping the last scene ends the director instead of leaving it with nothing to show.
    if (scenesStack_.empty()) {
        end();
        return;
    }
    Ptr<QKScene> back = scenesStack_.back();
    // setNextScene() pushes what it is given, so the scene to return to comes off first: [A, B]
    // becomes [A], then empty, then [A] again after the switch.
    scenesStack_.pop_back();
    sendCleanupToScene_ = true;
    newSceneIsTransition_ = isTransition(back.get());
    nextSceneCreator_ = [back] { return back; };
}

void QKDirector::setNextScene() {
    if (!nextSceneCreator_) return;
    Ptr<QKScene> outgoing = runningScene_;
    bool outgoingWasTransition = isTransition(outgoing.get());
    // Under an incoming transition the outgoing scene gets neither onExit nor cleanup here, since
    // the transition still has to show it.
    if (outgoing && !newSceneIsTransition_) {
        outgoing->onExit();
        if (sendCleanupToScene_) outgoing->cleanup();
    }
    // Both holds end before the creator runs, so a scene that nobody else keeps is freed before
    // the next one is built.
    runningScene_ = nullptr;
    outgoing = nullptr;  // the director's own hold on the outgoing scene ends here

    // Taken out before it is called: a request made by the creator or by the new scene's onEnter()
    // then stays pending for the next frame instead of being cleared.
    QKSceneCreator creator = std::move(nextSceneCreator_);
    nextSceneCreator_ = nullptr;
    Ptr<QKScene> scene = creator ? creator() : nullptr;
    if (!scene) {
        QKLog("scene creator returned no scene");
        return;
    }
    scenesStack_.push_back(scene);
    runningScene_ = scene;
    // A scene that comes out of a transition was entered while the transition ran; entering it
    // again would start it twice.
    if (!outgoingWasTransition) {
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
    }
    // The running scene is now a plain one, so the push that waited is accepted as a normal
    // request and takes effect at the next setNextScene().
    if (heldSceneCreator_ && !isTransition(scene)) {
        QKSceneCreator held = std::move(heldSceneCreator_);
        heldSceneCreator_ = nullptr;
        pushSceneNewSceneIsTransition(std::move(held), heldSceneIsTransition_);
    }
}

void QKDirector::end() {
    // Every scene goes, not only the running one: a scene covered by another (the photo screen
    // or the bank over the stage) still holds its world and the objects that act in it.
    std::vector<Ptr<QKScene>> scenes = std::move(scenesStack_);
    scenesStack_.clear();
    Ptr<QKScene> running = std::move(runningScene_);
    runningScene_ = nullptr;
    nextSceneCreator_ = nullptr;
    heldSceneCreator_ = nullptr;
    // The running scene can be off the stack already, as when popScene() took the last one and
    // came here; it still needs its cleanup.
    if (running && std::find(scenes.begin(), scenes.end(), running) == scenes.end()) scenes.push_back(running);
    // The running scene leaves (the covered ones left when they were covered); then each is
    // cleaned up, from the top of the stack down, while all of them still stand.
    if (running) running->onExit();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) (*it)->cleanup();
    running = nullptr;
    // What the scheduler and the action manager still hold (a walk of the character, a delayed
    // call) is let go of while the worlds it reads are there; the scenes go after it.
    QKActionManager::sharedManager()->removeAllActions();
    QKScheduler::sharedScheduler()->unscheduleAllSelectors();
    while (!scenes.empty()) scenes.pop_back();
    stopAnimation();
    FPSLabel_ = nullptr;
    // The hooks run while the scheduler and the action manager still exist, so a hook may use
    // them.
    for (auto& h : endHooks()) h();
    QKScheduler::purgeSharedScheduler();
    QKActionManager::purgeSharedManager();
    // The next view's context starts at (one, zero): the cached pair must say so too.
    qkResetBlendFunc();
    // The view goes last, so the cleanups and hooks above still find it.
    setOpenGLView(nullptr);
}

void QKDirector::purgeCachedData() {
    for (auto& h : cachedDataHooks()) h();
}

// ---- frame loop ----------------------------------------------------------------

void QKDirector::pause() {
    // A second pause would save the slow interval as the old one, and resume() could not bring the
    // real rate back.
    if (isPaused_) return;
    oldAnimationInterval_ = animationInterval_;
    // Four frames a second: drawing goes on while drawScene() skips the tick.
    setAnimationInterval(1 / 4.0);
    isPaused_ = true;
}

void QKDirector::resume() {
    if (!isPaused_) return;
    setAnimationInterval(oldAnimationInterval_);
    // Moves the reference time to now, so the length of the pause is not counted in the next
    // frame's delta.
    markAnimationStart();
    isPaused_ = false;
    dt_ = 0;
}

void QKDirector::markAnimationStart() {
    double now;
    if (Clock::shared().now(now)) {
        lastUpdate_ = now;
        haveLastUpdate_ = true;
    }
}

// Rounds the frame rate to a multiple of 5 between 40 and 60 to give game logic an even step. A dt
// of 0.018 is 55.6 frames a second and becomes 1/55; a dt of 0.1 becomes 1/40, so on slow frames
// game time falls behind the clock.
float QKDirector::snappedTimeStep(float dt) {
    float rate = 1.0f / dt;
    // A dt of 0 gives an infinite rate and is passed on as 0.
    if (!std::isfinite(rate)) return dt;
    float fps = std::round(rate / 5.0f) * 5.0f;
    fps = std::fmin(60.0f, std::fmax(40.0f, fps));
    return 1.0f / fps;
}

void QKDirector::calculateDeltaTime() {
    double now;
    // Without a clock reading no time passes, and lastUpdate_ stays, so the next good reading
    // covers the gap.
    if (!Clock::shared().now(now)) {
        dt_ = 0;
        return;
    }
    if (nextDeltaTimeZero_ || !haveLastUpdate_) {
        dt_ = 0;
        nextDeltaTimeZero_ = false;
    } else {
        dt_ = static_cast<float>(now - lastUpdate_);
        // A clock that was set back must not run the game backwards.
        if (dt_ < 0) dt_ = 0;
    }
    lastUpdate_ = now;
    haveLastUpdate_ = true;
}

void QKDirector::createFPSLabel() {
    if (FPSLabel_) return;
    FPSLabel_ = QKLabelAtlas::labelWithStringCharMapFileItemWidthItemHeightStartCharMap("00.0", "fps_images.png", 16,
                                                                                        24, '.');
}

void QKDirector::showFPS() {
    ++frames_;
    accumDt_ += dt_;
    // The rate is an average over a little more than a second of measured, not snapped, time: 60
    // frames in 1.01 s show 59.4.
    if (accumDt_ > 1.0f) {
        frameRate_ = frames_ / accumDt_;
        frames_ = 0;
        accumDt_ = 0;
        char text[32];
        std::snprintf(text, sizeof text, "%s%.1f", "", static_cast<double>(frameRate_));
        if (FPSLabel_) FPSLabel_->setString(text);
    }
    createFPSLabel();
    if (FPSLabel_) FPSLabel_->visit();
}

// ---- view, surface, projection -------------------------------------------------------

Point QKDirector::winCenter() const {
    Size s = winSize();
    return {s.width / 2, s.height / 2};
}

void QKDirector::setOpenGLView(EAGLView* view) {
    if (view == openGLView_.get()) return;
    // Set before the size changes, because the viewport code makes GL calls only while there is a
    // view: a null view empties the size without touching GL.
    openGLView_ = view;
    screenSize_ = view ? view->bounds().size : Size();
    setSurfaceSize(screenSize_);
    if (view) setGLDefaultValues();
}

void QKDirector::setSurfaceSize(Size s) {
    if (s == surfaceSize_) return;
    surfaceSize_ = s;
    Ptr<QKViewPort> vp = QKViewPort::viewPortWithViewRect(Rect(0, 0, s.width, s.height));
    if (viewPortStack_.empty()) {
        pushViewPort(vp);
        return;
    }
    viewPortStack_.front() = vp;
    // With other viewports on top the new one is just stored; popViewPort() applies it when it
    // becomes current again.
    if (viewPortStack_.size() == 1 && openGLView_) vp->applyWithPorjection(projection_);
}

void QKDirector::setProjection(int p) {
    if (p == projection_) return;
    projection_ = p;
    if (!viewPortStack_.empty() && openGLView_) viewPortStack_.back()->applyWithPorjection(projection_);
}

void QKDirector::pushViewPort(QKViewPort* vp) {
    if (!vp) return;
    viewPortStack_.emplace_back(vp);
    if (openGLView_) vp->applyWithPorjection(projection_);
}

void QKDirector::popViewPort() {
    if (viewPortStack_.empty()) return;
    viewPortStack_.pop_back();
    if (!viewPortStack_.empty() && openGLView_) viewPortStack_.back()->applyWithPorjection(projection_);
}

void QKDirector::setFillsScreen(bool on) {
    if (on == gFillsScreen) return;
    gFillsScreen = on;
    // Only the screen's viewport shrinks, so one pushed above it needs no update now.
    if (viewPortStack_.size() == 1 && openGLView_) viewPortStack_.front()->applyWithPorjection(projection_);
}

bool QKDirector::fillsScreen() const { return gFillsScreen; }

QKViewPort* QKDirector::currentViewPort() const {
    return viewPortStack_.empty() ? nullptr : viewPortStack_.back().get();
}

void QKDirector::setContentScaleFactor(float s) { gContentScaleFactor = s; }

void QKDirector::setAlphaBlending(bool on) {
    if (on) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
}

void QKDirector::setDepthTest(bool on) {
    if (on) {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal lets a later drawing at the same depth cover an earlier one.
        glDepthFunc(GL_LEQUAL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void QKDirector::setGLDefaultValues() {
    setAlphaBlending(true);
    setDepthTest(false);
    setProjection(projection_);
    glClearColor(0, 0, 0, 1);
    // Made only for a director that shows it: its picture is loaded from the resources.
    if (displayFPS_) createFPSLabel();
}

void QKDirector::addLoadingViewAndDisableTouches() {
    // A repeated call must not pause or lock again, as the removal undoes both just once.
    if (loadingView_) return;
    // The screen in landscape, under a veil with the turning indicator, while the touches are off.
    loadingView_ = VQSLoadingView::viewWithFrame(Rect(Point(0, 0), winSize()));
    preventedLoadingOverlay_ = true;
    pause();
    qkDisableUserInteraction();
}

void QKDirector::removeLoadingViewAndEnableTouches() {
    // Without this check a stray call would release a touch lock that somebody else holds.
    if (!loadingView_) return;
    loadingView_ = nullptr;
    preventedLoadingOverlay_ = false;
    resume();
    qkEnableUserInteraction();
}

// ---- the phone's director ------------------------------------------------------

// A director destroyed without end() leaves no dangling layout delegate in a view
// that somebody else still holds.
QKDirectorIOS::~QKDirectorIOS() {
    if (openGLView_ && openGLView_->layoutDelegate() == this) openGLView_->setLayoutDelegate(nullptr);
}

void QKDirectorIOS::setOpenGLView(EAGLView* view) {
    if (view == openGLView_.get()) return;
    // The old view must stop reporting layouts to this director before it is let go.
    if (openGLView_) openGLView_->setLayoutDelegate(nullptr);
    QKDirector::setOpenGLView(view);
    if (!view) return;
    view->setLayoutDelegate(this);
    // The base class has set the surface to the unscaled bounds; this brings it to pixels. With
    // retina on and a scale of 2, 320 by 480 becomes 640 by 960.
    updateContentScaleFactor();
    view->setTouchDelegate(QKTouchDispatcher::sharedDispatcher());
    QKTouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
}

void QKDirectorIOS::setContentScaleFactor(float s) {
    QKDirector::setContentScaleFactor(s);
    if (s != contentScaleFactor_) {
        contentScaleFactor_ = s;
        if (openGLView_) updateContentScaleFactor();
    }
}

void QKDirectorIOS::setIsRetinaEnabled(bool on) {
    if (on == isRetinaEnabled_) return;
    isRetinaEnabled_ = on;
    if (openGLView_) updateContentScaleFactor();
}

void QKDirectorIOS::updateContentScaleFactor() {
    if (!openGLView_) return;
    if (isRetinaEnabled_) {
        openGLView_->setContentScaleFactor(contentScaleFactor_);
        setSurfaceSize(screenSize_ * contentScaleFactor_);
    } else {
        openGLView_->setContentScaleFactor(1.0f);
        setSurfaceSize(screenSize_);
    }
}

// The size passed in is ignored; the view's own bounds count.
void QKDirectorIOS::setViewSize(Size) {
    screenSize_ = openGLView_ ? openGLView_->bounds().size : Size();
    updateContentScaleFactor();
}

void QKDirectorIOS::setDeviceOrientation(int o) {
    if (o == deviceOrientation_) return;
    deviceOrientation_ = o;
}

Size QKDirectorIOS::winSize() const {
    Size s = surfaceSize_;
    // Orientations 3 and 4 lie on their side, so a surface of 320 by 480 reports 480 by 320.
    if (deviceOrientation_ == 3 || deviceOrientation_ == 4) return Size(s.height, s.width);
    return s;
}

// Turns the drawing about the surface's centre. In the sideways cases the second translation uses
// the swapped half sizes, because it is the centre of the landscape picture that must meet the
// surface's centre. On a 320 by 480 surface, orientation 3 puts the landscape origin at (0, 480),
// the top left corner.
void QKDirectorIOS::applyOrientation() {
    float w = surfaceSize_.width / 2, h = surfaceSize_.height / 2;
    switch (deviceOrientation_) {
        case 2:
            glTranslatef(w, h, 0);
            glRotatef(180, 0, 0, 1);
            glTranslatef(-w, -h, 0);
            break;
        case 3:
            glTranslatef(w, h, 0);
            glRotatef(-90, 0, 0, 1);
            glTranslatef(-h, -w, 0);
            break;
        case 4:
            glTranslatef(w, h, 0);
            glRotatef(90, 0, 0, 1);
            glTranslatef(-h, -w, 0);
            break;
        default:
            break;
    }
}

// From view points with y downwards to surface pixels with y upwards, matching applyOrientation().
// On a 320 by 480 screen with retina scale 2, the touch (10, 20) becomes (20, 920) in orientation
// 1. Outside orientations 1 to 4 the result is the default point.
Point QKDirectorIOS::convertToGL(Point p) const {
    float s = (contentScaleFactor_ != 1 && isRetinaEnabled_) ? contentScaleFactor_ : 1;
    float W = screenSize_.width, H = screenSize_.height;
    switch (deviceOrientation_) {
        case 1: return Point(p.x, H - p.y) * s;
        case 2: return Point(W - p.x, p.y) * s;
        case 3: return Point(p.y, p.x) * s;
        case 4: return Point(H - p.y, W - p.x) * s;
        default: return {};
    }
}

// The inverse of convertToGL(), working from the pixel size and dividing at the end: (20, 920) on
// a 640 by 960 surface gives (10, 20) again in orientation 1.
Point QKDirectorIOS::convertToUI(Point p) const {
    float s = (contentScaleFactor_ != 1 && isRetinaEnabled_) ? contentScaleFactor_ : 1;
    float w = surfaceSize_.width, h = surfaceSize_.height;
    switch (deviceOrientation_) {
        case 1: return Point(p.x, std::trunc(h - p.y)) / s;
        case 2: return Point(std::trunc(w - p.x), p.y) / s;
        case 3: return Point(p.y, p.x) / s;
        case 4: return Point(w - p.y, h - p.x) / s;
        default: return {};
    }
}

void QKDirectorIOS::end() {
    // Done first, so that no touch reaches a scene while it is being taken down.
    QKTouchDispatcher::sharedDispatcher()->removeAllDelegates();
    QKDirector::end();
}

void QKDirectorIOS::drawScene() {
    calculateDeltaTime();
    if (!isPaused_) QKScheduler::sharedScheduler()->tick(snappedTimeStep(dt_));

    glClear(GL_COLOR_BUFFER_BIT);
    // Between tick and drawing: a change requested during the tick shows in this frame, yet no
    // scene is swapped out while its own scheduled code is running.
    setNextScene();

    glPushMatrix();
    applyOrientation();
    // Nodes are visited with these arrays and texturing on; the state is undone below in reverse
    // order.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);

    // A system alert is a window of its own: above the loading overlay.
    QKNode* alert = loadingView_ ? QKSystemAlertPresenter::sharedPresenter()->currentView() : nullptr;
    const bool alertShown = alert && alert->parent() && alert->visible();
    // Hidden while the scene draws, since the alert is one of its nodes and would otherwise appear
    // under the overlay too. It is made visible again before its own visit.
    if (alertShown) alert->setVisible(false);
    if (runningScene_) runningScene_->visit();
    if (alertShown) alert->setVisible(true);
    if (loadingView_) loadingView_->visit();
    if (alertShown) alert->visit();
    if (displayFPS_) showFPS();

    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();

    ++totalFrames_;
    if (openGLView_) openGLView_->swapBuffers();
}

// ---- frame drivers --------------------------------------------------------------

void QKDisplayLinkDirector::startAnimation() {
    // The time spent stopped must not appear as one long first frame.
    markAnimationStart();
    animating_ = true;
}

void QKDisplayLinkDirector::stopAnimation() { animating_ = false; }

void QKDisplayLinkDirector::setAnimationInterval(double seconds) {
    animationInterval_ = seconds;
    // Whole screen refreshes per frame at 60 a second: 1/30 gives 2, the paused 1/4 gives 15, and
    // anything shorter than a refresh gives 1. The small addend keeps a product that rounds to
    // just under a whole number from losing a refresh.
    frameInterval_ = std::max(1, static_cast<int>(std::floor(seconds * 60.0 + 1e-9)));
}
