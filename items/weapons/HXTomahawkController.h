// The cruise missile's controller: one finger draws the flight path as dots a metre apart
// (at most 80); once three dots stand, the path is extended backwards to just beyond the
// screen edge, where the missile starts. A path that reaches the doll's trunk locks a
// crosshair on it and the missile homes in. Lifting the finger launches the missile (after
// the crosshair's appearing animation); a new path waits until the missile is gone and the
// old dots are cleaned away.
#pragma once

#include <vector>

#include "core/HXGameItemController.h"

class HXBindableAim;
class HXTomahawk;
class HXWeaponTrajectory;
class QKSprite;

class HXTomahawkController : public HXGameItemController {
public:
    static constexpr int kTrajectoryTag = 177;
    static constexpr int kTrajectoryZ = 49;
    static constexpr float kTargetDistance = 1.68f;  // metres from the trunk
    static constexpr unsigned kMaxDots = 79;         // more than this ends the drawing
    static constexpr float kStretchMargin = 4.0f;    // metres beyond the world's edge
    static constexpr const char* kDefinition = "Tomahawk";
    static constexpr const char* kAchievement = "CruiseMissile";
    static constexpr const char* kHelpKey = "TomahawkHelp";

    enum State { kReady = 0, kDrawing = 1, kEnded = 2 };

    HXTomahawkController();
    ~HXTomahawkController() override;
    bool init() override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void addNewDot();
    void stretchTrajectory();
    void placeTarget();
    bool isDotNearGrumboBody(QKSprite* dot) const;
    void fireTomahawk(float dt);
    void changeState();
    void objectDidSuicide(Notification* n) override;
    void gameDidResetObjects() override;
    void controllerWillChangedTo(const std::string* itemID) override;

    // The points (metres) the path is extended by, from its first two dots (points) back to
    // the first point beyond the world's edge (that point included), nearest first.
    static std::vector<b2Vec2> stretchPointsFor(Point p0, Point p1, float dotDistance, Point worldSize);

    int currentTrajectoryState() const { return currentTrajectoryState_; }
    unsigned dotDistance() const { return dotDistance_; }
    bool grumboWasTargeted() const { return grumboWasTargeted_; }
    bool trajectoryStretched() const { return trajectoryStretched_; }
    HXWeaponTrajectory* weaponTrajectory() const { return weaponTrajectory_.get(); }
    HXBindableAim* aim() const { return aim_.get(); }
    const std::vector<Ptr<HXTomahawk>>& tomahawks() const { return tomahawksArray_; }

    std::string className() const override { return "HXTomahawkController"; }

private:
    void fadeAim();

    int currentTrajectoryState_ = kReady;
    WeakPtr<QKTouch> currentTouch_;
    Point lastPointPosition_{0, 0};
    unsigned dotDistance_ = 15;
    bool grumboWasTargeted_ = false;
    bool trajectoryStretched_ = false;
    Ptr<HXWeaponTrajectory> weaponTrajectory_;
    Ptr<HXBindableAim> aim_;
    std::vector<Ptr<HXTomahawk>> tomahawksArray_;
};
