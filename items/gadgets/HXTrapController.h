// The bear trap item: every finger aims one trap with a throw preview; lifting it throws the
// trap from there along the drag, turned beforehand to the edge its flight is headed for
// (upside down for the ceiling, on its side for a wall). Touches lower than 1 m make none.
#pragma once

#include "core/HXGameItemController.h"
#include "engine/HXObjcToCppMap.h"
#include "items/gadgets/HXTrap.h"

struct _sHXTrapTouchInfo {
    Point start;      // where the finger went down (GL points)
    Ptr<HXTrap> trap;  // the trap being aimed, until the throw registers it
};

class HXTrapController : public HXGameItemController {
public:
    static constexpr float kMinTouchHeight = 1.0f;  // m
    static constexpr float kPreviewSpeedDivisor = 6.245f;
    static constexpr float kCeilingHeightPhone = 22.0f, kCeilingHeightTablet = 25.9f;  // m
    static constexpr float kLeftEdgeLanding = -2.0f;  // points

    HXTrapController() = default;
    ~HXTrapController() override;
    bool init() override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;

    // The throw's impulse per point of drag for a content scale.
    static float impulseFactorFor(float contentScale) { return contentScale == 1.0f ? 3.0f : 4.0f; }
    // The angle a trap flies at for its preview's highest point and landing x (points).
    static float flightAngleFor(float maxY, float endX, bool tablet);

    size_t aimedCount() const { return touchMap_.count(); }
    unsigned thrown() const { return thrown_; }

    std::string className() const override { return "HXTrapController"; }

private:
    HXObjcToCppMap<QKTouch, _sHXTrapTouchInfo> touchMap_;
    unsigned thrown_ = 0;
};
