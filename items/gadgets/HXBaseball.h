// A baseball. Made without a body while a finger aims it (its throw preview shows
// meanwhile); the controller builds the body where the finger leaves the screen and
// throws it. The body: a circle of 0.65 m (density 50, friction 0.7, restitution 0.4)
// whose mass is then set to 10 kg with inertia 3, kind 1, two pale trails. A ball faster
// than 25 m/s that hits the doll pushes the part (70 x its velocity) and bruises it; a
// ground contact faster than 1 m/s knocks ("Baseball_ball.wav", once per 0.15 s).
// Balls stay on the stage when another item is chosen; the registry may take them away.
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "items/framework/HXTrajectoryDrawer.h"

class HXBaseball : public HXGameObject, public HXDecorItemProtocol, public HXGameObjectProtocolDefault {
public:
    static constexpr int kKind = 1;
    static constexpr float kRadius = 0.65f;
    static constexpr float kMass = 10.0f, kInertia = 3.0f;
    static constexpr float kExtremumSpeed = 1.0f;   // m/s: below it the ball tops out
    static constexpr float kFallHeight = 0.78125f;  // m
    static constexpr float kBruiseSpeed = 25.0f;    // m/s
    static constexpr float kPartPush = 70.0f;
    static constexpr float kSoundSpeed = 1.0f;      // m/s
    static constexpr float kSoundWindow = 0.15f;
    static constexpr int kTailZ = 200;
    static constexpr const char* kDefinitionName = "Baseball1";
    static constexpr const char* kFrameName = "BaseBall.png";
    static constexpr const char* kGroundSound = "Baseball_ball.wav";

    // The preview speed's divisor on a content scale.
    static float massFactorForScale(float contentScale) { return contentScale == 1.0f ? 1.95f : 2.1f; }
    // The volume of a ground knock at an approach speed.
    static float groundVolumeFor(float approach);

    HXBaseball();
    ~HXBaseball() override;
    // The controller's ball: a preview from the pool, no body yet.
    bool init() override;
    // The factory's ball: the body at once, the definition's "itemID"; no preview.
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    // The body at a point in metres; false without a world.
    bool initPhysicWithPosition(const b2Vec2& position);

    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    std::string getItemID() const override { return itemID_; }
    std::string className() const override { return "HXBaseball"; }

    HXTrajectoryDrawer* trajectoryDrawer() const { return trajectoryDrawer_.get(); }
    // Stops the preview and gives its drawer back to the pool for good (a stopped drawer
    // may serve another preview at once).
    void stopPreview();
    float baseballMass() const { return baseballMass_; }
    bool isExtremumReached() const { return isExtremumReached_; }
    bool isFall() const { return isFall_; }
    unsigned bruises() const { return bruises_; }
    unsigned knocks() const { return knocks_; }

private:
    Ptr<HXTrajectoryDrawer> trajectoryDrawer_;
    float baseballMass_ = 1.95f;
    bool isExtremumReached_ = false;
    bool isFall_ = false;
    std::string itemID_;
    // A hit on the doll noted in the step, acted on in the next update.
    b2Body* hitPart_ = nullptr;
    b2Vec2 hitVelocity_{0, 0};
    unsigned bruises_ = 0, knocks_ = 0;
};
