// The mine: an explosive that lies on the stage and goes off at any touch of the character
// or another object, and from any explosion in range. With "transformOnGroundHit" the first
// ground contact settles it: the next update snaps it to a fixed distance from that edge,
// turned away from it, and makes it static. Body moves and type changes wait for update.
#pragma once

#include <box2d/box2d.h>

#include "items/framework/HXExplosiveObject.h"

class HXMines : public HXExplosiveObject {
public:
    // Where a settled mine lies: its centre this far from the edge (metres).
    static constexpr float kBottomEdgeY = 2.2f;
    static constexpr float kEdgeDistance = 0.6f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void hitGround(void* groundFixtureData) override;
    void update(float dt) override;
    bool shouldExplodeFromItem(const std::string& itemID) const override { return true; }
    void grumboWasHit() override;
    void otherObjectWasHit() override;

    // The edge name of a ground fixture's record ("" when there is none).
    static std::string edgeNameOfFixtureData(const void* groundFixtureData);
    // A body's velocity, for non-static bodies only; woken when it is not zero.
    static void setBodyVelocity(b2Body* body, const b2Vec2& velocity);

    bool minePositionChecked() const { return minePositionChecked_; }
    bool transformOnGroundHit() const { return transformOnGroundHit_; }
    bool bodyWasTransformed() const { return bodyWasTransformed_; }
    bool needToChangeBodyType() const { return needToChangeBodyType_; }
    int newBodyType() const { return newBodyType_; }
    float neededAngle() const { return neededAngle_; }
    b2Vec2 neededPos() const { return neededPos_; }

protected:
    // Records the body's pose as the one to take (neededPos, neededAngle).
    void recordBodyPose();

    bool minePositionChecked_ = false;
    bool transformOnGroundHit_ = false;
    bool bodyWasTransformed_ = false;
    bool needToChangeBodyType_ = false;
    int newBodyType_ = b2_staticBody;
    float neededAngle_ = 0;
    b2Vec2 neededPos_{0, 0};
};
