/*
 * Lets the dart handle a contact first, then decides whether the hatchet survives it. If it does
 * not, destroyHatchet launches the sprite as a particle and leaves the body to the dart's next
 * update.
 */
#include "items/weapons/HXDarkHatchet.h"

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDarkHatchet, HXDart);

bool HXDarkHatchet::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXDart::initWithDictionaryPosition(d, position)) return false;
    hitObjectSound_ = d->stringValueForKeyDefaultValue("HitObjectSound", "");
    setClingStrength(kHatchetClingStrength);
    return true;
}

void HXDarkHatchet::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    Ptr<HXDarkHatchet> keep(this);
    HXDart::handlePreSolveContactOldManifold(contact, oldManifold);
    if (!contact || needDestroyObjBody_ || !objBody_) return;
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (!data) return;
    // The dart's handling has asked for a cling, so this contact is a piercing one.
    if (clingRequest_) return;
    if (data->type == kGameObjectDataTypeGround || data->type == kGameObjectDataTypeCharacterPart) {
        // Ground and character parts are spared only while something is already pierced or the
        // piercing fixture is the one touching; a blow with another fixture breaks the hatchet.
        if (piercedBody() || getCollidingFixture(contact) == pierceObjectFixture()) return;
    }
    destroyHatchet();
}

void HXDarkHatchet::destroyHatchet() {
    // Pre-solve can run again for the same contact, so the flag keeps the sound and the particle
    // to one each.
    if (needDestroyObjBody_ || !objBody_) return;
    if (!hitObjectSound_.empty())
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay(hitObjectSound_, 0.15f);
    const b2Vec2 v = objBody_->GetLinearVelocity();
    createParticleWithVelocityAngularVelocity(v, objBody_->GetAngularVelocity() * b2_pi);
    // Box2D forbids destroying a body inside a contact callback, so it is only marked here.
    needDestroyObjBody_ = true;
    removeTails();
}
