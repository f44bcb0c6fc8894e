// The Christmas stocking: a rigid core (the simple object's body, its shape from
// "ShapeName" at 0.9 and 0.3 m lower) carrying ten small heavy nodes on 1 m ropes, tied to
// each other by a mesh of stiff 3 Hz springs; the picture "Stocking1.png" is drawn as one
// triangle fan through the nodes, so it bends and wobbles with them. When the core moves
// or spins fast (|v| + |ω| above 60) the ropes and springs go slack and every node is
// welded to the core where it was made, so a thrown stocking keeps its shape; at 60 or
// less it goes soft again. Its trails ("TailsRelative", at least four entries) hang on
// nodes 0, 1, 6 and 7; a spin one way clears the trails of the other side.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/b2Additions.h"
#include "engine/HXStretchableSprite.h"
#include "items/framework/HXSimpleObject.h"

struct HXStockingOutline {
    static constexpr int kCount = 10;
    // Pixels of "Stocking1.png" at content scale 2, from its left and bottom edges.
    static constexpr float x[kCount] = {0, 0, 57, 57, 180, 180, 226, 191, 112, 50};
    static constexpr float y[kCount] = {30, 76, 143, 282, 282, 162, 96, 31, 0, 0};
};

class HXStocking : public HXSimpleObject {
public:
    static constexpr int kKind = 94;
    static constexpr float kRigidAbove = 60.0f;
    static constexpr int kNodes = HXStockingOutline::kCount;

    ~HXStocking() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void createFixtureWithDictionaryShiftSpriteData(const Dictionary* dict, const b2Vec2& shift, QKSprite* sprite,
                                                    void* data) override;
    void createTailsWithArrayWithBody(const Array* entries, b2Body* body) override;
    void update(float dt) override;
    void attachToPoint(const b2Vec2& point) override;
    void deattach() override;
    void connectAWithB(int a, int b);

    // The fan's 12 texture points (centre, outline, first again) at that content scale.
    static cppArray<Point> texturePointsForScale(float scale);
    // Rigid above 60, soft at 60 and below.
    static bool isRigidFor(float speed) { return speed > kRigidAbove; }

    bool isRigid() const { return rigid_; }
    HXStretchableSprite* customSprite() const { return customSprite_.get(); }
    const std::array<b2Body*, kNodes>& bodies() const { return bodies_; }
    const std::vector<b2WeldSwitch>& holdjoints() const { return holdjoints_; }
    const std::vector<b2DistanceJoint*>& softjoints() const { return softjoints_; }
    b2Vec2 restOffset(int k) const { return restOffsets_[k]; }
    std::string className() const override { return "HXStocking"; }

private:
    void setRigid(bool rigid);
    Ptr<HXStretchableSprite> customSprite_;
    std::array<b2Body*, kNodes> bodies_{};
    std::array<b2Vec2, kNodes> restOffsets_{};
    std::vector<b2WeldSwitch> holdjoints_;
    std::vector<b2DistanceJoint*> softjoints_;
    std::vector<b2DistanceJointSettings> softSettings_;
    bool rigid_ = false;
    bool nodesMade_ = false;
    WeakPtr<HXPhysicsWorld> lockedWorld_;
};
