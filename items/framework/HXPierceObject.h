// A thrown object that becomes part of the character part it pierces: its own body goes, a
// box fixture (`shapeObjectSize`, `fixtureDef`) is added to the part and its sprite is bound
// to the part; it falls out as a flying sprite when the part moves faster than 90 m/s, and
// at most three stay pierced at once. Into the ground it sticks as a static body until
// something faster than 20 m/s hits it. Only its "pierceEdge" fixture pierces, and only at
// 50 m/s or more; anything else makes it fly off as a sprite. Subclasses make the body, the
// sprite and the edge (createPhysicsWithPositionWithAngle) and set damage and money.
//
// States: 0 flying, 1 free (the sprite flies off), 2 stuck in the ground (fixed at the next
// update), 3 fixed in the ground, 4 about to pierce a part (at the next update), 5 pierced.
#pragma once

#include <memory>

#include <box2d/box2d.h>

#include "core/CNodeBinder.h"
#include "core/HXGameObject.h"
#include "core/PhysicParticle.h"
#include "engine/QKSprite.h"
#include "items/framework/FixtureData.h"

class HXPierceObject : public HXGameObject {
public:
    enum State : int { kFlying = 0, kFree = 1, kStuckInGround = 2, kFixedInGround = 3, kPiercing = 4, kPierced = 5 };
    static constexpr float kPierceVelocity = 50.0f;       // m/s, least speed of a pierce
    static constexpr float kKnockOutOfGround = 20.0f;     // m/s of what frees it from the ground
    static constexpr float kFallOutVelocity = 90.0f;      // m/s of the part that throws it off
    static constexpr float kFixtureCheckInterval = 0.1f;
    static constexpr unsigned kMostPierced = 3;
    static constexpr const char* kEdgeName = "pierceEdge";

    HXPierceObject();
    ~HXPierceObject() override;
    virtual bool initWithDictionary(const Dictionary* dict);
    // Subclasses: the body, the sprite and the edge.
    virtual void createPhysicsWithPositionWithAngle(const b2Vec2& position, float angle) {}

    void handleBeginContact(b2Contact* contact) override;
    void update(float dt) override;
    void pierceBody(b2Body* body);
    void removeExcessPierceObjects();
    void updateFixtureState(float dt);
    void destroyFixture();
    void setStateToFreeWithPhysicsParticles(bool withSprite);
    void emitPhysicSprite(QKNode* sprite);
    void preStep(float dt);
    void destroy();
    void removeTails();
    void objectWillRemoveFromCache() override;

    int currentState() const { return currentState_; }
    void setCurrentState(int s) { currentState_ = s; }
    void setState(int s) { currentState_ = s; }
    b2Body* piercedBody() const { return piercedBody_; }
    void setPiercedBody(b2Body* b) { piercedBody_ = b; }
    b2Fixture* pierceObjectFixture() const { return pierceObjectFixture_; }
    CBodyNodeBinder* binder() const { return binder_; }
    const PhysicParticle* physicSprite() const { return physicSprite_.get(); }
    QKSprite* sprite() const { return sprite_.get(); }
    // The record that marks a subclass's edge fixture.
    FixtureData* edgeData() { return &edgeData_; }

    std::string className() const override { return "HXPierceObject"; }

protected:
    int currentState_ = kFlying;
    b2FixtureDef fixtureDef_;
    b2Fixture* pierceObjectFixture_ = nullptr;
    b2Body* piercedBody_ = nullptr;
    b2Vec2 shapeObjectSize_{0.1f, 0.1f};
    bool isFirstContact_ = true;
    Point hitDir_;
    b2Vec2 velocity_{0, 0};
    float kImpulse_ = 500.0f;
    float damage_ = 0, money_ = 0;
    unsigned gradeLevel_ = 0;
    Ptr<QKSprite> sprite_;
    std::unique_ptr<PhysicParticle> physicSprite_;
    CBodyNodeBinder* binder_ = nullptr;
    FixtureData edgeData_;

private:
    void removeBinder();
    void scheduleFixtureCheck(bool on);
    bool fixtureCheckScheduled_ = false;
};
