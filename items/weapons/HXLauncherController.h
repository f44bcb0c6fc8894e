// What the crossbow and bow controllers share: each finger gets its own launcher under it;
// dragging turns it away from the finger and pulls the string (the creak "archnew.wav"
// each time the pull passes 30 points × scale); lifting a finger farther than that from
// where it began shoots the controller's arrow opposite the pull, at the release distance
// × the speed factor × the capped pull, and removes the launcher. A volley plays
// "Arbalet.wav" once: with one launcher still drawn only for the gesture's single release
// more than 0.5 s after its first touch, otherwise when no launcher is drawn any more.
#pragma once

#include <map>

#include "core/HXGameItemController.h"
#include "items/weapons/HXLauncherNode.h"

class HXLauncherController : public HXGameItemController {
public:
    static constexpr const char* kCreakSound = "archnew.wav";
    static constexpr const char* kShotSound = "Arbalet.wav";
    static constexpr float kPullThreshold = 30.0f;  // points × the content scale factor
    static constexpr double kLoneShotDelay = 0.5;

    ~HXLauncherController() override;
    bool init() override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;

    int countArrow() const { return countArrow_; }
    int endTouchCount() const { return endTouchCount_; }
    // What the gestures did so far (state dump, tests).
    unsigned shotSoundsPlayed() const { return shotSoundsPlayed_; }
    unsigned creaksPlayed() const { return creaksPlayed_; }
    unsigned arrowsShot() const { return arrowsShot_; }
    HXLauncherNode* launcherForTouch(QKTouch* touch) const;
    size_t launcherCount() const { return touchMap_.size(); }

protected:
    // The launcher node for a new finger at P (engine points), not yet on the layer.
    virtual Ptr<HXLauncherNode> makeLauncherAt(Point position) = 0;
    virtual int launcherZ() const = 0;
    virtual float shotSpeedFactor() const = 0;
    virtual std::string arrowName() = 0;

private:
    static void publishStateDump();
    struct TouchInfo {
        Point start;
        Ptr<HXLauncherNode> launcher;
    };
    void shoot(HXLauncherNode* launcher, Point pull);
    std::map<Ptr<QKTouch>, TouchInfo> touchMap_;
    int countArrow_ = 0;
    int endTouchCount_ = 0;
    double timeTooTouch_ = 0;
    unsigned shotSoundsPlayed_ = 0, creaksPlayed_ = 0, arrowsShot_ = 0;
};
