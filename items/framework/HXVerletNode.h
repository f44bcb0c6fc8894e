// A rope, wire or strand: a chain of points simulated in world metres by a Verlet
// solver between two ends that a configuration places (bodies, nodes, fixed points),
// drawn every frame as a stroke ribbon in node points (metres × HXPTMRatio). With as
// many points as stroke points the ribbon runs through the points; with fewer (at
// most 13) the points are the control points of one Bezier curve. The rope neither
// collides with bodies nor pushes them. It updates itself every frame from its creation
// on, on the stage or off it, until its update is unscheduled (a clean-up does that; the
// engine's scheduler holds the rope meanwhile).
#pragma once

#include <functional>
#include <memory>

#include "items/framework/HXStrokeNode.h"
#include "items/framework/HXVerletNodeConfig.h"
#include "items/framework/b2VerletSolver.h"

class HXVerletNode : public HXStrokeNode {
public:
    using Closure = std::function<void(HXVerletNode*)>;

    static Ptr<HXVerletNode> verletNodeWithBodyAAndBodyBPointsCountSegmentsCountAndLengthFileName(
        b2Body* a, b2Body* b, unsigned points, unsigned segments, float length, const std::string& file);
    static Ptr<HXVerletNode> verletNodeWithConfigPointsCountSegmentsCountAndLengthFileName(
        const HXVerletNodeConfig& config, unsigned points, unsigned segments, float length, const std::string& file);
    static Ptr<HXVerletNode> verletNodeWithConfigPointsCountSegmentsCountAndLengthFileNameGravity(
        const HXVerletNodeConfig& config, unsigned points, unsigned segments, float length, const std::string& file,
        const b2Vec2& gravity);
    HXVerletNode();
    ~HXVerletNode() override;

    // With the physics world's gravity ((0, −30) without a world).
    bool initWithConfigPointsCountSegmentsCountAndLengthFileName(const HXVerletNodeConfig& config, unsigned points,
                                                                 unsigned segments, float length,
                                                                 const std::string& file);
    // Refused (logged) without points or with fewer than 2 stroke points.
    bool initWithConfigPointsCountSegmentsCountAndLengthFileNameGravity(const HXVerletNodeConfig& config,
                                                                        unsigned points, unsigned segments,
                                                                        float length, const std::string& file,
                                                                        const b2Vec2& gravity);
    // The same with a texture object (tests, benchmarks, textures made in code).
    bool initWithConfigPointsCountSegmentsCountAndLengthTextureGravity(const HXVerletNodeConfig& config,
                                                                       unsigned points, unsigned segments,
                                                                       float length, QKTexture2D* texture,
                                                                       const b2Vec2& gravity);

    void onExit() override;
    void update(float dt) override;

    // ---- ends ----------------------------------------------------------------------------------
    void setAnchorA(const b2Vec2& a) { config_->setAnchorA(a); }
    void setAnchorB(const b2Vec2& b) { config_->setAnchorB(b); }
    void setAllowForA(bool on) { config_->setAllowForA(on); }
    void setAllowForB(bool on) { config_->setAllowForB(on); }
    bool allowForA() const { return config_->allowForA(); }
    bool allowForB() const { return config_->allowForB(); }
    b2Vec2 positionA() const { return config_->positionA(); }
    b2Vec2 positionB() const { return config_->positionB(); }
    HXVerletNodeConfig* config() const { return config_.get(); }

    // ---- shape and parameters -----------------------------------------------------------------
    // Every segment's rest length becomes length ÷ point count; a negative length means
    // sagging × the end distance.
    void setLength(float length);
    float length() const;
    float sagging() const { return sagging_; }
    void setSagging(float s) { sagging_ = s; }
    bool autoLength() const { return autoLength_; }
    void setAutoLength(bool on) { autoLength_ = on; }
    void setDamping(float d);
    float damping() const;
    void setGravity(const b2Vec2& g) { solver_->gravity = g; }
    b2Vec2 gravity() const { return solver_->gravity; }
    unsigned pointCount() const { return verletPoints_.count; }
    const cppArray<b2VerletPoint*>& verletPoints() const { return verletPoints_; }
    const cppArray<b2VerletLengthConstraint*>& verletConstraints() const { return verletConstraints_; }
    b2VerletSolver* solver() const { return solver_.get(); }
    // Every point at p, at rest.
    void forcePointsPosition(const b2Vec2& p);
    // The points laid out as at creation from the current ends, at rest.
    void resetPoints();
    // The points on a circular arc of length L (metres) from end A to end B, at rest,
    // bulging to the left of the direction from B to A when left, else to the right.
    void formArcWithLengthLeft(float length, bool left);
    // The first whole x in [minX, minX + ⌊maxX − minX⌋) with |sin(x°) / x − s| < 0.001,
    // else minX + ⌊maxX − minX⌋.
    static float solveSinXDivideByXWithSolutionMinXMaxX(float s, float minX, float maxX);

    // ---- drawn geometry (node points, after the last update) ------------------------------------
    Point pointAtIndex(unsigned i) const;
    float angleAtIndex(unsigned i) const;
    Point lastPoint() const { return pointAtIndex(segmentsCount_ - 1); }
    float lastAngle() const { return angleAtIndex(segmentsCount_ - 1); }
    // The engine rotation (degrees clockwise from +y) of the last drawn segment's direction.
    float getLastAngleForSnake() const;

    // ---- closures --------------------------------------------------------------------------------
    // First in every update.
    void setPreStep(Closure c) { preStep_ = std::move(c); }
    // After the constraints, while both ends are pinned; may place the points itself.
    void setSpecialSolve(Closure c) { specialSolve_ = std::move(c); }
    // Last in every update, after the ribbon is rebuilt.
    void setUpdateCallback(Closure c) { updateCallback_ = std::move(c); }

    std::string className() const override { return "HXVerletNode"; }

protected:
    void pinEnds();
    void layOutPoints(const b2Vec2& a, const b2Vec2& b);

    std::unique_ptr<HXVerletNodeConfig> config_;
    std::unique_ptr<b2VerletSolver> solver_;
    cppArray<b2VerletPoint*> verletPoints_;
    cppArray<b2VerletLengthConstraint*> verletConstraints_;
    float sagging_ = 1;
    bool autoLength_ = false;
    Closure preStep_, updateCallback_, specialSolve_;
    cppArray<b2Vec2> path_;
};
