// The disco ball: a mirror ball on a chain of nine links hanging from a top body, with
// eighteen turning coloured beams, a glow and coloured stars around it, music, and the doll
// dancing. The controller drags the top on a mouse joint; let go, the chain falls and the
// ball drops with an extra pull. A fast swing around the finger whooshes; a hard hit on the
// doll hurts it a little and pays a little.
#pragma once

#include <vector>

#include "core/CNodeBinder.h"
#include "core/HXGameObject.h"
#include "items/gadgets/HXDiscoBeam.h"
#include "items/gadgets/HXDiscoNode.h"
#include "items/gadgets/HXDiscoSystem.h"

#include "character/HXGrumboActionDance.h"

class HXDiscoBall : public HXGameObject {
public:
    static constexpr int kKind = 38;
    static constexpr int kLinks = 9;
    static constexpr float kLinkRadius = 0.2f, kLinkGap = 0.4f, kBallRadius = 1.6375f, kRope = 5.2375f;
    static constexpr float kFreedPull = 500;
    static constexpr float kHitSpeed = 55, kHitDamage = 3.75f, kHitPay = 0.6f;
    static constexpr const char* kMusic = "disco_ball_music.wav";
    static constexpr const char* kWhoosh = "mace_whoosh.wav";
    static constexpr const char* kDropSound = "Disco_ball_drop.wav";
    static constexpr const char* kHitSound = "Disco_ball_hit.wav";

    ~HXDiscoBall() override;
    bool initWithBodyPosition(Point p);
    std::string className() const override { return "HXDiscoBall"; }
    void initDiscoBeam();
    void updatePosition(float dt = 0);
    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void destroyObj();

    // The whoosh for the angular speed around the finger (rad/s, truncated): none at 2 or
    // less; else the volume and pitch.
    struct Whoosh { bool plays; float delay, volume, pitch; };
    static Whoosh whooshFor(int w);
    // The angular speed of a point moving with v at c around the target t, truncated.
    static int angularSpeed(b2Vec2 c, b2Vec2 v, b2Vec2 t);

    b2Body* firstCircle() const { return firstCircle_; }
    b2MouseJoint* joint() const { return joint_; }
    void setJoint(b2MouseJoint* j) { joint_ = j; }
    bool isMaceFreed() const { return isMaceFreed_; }
    void setIsMaceFreed(bool f) { isMaceFreed_ = f; }
    const std::vector<Ptr<HXGameObject>>& links() const { return links_; }
    const std::vector<Ptr<HXDiscoBeam>>& beams() const { return beams_; }
    HXDiscoSystem* discoStar() const { return discoStar_.get(); }
    bool dancing() const;
    unsigned whooshes() const { return whooshes_; }
    unsigned hits() const { return hits_; }
    unsigned drops() const { return drops_; }
    static HXDiscoBall* liveBall();

private:
    b2Body* makeCircle(b2Vec2 at, float radius, float density, float restitution, const char* frame, int z,
                       HXGameObject* handler);

    b2Body* firstCircle_ = nullptr;
    b2MouseJoint* joint_ = nullptr;
    bool isMaceFreed_ = false;
    std::vector<Ptr<HXGameObject>> links_;
    std::vector<Ptr<HXDiscoBeam>> beams_;
    Ptr<HXDiscoNode> beamHolder_;
    Ptr<QKNode> light_;
    CBodyNodeBinder* binder_ = nullptr;
    CBodyNodeBinder* lightBinder_ = nullptr;
    Ptr<HXDiscoSystem> discoStar_;
    bool updating_ = false;
    Ptr<HXGrumboActionDance> danceAction_;
    unsigned whooshes_ = 0, hits_ = 0, drops_ = 0;
};
