// A melting copy of one of the doll's parts: a soft body of nine small circles (a
// centre and a ring of eight, joined by springs), carrying a picture of the part
// drawn as a triangle fan. Its bodies touch only their own floor, a static box whose
// top lies below the stage's ground line, so the copy sinks into the ground, settles,
// and 1.4 s after it first touches the floor fades out and goes. At most three border
// bodies sink further. An item change or the recycle bin takes it away early.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "core/HXCollisionHandlerDelegate.h"
#include "engine/QKNode.h"
#include "engine/QKScheduler.h"

class HXVertexSprite;
class HXPhysicsWorld;
class QKParticleSystem;
struct GameObjectData;

class HXMeltedGrumboPartDelegate {
public:
    virtual ~HXMeltedGrumboPartDelegate() = default;
    virtual void meltFinished() = 0;
};

inline constexpr int kGameObjectDataTypeMeltFloor = 2;

class HXMeltedGrumboPart : public QKNode, public HXCollisionHandlerDelegate {
public:
    static constexpr float kFloorTop = 0.8f;
    static constexpr float kFloorHalfHeight = 14.25f;
    static constexpr float kBodyRadius = 0.1f;
    static constexpr int kZ = 500;
    static constexpr size_t kMaxBottomBodies = 3;
    static constexpr float kSinkStep = 0.00015f;

    // Registers the part with the main character's acid effect, then makes the copy
    // (null, logged, without a character, a world or a part of it).
    static Ptr<HXMeltedGrumboPart> meltPartWithSmoke(b2Body* part, bool smoke);
    static Ptr<HXMeltedGrumboPart> meltPartWithSmokeScaleFactor(b2Body* part, bool smoke, float scale);

    HXMeltedGrumboPart();
    ~HXMeltedGrumboPart() override;

    bool initWithGrumboPartWithSmokeForScaleFactor(b2Body* part, bool smoke, float scale);
    bool initWithGrumboPartWithSmoke(b2Body* part, bool smoke) {
        return initWithGrumboPartWithSmokeForScaleFactor(part, smoke, 1.0f);
    }

    void createFloorBody();
    void createFloorConstraint() { createFloorConstraintForOffset(kFloorTop); }
    void createFloorConstraintForOffset(float top);
    // The floor's one fixture on a static body of type 2: a box across the whole world whose top
    // edge lies at `top` (metres). Shared with every other melt that lands on its own floor.
    static b2Fixture* addMeltFloorFixture(HXPhysicsWorld* world, b2Body* floor, float top);
    void createMainBodyAtPosition(const b2Vec2& p);
    void createBorderBodyAtPosition(const b2Vec2& p);
    void createJointsBetweenBorderBodiesWithFrequency(float hz);
    void createJointsBetweenBorderBodies() { createJointsBetweenBorderBodiesWithFrequency(4.0f); }
    void createJointsWithMainBodyWithFrequency(float hz);
    void createJointsWithMainBody() { createJointsWithMainBodyWithFrequency(1.0f); }
    virtual void createMeltingSprite();
    void setOriginalGrumboSpriteVisible(bool visible);
    void update(float dt) override;
    void removePhysics();
    void removeMeltedPart();
    void controllerWillChange();
    void trachDidUsed();

    HXVertexSprite* partSprite() const { return partSprite_.get(); }
    bool constrainBottomBodiesFromFalling() const { return constrainBottomBodiesFromFalling_; }
    void setConstrainBottomBodiesFromFalling(bool c) { constrainBottomBodiesFromFalling_ = c; }
    // Held: the delegate hears meltFinished when the copy is freed.
    void setDelegate(Object* delegate);
    Object* delegate() const { return delegate_.get(); }

    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    b2Body* grumboPart() const { return grumboPart_; }
    b2Body* mainBody() const { return mainBody_; }
    b2Body* floorForMelt() const { return floorForMelt_; }
    const std::vector<b2Body*>& bodies() const { return bodies_; }
    const std::vector<b2Body*>& bottomBodies() const { return bottomBodies_; }
    bool isFadingStarted() const { return isFadingStarted_; }
    QKParticleSystem* partParticleSystem() const { return partParticleSystem_.get(); }
    b2Vec2 initialPosition() const { return initialPosition_; }
    std::string className() const override { return "HXMeltedGrumboPart"; }

    // The live copies, oldest first (for the state dump and tests).
    static std::vector<HXMeltedGrumboPart*> liveParts();

protected:
    // Makes the picture's outline bodies and springs around the centre (metres), and
    // places the fan's centre and closing vertices.
    void buildSoftBody(const std::vector<Point>& outline, const b2Vec2& centre, float angle, float divisor,
                       float ringHz, float spokeHz);
    b2Body* makeCircleBody(const b2Vec2& p);
    GameObjectData* recordFor(b2Body* body) const;
    bool isMeltBody(const b2Body* body) const;
    void stopObserving();
    void stopSmoke();
    void finishFade();
    void finishTrash();
    HXPhysicsWorld* world() const;

    WeakPtr<HXPhysicsWorld> world_;  // the world the bodies live in
    b2Body* grumboPart_ = nullptr;
    float scaleFactor_ = 1.0f;
    b2Vec2 initialPosition_{0, 0};
    b2Body* mainBody_ = nullptr;
    std::vector<b2Body*> bodies_;
    b2Body* floorForMelt_ = nullptr;
    Ptr<HXVertexSprite> partSprite_;
    Ptr<QKParticleSystem> partParticleSystem_;
    std::vector<b2Body*> bottomBodies_;
    bool isFadingStarted_ = false;
    bool constrainBottomBodiesFromFalling_ = false;
    bool observing_ = false;
    bool scheduled_ = false;
    Ptr<Object> delegate_;
    std::vector<GameObjectData*> records_;  // the records of every body made here
};
