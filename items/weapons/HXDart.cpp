/*
 * Carries a dart from flight to its remains. Clinging drops the tails and, if so defined, the
 * emitter; tearing out turns the joint's reaction into a velocity, hands the sprite to a particle
 * and marks the body. The next update destroys the marked body, while preStep moves the particle
 * until a delayed call disposes of it.
 */
#include "items/weapons/HXDart.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXItemTail.h"
#include "platform/ClassRegistry.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXDart, HXSimplePierceObject);

// ---- the dart ---------------------------------------------------------------------------

namespace {
// The darts on the play field: stuck or flying, and the remains of the torn-out ones.
void publishDartsSection() {
    // The static's initializer runs once, so the section is added with the first dart and not
    // again.
    static const bool published = [] {
        StateDump::addSection("darts", [] {
            nlohmann::json list = nlohmann::json::array();
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            if (!registry) return list;
            for (const auto& o : registry->gameObjects())
                if (auto* d = dynamic_cast<HXDart*>(o.get())) {
                    nlohmann::json j{{"class", d->className()},
                                     {"itemID", d->getItemID()},
                                     {"body", d->objBody() != nullptr},
                                     {"stuck", d->clingJoint() != nullptr},
                                     {"emitter", d->particleSystem() != nullptr},
                                     {"particle", d->physicSprite() != nullptr}};
                    // This key is present only while the remains are flying.
                    if (const PhysicParticle* p = d->physicSprite()) j["particlePosition"] = {p->position.x, p->position.y};
                    list.push_back(j);
                }
            return list;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

// Stops the particle's timer and disposes of its nodes if the dart goes before the particle has
// run out.
HXDart::~HXDart() { destroyPhysParticle(); }

bool HXDart::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimplePierceObject::initWithDictionaryPosition(d, position)) return false;
    publishDartsSection();
    const std::string file = d->stringValueForKeyDefaultValue("startEmmiter", "");
    if (file.empty()) return true;
    bindVector_ = [&] {
        const Point p = d->cgPointValueForKeyDefaultValue("SystemBindVector", Point(0.5f, 0.5f));
        return b2Vec2(p.x, p.y);
    }();
    removeSystemOnCling_ = d->boolValueForKeyDefaultValue("removeSystemOnCling", true);
    setImpulseFactor(kEmitterImpulseFactor);
    setClingStrength(d->floatValueForKeyDefaultValue("clingStrength", kEmitterClingStrength));
    Ptr<QKParticleSystem> system = HXParticleSystemsCache::systemWithFile(file);
    if (!system) {
        QKLog("HXDart %s: no emitter from %s", itemID_.c_str(), file.c_str());
        // A missing emitter is not a failure: the dart works without it, but keeps the two
        // strengths set above.
        return true;
    }
    system->setAutoRemoveOnFinish(true);
    system->resetSystem();
    if (sprite_) {
        const Size size = sprite_->contentSize();
        // A 40 by 10 sprite with the default vector puts the emitter at (20, 5), the sprite's
        // middle.
        system->bindToNodeRelativePositionUpdateAngle(
            sprite_.get(), Point(size.width * bindVector_.x, size.height * bindVector_.y), false);
    }
    particleSystem_ = system.get();
    return true;
}

void HXDart::objectDidClungTo(b2Body* body) {
    removeTails();
    if (removeSystemOnCling_) destroySystem();
    HXSimplePierceObject::objectDidClungTo(body);
}

b2Vec2 HXDart::tearOutVelocity(const b2Vec2& force, float interval) {
    // Written as a negated test so that NaN is refused along with zero and negative intervals.
    if (!(interval > 0) || !std::isfinite(interval)) {
        QKLog("HXDart: a frame of %g s gives a torn-out dart no speed", static_cast<double>(interval));
        return b2Vec2(0, 0);
    }
    // At 1/60 s a force of (-10, -2) gives (600, 120).
    b2Vec2 v = (-1.0f / interval) * force;
    // A division that overflows, or a force that is not finite, ends as no speed instead of
    // reaching the particle.
    if (!v.IsValid()) return b2Vec2(0, 0);
    // Both components are scaled together to keep the direction: (600, 120) becomes (500, 100).
    // The next line tests the vector as already scaled, so (600, 900) goes to (500, 750) and then
    // to about (333, 500).
    if (v.x > kMaxTearOutSpeed) v *= kMaxTearOutSpeed / v.x;
    if (v.y > kMaxTearOutSpeed) v *= kMaxTearOutSpeed / v.y;
    return v;
}

void HXDart::objectDidDeclungFrom(b2Body* body) {
    b2Vec2 v(0, 0);
    if (clingJoint_) {
        const QKDirector* director = QKDirector::sharedDirector();
        const float interval = director ? static_cast<float>(director->animationInterval()) : 0.0f;
        // Box2D wants the inverse time step here, 60 for a frame of 1/60 s. The force is read
        // before the base class handles the release, while the joint is still at hand.
        v = tearOutVelocity(interval > 0 ? clingJoint_->GetReactionForce(1.0f / interval) : b2Vec2(0, 0), interval);
    }
    HXSimplePierceObject::objectDidDeclungFrom(body);
    createParticleWithVelocityAngularVelocity(v, body ? body->GetAngularVelocity() * b2_pi : 0.0f);
    // The body stays until the next update, which checks this flag first.
    needDestroyObjBody_ = true;
    destroySystem();
}

void HXDart::update(float dt) {
    // A marked dart spends this frame on removal alone; the pierce object's update is skipped
    // because the body is gone.
    if (needDestroyObjBody_) {
        Ptr<HXDart> keep(this);
        deattach();  // a finger's joint goes first: it would go with the body and leave a dangling handle
        destroyObjBody();
        needDestroyObjBody_ = false;
        destroySystem();
        return;
    }
    HXSimplePierceObject::update(dt);
}

void HXDart::objectWillRemoveFromCache() {
    destroySystem();
    HXSimplePierceObject::objectWillRemoveFromCache();
}

void HXDart::createParticleWithVelocityAngularVelocity(const b2Vec2& v, float w) {
    // The first launch wins: a second call while a particle exists changes nothing, neither its
    // speed nor its remaining life.
    if (physicSprite_ || !sprite_) return;
    physicSprite_ = std::make_unique<PhysicParticle>();
    physicSprite_->position = sprite_->position();
    physicSprite_->dir = Point(v.x, v.y);
    physicSprite_->sprite = sprite_.get();
    physicSprite_->rotationSpeed = w;
    physicSprite_->angularDamping = kParticleSpinLoss;
    physicSprite_->lifeTime = kParticleLife;
    physicSprite_->fadeTime = kParticleFade;
    // An interval of 0 means every frame.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXDart::preStep), 0);
    // Life and fade run one after the other, so the disposal comes after 1 + 1 = 2 s.
    runSelectorAfterDelay(this, callfunc_selector(HXDart::destroyPhysParticle), kParticleLife + kParticleFade);
}

void HXDart::preStep(float dt) {
    if (physicSprite_) PhysicParticleUpdate(physicSprite_.get(), dt);
}

void HXDart::destroyPhysParticle() {
    // This stands before the test for a particle, so the call is harmless for a dart that was
    // never torn out.
    NSObjectScheduling::unschedule(this, schedule_selector(HXDart::preStep));
    if (!physicSprite_) return;
    PhysicParticleDisposeNodes(physicSprite_.get());
    physicSprite_.reset();
}

void HXDart::destroySystem() {
    if (QKParticleSystem* system = particleSystem_.get()) {
        // Stopping ends only the emission; particles already out live on, and the emitter then
        // removes itself from its parent. The dart just drops its weak pointer.
        system->setAutoRemoveOnFinish(true);
        system->stopSystem();
    }
    particleSystem_ = nullptr;
}

void HXDart::removeTails() {
    for (const auto& t : tails())
        if (auto* tail = dynamic_cast<HXItemTail*>(t.get())) {
            // The tail outlives the dart's hold on it, so it must let go of a body that may soon
            // be destroyed. It then fades and removes itself.
            tail->forgetBody();
            tail->setAutoremove(true);
            tail->setForceFadeState(true);
        }
    tails().clear();
}
