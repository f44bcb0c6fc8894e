// The claymore: a directional mine on two legs. Thrown or carried, it turns its face away
// from the nearest screen edge (the diagonals of the world cut it into four regions); when
// both legs stand on the ground it digs in at 10 m/s toward the edge recorded by its last
// ground contact, slowing by 5 % a frame, and stays static there, no longer draggable.
// Touches never set it off: its starter box (HXClaymoreM18Button) does, or an explosion.
// The shape marks the legs as sensor fixtures of density 10 (left) and 11 (right); they
// become solid at creation. A shape without them makes a claymore that never digs in.
#pragma once

#include "items/weapons/HXMines.h"

class HXClaymoreM18 : public HXMines {
public:
    static constexpr float kLeftLegDensity = 10.0f;
    static constexpr float kRightLegDensity = 11.0f;
    static constexpr float kDigSpeed = 10.0f;
    static constexpr float kDigSlowDown = 0.95f;
    static constexpr float kStopSpeed = 0.01f;
    static constexpr float kMargin = 0.8f;           // metres from every edge
    static constexpr float kToasterDistance = 4.0f;  // metres
    static constexpr float kTurnTolerance = 3.0f;    // degrees
    static constexpr float kHeldAngularDamping = 100500.0f;
    static constexpr float kAngularDamping = 1.5f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleEndContact(b2Contact* contact) override;
    void hitGround(void* groundFixtureData) override;
    // Touches never set it off.
    void grumboWasHit() override {}
    void otherObjectWasHit() override {}
    // The angle the claymore should face where it is (radians): the region of the world
    // rectangle cut by its diagonals.
    float getRequiredAngle() const;
    static float requiredAngleAt(const b2Vec2& position, const Point& worldSize);
    bool doesClaymoreIntoToaster() const;
    void update(float dt) override;
    void stopDigging();

    b2Fixture* leftLegFixture() const { return LLegFixture_; }
    b2Fixture* rightLegFixture() const { return RLegFixture_; }
    bool leftLegContactGround() const { return LLegContactGround_; }
    bool rightLegContactGround() const { return RLegContactGround_; }
    bool needToDecreaseSpeed() const { return needToDecreaseSpeed_; }
    bool rotationStart() const { return rotationStart_; }
    bool dampingChanged() const { return dampingChanged_; }
    b2Vec2 digingSpeed() const { return digingSpeed_; }
    float lastRequiedAngle() const { return lastRequiedAngle_; }

private:
    void setLegContact(b2Contact* contact, bool touching);
    void carry();
    void digIn();
    void dig();

    b2Fixture* LLegFixture_ = nullptr;  // the body's; gone with it
    b2Fixture* RLegFixture_ = nullptr;
    bool LLegContactGround_ = false;
    bool RLegContactGround_ = false;
    bool needToDecreaseSpeed_ = false;
    bool dampingChanged_ = false;
    bool rotationStart_ = false;
    b2Vec2 digingSpeed_{0, 0};
    float lastRequiedAngle_ = 0;
};
