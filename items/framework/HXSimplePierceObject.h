// A simple object with a tip that sticks: the first fixture its shape marks as a sensor is
// the tip (made solid). When the tip meets the ground faster than "GroundPierceVel" or a
// character part faster than "GrumboPierceVel" (m/s, 50 each), the object welds itself
// there (strength 4000 × its own mass) and hands its momentum to what it hit. At most
// "MaxOnGrumbo" (3; 0 counts as 1) such objects stay stuck in the character: a new cling
// pushes the oldest out. A held object never sticks; taking a stuck one frees it.
#pragma once

#include <vector>

#include "items/framework/HXSimpleObject.h"

class HXSimplePierceObject : public HXSimpleObject {
public:
    static constexpr float kPierceClingStrength = 4000.0f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool shouldClingTo(b2Body* body) override;
    void clingTo(b2Body* body) override;
    bool clingOverloads(float dt) override;
    void objectDidClungTo(b2Body* body) override;
    void objectDidDeclungFrom(b2Body* body) override;
    void setIsObjectTaken(bool taken) override;

    bool pierceGrumbo() const { return pierceGrumbo_; }
    b2Body* piercedBody() const { return piercedBody_; }
    b2Fixture* pierceObjectFixture() const { return pierceObjectFixture_; }
    float grumboPierceVelocity() const { return grumboPierceVelocity_; }
    float groundPierceVelocity() const { return groundPierceVelocity_; }
    unsigned pierceOnGrumboMax() const { return pierceOnGrumboMax_; }
    bool pierceFixtureCollideDetected() const { return pierceFixtureCollideDetected_; }
    // How many times its own momentum a pierced body receives (1 unless a subclass says).
    float impulseFactor() const { return impulseFactor_; }
    void setImpulseFactor(float f) { impulseFactor_ = f; }
    // For tests: mark a tip contact as the pre-solve does.
    void setPierceFixtureCollideDetected(bool on) { pierceFixtureCollideDetected_ = on; }

    // The point of the tip's shape that replaces an anchor (both in the object's frame): for
    // a polygon the midpoint of the vertex nearest the anchor and the nearest other vertex,
    // for a circle the point of the circle toward the anchor.
    static b2Vec2 testPointToOverlapFixture(const b2Vec2& point, const b2Fixture* fixture);
    static b2Vec2 calculateMagicPointFromArrayAndPoint(const std::vector<b2Vec2>& vertices, const b2Vec2& point);

    std::string className() const override { return "HXSimplePierceObject"; }

private:
    // Pushes the oldest objects stuck in the character out until a new one fits.
    void trimObjectsStuckInGrumbo();
    b2Fixture* pierceObjectFixture_ = nullptr;
    bool pierceFixtureCollideDetected_ = false;
    float grumboPierceVelocity_ = 50.0f;
    float groundPierceVelocity_ = 50.0f;
    float impulseFactor_ = 1.0f;
    bool pierceGrumbo_ = false;
    unsigned pierceOnGrumboMax_ = 3;
    b2Body* piercedBody_ = nullptr;
    float blitzPoints_ = 0;  // the weapon's blitz points, asked when it is made
};
