// A formation of the planes parade: a lead plane and two escorts flying a route of points 0.5 m
// apart, one point a frame (so the speed follows the frame rate). The escorts keep their offsets
// (style 0), drift apart sideways (style 1) or come in from both sides into formation (style 2).
// While it flies the doll dances; a third of the way through it makes a remark. At the last
// point the formation asks to be let go (suicide notification). No body; not takeable.
#pragma once

#include <box2d/box2d.h>

#include "character/HXGrumboActionDance.h"
#include "core/HXGameObject.h"
#include "engine/cppArray.h"
#include "packs/independence/HXINDPlaner.h"

class HXINDPlane : public HXGameObject {
public:
    static constexpr float kSpreadFactor = 1.015f;
    static constexpr float kJoinFactor = 0.96f;
    static constexpr const char* kSound = "f_22.wav";

    ~HXINDPlane() override;
    std::string className() const override { return "HXINDPlane"; }
    // A route of at least two points (m); false for a shorter one.
    bool initPlaneWithTrajectory(const cppArray<b2Vec2>& route);
    void update(float dt) override;
    void objectWillRemoveFromCache() override;

    // The escorts' paths of a route flown in a style, from their offsets (along and across the
    // first heading) and a third of the point count.
    static void buildEscortPaths(const cppArray<b2Vec2>& route, int style, b2Vec2 positionUp, b2Vec2 positionDown,
                                 unsigned halfTrajectoryCount, cppArray<b2Vec2>& up, cppArray<b2Vec2>& down);

    const cppArray<b2Vec2>& trajectoryArray() const { return trajectoryArray_; }
    const cppArray<b2Vec2>& trajectoryArrayUp() const { return trajectoryArrayUp_; }
    const cppArray<b2Vec2>& trajectoryArrayDown() const { return trajectoryArrayDown_; }
    unsigned currentPoint() const { return currentPoint_; }
    unsigned halfTrajectoryCount() const { return halfTrajectoryCount_; }
    int postEffectType() const { return postEffectType_; }
    bool isFinished() const { return finished_; }
    bool hasRemarked() const { return remarked_; }
    bool isSoundOn() const { return soundOn_; }
    HXINDPlaner* planeMain() const { return planeMain_.get(); }
    HXINDPlaner* planeUp() const { return planeUp_.get(); }
    HXINDPlaner* planeDown() const { return planeDown_.get(); }
    HXGrumboActionDance* danceAction() const { return danceAction_.get(); }

private:
    cppArray<b2Vec2> trajectoryArray_{10}, trajectoryArrayUp_{10}, trajectoryArrayDown_{10};
    b2Vec2 positionUp_{0, 0}, positionDown_{0, 0};
    Ptr<HXINDPlaner> planeMain_, planeUp_, planeDown_;
    unsigned currentPoint_ = 0;
    unsigned halfTrajectoryCount_ = 0;
    int postEffectType_ = 0;
    Ptr<HXGrumboActionDance> danceAction_;
    bool finished_ = false, remarked_ = false, soundOn_ = false;
};
