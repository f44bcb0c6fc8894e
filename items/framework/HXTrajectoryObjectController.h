// The controller of drag-to-throw items: a finger put down on the play field starts a
// dotted preview of the throw under it; dragging points the throw away from where the
// finger went down (the longer the drag, the faster); lifting the finger throws the
// item's object from there along the previewed path (the factory's missile creation).
//
// Controller keys: "MultiTouchEnabled" (YES: a preview per finger), "Speed" (6: throw
// speed in points per second per point of drag), "shotSound" (played at each release),
// "touchDelay" (least seconds between two throws, from the previous release; 0: none),
// "rotateToNearestGroundSide" (turn the object toward the wall it reaches) with
// "LinearParameters" (the object's extent in metres, x and y).
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "core/HXGameObject.h"
#include "engine/HXObjcToCppMap.h"
#include "items/framework/HXTrajectoryDrawer.h"

struct _sHXTrajectoryTouchInfo {
    Point begin;                     // where the finger went down (points)
    Ptr<HXTrajectoryDrawer> drawer;  // this finger's preview
    std::string name;                // the object this throw makes, asked once as the finger went down
};

class HXTrajectoryObjectController : public HXGameItemController {
public:
    static constexpr float kWorldGravity = 30.0f;  // m/s², the preview's gravity in metres
    static constexpr float kPreviewDensity = 20.0f;
    static constexpr float kShotSoundWindow = 0.05f;

    HXTrajectoryObjectController();
    ~HXTrajectoryObjectController() override;
    bool initWithDictionary(const Dictionary* dict) override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;

    virtual bool canAddNewTrajectoryInPosition(Point point) { return true; }
    // The thrown object: position in points, angle in radians, velocity = the drag vector
    // in points (times "Speed" over the points-per-metre ratio it becomes metres per second).
    virtual Ptr<HXGameObject> createObjectAtPosAngleWithVelocity(Point pos, float angle, Point velocity);

    // The angle a throw ending as the drawer shows gets (0 unless turned to a wall).
    float angleForThrow(const HXTrajectoryDrawer* drawer) const;

    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    float initialSpeed() const { return initialSpeed_; }
    float touchDelay() const { return touchDelay_; }
    bool rotateToNearestGroundSide() const { return rotateToNearestGroundSide_; }
    b2Vec2 objectSizeParameters() const { return objectSizeParameters_; }
    const std::string& shotSoundName() const { return shotSoundName_; }
    size_t previewsCount() const { return touchMap_.count(); }
    HXTrajectoryDrawer* drawerForTouch(QKTouch* touch) const;

    std::string className() const override { return "HXTrajectoryObjectController"; }

private:
    HXObjcToCppMap<QKTouch, _sHXTrajectoryTouchInfo> touchMap_;
    bool multiTouchEnabled_ = true;
    bool rotateToNearestGroundSide_ = false;
    b2Vec2 objectSizeParameters_{0, 0};
    float touchDelay_ = 0;
    bool hasLastTouchDate_ = false;
    double lastTouchDate_ = 0;
    float initialSpeed_ = 6.0f;
    std::string shotSoundName_;
    std::string throwName_;  // while a release makes its object: the name its finger was given
};
