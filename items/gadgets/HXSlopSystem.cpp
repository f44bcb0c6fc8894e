/*
 * Adds two things to a liquid particle system. A timer in update() throws lumps while the stream
 * is active, each one built at the stream's position and pushed along its angle, and the collision
 * handler marks the doll and tells the delegate. Both methods end by passing the call to the base
 * class, except for hits the handler turns away at its start.
 */
#include "items/gadgets/HXSlopSystem.h"

#include <cmath>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboSpeech.h"
#include "core/GameObjectData.h"
#include "core/HXGameItemController.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "damage/HXBruise.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKFileUtils.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/LiquidHitSupport.h"
#include "items/gadgets/HXSlopPiece.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXSlopSystem, HXLiquidParticleSystem);

bool HXSlopSystem::initWithTotalParticles(unsigned n) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(n)) return false;
    canExtinguish = true;
    needCleanGrumboPartFromParticles = true;
    needResetParticleEffectDelay = true;
    needRemoveParticleEffect = true;
    grumboSoundKey_ = "Water";
    setAutoRemoveOnFinish(true);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) delegate_ = layer->selectedItemController();
    return true;
}

// The controller is kept as a plain Object, so one that does not implement the delegate interface
// comes out as null here, just like one that is gone. Callers must test the result.
HXSlopSystemDelegate* HXSlopSystem::delegate() const { return dynamic_cast<HXSlopSystemDelegate*>(delegate_.get()); }

void HXSlopSystem::update(float dt) {
    // The system removes itself when it finishes, so this reference keeps it alive until the
    // method returns.
    Ptr<HXSlopSystem> keep(this);
    // Lumps fly only while the stream runs, the first a quarter of a second after it starts.
    if (active()) {
        pieceTime_ += dt;
        // The remainder is carried over, so the rate does not depend on the frame time: a dt of
        // 0.6 from zero throws two lumps and leaves 0.1.
        while (pieceTime_ >= kPieceInterval) {
            pieceTime_ -= kPieceInterval;
            addNewSlopPiece();
        }
    } else {
        pieceTime_ = 0;
    }
    HXLiquidParticleSystem::update(dt);
}

void HXSlopSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    Ptr<HXSlopSystem> keep(this);
    b2Body* body = fixture->GetBody();
    const GameObjectData* data = HXBodyData(body);
    // Returning here skips the base handler too. Lumps start at the stream's own position, right
    // among its particles.
    if (!data || data->type == 0 || data->kind == HXSlopPiece::kKind) return;
    if (body->GetType() == b2_dynamicBody && data->type == kGameObjectDataTypeCharacterPart)
        if (NewGrumbo* grumbo = grumboOfFixture(fixture)) {
            if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->setGrumboOnFire(false);
            HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(data, grumbo, true, kBlotColor);
            HXGrumboActionManager* actions = grumbo->actionManager();
            const bool vomiting = actions && actions->isCurrentAction<HXGrumboActionVomit>();
            // The fire and the blot are dealt with before this test, so they apply to a doll in
            // any state; only the count and the voice depend on it.
            if (!grumbo->isKnockedOut() && !vomiting && !grumboHasFrozenParts(grumbo)) {
                if (HXSlopSystemDelegate* counter = delegate()) counter->increaseSlopCount();
                if (HXGrumboSpeech* speech = grumbo->speech()) speech->playWeaponHitForKey("Embarrassing");
            }
        }
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}

void HXSlopSystem::addNewSlopPiece() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return;
    const qkColor3B color = kColors[Random::next32() % kColors.size()];
    auto piece = make<HXSlopPiece>();
    const Point at = position();
    // The stream's position is in points and a body's in world units, hence the division; the
    // piece multiplies back for its sprite.
    if (!piece->initWithPositionAndColor(b2Vec2(at.x / HXPTMRatio, at.y / HXPTMRatio), color)) return;
    registry->addNewObject(piece.get());
    ++piecesMade_;
    b2Body* body = piece->objBody();
    if (!body) return;
    const float theta = angle() * b2_pi / 180.0f;
    QKDevice* device = QKDevice::currentDevice();
    const float k = impulseFactor(device && device->isIPad());
    const float s = piece->scale();
    // The area of the balls grows with the square of the scale, and the push does the same, so
    // small lumps are not flung faster than big ones. At scale 0.7 the factor is 0.49, an impulse
    // of 17.15 before the tablet factor.
    body->ApplyLinearImpulse(s * s * kPieceImpulse * k * b2Vec2(std::cos(theta), std::sin(theta)), body->GetWorldCenter(), true);
    body->ApplyTorque(kPieceTorque, true);
}
