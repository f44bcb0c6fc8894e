/*
 * Runs the life of a glue blob, from a growing picture to a static body that holds a part of the
 * doll. Init creates only the sprite, and deattach freezes its size and creates the body. A
 * contact then records the part and its anchors, and the next update turns that record into a
 * weld. The destruction callbacks clear the weld and isUsed_, which makes the blob ready to catch
 * again.
 */
#include "items/gadgets/HXSuperGlue.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "items/framework/HXSimpleObject.h"
#include "items/gadgets/HXStickyDump.h"
#include "items/gadgets/JointUserData.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXSuperGlue, HXGameObject);

namespace {
// The part of a character that is not frozen in an ice block, or null.
NewGrumbo* unfrozenOwnerOfPart(b2Body* b) {
    const GameObjectData* d = HXBodyData(b);
    if (!d || d->type != kGameObjectDataTypeCharacterPart) return nullptr;
    auto* grumbo = dynamic_cast<NewGrumbo*>(d->handler);
    return grumbo && !grumbo->frozenInBlock() ? grumbo : nullptr;
}
}  // namespace

HXSuperGlue::~HXSuperGlue() {
    if (listening_)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->removeDestructionListener(this);
    if (weld_)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(weld_);
    // The record is freed after the joint is destroyed, because the joint's user data points at
    // it.
    forgetWeld();
}

bool HXSuperGlue::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXGameObject::init() || !dict) return false;
    HXPublishStickySection();
    itemID_ = dict->stringValueForKeyDefaultValue("itemID", "SuperGlue");
    appearSounds_ = HXSimpleObject::namesForKey(dict, "AppearSounds");
    spriteFrames_ = HXSimpleObject::namesForKey(dict, "SpriteFrameName");
    scaleFactor_ = dict->floatValueForKeyDefaultValue("scaleFactor", 1);
    sprite_ = QKSprite::spriteWithSpriteFrameName(Random::oneOf(spriteFrames_));
    if (!sprite_) {
        QKLogLine("HXSuperGlue " + itemID_ + ": no blob picture");
        return false;
    }
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sprite_.get(), 300);
    sprite_->setPosition(Point(position.x * HXPTMRatio, position.y * HXPTMRatio));
    // The blob starts at a tenth of its final size and swells to scaleFactor_.
    sprite_->setScale(scaleFactor_ * 0.1f);
    sprite_->runAction(QKEaseOut::actionWithActionRate(QKScaleTo::actionWithDurationScale(kSwellTime, scaleFactor_).get(), 2.0f).get());
    addNode(sprite_.get());
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        if (!appearSounds_.empty()) audio->playSingleSound(Random::oneOf(appearSounds_));
    return true;
}

// The existence of the body marks a blob as hard. Stopping the swelling keeps the size reached so
// far, so a short touch leaves a smaller blob: one let go at scale 0.5 shrinks to 0.45.
void HXSuperGlue::deattach() {
    if (objBody_ || !sprite_) return;  // hardens once
    sprite_->stopAllActions();
    const float sx = sprite_->scaleX(), sy = sprite_->scaleY();
    sprite_->runAction(QKScaleTo::actionWithDurationScaleXScaleY(kHardenTime, sx * 0.9f, sy * 0.9f).get());
    initPhysics();
}

void HXSuperGlue::initPhysics() {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    if (!world || !sprite_) return;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(sprite_->position().x / HXPTMRatio, sprite_->position().y / HXPTMRatio);
    objBody_ = world->createBody(def);
    if (!objBody_) return;
    const Size s = sprite_->contentSize();
    // A picture with a half width of 1 m gives hx = 0.6 and a box half width of 0.54. If hy is
    // also 0.6, radius_ is (0.6 + 0.6) * 0.3 = 0.36, so the weld anchor lies inside the box.
    const float hx = s.width * sprite_->scaleX() * 0.5f * 0.6f / HXPTMRatio;
    const float hy = s.height * sprite_->scaleY() * 0.5f * 0.6f / HXPTMRatio;
    radius_ = (hx + hy) * 0.3f;
    b2PolygonShape box;
    // The lower bound keeps a tiny picture from producing a box without area, which Box2D does not
    // accept.
    box.SetAsBox(std::max(0.9f * hx, b2_linearSlop), std::max(0.9f * hy, b2_linearSlop));
    box.m_radius = 0.01f;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = 0.2f;
    fd.restitution = 0;
    fd.density = 0;
    fd.filter.categoryBits = 1;
    // The blob meets only fixtures whose category has bit 8 and whose own mask lets category 1
    // through.
    fd.filter.maskBits = 8;
    fd.filter.groupIndex = 0;
    world->createFixture(objBody_, fd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, 0);
    data->setHandler(this);
    data->sprite = sprite_.get();
    HXSetBodyData(objBody_, data);
    world->addDestructionListener(this);
    listening_ = true;
}

// Box2D is locked during contact callbacks and cannot create a joint there, so the catch is only
// noted. If several parts begin contact before the next update, the last one noted is welded.
void HXSuperGlue::handleBeginContact(b2Contact* contact) {
    b2Body* other = getCollidedBody(contact);
    if (isUsed_ || !objBody_ || !unfrozenOwnerOfPart(other)) return;
    needToCreateJoint_ = true;
    bodyToCreateJoint_ = other;
    // The anchor is the point radius_ away from the blob's centre towards the part. For a blob at
    // (5, 1), a part at (5, 3) and a radius of 0.36 it is (5, 1.36), stored in the local frame of
    // both bodies.
    b2Vec2 u = other->GetPosition() - objBody_->GetPosition();
    if (u.Length() >= b2_epsilon) u.Normalize();
    const b2Vec2 w = objBody_->GetPosition() + radius_ * u;
    bodyAnchor_ = other->GetLocalPoint(w);
    glueAnchor_ = objBody_->GetLocalPoint(w);
}

// Box2D enables a contact again at each step, so the refusal has to be repeated here every time.
void HXSuperGlue::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (!unfrozenOwnerOfPart(getCollidedBody(contact))) contact->SetEnabled(false);
}

void HXSuperGlue::update(float) {
    if (!needToCreateJoint_ || isUsed_) return;
    needToCreateJoint_ = false;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    b2Body* part = bodyToCreateJoint_;
    bodyToCreateJoint_ = nullptr;
    // The part may have been destroyed since the contact, so it is checked before its first use.
    if (!world || !objBody_ || !part || !isLiveBody(part)) return;
    b2WeldJointDef def;
    def.bodyA = objBody_;
    def.bodyB = part;
    def.localAnchorA = glueAnchor_;
    def.localAnchorB = bodyAnchor_;
    // Taking the present angle as the reference keeps the part in the pose in which it was caught.
    def.referenceAngle = part->GetAngle() - objBody_->GetAngle();
    b2SetFrequencyAndDampingRatio(def, kWeldHz, kWeldDamping);
    weldRecord_ = new JointUserData(this, JointUserData::kHeldOnBody);
    b2SetUserData(def, weldRecord_);
    weld_ = world->createJoint(def, [this](b2Joint* j) { weld_ = j; });
    isUsed_ = true;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kSolidSound);
}

void HXSuperGlue::forgetWeld() {
    weld_ = nullptr;
    delete weldRecord_;
    weldRecord_ = nullptr;
}

// The world reports joints that belong to other objects too, hence the comparison.
void HXSuperGlue::jontWillBeDestroyed(b2Joint* joint) {
    if (joint != weld_) return;
    forgetWeld();
    isUsed_ = false;
}

void HXSuperGlue::sayGoodByeToJoint(b2Joint* joint) {
    // Without the null test, a null joint would match a blob that holds nothing.
    if (joint && joint == weld_) jontWillBeDestroyed(joint);
}

bool HXSuperGlue::physicsPosition(b2Vec2& out) const {
    if (!objBody_) return false;
    out = objBody_->GetPosition();
    return true;
}
