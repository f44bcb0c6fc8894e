/*
 * Decides, contact by contact, whether a body may cross one border circle of the jelly, and gives
 * the jelly its hit sound and drag joint. The pre-solve handler weighs the jelly's state against
 * the centre and contact flag kept here by setters, then switches the contact off or leaves it for
 * Box2D to solve. A drag runs through attachToPoint, moveAttachPointTo and deattach, with a
 * non-null mj_ as the sign that one is on. The joint belongs to the physics world, so mj_ must be
 * cleared whenever the joint goes.
 */
#include "items/gadgets/HXJellyBorder.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/HXJelly.h"
#include "items/weapons/HXBullet.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXJellyBorder, HXGameObject);

void HXJellyHitSound(float speed) {
    if (speed <= 0.25f) return;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPos(HXJelly::kHitSound, 0.25f, (speed - 25) / 50, HXWorldCenter);
}

b2MouseJoint* HXJellyDragJoint(b2Body* body, const b2Vec2& target) {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    if (!body || !HXGroundBody || !world) return nullptr;
    b2MouseJointDef md;
    md.bodyA = HXGroundBody;
    md.bodyB = body;
    md.target = target;
    // The force limit follows the mass, so heavy and light bodies can be pulled with the same top
    // acceleration: a body of 2 kg gets 60000 N.
    md.maxForce = 30000 * body->GetMass();
    b2SetFrequencyAndDampingRatio(md, 30, 0.7f);
    // Box2D does not wake a body when a joint is created on it, so a sleeping one would not follow
    // the finger.
    body->SetAwake(true);
    return static_cast<b2MouseJoint*>(world->createJoint(md));
}

void HXJellyDropDragJoint(b2MouseJoint*& joint) {
    b2MouseJoint* j = joint;
    // The caller's pointer is cleared before the joint is destroyed, so code run by the
    // destruction sees no joint and a second call does nothing.
    joint = nullptr;
    if (j)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(j);
}

HXJellyBorder::~HXJellyBorder() { deattach(); }

bool HXJellyBorder::isInside(const b2Body* other) const {
    if (!other || !objBody_) return false;
    // With the border 3 m from the centre, a body at 2 m is inside; one at exactly 3 m is not.
    return (other->GetPosition() - center_).Length() < (objBody_->GetPosition() - center_).Length();
}

bool HXJellyBorder::isPushedIn(const b2Body* other) const {
    if (!other || !objBody_ || isInside(other)) return false;
    b2Vec2 in = center_ - objBody_->GetPosition();
    if (in.Normalize() < b2_epsilon) return false;
    // Only speed relative to the border counts: a part going in at 3 m/s against a border going in
    // at 2.5 m/s makes 0.5 and is not pushed in.
    return b2Dot(other->GetLinearVelocity() - objBody_->GetLinearVelocity(), in) > kPushInSpeed;
}

void HXJellyBorder::handleBeginContact(b2Contact*) {
    if (objBody_) HXJellyHitSound(objBody_->GetLinearVelocity().Length());
}

void HXJellyBorder::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* d = HXBodyData(other);
    if (!d || !objBody_) return;
    const int state = HXJelly::jellyState();
    if (d->type == kGameObjectDataTypeCharacterPart) {
        const float relative = (other->GetLinearVelocity() - objBody_->GetLinearVelocity()).Length();
        if (state == HXJelly::kCaptured || relative > kPassingSpeed || !isContactWithGrumbo_) {
            // Box2D enables a contact again at each step, so this choice holds for one step and is
            // made anew in the next.
            contact->SetEnabled(false);
            return;
        }
        // Free or letting go, the jelly gives way to a part pushed into it: it sinks in
        // and the rules for a part inside take over.
        if ((state == HXJelly::kFree || state == HXJelly::kReleasing) && isPushedIn(other)) {
            contact->SetEnabled(false);
            return;
        }
        NewGrumbo* g = dynamic_cast<NewGrumbo*>(d->handler);
        const bool torso = g && other == g->body();
        const bool inside = isInside(other);
        if (state == HXJelly::kReleasing && inside) contact->SetEnabled(false);
        if (state == HXJelly::kFree && !torso && inside) contact->SetEnabled(false);
        // Damping this high all but stops the part: with a step of 1/60 s, Box2D leaves about 1/68
        // of its speed.
        if (state == HXJelly::kFree || state == HXJelly::kCapturing) other->SetLinearDamping(4000);
        if (state == HXJelly::kFree && torso && inside) {
            b2Vec2 dir = center_ - other->GetPosition();
            if (dir.Length() > b2_epsilon) dir.Normalize();
            for (b2Body* part : {g->body(), g->head(), g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()})
                if (part && part->GetType() != b2_staticBody) {
                    part->SetAwake(true);
                    // Every part that can move gets the same velocity, so the doll travels to the
                    // centre as a whole instead of being stretched by its trunk.
                    part->SetLinearVelocity(kPassingSpeed * dir);
                }
            // Takes back the 4000 set above, which would otherwise swallow the pull at once.
            other->SetLinearDamping(0);
        }
        return;
    }
    if (d->kind == 6) {
        auto* bullet = dynamic_cast<HXBullet*>(d->handler);
        const bool far = bullet && (bullet->getInitPos() - objBody_->GetPosition()).Length() > kBulletReach;
        if (far && other->IsBullet()) {
            if (objBody_->GetType() == b2_dynamicBody)
                objBody_->ApplyLinearImpulse(2 * objBody_->GetMass() * other->GetLinearVelocity(), other->GetWorldCenter(), true);
            // The bullet flag also marks a shot not yet counted. Once it is cleared, later
            // contacts of this shot take the branch below and add no more shakes.
            other->SetBullet(false);
            contact->SetEnabled(false);
            ++shakes_;
        } else if (isInside(other)) {
            contact->SetEnabled(false);
        }
        return;
    }
    if (d->kind == 46 && isInside(other)) contact->SetEnabled(false);
}

void HXJellyBorder::attachToPoint(const b2Vec2& point) {
    if (mj_) return;
    mj_ = HXJellyDragJoint(objBody_, point);
    if (mj_) setDirectIsObjectTaken(true);
}

void HXJellyBorder::moveAttachPointTo(const b2Vec2& point) {
    if (mj_) mj_->SetTarget(point);
}

void HXJellyBorder::deattach() {
    HXJellyDropDragJoint(mj_);
    setDirectIsObjectTaken(false);
}

void HXJellyBorder::forgetJoint(b2Joint* joint) {
    // The pointer is only compared, not followed, so the joint may already be on its way out.
    if (joint && joint == mj_) mj_ = nullptr;
}

void HXJellyBorder::objectWillRemoveFromCache() {
    // The layer is told while mj_ is still set; deattach then copes with a joint that has already
    // been dropped.
    if (mj_)
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->holdingDragItemWillDestroy(this);
    deattach();
}
