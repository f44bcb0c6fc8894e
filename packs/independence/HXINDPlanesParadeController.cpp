/*
 * Turns one finger's path into an evenly spaced, gently curving route and hands it to a formation,
 * holding at most one formation and one waiting route. The touch methods collect points in
 * trajectoryArray_ through addPoint; on release they go to buildFinalTrajectory, or into
 * pendingRoute_ while currentPlane_ is set. planeWasDestroyed clears currentPlane_, and the next
 * update launches what waits. Both build methods pass through extendedRoute, which makes a new
 * array, so the collected points may be cleared right afterwards.
 */
#include "packs/independence/HXINDPlanesParadeController.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXINDPlanesParadeController, HXGameItemController);

namespace {
b2Vec2 touchMetres(const QKTouch* t) {
    QKDirector* director = QKDirector::sharedDirector();
    const Point p = director ? director->convertToGL(t->locationInView()) : t->locationInView();
    return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
}
// Inside the flight box on the right, top and bottom (the left edge ends a walk on its own).
bool inBox(b2Vec2 p) {
    const float m = HXINDPlanesParadeController::kBoxMargin;
    return p.x < HXWorldSize.x + m && p.y > -m && p.y < HXWorldSize.y + m;
}
// Steps from p by s while the point is in the box, to the first point outside; the steps taken.
uint32_t stepsOut(b2Vec2 p, b2Vec2 s) {
    uint32_t k = 0;
    // A zero step never leaves the box; a route that long would not fit anyway.
    if (s.LengthSquared() < 1e-12f) return 0;
    while (inBox(p) && k < 100000) {
        p += s;
        ++k;
        // inBox ignores the left edge, so this is what ends a walk to the left, with the outside
        // point counted: from (1, 5) by (-0.5, 0) the result is 18, ending at x = -8.
        if (p.x <= -HXINDPlanesParadeController::kBoxMargin) break;
    }
    return k;
}
}  // namespace

HXINDPlanesParadeController::~HXINDPlanesParadeController() {
    currentPlane_ = nullptr;
    currentTouch_ = nullptr;
    pendingRoute_.clear();
    cleanTrajectory();
}

bool HXINDPlanesParadeController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    scheduleInterval(schedule_selector(HXINDPlanesParadeController::update), 0.016f);
    dumpEntry_ = StateDumpEntry("planes", "parade", [this] { return dumpJson(); });
    return true;
}

void HXINDPlanesParadeController::touchesBegin(const QKTouchSet& touches) {
    if (currentTouch_ || touches.empty()) return;
    currentTouch_ = *touches.begin();
    trajectoryArray_.append(touchMetres(currentTouch_.get()));
    // With nothing flying, the touch launches a formation at once, before it is known whether the
    // finger will draw; a route drawn while that one flies has to wait. cleanTrajectory keeps the
    // touched point because currentTouch_ is already set, so drawing goes on from there.
    if (!currentPlane_) {
        buildFinalTrajectoryRandomly(trajectoryArray_);
        cleanTrajectory();
    }
}

void HXINDPlanesParadeController::touchesMoved(const QKTouchSet& touches) {
    if (!currentTouch_ || !qkTouchSetHolds(touches, currentTouch_.get()) || trajectoryArray_.count == 0) return;
    const b2Vec2 to = touchMetres(currentTouch_.get());
    b2Vec2 u = to - trajectoryArray_[trajectoryArray_.count - 1];
    const float d = u.Normalize();
    // Short moves are not lost: the distance is measured from the last route point, not from the
    // last touch event, so they add up.
    if (d <= kSpacing) return;
    // The 2 is 1 / kSpacing, so the two must change together. A straight move of 1.3 m gives two
    // points and leaves about 0.3 m for the next event.
    const int n = static_cast<int>(std::floor(2 * d));
    for (int i = 0; i < n; ++i) addPoint(trajectoryArray_[trajectoryArray_.count - 1] + kSpacing * u);
}

void HXINDPlanesParadeController::touchesEnded(const QKTouchSet& touches) {
    if (!currentTouch_ || !qkTouchSetHolds(touches, currentTouch_.get())) return;
    // A single point is a plain tap, which touchesBegin has already answered if nothing flew, so
    // it makes no route.
    if (trajectoryArray_.count >= 2) {
        if (!currentPlane_) {
            buildFinalTrajectory(trajectoryArray_);
        } else {
            pendingRoute_.clear();
            for (const b2Vec2& p : trajectoryArray_) pendingRoute_.append(p);
        }
    }
    // Released before the clean-up, since cleanTrajectory would otherwise keep the last point and
    // join it to the next finger's route.
    currentTouch_ = nullptr;
    cleanTrajectory();
}

void HXINDPlanesParadeController::addPoint(b2Vec2 target) {
    if (trajectoryArray_.count == 0) {
        trajectoryArray_.append(target);
        return;
    }
    const b2Vec2 L = trajectoryArray_[trajectoryArray_.count - 1];
    b2Vec2 v = target - L;
    if (v.Length() >= b2_epsilon) v.Normalize();
    b2Vec2 w = v;
    if (trajectoryArray_.count >= 2) {
        w = L - trajectoryArray_[trajectoryArray_.count - 2];
        w.Normalize();
    }
    // A smaller cosine means a sharper turn than allowed; the step then leaves the old direction w
    // by 10 degrees towards the target's side. Heading (1, 0) with the target straight up gives v
    // = (0.985, 0.174), so the route arcs round and can stray from the finger's path.
    if (b2Dot(v, w) < kMaxTurnCos) {
        const float a = b2Cross(w, v) > 0 ? kMaxTurn : -kMaxTurn;
        v = b2Vec2(w.x * std::cos(a) - w.y * std::sin(a), w.x * std::sin(a) + w.y * std::cos(a));
    }
    trajectoryArray_.append(L + kSpacing * v);
}

void HXINDPlanesParadeController::cleanTrajectory() {
    if (currentTouch_ && trajectoryArray_.count > 0) {
        const b2Vec2 last = trajectoryArray_[trajectoryArray_.count - 1];
        trajectoryArray_.clear();
        trajectoryArray_.append(last);
    } else {
        trajectoryArray_.clear();
    }
}

cppArray<b2Vec2> HXINDPlanesParadeController::extendedRoute(const cppArray<b2Vec2>& points) {
    cppArray<b2Vec2> route(points.count + 16);
    if (points.count < 2) {
        for (const b2Vec2& p : points) route.append(p);
        return route;
    }
    const b2Vec2 P0 = points[0], s = P0 - points[1];
    // The walk in stepsOut does not notice a start already past the left edge, hence the test on x
    // here and for the far end.
    const uint32_t k = P0.x > -kBoxMargin ? stepsOut(P0, s) : 0;
    // The farthest point goes in first, so that the flight begins outside: (1, 5), (1.5, 5) gains
    // 18 points in front, from (-8, 5) to (0.5, 5).
    for (uint32_t i = k; i >= 1; --i) route.append(P0 + static_cast<float>(i) * s);
    for (const b2Vec2& p : points) route.append(p);
    const b2Vec2 Q2 = route[route.count - 1], t = Q2 - route[route.count - 2];
    const uint32_t m = Q2.x > -kBoxMargin ? stepsOut(Q2, t) : 0;
    for (uint32_t i = 1; i <= m; ++i) route.append(Q2 + static_cast<float>(i) * t);
    return route;
}

float HXINDPlanesParadeController::maxTurnDegrees(const cppArray<b2Vec2>& route) {
    float most = 0;
    for (uint32_t i = 2; i < route.count; ++i) {
        const b2Vec2 a = route[i - 1] - route[i - 2], b = route[i] - route[i - 1];
        if (a.LengthSquared() < 1e-12f || b.LengthSquared() < 1e-12f) continue;
        // The cross and dot products give the signed angle between the segments, whatever their
        // lengths; (1, 0) followed by (0, 1) counts as 90.
        const float turn = std::fabs(std::atan2(b2Cross(a, b), b2Dot(a, b))) * 180.0f / b2_pi;
        most = std::max(most, turn);
    }
    return most;
}

void HXINDPlanesParadeController::buildFinalTrajectory(const cppArray<b2Vec2>& points) {
    startPlanesWithTrajectory(extendedRoute(points));
}

// A straight line through the first point: flown in the direction opposite to the step drawn.
void HXINDPlanesParadeController::buildFinalTrajectoryRandomly(const cppArray<b2Vec2>& points) {
    if (points.count == 0) return;
    const float a = static_cast<float>(Random::next32() % 361) * b2_pi / 180.0f;
    const b2Vec2 s(kSpacing * std::cos(a), kSpacing * std::sin(a));
    // Two points are enough, as extendedRoute lengthens the line both ways.
    cppArray<b2Vec2> line(2);
    line.append(points[0]);
    line.append(points[0] - s);
    startPlanesWithTrajectory(extendedRoute(line));
}

void HXINDPlanesParadeController::startPlanesWithTrajectory(const cppArray<b2Vec2>& route) {
    auto plane = make<HXINDPlane>();
    if (!plane->initPlaneWithTrajectory(route)) return;
    // Set after init has succeeded, so a refused route leaves the formation state and the count as
    // they were.
    currentPlane_ = plane;
    lastMaxTurn_ = maxTurnDegrees(route);
    ++formations_;
}

// A route released while the last formation flew is flown as soon as it is gone; what a finger
// still down draws waits for the finger to lift, so the route is flown whole as drawn.
void HXINDPlanesParadeController::update(float) {
    if (!currentPlane_ && pendingRoute_.count >= 2) {
        buildFinalTrajectory(pendingRoute_);
        pendingRoute_.clear();
    }
}

void HXINDPlanesParadeController::planeWasDestroyed(Notification* n) {
    // The sender is compared with the current formation, so a notification from another object
    // does not free the slot.
    if (!n || !currentPlane_ || n->object().object() != static_cast<Object*>(currentPlane_.get())) return;
    currentPlane_ = nullptr;
}

void HXINDPlanesParadeController::endFlight() {
    // A flight cut short posts no suicide notification, so its update is unscheduled here, before
    // the reference is dropped.
    if (currentPlane_) currentPlane_->objectWillRemoveFromCache();
    currentPlane_ = nullptr;
    currentTouch_ = nullptr;
    pendingRoute_.clear();
    cleanTrajectory();
}

void HXINDPlanesParadeController::gameWillResetObjects() { endFlight(); }

void HXINDPlanesParadeController::controllerWillChangedTo(const std::string* itemID) {
    HXGameItemController::controllerWillChangedTo(itemID);
    // Stops this controller's own update, which would otherwise launch waiting routes.
    unscheduleAllSelectors();
    endFlight();
}

nlohmann::json HXINDPlanesParadeController::dumpJson() const {
    nlohmann::json j;
    j["flying"] = currentPlane_ != nullptr;
    j["formations"] = formations_;
    j["collected"] = trajectoryArray_.count;
    j["pending"] = pendingRoute_.count;
    j["tracking"] = currentTouch_ != nullptr;
    if (currentPlane_) {
        j["routeLength"] = currentPlane_->trajectoryArray().count;
        j["point"] = currentPlane_->currentPoint();
        j["style"] = currentPlane_->postEffectType();
        j["remarked"] = currentPlane_->hasRemarked();
        j["maxTurn"] = lastMaxTurn_;
        if (QKSprite* s = currentPlane_->planeMain() ? currentPlane_->planeMain()->sprite() : nullptr) {
            // In points, metres times HXPTMRatio, unlike the route itself.
            j["x"] = s->position().x;
            j["y"] = s->position().y;
        }
    }
    return j;
}
