// A potted cactus thrown or dragged at the doll. A hit faster than 50 m/s sticks a needle
// ("Needle", HXKaktusNeedle) into the part it struck, one a second at most. Each strike of
// an arm costs that arm 10 health; below 0 the arm's fixture goes and its sprite flies off
// as a light physical particle that fades out. The arm fixtures are told by their friction
// in the shape: exactly 1.05 the left arm, exactly 1.1 the right one (a shape without them
// keeps its arms for good, logged once). Definition keys of its own: "leftCactusPart",
// "rightCactusPart" (the arms' frames). Dump section "household".
#pragma once

#include <array>

#include "core/PhysicParticle.h"
#include "items/framework/HXSimpleObject.h"

class HXKaktus : public HXSimpleObject {
public:
    static constexpr float kArmHealth = 100.0f;
    static constexpr float kArmDamage = 10.0f;
    static constexpr float kNeedleVelocity = 50.0f;  // more than this
    static constexpr double kNeedleInterval = 1.0;   // more than this, seconds
    static constexpr float kLeftArmFriction = 1.05f;
    static constexpr float kRightArmFriction = 1.1f;
    static constexpr float kArmLifeTime = 1.0f, kArmFadeTime = 1.0f, kArmStep = 0.01f;

    ~HXKaktus() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void hitGrumboWithFixture(b2Body* part, b2Fixture* ownFixture) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void update(float dt) override;
    void particleFromSprite(QKSprite* sprite);
    void preStep(float dt);
    void objectWillRemoveFromCache() override;
    std::string className() const override { return "HXKaktus"; }

    float leftHealth() const { return kaktusHealth_Left_; }
    float rightHealth() const { return kaktusHealth_Right_; }
    bool leftBroken() const { return leftPart_broken_; }
    bool rightBroken() const { return rightPart_broken_; }
    b2Fixture* leftFixture() const { return leftF_; }
    b2Fixture* rightFixture() const { return rightF_; }
    QKSprite* leftArm() const { return left_.get(); }
    QKSprite* rightArm() const { return right_.get(); }
    unsigned particleCount() const { return particleCount_; }
    const PhysicParticle& part(unsigned i) const { return parts_[i]; }
    unsigned needlesMade() const { return needlesMade_; }

private:
    void breakArm(b2Fixture*& fixture, Ptr<QKSprite>& arm);
    Ptr<QKSprite> left_, right_;
    b2Fixture* leftF_ = nullptr;
    b2Fixture* rightF_ = nullptr;
    float kaktusHealth_Left_ = kArmHealth, kaktusHealth_Right_ = kArmHealth;
    bool leftPart_broken_ = false, rightPart_broken_ = false;
    std::array<PhysicParticle, 2> parts_;
    unsigned particleCount_ = 0;
    bool needToCreateNeedle_ = false;
    b2Body* touchedPart_ = nullptr;
    double lastCreateTime_ = 0;
    unsigned needlesMade_ = 0;
};
