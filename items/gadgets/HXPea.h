// A pea shot out of the doll in a fart flight: a small bouncing ball (kind 67) on the game
// layer. While inactive it passes through the doll's parts; its first contact with
// anything else makes it active, and it collides as any ball from then on.
#pragma once

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKSprite.h"

// A solid circle on the body (category 1, every mask bit, no group): the peas' and the slop
// lumps' fixtures.
b2Fixture* HXAddBallFixture(b2Body* body, float radius, const b2Vec2& centre, float density, float friction,
                            float restitution);

class HXPea : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kKind = 67;
    static constexpr float kRadius = 0.2f;
    static constexpr const char* kFrame = "Pea.png";

    bool initWithPosition(const b2Vec2& position);
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool isActive() const { return isActive_; }
    void setIsActive(bool on) { isActive_ = on; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    std::string getItemID() const override { return "Pea"; }
    std::string className() const override { return "HXPea"; }

private:
    bool isActive_ = true;
};
