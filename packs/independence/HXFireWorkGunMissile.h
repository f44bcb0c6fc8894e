// The firework gun's rocket: a firework rocket that snakes sideways on a sine as it flies
// (1.5 to 3.1 Hz, 0.6 to 1.8 m/s × ω), trails a coloured tail, and bursts when its point lies
// in any fixture (unless collisions are off) or when its lifetime ends. The burst rings, hurts
// and pushes like a small explosive, sizzles and bangs; at most ten bursts run at once, each
// holding its place for the 0.4 s of its sizzle, and giving it back however the sizzle ends.
// A rocket with an explode callback leaves every effect to the callback.
#pragma once

#include <string>

#include "packs/independence/HXFireWorkMissile.h"

class HXFireWorkGunMissile : public HXFireWorkMissile {
public:
    static constexpr unsigned kMaxExplosions = 10;

    bool initWithDefinitionPositionVelocityAngleAngularVelocity(const MissileDef& def, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    void update(float dt) override;
    void explode() override;
    std::string className() const override { return "HXFireWorkGunMissile"; }

    bool disableCollision() const { return disableCollision_; }
    void setDisableCollision(bool on) { disableCollision_ = on; }
    const std::string& itemID() const { return itemID_; }
    void setItemID(const std::string& id) { itemID_ = id; }
    float totalTime() const { return totalTime_; }
    float frequencyHz() const { return frequencyHz_; }
    float amplitude() const { return amplitude_; }
    bool directionCatched() const { return directionCatched_; }
    b2Vec2 direction() const { return direction_; }
    // Sets the wobble (tests).
    void setWobble(float frequencyHz, float amplitude, float totalTime) {
        frequencyHz_ = frequencyHz;
        amplitude_ = amplitude;
        totalTime_ = totalTime;
    }

    // ---- the bursts' counter ---------------------------------------------------------------
    static bool canRunExplosion();
    static void increaseExplosionCount();
    static void decreaseExplosionCount();
    static unsigned explosionCount();
    static void resetExplosionCount();  // a fresh stage (tests)

private:
    float totalTime_ = 0;
    float frequencyHz_ = 2.3f;
    float amplitude_ = 1.2f;
    bool directionCatched_ = false;
    b2Vec2 direction_{0, 0};
    bool disableCollision_ = false;
    std::string itemID_;
};
