// What the wasp hive and the smoke monster share: the point query that finds a dynamic
// fixture under a point, the catch of the doll's trunk with a mouse joint from the ground
// body, the fling of the held doll between two heights and across the field, the
// wall-clock timing of those flings, the release, and the idle loops both draw while they
// hover.
#pragma once

#include <box2d/box2d.h>

#include "platform/Geometry.h"
#include "platform/Object.h"

class NewGrumbo;

// Keeps the first fixture of a dynamic body whose shape contains the point, and stops.
class HXPointQueryCallback : public b2QueryCallback {
public:
    explicit HXPointQueryCallback(const b2Vec2& p) : point(p) {}
    ~HXPointQueryCallback() override = default;
    bool ReportFixture(b2Fixture* fixture) override;
    b2Vec2 point;
    b2Fixture* fixture = nullptr;
};

class HXCharacterCatcher {
public:
    static constexpr float kQueryHalfSize = 0.1f;       // metres
    static constexpr float kForcePerMass = 1000;
    static constexpr float kFrequency = 30, kDampingRatio = 0.7f;
    static constexpr double kFlingInterval = 0.4;       // wall-clock seconds, more than this
    static constexpr float kHoldTime = 4;               // seconds on the world's scheduler
    static constexpr float kHitDamage = 50;

    ~HXCharacterCatcher() { release(); }
    // Catches the doll whose part lies under p (points): a conscious one (and, when asked,
    // one without frozen parts). Answers the part found, or null.
    b2Body* catchAt(Point p, bool refuseFrozen);
    // Where the held trunk is thrown next (metres), and the joint's new target.
    void changeDirection();
    // More than kFlingInterval of wall-clock time since the last change of direction.
    bool flingDue() const;
    // Destroys the joint (when the world still has it) and forgets the doll.
    void release();
    bool holding() const { return joint_ != nullptr; }
    // Forgets a joint the world destroyed with the doll's bodies; answers whether it holds.
    bool checkAlive();
    b2MouseJoint* joint() const { return joint_; }
    b2Body* catchedBody() const { return catchedBody_; }
    NewGrumbo* catchedGrumbo() const;
    b2Vec2 target() const;
    unsigned flings() const { return flings_; }

    // The fling goal for a trunk centre c (metres): x 30 m or −3 m towards the far side
    // with one chance in two, else a column 3 × (0..9) m; y 18 m below 10 m, else 2/3 m.
    static b2Vec2 flingGoal(const b2Vec2& c);
    // The idle loops about s (points) at phase t in [0, 2]: 0 a horizontal figure of eight,
    // 1 a vertical one, 2 a circle of 75 points about s + (0, 50); one loop a second. Turned
    // upside down (mirrored about s's height), the figure hangs below s instead.
    static Point idleLoopPoint(int style, float t, Point s, bool upsideDown = false);
    // How far a style's figure rises above its start, and sinks below it (points).
    static float idleLoopRise(int style) { return style == 0 ? 50.0f : style == 1 ? 100.0f : 125.0f; }
    static float idleLoopFall(int style) { return style == 0 ? 50.0f : style == 1 ? 100.0f : 25.0f; }
    // The wall clock in seconds (the platform clock; stepped with the frames headless).
    static double now();

private:
    b2MouseJoint* joint_ = nullptr;
    b2Body* catchedBody_ = nullptr;
    WeakPtr<NewGrumbo> catchedGrumbo_;
    double changeDirDate_ = 0;
    unsigned flings_ = 0;
};
