// The boomerang's controller: a swipe throws a boomerang from where the finger last was,
// in the direction of the whole swipe, at 10 m/s with a spin of 2 rad/s; a tap (or a
// swipe without any sideways movement) throws it at the character's trunk. At most three
// fly at once: a fourth removes the oldest.
#pragma once

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"

#include "engine/QKTouch.h"

class HXBoomerangController : public HXGameItemController {
public:
    static constexpr float kThrowSpeed = 10.0f;
    static constexpr float kThrowSpin = 2.0f;
    static constexpr unsigned kMaxBoomerangs = 3;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;

    // The throw's direction for a swipe of `impulse` ending at `end` (points), with the
    // trunk at `trunk` (points).
    static b2Vec2 throwDirection(const b2Vec2& impulse, const b2Vec2& end, const b2Vec2& trunk);

    bool isFollowing() const { return currentTouch_.get() != nullptr; }
    b2Vec2 initialImpulse() const { return initialImpulse_; }
    unsigned thrown() const { return thrown_; }
    std::string className() const override { return "HXBoomerangController"; }

private:
    WeakPtr<QKTouch> currentTouch_;  // the followed touch, not retained
    b2Vec2 previosLocation_{0, 0};
    b2Vec2 initialImpulse_{0, 0};
    unsigned thrown_ = 0;
};
