/*
 * Turns the swing of a held body into cuts, shoves or plain contacts, according to the speed of a
 * point on its blade. Init adds the blade fixtures to the body and moves the sprite onto the game
 * layer with a pulsing glow. A hit that is fast enough queues a cut on the physics world, and the
 * cut decides whether later contacts with the doll are skipped. The pre-solve handler reads that
 * flag, and update clears it once the camera is not zooming.
 */
#include "items/weapons/HXScythe.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/QKAction.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "items/framework/FixtureData.h"
#include "items/weapons/HXGunSprites.h"
#include "items/weapons/HXObjectsDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXScythe, HXSimpleObject);

namespace {
// The record every blade fixture carries (shared: it is never changed).
FixtureData* bladeFixtureData() {
    // One static record serves all scythes, so its address alone identifies a blade fixture and it
    // outlives every body that points to it.
    static FixtureData data{1, HXScythe::kBladeName, nullptr, nullptr};
    return &data;
}
float uniform(float lo, float hi) { return lo + (hi - lo) * Random::unit(); }

// The scythes on the play field: held, the blade's speed, cuts, passing through, emitters.
nlohmann::json scytheState(const HXScythe& s) {
    return {{"taken", s.isObjectTaken()},
            {"bladeSpeed", s.bladeVelocity().Length()},
            {"cuts", s.cuts()},
            {"skipContacts", s.skipContacts()},
            {"emittersStopped", s.isSystemsStopped()}};
}
}  // namespace

HXScythe::~HXScythe() {
    if (sprite_) sprite_->removeAllChildrenWithCleanup(true);
}

bool HXScythe::isBladeFixture(b2Fixture* f) {
    if (!f) return false;
    const auto* data = reinterpret_cast<const FixtureData*>(f->GetUserData().pointer);
    // Matches the shared record by address first; a different record still counts if it carries
    // the blade's name.
    return data == bladeFixtureData() || (data && data->name == kBladeName);
}

bool HXScythe::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    HXAddRegisteredObjectsSection<HXScythe>("scythes", scytheState);
    skipContacts_ = false;
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    // A missing blade shape is only logged: init goes on, and the scythe still drags and collides
    // with the fixtures it has.
    if (shapes->shapeNamed(kBladeShape))
        shapes->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(
            objBody_, kBladeShape, b2Vec2(1, 1), b2Vec2(0, 0), bladeFixtureData());
    else
        QKLogLine(std::string("HXScythe: no shape ") + kBladeShape + ": the scythe cannot cut");
    if (sprite_) {
        // Out of its batch onto the game layer, so that its glow can blend on its own.
        Ptr<QKSprite> keep = sprite_;
        // Passing false keeps the sprite's running actions through the change of parent.
        sprite_->removeFromParentAndCleanup(false);
        HXGunSprites::addToGameLayer(sprite_.get(), kSpriteZ);
        glow_ = HXGunSprites::looseSprite("Scythe_glow.png");
        if (glow_) {
            glow_->setBlendType(QKBlendAdditive);
            const Size s = glow_->contentSize();
            glow_->setPosition(Point(s.width / 2, s.height / 2));
            sprite_->addChildZ(glow_.get(), 0);
            // One pulse takes two seconds, fading to opacity 70 and back up to 180, and repeats
            // for as long as the glow lives.
            auto pulse = QKSequence::actions({QKFadeTo::actionWithDurationOpacity(1, 70).get(),
                                              QKFadeTo::actionWithDurationOpacity(1, 180).get()});
            glow_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(pulse.get())).get());
        }
    }
    // The flag and the emitters must start out in agreement, since update acts on the emitters
    // only when the flag has to change.
    isSystemsStopped_ = true;
    for (auto& [key, system] : particleExplosionSystems_)
        if (system) system->stopSystem();
    return true;
}

b2Vec2 HXScythe::bladeVelocity() const {
    if (!objBody_) return b2Vec2(0, 0);
    // Adds the spin to the body's own motion. With the body turning in place, 5 rad/s gives 5 * 10
    // = 50 m/s, which is just not enough to cut, and 4 rad/s gives 40 m/s, just not enough to pass
    // through.
    return objBody_->GetLinearVelocityFromLocalPoint(b2Vec2(0, 10));
}

void HXScythe::update(float dt) {
    Ptr<HXScythe> keep(this);
    HXSimpleObject::update(dt);
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // Done before the body check, so the flag is cleared even when there is no live body.
    if (!layer || !layer->isZooming()) skipContacts_ = false;
    if (!objBody_ || !isLiveBody(objBody_)) return;
    const float omega = objBody_->GetAngularVelocity();
    // Only clockwise spin (negative in Box2D) is damped; the value is set anew on each update
    // because the direction can change.
    objBody_->SetAngularDamping(omega < 0 ? kClockwiseDamping : 0);
    const bool held = isObjectTaken();
    // Emitters are touched only on a change of state, so a slow held scythe does not restart them
    // on each frame. At exactly 8 rad/s they run.
    if (!isSystemsStopped_) {
        if (std::fabs(omega) > kEmittersOmega || !held) {
            for (auto& [key, system] : particleExplosionSystems_)
                if (system) system->stopSystem();
            isSystemsStopped_ = true;
        }
    } else if (held && std::fabs(omega) <= kEmittersOmega) {
        for (auto& [key, system] : particleExplosionSystems_)
            if (system) system->resetSystem();
        isSystemsStopped_ = false;
    }
}

void HXScythe::hitGrumboWithFixture(b2Body* part, b2Fixture* ownFixture) {
    if (!part || !isObjectTaken() || bladeVelocity().Length() <= kCutSpeed || !isBladeFixture(ownFixture)) return;
    // Inside the step the cut waits for its end (the cut may tear the part off).
    HXPhysicsWorld* world = HXPhysicsWorld::owning(part->GetWorld());
    // The cut may run later than this call, so it holds the scythe weakly and does nothing if the
    // scythe is gone by then.
    WeakPtr<HXScythe> self(this);
    auto cut = [self, part] {
        if (HXScythe* s = self.get()) s->cutPart(part);
    };
    if (world) world->performChange(cut, part);
    else cut();
}

void HXScythe::cutPart(b2Body* part) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    // Checked when the cut runs rather than when it was asked for, and only parts of the main
    // character pass.
    if (!grumbo || !grumbo->isGrumboPart(part)) return;
    bool kills = false;
    if (HXGrumboCutHandler* cut = grumbo->cutHandler()) kills = cut->grumboPartCuttedForItemKey(part, kItemKey);
    ++cuts_;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay(kCutSound, 0.5f);
    if (HXGrumboDamageHandler* wounds = grumbo->grumboDamageHandler()) {
        // The wound lands at random within 1 m of the part's position on each axis, with a random
        // direction.
        const b2Vec2 at = part->GetPosition() + b2Vec2(uniform(-1, 1), uniform(-1, 1));
        wounds->applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(part, at, b2Vec2(uniform(-1, 1), uniform(-1, 1)),
                                                                        kCutWoundDamage);
    }
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // A killing cut turns skipping on. Any other cut turns it off, except during a zoom, when the
    // flag set by an earlier kill must last.
    if (kills) skipContacts_ = true;
    else if (!layer || !layer->isZooming()) skipContacts_ = false;
}

void HXScythe::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    // The base handler goes first, so for the doll's parts the enabled state set below has the
    // last word.
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
    b2Body* other = contact ? getCollidedBody(contact) : nullptr;
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (!data || data->type != kGameObjectDataTypeCharacterPart) return;
    // Box2D enables a contact again on each step, so the choice has to be repeated in each
    // pre-solve call.
    contact->SetEnabled(!skipContacts_);
    if (!isObjectTaken() || skipContacts_ || !objBody_) return;
    const b2Vec2 blade = bladeVelocity();
    if (blade.Length() <= kPassSpeed) return;
    // The impulse is a tenth of the scythe's mass times the blade's velocity: 10 kg at 45 m/s
    // gives 45 kg m/s. It acts at the centre of mass and so adds no spin of its own.
    if (other->GetType() == b2_dynamicBody) {
        other->SetAwake(true);
        other->ApplyLinearImpulse(kShoveFactor * objBody_->GetMass() * blade, other->GetWorldCenter(), true);
    }
    contact->SetEnabled(false);
}
