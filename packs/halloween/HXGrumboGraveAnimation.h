// The doll's return from the grave: the doll vanishes from the stage (hidden, parked off it
// with "OutOfScreen" and "DisableSpeech", cut off below the earth line), then drawings of its
// left arm, right arm and head burst out of the earth one after the other, and at last the
// whole doll is set on the grave and thrown up, woken and whole. A plain object: its steps
// are actions and delayed calls of its own. Positions in points unless named metres.
#pragma once

#include "core/HXSoundsAndFlagsHolder.h"
#include "engine/HXNodeDrawer.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class NewGrumbo;

class HXGrumboGraveAnimationDelegate {
public:
    virtual ~HXGrumboGraveAnimationDelegate() = default;
    virtual void animationDidStart() = 0;
    virtual void animationDidFinish() = 0;
};

class HXGrumboGraveAnimation : public Object, public HXSoundsAndFlagsHolder {
public:
    static constexpr const char* kEscapeSound = "tomb_escape.wav";
    static constexpr const char* kDirtLarge = "FX_Necromancy_DIRT-large.plist";
    static constexpr const char* kDirtSmall = "FX_Necromancy_DIRT-small.plist";

    ~HXGrumboGraveAnimation() override;
    bool initWithGravePositionGraveZOrder(Point earthLine, int graveZOrder);
    std::string className() const override { return "HXGrumboGraveAnimation"; }

    void hideGrumbo();
    void showGrumbo();
    void start();
    void showLeftArm();
    void showRightArm();
    void showHead();
    void showBody();
    void finish();
    void stop();
    void throwDirtBig(bool big);
    void throwDirtBigSpray() { throwDirtBig(true); }
    void throwDirtSmallSpray() { throwDirtBig(false); }
    void removeFakeGrumboParts();

    HXGrumboGraveAnimationDelegate* delegate() const { return delegate_; }
    void setDelegate(HXGrumboGraveAnimationDelegate* d) { delegate_ = d; }

    // ---- state for the dump and tests -----------------------------------------------
    Point earthLine() const { return p_; }
    bool isFinished() const { return isFinished_; }
    bool started() const { return started_; }
    bool clipped() const { return clipped_; }
    HXNodeDrawer* headFake() const { return headFake_.get(); }
    HXNodeDrawer* leftArmFake() const { return leftArmFake_.get(); }
    HXNodeDrawer* rightArmFake() const { return rightArmFake_.get(); }
    unsigned sprays() const { return sprays_; }
    // The clip box (points) that keeps what lies above the earth line.
    static Rect clipRectForEarthLine(float earthY, Size win);

private:
    void raiseFlags();
    void dropFlags();
    void setClip(bool on);
    Ptr<HXNodeDrawer> fake(const char* partName, Point at);
    void reorderFake(HXNodeDrawer* drawer, int z);

    Point p_;
    int graveZOrder_ = 500;
    Ptr<HXNodeDrawer> headFake_, leftArmFake_, rightArmFake_;
    HXGrumboGraveAnimationDelegate* delegate_ = nullptr;
    bool isFinished_ = false;
    bool started_ = false;
    bool clipped_ = false;
    bool flagsRaised_ = false;
    unsigned sprays_ = 0;
};
