// One of the jelly's 18 border bodies (a circle held to the core by a spring and to its
// neighbours by hinges). The jelly owns it; the registry never sees it. Its contact rules let
// parts of the doll pass from inside, and from outside when they are pushed in (the jelly gives
// way to a doll driven into it), damp them, pull an inside trunk to the centre, and let shots
// through with a shake. A finger may drag it.
#pragma once

#include <box2d/box2d.h>

#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"

class HXJellyBorder : public HXGameObject, public HXDragableItemProtocol {
public:
    static constexpr float kBulletReach = 2.0f;   // shots fired nearer than this are not turned into a shake
    static constexpr float kPassingSpeed = 150.0f;
    static constexpr float kPushInSpeed = 1.0f;   // m/s towards the centre: a part pushed in passes

    ~HXJellyBorder() override;
    std::string className() const override { return "HXJellyBorder"; }

    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    bool queryTouchPoint(const b2Vec2&) override { return !mj_; }
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;
    void setIsObjectTaken(bool taken) override { setDirectIsObjectTaken(taken); }
    void objectWillRemoveFromCache() override;
    // The joint went with a body: forget it.
    void forgetJoint(b2Joint* joint);

    void setCenter(const b2Vec2& c) { center_ = c; }
    b2Vec2 center() const { return center_; }
    bool isContactWithGrumbo() const { return isContactWithGrumbo_; }
    void setIsContactWithGrumbo(bool on) { isContactWithGrumbo_ = on; }
    b2MouseJoint* mj() const { return mj_; }
    unsigned shakes() const { return shakes_; }

    // True when the body is nearer the jelly's centre than this border: it is inside.
    bool isInside(const b2Body* other) const;
    // True when the body, outside, moves in towards the centre faster than kPushInSpeed
    // against this border.
    bool isPushedIn(const b2Body* other) const;

private:
    bool isContactWithGrumbo_ = true;
    b2MouseJoint* mj_ = nullptr;
    b2Vec2 center_{0, 0};
    unsigned shakes_ = 0;
};

// The jelly's hit sound for a body of the jelly at speed v (m/s): nothing at 0.25 m/s or less.
void HXJellyHitSound(float speed);
// A mouse joint from the ground to the body (30000 times its mass, 30 Hz, 0.7).
b2MouseJoint* HXJellyDragJoint(b2Body* body, const b2Vec2& target);
// Destroys the drag joint, if any, and clears it.
void HXJellyDropDragJoint(b2MouseJoint*& joint);
