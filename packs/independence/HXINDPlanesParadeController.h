// The planes parade: a tap sends a formation of three smoking planes on a straight line in a
// random direction through the tapped point; a finger drawn across the field gives a route of
// points 0.5 m apart turning at most 10 degrees a point, which the next formation flies,
// extended at both ends until it leaves the field. One formation flies at a time: a route is
// flown once its finger lifts, at once, or, when a formation still flies then, as soon as that
// one is gone (the last route released waits). Dump section "planes".
#pragma once

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "engine/cppArray.h"
#include "packs/independence/HXINDPlane.h"
#include "platform/StateDump.h"

class HXINDPlanesParadeController : public HXGameItemController {
public:
    static constexpr float kSpacing = 0.5f;          // m between route points
    static constexpr float kMaxTurnCos = 0.9848077f;  // cos 10 degrees
    static constexpr float kMaxTurn = 0.1745329f;     // 10 degrees
    static constexpr float kBoxMargin = 8.0f;         // m around the field where routes end

    ~HXINDPlanesParadeController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    std::string className() const override { return "HXINDPlanesParadeController"; }

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;
    void controllerWillChangedTo(const std::string* itemID) override;
    void objectDidSuicide(Notification* n) override { planeWasDestroyed(n); }
    void planeWasDestroyed(Notification* n);

    void addPoint(b2Vec2 target);
    void cleanTrajectory();
    void buildFinalTrajectory(const cppArray<b2Vec2>& points);
    void buildFinalTrajectoryRandomly(const cppArray<b2Vec2>& points);
    void startPlanesWithTrajectory(const cppArray<b2Vec2>& route);
    void update(float dt) override;

    // The drawn points extended at both ends through the field's box (m): backward along the
    // first segment from its first point outside, forward along the last to its first outside.
    static cppArray<b2Vec2> extendedRoute(const cppArray<b2Vec2>& points);
    // The largest turn between successive segments of a route, degrees.
    static float maxTurnDegrees(const cppArray<b2Vec2>& route);

    const cppArray<b2Vec2>& trajectoryArray() const { return trajectoryArray_; }
    // A route released while a formation flew, flown when it is gone (empty when none waits).
    const cppArray<b2Vec2>& pendingRoute() const { return pendingRoute_; }
    HXINDPlane* currentPlane() const { return currentPlane_.get(); }
    QKTouch* currentTouch() const { return currentTouch_.get(); }
    unsigned formations() const { return formations_; }
    nlohmann::json dumpJson() const;

private:
    void endFlight();

    cppArray<b2Vec2> trajectoryArray_{10};
    cppArray<b2Vec2> pendingRoute_{10};
    Ptr<HXINDPlane> currentPlane_;
    Ptr<QKTouch> currentTouch_;
    unsigned formations_ = 0;
    float lastMaxTurn_ = 0;
    StateDumpEntry dumpEntry_;
};
