/*
 * Throws one fragment up and to either side with a fixed spin, and moves its smoke along with it
 * until the owning asteroid lets it go. Setup marks the body's kind, which the asteroid's contact
 * code uses to ignore fragments, then applies the impulse and starts the smoke.
 */
#include "items/gadgets/HXAsteroidPart.h"

#include <cmath>

#include "core/GameObjectData.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXAsteroidPart, HXSimpleObject);

// The smoke is not bound to the body but moved by update, so it is stopped and detached here, or
// it would stay behind at the last position.
HXAsteroidPart::~HXAsteroidPart() {
    if (smokeSystem_) {
        smokeSystem_->stopSystem();
        smokeSystem_->removeFromParentWithCleanup();
    }
}

void HXAsteroidPart::createFixtureWithDictionary(const Dictionary* dict) {
    if (sprite_) sprite_->setScale(0.2f);
    createFixtureWithDictionaryShiftSpriteData(dict, b2Vec2(0, 0), sprite_.get(), nullptr);
}

bool HXAsteroidPart::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    if (GameObjectData* d = objBody_ ? HXBodyData(objBody_) : nullptr) d->kind = kKind;
    initParticleImpulse();
    initSmokeSystem();
    return true;
}

// Turns the vector (m, n) by 0 to 39 degrees, or by 111 to 150 when flipped. With a = 30, no flip
// and zero draws, (800, 200) becomes about (593, 573). n is always positive and tilts the push
// further round, yet the result still points upward in every case.
b2Vec2 HXAsteroidPart::impulseFor(unsigned a, bool flip, unsigned mDraw, unsigned nDraw) {
    unsigned deg = a % 40;
    if (flip) deg = 150 - deg;
    const float t = static_cast<float>(deg) * static_cast<float>(M_PI) / 180.0f;
    const float m = 800.0f + static_cast<float>(mDraw % 500), n = 200.0f + static_cast<float>(nDraw % 200);
    return b2Vec2(m * std::cos(t) - n * std::sin(t), m * std::sin(t) + n * std::cos(t));
}

void HXAsteroidPart::initParticleImpulse() {
    if (!objBody_) return;
    // The draws are separate statements because C++ doesn't fix the order in which arguments are
    // evaluated; this way a given random sequence gives the same throw.
    const unsigned a = Random::next32();
    const bool flip = Random::next32() & 1;
    const unsigned m = Random::next32(), n = Random::next32();
    objBody_->ApplyLinearImpulseToCenter(impulseFor(a, flip, m, n), true);
    objBody_->SetAngularVelocity(2 * static_cast<float>(M_PI));
}

void HXAsteroidPart::initSmokeSystem() {
    if (!objBody_) return;
    smokeSystem_ = HXParticleSystemsCache::systemWithFile("AsteroidEmitterSmoke.plist");
    if (!smokeSystem_) return;
    smokeSystem_->setAutoRemoveOnFinish(true);
    smokeSystem_->setPosition(HXPointFromMetres(objBody_->GetPosition()));
    smokeSystem_->resetSystem();
}

void HXAsteroidPart::update(float dt) {
    if (smokeSystem_ && objBody_) smokeSystem_->setPosition(HXPointFromMetres(objBody_->GetPosition()));
    HXSimpleObject::update(dt);
}

void HXAsteroidPart::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    // Box2D enables a contact again at each step, so it has to be disabled in every pre-solve call
    // and not just once.
    if (contact) contact->SetEnabled(false);
}
