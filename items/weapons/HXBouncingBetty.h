// The bouncing mine: it digs itself into the edge it lands on (a kinematic body slowing by
// 5 % a frame until it stops or its centre passes the edge's face, then static, its top
// showing); a touch makes it leap out of the ground at 40 m/s as a kinematic sensor and
// explode "JumpDelay" seconds later (0.2). A touch before it landed explodes it at once;
// touches while it flies do nothing. "JumpSound" plays and the "JumpParticleSystem" systems
// (a name or a list) start at the jump.
#pragma once

#include <string>
#include <vector>

#include "items/weapons/HXMines.h"

class HXBouncingBetty : public HXMines {
public:
    enum State { kNotLanded = 0, kDigging = 1, kJumping = 2 };
    static constexpr float kJumpSpeed = 40.0f;
    static constexpr float kDigSpeed = 20.0f;
    static constexpr float kDigSlowDown = 0.95f;
    static constexpr float kStopSpeed = 0.01f;

    ~HXBouncingBetty() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void hitGround(void* groundFixtureData) override;
    void update(float dt) override;
    void grumboWasHit() override;
    void otherObjectWasHit() override;
    void stopDigging();
    void jump();

    int currentState() const { return currentState_; }
    float jumpDelay() const { return jumpDelay_; }
    b2Vec2 flightDirection() const { return flightDirection_; }
    b2Vec2 digingSpeed() const { return digingSpeed_; }
    bool needToDecreaseSpeed() const { return needToDecreaseSpeed_; }
    bool needJump() const { return needJump_; }
    const std::string& jumpSound() const { return jumpSound_; }
    const std::vector<Ptr<QKParticleSystem>>& jumpParticleSystems() const { return jumpParticleSystems_; }

private:
    void touched();

    int currentState_ = kNotLanded;
    float jumpDelay_ = 0.2f;
    b2Vec2 flightDirection_{0, 0};
    b2Vec2 digingSpeed_{0, 0};
    bool needToDecreaseSpeed_ = false;
    bool needJump_ = false;
    std::string jumpSound_;
    std::vector<Ptr<QKParticleSystem>> jumpParticleSystems_;
};
