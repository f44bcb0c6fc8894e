// The tank's shell: an explosive whose blast adds a flare and two shock-wave rings.
#pragma once

#include "engine/QKActionInstant.h"
#include "items/framework/HXExplosiveObject.h"

// A call that takes the node running it off its parent.
Ptr<QKCallBlockN> HXRemoveNodeAction();

class HXTankMissile : public HXExplosiveObject {
public:
    static constexpr const char* kExplosionSound = "tomahawk_explosion.wav";
    void explosionAction() override;
    unsigned wavesSent() const { return wavesSent_; }
    std::string className() const override { return "HXTankMissile"; }

private:
    unsigned wavesSent_ = 0;
};
