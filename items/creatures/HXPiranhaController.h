// The piranha item: every finger draws a throw preview; lifting it throws a flapping
// piranha (HXPiranha) from there along the drag, flipped to face right on a drag to the
// right. At most six fish: a seventh first takes the oldest away. While piranhas bite a
// part, the controller shakes that part every 0.02 s with a random impulse (the same
// for one fish or many). Dump section "piranhas".
#pragma once

#include <array>
#include <map>
#include <string>

#include "core/HXGameItemController.h"
#include "engine/HXObjcToCppMap.h"
#include "items/creatures/HXPiranha.h"
#include "items/creatures/HXPiranhaDelegate.h"

struct _sHXPiranhaTouchInfo {
    Point start;           // where the finger went down (GL points)
    Ptr<HXPiranha> piranha;  // the fish being aimed, until the throw registers it
};

class HXPiranhaController : public HXGameItemController, public HXPiranhaDelegate {
public:
    static constexpr float kUpdateInterval = 0.02f;
    static constexpr float kPreviewSpeedFactor = 0.5f / 2.245f;
    static constexpr float kPreviewGravity = 1.0f;  // points a second squared
    static constexpr unsigned kMaxPiranhas = 6;
    static constexpr float kShakeFactor = 0.8f;

    static HXPiranhaController* current();

    HXPiranhaController();
    ~HXPiranhaController() override;
    bool init() override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void update(float dt) override;
    void gameDidResetObjects() override {}

    void biteGrumboPart(const std::string& partName) override;
    void removePiranhaFormPart(const std::string& partName) override;

    // The throw's impulse factor for a content scale and device.
    static float impulseFactorFor(float contentScale, bool tablet);
    // The shaking impulse for two random integers (each component in [-4000, 3920]).
    static b2Vec2 shakeImpulseFor(uint32_t u, uint32_t v);
    // The parts in the order they are shaken.
    static const std::array<const char*, 6>& shakeOrder();

    int bitesOn(const std::string& partName) const;
    const std::map<std::string, int>& bitedParts() const { return bitedParts_; }
    size_t aimedCount() const { return touchMap_.count(); }
    unsigned shakes() const { return shakes_; }
    b2Vec2 lastShake() const { return lastShake_; }
    unsigned thrown() const { return thrown_; }

    std::string className() const override { return "HXPiranhaController"; }

private:
    HXObjcToCppMap<QKTouch, _sHXPiranhaTouchInfo> touchMap_;
    std::map<std::string, int> bitedParts_;
    unsigned shakes_ = 0;
    b2Vec2 lastShake_{0, 0};
    unsigned thrown_ = 0;
};
