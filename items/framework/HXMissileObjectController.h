// The controller of items shot from the finger: a swipe launches the item's object from
// where the finger was lifted along the last stretch of the swipe (its three newest
// points); a tap launches it toward the character's torso. The object comes from the
// factory's missile creation, so any item whose class takes an initial motion can be shot.
//
// Controller keys: "MultiTouchEnabled" (YES), "Speed" (300 m/s), "AngularVelocity" and
// "AngularVelocityVar" (rad/s: spin = base + spread × r, r in [-1, 1)), "shotSound".
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "core/HXGameObject.h"
#include "engine/HXObjcToCppMap.h"

struct _sHXMissleTouchInfo {
    std::vector<Point> points;  // newest first, at most three (points)
};

class HXMissileObjectController : public HXGameItemController {
public:
    static constexpr size_t kKeptPoints = 3;
    static constexpr float kShotSoundWindow = 0.05f;

    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;

    // Position in metres, unit direction.
    virtual Ptr<HXGameObject> createObjectAtPosWithDirection(const b2Vec2& position, const b2Vec2& direction);
    // The unit direction of a shot from the finger's points (newest first); toward the
    // torso for a tap; zero when that too has no length.
    static b2Vec2 shotDirection(const std::vector<Point>& points, Point torso);

    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    float missileSpeed() const { return missileSpeed_; }
    float angularVelocity() const { return angularVelocity_; }
    float angularVelocityVar() const { return angularVelocityVar_; }
    const std::string& shotSoundName() const { return shotSoundName_; }
    const _sHXMissleTouchInfo* recordForTouch(QKTouch* touch) const { return touchMap_.get(touch); }
    size_t recordsCount() const { return touchMap_.count(); }

    std::string className() const override { return "HXMissileObjectController"; }

private:
    HXObjcToCppMap<QKTouch, _sHXMissleTouchInfo> touchMap_;
    bool uniqueObjectsClass_ = false;
    bool multiTouchEnabled_ = true;
    float missileSpeed_ = 300.0f;
    std::string shotSoundName_;
    float angularVelocity_ = 0;
    float angularVelocityVar_ = 0;
};
