// The big fish of the fish-slapping game: a long box held at one end by the player's
// finger (the controller's mouse joint), light under gravity, with three motion tails.
// While collisions are on it hits the character's parts, bruising them, and reports each
// contact to its delegate; it swishes as it swings.
#pragma once

#include "core/HXGameObject.h"
#include "platform/Geometry.h"

class HXSpankFishDelegate;

class HXSpankFish : public HXGameObject {
public:
    static constexpr const char* kFrame = "Game_Fish.png";
    static constexpr const char* kSwishSound = "Nunchaku_swish.wav";
    static constexpr float kHalfLength = 4.9f, kHalfHeight = 1.0f, kGripOffset = 4.5f;

    // The offset (in the body's frame, metres) of the tails' first point, by device.
    static float tailStart(bool tablet) { return tablet ? -6.0f : -6.6f; }
    // The swish of a swing rate (rad/s about the grip): whether it sounds, its volume and pitch
    // and its no-repeat window.
    struct Swish {
        bool sounds;
        float volume, pitch, window;
    };
    static Swish swishFor(int rate);

    bool initWithPosition(Point p);
    void setDelegate(HXSpankFishDelegate* d) { delegate_ = d; }
    bool isCollisionsEnabled() const { return isCollisionsEnabled_; }
    void setIsCollisionsEnabled(bool on) { isCollisionsEnabled_ = on; }

    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleBeginContact(b2Contact* contact) override;
    void update(float dt) override;

    std::string className() const override { return "HXSpankFish"; }

private:
    HXSpankFishDelegate* delegate_ = nullptr;  // the controller, which outlives the fish
    bool isCollisionsEnabled_ = false;
};
