/*
 * Runs a cone that loses its scoops as it breaks and splashes the doll on hard hits. A change of
 * damage frame goes through setFrame(), which throws a ball or sprays crumbs. Contacts go through
 * the pre-solve handler, which uses the same frame number to work out which scoop struck, so the
 * frame order and scoopAtPoint() must agree. dessertContactSplashes() and splashAt() are static
 * and use no cone state, so other desserts can call them.
 */
#include "packs/independence/HXIceCream.h"

#include <cmath>

#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXBruise.h"
#include "damage/HXHittingUpEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "packs/independence/HXIceCreamBall.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXIceCream, HXBreakableObject);

namespace {
constexpr unsigned kLastFramesWithoutBalls = 3;
constexpr float kBlueTop = 7.0f, kScoopTop = 5.0f, kScoopSplit = 1.5f;
constexpr float kThrowUp = 6.0f, kThrowScale = 2.0f;
}  // namespace

bool HXIceCream::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXBreakableObject::initWithDictionaryPosition(dict, position)) return false;
    const Value waffle = dict->objectForKey("WaffleParticles");
    if (!waffle.isNull()) waffleParticlesComponent_ = HXEmissionComponent::componentWithDictionary(waffle);
    // The array is created even when the key is absent, so after a successful init partsArray_ is
    // empty rather than null.
    if (const Array* parts = dict->arrayForKey("BreakParts")) partsArray_ = Array::create(parts->items());
    else partsArray_ = Array::create();
    HXPublishTreatsSections();
    return true;
}

HXIceCream::Scoop HXIceCream::scoopAtPoint(unsigned frame, const b2Vec2& local) {
    // A scoop counts only while it is still on the cone: blue in frame 0, strawberry up to frame
    // 1, vanilla up to frame 2. The point (2, 7.5) is blue in frame 0 but vanilla in frame 1, and
    // (0, 6) is strawberry in both.
    if (frame == 0 && local.y > kBlueTop) return kBlue;
    if (frame <= 1 && local.y > kScoopTop) {
        if (local.x > kScoopSplit) return kVanilla;
        if (local.x < kScoopSplit) return kStrawberry;
        return kNoScoop;
    }
    // The last scoop takes the hit wherever the cone is struck.
    if (frame == 2) return kVanilla;
    return kNoScoop;
}

qkColor4F HXIceCream::scoopParticleColor(Scoop s) {
    switch (s) {
        case kBlue: return qkColor4F{0.15f, 0.5f, 1.0f, 1};
        case kVanilla: return qkColor4F{1.0f, 0.9f, 0.7f, 1};
        case kStrawberry: return qkColor4F{1.0f, 0.2f, 0.1f, 1};
        default: return qkColor4F{1, 1, 1, 1};
    }
}

qkColor3B HXIceCream::scoopBlotColor(Scoop s) {
    switch (s) {
        case kBlue: return qkColor3B{40, 140, 250};
        case kVanilla: return qkColor3B{255, 225, 185};
        case kStrawberry: return qkColor3B{255, 60, 30};
        default: return qkColor3B{255, 255, 255};
    }
}

void HXIceCream::setFrame(unsigned frame) {
    HXBreakableObject::setFrame(frame);
    const size_t n = frames().size();
    const unsigned f = frame;
    // Adding on the left keeps the unsigned arithmetic from wrapping when there are fewer than
    // four frames. With 7 frames, frames 1 to 3 throw balls and frames 4 to 6 spray crumbs. This
    // test comes first, so a shorter list gives up ball frames: with 6 frames, frame 3 sprays
    // instead.
    if (f + 1 + kLastFramesWithoutBalls > n) {
        if (waffleParticlesComponent_ && objBody_) waffleParticlesComponent_->emitObjectsWithTransform(objBody_->GetTransform());
    } else if (f >= 1 && f <= 3) {
        emitBall(f);
    }
}

Ptr<HXIceCreamBall> HXIceCream::emitBall(unsigned index) {
    // Frame f throws the scoop of "BreakParts" entry f - 1 (frame 1 the first entry).
    const Value& entry = partsArray_ && index >= 1 ? partsArray_->at(index - 1) : Value();
    const Dictionary* part = entry.dictionary();
    const Dictionary* ballDef = part ? part->dictionaryForKey("InfoDictionary") : nullptr;
    if (!ballDef || !objBody_) {
        QKLog("HXIceCream %s: no ball definition for scoop %u in \"BreakParts\"", getItemID().c_str(), index);
        return nullptr;
    }
    // The shift is in the cone's frame, so the ball starts at the same place on the cone however
    // it is tilted.
    const b2Vec2 shift(ballDef->floatValueForKeyDefaultValue("ShiftX", 0), ballDef->floatValueForKeyDefaultValue("ShiftY", 0));
    auto ball = make<HXIceCreamBall>();
    if (!ball->initWithDictionaryPosition(ballDef, objBody_->GetWorldPoint(shift))) return nullptr;
    ball->setIsObjectTakeable(false);
    // setFrame() drops the returned pointer, so the ball has to be handed to the registry here to
    // live on in the game.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(ball.get());
    if (b2Body* b = ball->objBody(); b && b->GetType() != b2_staticBody) {
        // The throw is 12 m/s along the cone's own up axis with up to 2 m/s to either side. It
        // turns with the cone, so an upside-down cone throws its scoop downward.
        const b2Vec2 v = b2Mul(b2Rot(objBody_->GetAngle()), kThrowScale * b2Vec2(Random::minusOneToOne(), kThrowUp));
        b->SetLinearVelocity(v);
        b->SetAwake(true);
    }
    ++ballsThrown_;
    return ball;
}

void HXIceCream::handleBeginContact(b2Contact* contact) {
    HXBreakableObject::handleBeginContact(contact);
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* d = other ? HXBodyData(other) : nullptr;
    if (!d || d->type != kGameObjectDataTypeCharacterPart || !objBody_) return;
    // This is the cone's own speed, not the approach speed: a doll that runs into a resting cone
    // triggers no line.
    if (objBody_->GetLinearVelocity().Length() > kHitLineVelocity)
        if (NewGrumbo* g = NewGrumbo::mainCharacter())
            if (HXGrumboSpeech* speech = g->speech()) speech->playWeaponHitForKey("Objects");
}

bool HXIceCream::dessertContactSplashes(HXSimpleObject* self, b2Contact* contact, const b2Manifold* oldManifold,
                                        float threshold, b2Vec2* point) {
    b2Body* other = self->getCollidedBody(contact);
    const GameObjectData* d = other ? HXBodyData(other) : nullptr;
    if (!d) return false;
    if (self->isObjectTaken() && d->type == kGameObjectDataTypeGround) {
        // Box2D enables a contact again at the next step, so this has to be repeated in each
        // pre-solve while the dragged dessert touches the ground.
        contact->SetEnabled(false);
        return false;
    }
    if (d->type != kGameObjectDataTypeCharacterPart) return false;
    // The approach speed is counted only at a point new in this step (its point state "add").
    const float speed = self->getApproachVelocityOldManifoldPointOut(contact, oldManifold, point);
    // `point` is meant for use only when this returns true. needToEmit() is asked only once the
    // speed has passed.
    return speed > threshold && self->needToEmit();
}

void HXIceCream::splashAt(const b2Vec2& point, Scoop scoop) {
    Ptr<QKParticleSystem> splash = HXParticleSystemsCache::systemWithFile(kSplashFile);
    if (!splash) return;
    if (scoop != kNoScoop) {
        qkColor4F start = scoopParticleColor(scoop), end = start;
        // The end colour differs from the start only in alpha, so the particles fade out without
        // changing hue. With kNoScoop the colours of the particle file stay.
        end.a = 0;
        splash->setStartColor(start);
        splash->setEndColor(end);
    }
    splash->setAutoRemoveOnFinish(true);
    splash->setPosition(Point(point.x * HXPTMRatio, point.y * HXPTMRatio));
    splash->resetSystem();
}

void HXIceCream::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    HXBreakableObject::handlePreSolveContactOldManifold(contact, oldManifold);
    const size_t n = frames().size();
    const unsigned f = currentFrame();
    b2Vec2 p(0, 0);
    // This runs before the bare-cone test because it also lets a dragged cone through the ground,
    // which is needed in all frames.
    const bool splashes = dessertContactSplashes(this, contact, oldManifold, kSplashVelocity, &p);
    // The test is >= where setFrame() has >, so it starts one frame earlier: with 7 frames, frame
    // 3 has just thrown the last scoop and no longer splashes.
    if (f + 1 + kLastFramesWithoutBalls >= n) {
        // The bare cone's last frames: it only clatters.
        hitGroundSound_ = "Baguette_drop.wav";
        return;
    }
    if (!splashes || !objBody_) return;
    b2Body* other = getCollidedBody(contact);
    const Scoop scoop = scoopAtPoint(f, objBody_->GetLocalPoint(p));
    splashAt(p, scoop);
    NewGrumbo* g = NewGrumbo::mainCharacter();
    // `other` and its record are not null here, since dessertContactSplashes() returned true.
    if (scoop != kNoScoop && g)
        HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(HXBodyData(other), g, false, scoopBlotColor(scoop));
    lastScoop_ = scoop;
    // A hard hit away from the scoops still counts and cools the doll; it just leaves no blot.
    ++splashes_;
    if (g)
        if (HXHittingUpEffect* h = g->hittingEffect()) h->addTemperature(-kCooling);
}
