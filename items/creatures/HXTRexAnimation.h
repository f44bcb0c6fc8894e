// The tyrannosaur's motions, composed of stock engine actions on its part sprites: for
// each part a timed sequence of absolute rotations, moves and scales, read from a fixed
// table (durations in time units, each multiplied by the time scale s: 1 walking, 0.2
// running, 0.75 lunging, 0.6 eating; larger is slower) and run on that part. A builder
// operation never stops what already runs on a part, so a new step overlaps the end of
// the previous one. The walking thigh calls back at the footfall and at the end of the
// step; the jaw's and the trunk's sequences drive the T-Rex from state to state.
//
// The legs and arms choose between two half-cycles by their current rotation (strictly
// beyond the threshold takes the first), so consecutive steps alternate. The head is no
// child of the neck: the head-follow keeps it on the neck's tip N = (0.6334, 6.4334) m in
// the neck's space, with the walking bob. The jaw's screams carry tag 154 and the trunk's
// lunge tag 144; the interrupts read how long those have run.
//
// Positions are in points (metres times HXPTMRatio); rotations in degrees, clockwise.
// Random numbers r, r' in [-1, 1) are drawn anew for each step as the sequence is built.
#pragma once

#include <array>
#include <vector>

#include "engine/QKAction.h"
#include "engine/QKNode.h"
#include "items/creatures/HXTrexAnimationDelegate.h"

class HXTRexAnimation : public Object {
public:
    static constexpr int kJawScreamTag = 154;
    static constexpr int kBodyLungeTag = 144;
    static constexpr float kNeckTipX = 0.6334f, kNeckTipY = 6.4334f;  // metres, in the neck's space
    static constexpr float kBodyX = 7.057f;                          // metres, the trunk's x

    // One step of a table: a duration in time units and a target (degrees, or a y in metres).
    struct Key {
        float d, v;
    };
    using Keys = std::vector<Key>;

    HXTRexAnimation() = default;
    HXTrexAnimationDelegate* delegate() const { return delegate_; }
    void setDelegate(HXTrexAnimationDelegate* d) { delegate_ = d; }

    // ---- the one sequence builder the tables go through ------------------------------------
    // Rotate-to steps, each of d·s.
    static Ptr<QKFiniteTimeAction> rotations(const Keys& keys, float s);
    // Move-to steps to (x, v) metres, each of d·s.
    static Ptr<QKFiniteTimeAction> movesY(const Keys& keys, float x, float s);
    // Scale-to steps.
    static Ptr<QKFiniteTimeAction> scales(const Keys& keys, float s);
    // The walking bob of the head in metres at progress f.
    static float walkingBob(float f);
    // The head kept on the neck's tip for d seconds, with the walking bob or without.
    static Ptr<QKFiniteTimeAction> headFollow(QKNode* neck, float d, bool bob);
    // The head's world offset from N when it starts, drawn back to N by f = 0.3.
    static Ptr<QKFiniteTimeAction> settlingHeadFollow(QKNode* neck, float d);
    // Where the head goes for a point N + (dx, dy) (points, world): in its parent's space.
    static void putHeadOnNeck(QKNode* head, QKNode* neck, float dx, float dy);
    static Point neckTipInWorld(QKNode* neck);
    // The elapsed time of the action of the tag on the part; 0 when none runs.
    static float elapsedOfTag(QKNode* part, int tag);

    // ---- walk and run steps ---------------------------------------------------------------
    void stepAnimationForTRexWithDirectionWithSpeed(QKNode* trex, int direction, float s);
    void stepRunningAnimationForTRexWithDirectionWithSpeed(QKNode* trex, int direction, float s);
    void stepAnimationForBodyWithSpeed(QKNode* body, float s);
    void stepRunningAnimationForBodyWithSpeed(QKNode* body, float s);
    void stepAnimationForNeckWithSpeed(QKNode* neck, float s);
    void stepRunningAnimationForNeckWithSpeed(QKNode* neck, float s);
    void stepAnimationForTailWithSpeed(QKNode* tail, float s);
    void stepAnimationForHeadWithNeckWithSpeed(QKNode* head, QKNode* neck, float s);
    void stepRunningAnimationForHeadWithNeckWithSpeed(QKNode* head, QKNode* neck, float s);
    void stepAnimationForJawWithSpeed(QKNode* jaw, float s);
    void stepAnimationForThingWithFingersWithSpeed(QKNode* thing, QKNode* fingers, float s);
    void stepRunningAnimationForThingWithFingersWithSpeed(QKNode* thing, QKNode* fingers, float s);
    void stepAnimationForShankWithSpeed(QKNode* shank, float s);
    void stepAnimationForFootWithSpeed(QKNode* foot, float s);
    void stepAnimationForFingersWithSpeed(QKNode* fingers, float s);
    void stepRunningAnimationForShankWithThingWithSpeed(QKNode* shank, QKNode* thing, float s);
    void stepRunningAnimationForFootWithThingWithSpeed(QKNode* foot, QKNode* thing, float s);
    void stepRunningAnimationForFingersWithThingWithSpeed(QKNode* fingers, QKNode* thing, float s);
    void stepAnimationForShoulderWithSpeed(QKNode* shoulder, float s);
    void stepAnimationForForearmWithSpeed(QKNode* forearm, float s);
    void stepAnimationForLeftHandWithSpeed(QKNode* hand, float s);
    void stepAnimationForRightHandWithSpeed(QKNode* hand, float s);
    // The thigh's forward half-cycles with their callbacks (toes for the dust).
    Ptr<QKFiniteTimeAction> stepForwardAnimationForThingWithFingersWithSpeed(QKNode* fingers, float s);
    Ptr<QKFiniteTimeAction> stepRunningForwardAnimationForThingWithFingersWithSpeed(QKNode* fingers, float s);
    // The depth swing of the tail: four orbit-camera quarters of q·s each (1.9·s for q 0.475).
    static Ptr<QKFiniteTimeAction> tailDepthSwing(float q, float s);

    // ---- screams, lunge, attack -------------------------------------------------------------
    void screamFirstAnimationForBodyWithSpeed(QKNode* body, float s);
    void screamSecondAnimationForBodyWithSpeed(QKNode* body, float s);
    void screamAnimationAfterAttackForBodyWithSpeed(QKNode* body, float s);
    void screamFirstAnimationForNeckWithSpeed(QKNode* neck, float s);
    void screamSecondAnimationForNeckWithSpeed(QKNode* neck, float s);
    void screamAnimationAfterAttackForNeckWithSpeed(QKNode* neck, float s);
    void screamFirstAnimationForHeadWithNeckWithPupilWithSpeed(QKNode* head, QKNode* neck, QKNode* pupil, float s);
    void screamSecondAnimationForHeadWithNeckWithPupilWithSpeed(QKNode* head, QKNode* neck, QKNode* pupil, float s);
    void screamAnimationAfterAttackForHeadWithNeckWithPupilWithSpeed(QKNode* head, QKNode* neck, QKNode* pupil, float s);
    void screamFirstAnimationForJawWithSpeed(QKNode* jaw, float s);
    void screamSecondAnimationForJawWithSpeed(QKNode* jaw, float s);
    void screamAnimationAfterAttackForJawWithSpeed(QKNode* jaw, float s);
    void screamSecondAnimationForTailWithSpeed(QKNode* tail, float s);
    void interruptScreamAnimationForHeadWithNeckWithJawWithSpeed(QKNode* head, QKNode* neck, QKNode* jaw, float s);
    void interruptScreamAnimationForBodyWithJawWithSpeed(QKNode* body, QKNode* jaw, float s);
    void interruptScreamAnimationForJawWithSpeed(QKNode* jaw, float s);
    bool trexIsMovingForJawWithSpeed(QKNode* jaw, float s);
    void startAttackAnimationForBodyWithSpeed(QKNode* body, float s);
    void startAttackAnimationForNeckWithSpeed(QKNode* neck, float s);
    void startAttackAnimationForHeadWithNeckWithSpeed(QKNode* head, QKNode* neck, float s);
    void startAttackAnimationForJawWithSpeed(QKNode* jaw, float s);
    void interruptStartAttackAnimationForHeadWithNeckWithBodyWithSpeed(QKNode* head, QKNode* neck, QKNode* body, float s);
    void interruptStartAttackAnimationForJawWithBodyWithSpeed(QKNode* jaw, QKNode* body, float s);
    void interruptStartAttackAnimationForBodyWithSpeed(QKNode* body, float s);

    // The attack's random table: c_i = 10r − 5; ρ_i = 30 + 5r' (even i) or 10 + 5r' (odd i).
    struct AttackTable {
        std::array<float, 16> c{}, rho{};
    };
    static AttackTable drawAttackTable();
    void attackAnimationForBodyWithNeckWithHeadWithSpeed(QKNode* body, QKNode* neck, QKNode* head, float s);
    void attackAnimationForBodyWithAnimationWithSpeed(QKNode* body, const std::vector<Ptr<QKFiniteTimeAction>>& swings, float s);
    void attackAnimationForNeckWithAnimationWithSpeed(QKNode* neck, const std::vector<Ptr<QKFiniteTimeAction>>& swings, float s);
    void attackAnimationForHeadWithNeckWithAnimationWithSpeed(QKNode* head, QKNode* neck,
                                                              const std::vector<Ptr<QKFiniteTimeAction>>& moves, float s);
    Ptr<QKFiniteTimeAction> attackHeadMovingWithHeadWithNeckWithSpeedWithRotationWithBodyRotation(QKNode* head, QKNode* neck, float s,
                                                                                                   float rho, float beta);
    void attackAnimationForTailWithSpeed(QKNode* tail, float s);
    static Ptr<QKFiniteTimeAction> tailRotationOnSnapWithSpeed(float s);
    void attackAnimationForJawWithSpeed(QKNode* jaw, float s);
    void attackAnimationForShoulderWithSpeed(QKNode* shoulder, float s);
    void attackAnimationForForearmWithSpeed(QKNode* forearm, float s);
    void attackAnimationForLeftHandWithSpeed(QKNode* hand, float s);
    void attackAnimationForRightHandWithSpeed(QKNode* hand, float s);

private:
    // A call of the delegate that holds the delegate's object until it has run.
    Ptr<QKFiniteTimeAction> call(void (HXTrexAnimationDelegate::*m)());
    Ptr<QKFiniteTimeAction> callWithState(const char* state);
    Ptr<QKFiniteTimeAction> callWithSpeed(void (HXTrexAnimationDelegate::*m)(float), float s);
    Ptr<QKFiniteTimeAction> callWithNode(QKNode* node);
    // The walk's half-cycle of a part by the choice "first when the rotation is beyond".
    static void runHalfCycle(QKNode* part, const Keys& first, const Keys& second, bool takeFirst, float s);

    HXTrexAnimationDelegate* delegate_ = nullptr;  // not held
};
