// A scoop thrown out of the ice-cream cone: it falls through the doll, the objects and the
// bottom edge onto a melt floor of its own a little below the ground line (or onto another
// ball's higher floor), turns static there and melts into a puddle for 2 s, then goes.
// Definition keys: "BallFrameName", "PoolFrameName", "ConversionFrameName".
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXIceCreamBall : public HXSimpleObject {
public:
    static constexpr float kMeltTime = 2.0f;

    ~HXIceCreamBall() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void createFloorConstraint();
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleBeginContact(b2Contact* contact) override;
    void handleEndContact(b2Contact* contact) override;
    void handlePostSolveContact(b2Contact* contact) override;
    void update(float dt) override;
    void beginMeltAnimation();

    // The height of the floor of a ball made at height y (metres).
    static float floorHeightForBallAt(float y);
    b2Body* floorForMelt() const { return floorForMelt_; }
    float floorHeight() const { return floorHeight_; }
    bool isStaticNeeded() const { return isStaticNeeded_; }
    bool melting() const { return melting_; }
    const Dictionary* objDict() const { return objDict_.get(); }

    std::string className() const override { return "HXIceCreamBall"; }

private:
    bool isOwnContact(b2Contact* contact) const;
    Ptr<Dictionary> objDict_;
    b2Body* floorForMelt_ = nullptr;
    float floorHeight_ = 0;
    bool isStaticNeeded_ = false;
    bool melting_ = false;
};
