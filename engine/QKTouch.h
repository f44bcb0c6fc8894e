// A touch as the engine sees it: one finger (or the mouse) from its beginning to
// its end. Locations are in view coordinates (origin top-left, points); the
// director's convertToGL turns them into surface units (origin bottom-left).
#pragma once

#include <vector>

#include "platform/Geometry.h"
#include "platform/Object.h"

enum class QKTouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class QKTouch : public Object {
public:
    QKTouch(long touchId, Point viewLocation, double timestamp)
        : id_(touchId), location_(viewLocation), previous_(viewLocation), timestamp_(timestamp) {}

    long touchId() const { return id_; }
    QKTouchPhase phase() const { return phase_; }
    Point locationInView() const { return location_; }
    Point previousLocationInView() const { return previous_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }

    // Moves the touch (the platform side: the window or the script player).
    void moveTo(Point viewLocation, double timestamp) {
        previous_ = location_;
        location_ = viewLocation;
        timestamp_ = timestamp;
        phase_ = QKTouchPhase::Moved;
    }
    // Stamps the touch without moving it (a finger lifted where it last moved).
    void setTimestamp(double timestamp) { timestamp_ = timestamp; }
    void setPhase(QKTouchPhase p) { phase_ = p; }
    void setTapCount(int n) { tapCount_ = n; }

private:
    long id_;
    QKTouchPhase phase_ = QKTouchPhase::Began;
    Point location_, previous_;
    double timestamp_;
    int tapCount_ = 1;
};

using QKTouchSet = std::vector<Ptr<QKTouch>>;
// Whether the set holds the touch.
inline bool qkTouchSetHolds(const QKTouchSet& touches, const QKTouch* t) {
    for (const auto& touch : touches)
        if (touch.get() == t) return true;
    return false;
}

// The platform's event that carries touches: all touches currently on the view.
class QKEvent : public Object {
public:
    QKTouchSet allTouches;
    double timestamp = 0;
};

// Receives the filtered touch events of the GL view (the touch dispatcher).
class EAGLTouchDelegate {
public:
    virtual ~EAGLTouchDelegate() = default;
    virtual void touchesBeganWithEvent(const QKTouchSet& touches, QKEvent* event) = 0;
    virtual void touchesMovedWithEvent(const QKTouchSet& touches, QKEvent* event) = 0;
    virtual void touchesEndedWithEvent(const QKTouchSet& touches, QKEvent* event) = 0;
    virtual void touchesCancelledWithEvent(const QKTouchSet& touches, QKEvent* event) = 0;
};
