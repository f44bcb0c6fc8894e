/*
 * Extends a staged breakable object with a hinged lid, piano key bursts and emitters chosen by
 * damage stage. Initialisation builds the optional emitters and the lid, which is tied to the part
 * by a hinge and a rope joint. Later, hits lead to resetObjectHitSystems and stage changes to
 * setFrame, which releases the lid at stage 2. Joints are taken down before the part gives up its
 * reference to the lid.
 */
#include "items/gadgets/HXGrandPianoBreakablePart.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXGrandPianoBreakablePart, HXSimpleObject);

HXGrandPianoBreakablePart::~HXGrandPianoBreakablePart() {
    for (const auto& s : objectBreakSystems_) {
        // Undoes the setting made in resetObjectBreakSystems: once stopped, a system removes
        // itself when its last particles have died.
        s->setAutoRemoveOnFinish(true);
        s->stopSystem();
    }
    dropShelder();
}

bool HXGrandPianoBreakablePart::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXBreakableObject::initWithDictionaryPosition(dict, position)) return false;
    infoDictionary_ = Dictionary::create(dict->map());
    if (!dict->objectForKey("EmittedBreakObjectsMinor").isNull())
        emittedBreakObjectsComponentMinor_ = HXEmissionComponent::componentWithDictionary(dict->objectForKey("EmittedBreakObjectsMinor"));
    if (!dict->objectForKey("pianoKeysSystem").isNull())
        emittedPianoKeys_ = HXEmissionComponent::componentWithDictionary(dict->objectForKey("pianoKeysSystem"));
    const Dictionary* lid = dict->dictionaryForKey("shelder");
    // From here on each failure still returns true, because a part without a lid, or with a lid
    // that has no joints, is a valid part.
    if (!lid || !objBody_) return true;
    const b2Vec2 at = objBody_->GetPosition() + b2Vec2(lid->floatValueForKeyDefaultValue("x", 0), lid->floatValueForKeyDefaultValue("y", 0));
    auto made = make<HXGrandPianoShelder>();
    if (!made->initWithDictionaryPosition(lid, at) || !made->objBody()) return true;
    shelder_ = made;
    const Dictionary* info = lid->dictionaryForKey("JointInfo");
    HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld());
    if (!info || !world) return true;
    const b2Vec2 anchor(info->floatValueForKeyDefaultValue("bodyA_AchorX", 0), info->floatValueForKeyDefaultValue("bodyA_AchorY", 0));
    const float r = info->floatValueForKeyDefaultValue("refAngle", 0), d = info->floatValueForKeyDefaultValue("angleDiff", 0);
    b2Body* lidBody = shelder_->objBody();
    b2RevoluteJointDef hinge;
    hinge.bodyA = objBody_;
    hinge.bodyB = lidBody;
    hinge.localAnchorA = anchor;
    hinge.localAnchorB.SetZero();
    // The reference is the relative angle at creation, so the limits count from the pose in which
    // the lid was made. With refAngle 30 and angleDiff 20 it may turn from 10 to 50 degrees away
    // from that pose.
    hinge.referenceAngle = lidBody->GetAngle() - objBody_->GetAngle();
    hinge.enableLimit = true;
    hinge.lowerAngle = (r - d) * b2_pi / 180;
    hinge.upperAngle = (r + d) * b2_pi / 180;
    hinge.enableMotor = false;
    hinge.collideConnected = false;
    hinge_ = world->createJoint(hinge, [this](b2Joint* j) { hinge_ = j; });
    b2RopeJointDef rope;
    rope.bodyA = objBody_;
    rope.bodyB = lidBody;
    // The hinge holds the lid's origin at the anchor, so at equal body angles the rope's ends are
    // (2, 0) and (2, 2) from it, exactly 2 m apart and taut. The rope therefore allows relative
    // angles from -90 to 0 degrees, in addition to the hinge's own limits.
    rope.localAnchorA = anchor + b2Vec2(2, 0);
    rope.localAnchorB.Set(2, 2);
    rope.maxLength = 2;
    rope.collideConnected = false;
    rope_ = world->createJoint(rope, [this](b2Joint* j) { rope_ = j; });
    return true;
}

void HXGrandPianoBreakablePart::dropShelder() {
    if (!shelder_) return;
    // If the part's body is gone, Box2D has destroyed its joints with it, so the pointers are only
    // cleared.
    if (HXPhysicsWorld* world = objBody_ ? HXPhysicsWorld::owning(objBody_->GetWorld()) : nullptr) {
        if (hinge_) world->destroyJoint(hinge_);
        if (rope_) world->destroyJoint(rope_);
    }
    hinge_ = rope_ = nullptr;
    shelder_ = nullptr;
}

void HXGrandPianoBreakablePart::setObjectDefinitionName(const std::string& name) {
    HXBreakableObject::setObjectDefinitionName(name);
    if (emittedBreakObjectsComponentMinor_) emittedBreakObjectsComponentMinor_->setObjectDefinitionName(name);
    if (emittedPianoKeys_) emittedPianoKeys_->setObjectDefinitionName(name);
    if (shelder_) shelder_->setObjectDefinitionName(name);
}

void HXGrandPianoBreakablePart::setIsObjectTaken(bool taken) {
    HXBreakableObject::setIsObjectTaken(taken);
    if (shelder_) shelder_->setIsObjectTaken(taken);
}

void HXGrandPianoBreakablePart::playRandomKeySound() {
    if (!keySoundsMade_) {
        // Set before the list is read, so a definition without usable notes is not searched again
        // on every hit.
        keySoundsMade_ = true;
        if (infoDictionary_)
            if (const Array* notes = infoDictionary_->arrayForKey("KeySounds"))
                for (const Value& n : *notes)
                    if (n.isString()) keySounds_.push_back(n.str());
    }
    if (keySounds_.empty()) return;
    lastKeySound_ = keySounds_[static_cast<size_t>(Random::range(0, static_cast<int>(keySounds_.size()) - 1))];
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(lastKeySound_);
}

void HXGrandPianoBreakablePart::resetObjectBreakSystems() {
    if (objectBreakSystems_.empty() || !objBody_) return;
    QKParticleSystem* s = objectBreakSystems_.front().get();
    // The system must survive running out of particles, because the next stage restarts the same
    // one.
    s->setAutoRemoveOnFinish(false);
    HXBreakableObject::resetObjectBreakSystems();
}

void HXGrandPianoBreakablePart::setFrame(unsigned n) {
    if (n == 0 || n >= frames_.size()) return;
    Ptr<HXGrandPianoBreakablePart> keep(this);
    // The base's own emitter fires from our rules below, not from the base.
    Ptr<HXEmissionComponent> emitter = emittedOnBreakObjectsComponent_;
    emittedOnBreakObjectsComponent_ = nullptr;
    HXBreakableObject::setFrame(n);
    emittedOnBreakObjectsComponent_ = emitter;
    // With four frames, stages 1 and 2 restart the dust here and stage 3 leaves it to the base, so
    // no stage does it twice.
    if (n + 1 < frames_.size()) resetObjectBreakSystems();  // the base restarts them on the last one
    if (n == 2) dropShelder();
    // Checked after the base call, which may have removed the body. Stages 1 and 2 use the main
    // emitter and later ones the minor.
    if (!objBody_) return;
    HXEmissionComponent* e = n <= 2 ? emittedOnBreakObjectsComponent_.get() : emittedBreakObjectsComponentMinor_.get();
    if (e) e->emitObjectsWithTransformVelocityBeforeContact(objBody_->GetTransform(), velocityBeforeContact_);
}

void HXGrandPianoBreakablePart::resetObjectHitSystems() {
    HXBreakableObject::resetObjectHitSystems();
    if (emittedPianoKeys_ && currentFrame_ <= 1 && objBody_) {
        emittedPianoKeys_->emitObjectsWithTransformVelocityBeforeContact(objBody_->GetTransform(), velocityBeforeContact_);
        // Counts bursts, not single keys.
        ++keysThrown_;
        playRandomKeySound();
    }
}
