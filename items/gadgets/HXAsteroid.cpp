/*
 * Runs one burning rock from its first downward push to its removal. Contact callbacks sort each
 * touch into the doll, the ground or another object, and the first one that counts leads to
 * explodeAsteroid, which stops the tail and queues the fragments. The fire is separate from the
 * explosion: it ends by timer, by removeFireInPosition or at removal, and all three go through
 * putOutFire. The glow is a separate sprite on the game layer that follows the rock, so it has to
 * be removed explicitly. Delayed selectors and tagged actions tie the stages together, and the
 * flags isExploded_, isBurning_ and isWasContact_ keep them from running twice.
 */
#include "items/gadgets/HXAsteroid.h"

#include <cmath>

#include "character/HXGrumboParticleEffect.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXMenuNotifications.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXAsteroid, HXSimpleObject);

namespace {
unsigned gExplosions = 0;
constexpr const char* kFire = "Asteroid.plist";
constexpr const char* kEmitterTail = "AsteroidEmitterTail.plist";
constexpr const char* kExplosionSmoke = "NEW_ExplosionSmoke_2.plist";
constexpr const char* kExplosion = "NEW_Explosion_2.plist";
constexpr const char* kGlow = "Flare.png";

// n times (the call, a wait): the call at once, then after each wait but the last.
Ptr<QKFiniteTimeAction> pulsesOf(Object* target, SEL_CallFunc sel, float wait, unsigned n) {
    auto call = [&] { return QKCallFunc::actionWithTargetSelector(target, sel); };
    auto next = QKSequence::actions({QKDelayTime::actionWithDuration(wait).get(), call().get()});
    return QKSequence::actions({call().get(), QKRepeat::actionWithActionTimes(next.get(), n - 1).get(),
                                QKDelayTime::actionWithDuration(wait).get()});
}

void setKind(b2Body* body, int kind) {
    if (GameObjectData* d = body ? HXBodyData(body) : nullptr) d->kind = kind;
}

// Returns null when the cache has no such system. The explosion code drops the result, so removal
// is left to the auto-remove flag set here.
Ptr<QKParticleSystem> startedSystem(const char* file, const b2Vec2& at) {
    Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file);
    if (!s) return nullptr;
    s->setAutoRemoveOnFinish(true);
    s->setPosition(HXPointFromMetres(at));
    s->resetSystem();
    return s;
}
}  // namespace

unsigned HXAsteroid::explosions() { return gExplosions; }

HXAsteroid::HXAsteroid() = default;
HXAsteroid::~HXAsteroid() {
    if (binkSprite_) binkSprite_->removeFromParentWithCleanup();
}

void HXAsteroid::createFixtureWithDictionary(const Dictionary* dict) {
    // Gives one of six sizes, 0.6 to 1.1 in steps of 0.1; a draw of 9 gives 9 % 6 = 3, so 0.9. The
    // scale is set before the fixture is made from the sprite, and the flames and glow read it
    // later.
    if (sprite_) sprite_->setScale(0.6f + static_cast<float>(Random::next32() % 6) / 10.0f);
    createFixtureWithDictionaryShiftSpriteData(dict, b2Vec2(0, 0), sprite_.get(), nullptr);
}

bool HXAsteroid::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    setKind(objBody_, kKind);
    previousPosition_ = b2Vec2(0, 0);
    asteroidDistance_ = 0;
    isBurning_ = true;
    // The sideways push is one of ten values from -250000 to 200000, while the downward one is
    // fixed, so rocks differ in slant but not in downward impulse.
    if (objBody_)
        objBody_->ApplyLinearImpulseToCenter(b2Vec2(impulseXFor(Random::next32()), -600000), true);
    initFireSystem();
    initAteroidTail();
    // Without this entry emittedObjects_ stays null; the rock still explodes, but
    // emitAsteroidParticles logs once and makes no fragments.
    if (const Dictionary* emitted = dict ? dict->objectForKey("EmittedObjects").dictionary() : nullptr)
        emittedObjects_ = Dictionary::create(emitted->map());
    decreaseScaleCoeff_ = 1;
    NSObjectScheduling::scheduleUpdate(this);
    return true;
}

// Sets up both the flames and the glow, with the timer that ends them. It needs sprite_ and
// objBody_ from the base init, and works without either by skipping the parts that depend on them.
void HXAsteroid::initFireSystem() {
    const float scale = sprite_ ? sprite_->scale() : 1.0f;
    system_ = HXParticleSystemsCache::systemWithFile(kFire);
    if (system_) {
        system_->setPosition(Point(-100, -100));
        system_->setPosVar(Point(HXPTMRatio, HXPTMRatio));
        system_->setAutoRemoveOnFinish(true);
        system_->setSpeed(system_->speed() * scale);
        // A smaller rock burns with fewer flames: half the file's particles at full size.
        system_->setTotalParticles(static_cast<unsigned>(scale * static_cast<float>(system_->totalParticles()) * 0.5f));
        if (sprite_) {
            const Size s = sprite_->contentSize();
            // Replaces the default spread with half the scaled picture each way, so flames start
            // across the whole rock and not just at its centre.
            system_->setPosVar(Point(s.width * scale / 2, s.height * scale / 2));
        }
        if (objBody_) system_->bindToBody(objBody_);
        system_->resetSystem();
    }
    // This timer is set even when the flame file is missing, because isBurning_ has to end as
    // well. putOutFire cancels it if something else puts the fire out first.
    runSelectorAfterDelay(this, callfunc_selector(HXAsteroid::putOutFire), kBurnTime);
    binkSprite_ = QKSprite::spriteWithFile(kGlow);
    if (!binkSprite_) {
        qkLogMissingResource(kGlow);
        return;
    }
    binkSprite_->setBlendType(QKBlendAdditive);
    binkSprite_->setColor(qkColor3B{250, 110, 0});
    if (objBody_) binkSprite_->setPosition(HXPointFromMetres(objBody_->GetPosition()));
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(binkSprite_.get(), 701);
    if (sprite_) {
        // The glow is bound to the middle of the sprite in the sprite's own unscaled coordinates,
        // hence half the content size without the scale.
        const Size s = sprite_->contentSize();
        binkSprite_->bindToNodeRelativePosition(sprite_.get(), Point(s.width / 2, s.height / 2));
    }
    Ptr<QKAction> pulses = pulsesOf(this, callfunc_selector(HXAsteroid::startNewBinkAction), 0.2f, 35);
    // The tag lets putOutFire stop these bright pulses before it starts the dying ones.
    pulses->setTag(kGlowTag);
    NSObjectScheduling::runAction(this, pulses.get());
}

namespace {
// The scale at which the glow is as wide as the longer side of the scaled rock. A rock picture of
// 80 by 60 at scale 0.5 and a glow 40 wide give 0.5 * 80 / 40 = 1. A missing sprite or a zero
// width gives 1, which also avoids a division by zero.
float glowScale(QKSprite* sprite, QKSprite* glow) {
    if (!sprite || !glow || glow->contentSize().width <= 0) return 1;
    const Size s = sprite->contentSize();
    return sprite->scale() * std::max(s.width, s.height) / glow->contentSize().width;
}
}  // namespace

void HXAsteroid::startNewBinkAction() {
    if (!binkSprite_) return;
    // The previous pulse is stopped before the scale is reset, or two scale actions could pull on
    // the glow at once.
    binkSprite_->stopActionByTag(kGlowPulseTag);
    const float g = glowScale(sprite_.get(), binkSprite_.get());
    binkSprite_->setScale(g);
    // Each bright pulse swells from the rock's size to between 1.5 and 3 times that size.
    Ptr<QKAction> a = QKScaleTo::actionWithDurationScale(0.2f, g * (1.5f + 1.5f * Random::unit()));
    a->setTag(kGlowPulseTag);
    binkSprite_->runAction(a.get());
}

void HXAsteroid::startSmallBinkAction() {
    if (!binkSprite_) return;
    binkSprite_->stopActionByTag(kGlowPulseTag);
    const float g = glowScale(sprite_.get(), binkSprite_.get());
    binkSprite_->setScale(g);
    const float f = decreaseScaleCoeff_;
    decreaseScaleCoeff_ = f * 0.99f;
    Ptr<QKAction> a = QKScaleTo::actionWithDurationScale(0.1f, f * (0.6f + 0.5f * Random::unit()) * g);
    a->setTag(kGlowPulseTag);
    binkSprite_->runAction(a.get());
}

void HXAsteroid::initAteroidTail() {
    asteroidTaleActive_ = true;
    const b2Vec2 offsets[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    // One emitter goes on each side of the rock. A system that can't be had is skipped, so the
    // array may hold fewer than four.
    for (const b2Vec2& o : offsets) {
        Ptr<QKParticleSystem> e = HXParticleSystemsCache::systemWithFile(kEmitterTail);
        if (!e) continue;
        // Parked off the stage until the binding places it, as with the flames.
        e->setPosition(Point(-100, -100));
        e->setAutoRemoveOnFinish(true);
        e->resetSystem();
        if (objBody_) e->bindToBodyRelativePosition(objBody_, o);
        emmitersArray_.push_back(e);
    }
}

void HXAsteroid::removeAsteroidTail() {
    for (auto& e : emmitersArray_)
        if (e) e->stopSystem();
    emmitersArray_.clear();
    asteroidTaleActive_ = false;
}

void HXAsteroid::update(float dt) {
    if (isThrow_ && objBody_) {
        const b2Vec2 c = objBody_->GetPosition();
        // Adds the size of the cross product of two successive positions, not a length in metres.
        // A rock that has not moved adds nothing, and the callers only test whether the sum is
        // above zero, as a sign that the rock has moved freely since its last contact.
        asteroidDistance_ += std::fabs(previousPosition_.x * c.y - previousPosition_.y * c.x);
        previousPosition_ = c;
    }
    HXSimpleObject::update(dt);
}

// Leaving a contact starts a new free flight: the sum restarts from the present position, so
// travel made while touching is not counted.
void HXAsteroid::handleEndContact(b2Contact*) {
    isThrow_ = true;
    if (objBody_) previousPosition_ = objBody_->GetPosition();
    asteroidDistance_ = 0;
}

// Decides what a touch means. The doll is tested against the rock's own speed, everything else
// against the approach speed at the contact. Once the rock has exploded, other hits also need some
// free movement since the last contact, so a rock resting or rolling on something doesn't keep
// setting it off.
void HXAsteroid::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    // Any touch ends the free flight and stops the sum in update; handleEndContact starts it
    // again.
    isThrow_ = false;
    b2Fixture* otherFixture = getCollidedFixture(contact);
    if (!otherFixture || !objBody_) return;
    b2Body* other = otherFixture->GetBody();
    b2Vec2 q(0, 0);
    const float v = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &q);
    const GameObjectData* data = HXBodyData(other);
    if (data && data->type == kGameObjectDataTypeCharacterPart) {
        grumboHitPos_ = q;
        if (objBody_->GetLinearVelocity().Length() > kHitSpeed) {
            NewGrumbo* g = dynamic_cast<NewGrumbo*>(data->handler);
            // The handler may not be the doll itself, so the part is looked up as a second try. If
            // both fail, hitGrumbo takes null and still pays and explodes.
            if (!g) g = NewGrumbo::grumboForPart(other);
            hitGrumbo(g);
        }
        return;
    }
    if (v <= kHitSpeed) return;
    if (data && data->type == kGameObjectDataTypeGround) {
        if (!isExploded_) {
            // Before the explosion only the floor and the walls count, never the top edge.
            const EdgeFixtureData* edge = HXEdgeData(otherFixture);
            if (!edge || edge->side == kEdgeSideTop) return;
        } else if (asteroidDistance_ <= 0) {
            return;
        }
        hitGroundOnce();
        return;
    }
    // Fragments start at the rock's own position, so without this test they would count as objects
    // it has struck.
    if (data && data->kind == HXAsteroidPart::kKind) return;
    if (isExploded_ && asteroidDistance_ <= 0) return;
    otherObjectWasHit();
}

// The shared answer to ground and object hits. isWasContact_ shuts it for 0.2 s, because one
// impact can report several contacts or last several steps.
void HXAsteroid::hitGroundOnce() {
    if (isWasContact_) return;
    isWasContact_ = true;
    runSelectorAfterDelay(this, callfunc_selector(HXAsteroid::asteroidContacted), kContactLock);
    if (!hitGroundSound_.empty()) HXPlaySound(hitGroundSound_);
    setFireInPosition();
    if (!isExploded_) {
        explodeAsteroid();
        // The ground sound has already been played above, so the first impact uses its own sound
        // and later ones use the doll's hit sound.
        hitGroundSound_ = hitGrumboSound_;
    }
}

void HXAsteroid::otherObjectWasHit() { hitGroundOnce(); }

void HXAsteroid::asteroidContacted() { isWasContact_ = false; }

// Doesn't use the contact lock, so every fast touch pays. Glaze is broken before the fire is
// considered, and the doll only catches fire from a rock that is still burning.
void HXAsteroid::hitGrumbo(NewGrumbo* grumbo) {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer(); audio && !hitGrumboSound_.empty())
        audio->playNoninterruptableSingleSound(hitGrumboSound_);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(money_, 0);
    if (grumbo) {
        if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect(); freeze && freeze->isGrumboHasEffectedParts())
            freeze->breakGlaze();
        HXGrumboParticleEffect* fx = grumbo->particleEffect();
        if (fx && fx->currentState() != 2 && isBurning_) {
            HXShowHelpMessage("FlameHelp");
            fx->setFireGrumbo(true);
        }
    }
    setFireInPosition();
    if (!isExploded_) {
        explodeAsteroid();
        hitGroundSound_ = hitGrumboSound_;
    }
}

void HXAsteroid::setFireInPosition() {
    if (!isBurning_ || !objBody_) return;
    // The fire is set 1.5 m ahead along the direction of travel: a rock at (10, 5) falling
    // straight down lights (10, 3.5). With almost no speed there is no direction, so the rock's
    // own position is used.
    b2Vec2 dir = objBody_->GetLinearVelocity();
    if (dir.Normalize() < b2_epsilon) dir.SetZero();
    const b2Vec2 at = objBody_->GetPosition() + 1.5f * dir;
    if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->setFireInPosition(HXPointFromMetres(at));
}

// Maps a random number to a signed amplitude from -span / 2 to span / 2 - 1. At scale 2 the span
// is 60, and r = 75 gives 15 - 30 = -15. The scale must be at least 1, or the remainder would
// divide by zero.
int HXAsteroid::shakeAmplitudeFor(unsigned r, int contentScale) {
    const int span = 30 * contentScale;
    return static_cast<int>(r % static_cast<unsigned>(span)) - span / 2;
}

void HXAsteroid::explodeEffect() {
    if (!objBody_) return;
    startedSystem(kExplosionSmoke, objBody_->GetPosition());
    startedSystem(kExplosion, objBody_->GetPosition());
}

void HXAsteroid::randomShake() {
    QKDirector* d = QKDirector::sharedDirector();
    const int s = d ? static_cast<int>(d->contentScaleFactor()) : 1;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addShakeWithAmplitudeAndDampTime(Point(static_cast<float>(shakeAmplitudeFor(Random::next32(), s)), 0), 0.5f);
}

// Callers test isExploded_ first; setting it here is what limits the explosion to once per rock.
void HXAsteroid::explodeAsteroid() {
    isExploded_ = true;
    ++gExplosions;
    removeAsteroidTail();
    explodeEffect();
    randomShake();
    HXVibeIfSoundOn();
    // The fragments' bodies are made outside the physics step that found the impact.
    runSelectorAfterDelay(this, callfunc_selector(HXAsteroid::emitAsteroidParticles), 0);
}

void HXAsteroid::emitAsteroidParticles() {
    if (!emittedObjects_ || !objBody_) {
        if (!emittedObjects_) QKLogOnce("HXAsteroid: no \"EmittedObjects\" definition; the asteroid leaves no fragments");
        return;
    }
    // Three to five fragments are tried. Only those whose init succeeds are kept, and the array is
    // their only owner here, so clearing it 1.5 s later lets them go.
    const unsigned n = 3 + Random::next32() % 3;
    for (unsigned i = 0; i < n; ++i) {
        auto part = make<HXAsteroidPart>();
        if (part->initWithDictionaryPosition(emittedObjects_.get(), objBody_->GetPosition()))
            asteroidParticles_.push_back(part);
    }
    runSelectorAfterDelay(this, callfunc_selector(HXAsteroid::removeAsteroidParticles), kFragmentsLife);
}

void HXAsteroid::removeAsteroidParticles() { asteroidParticles_.clear(); }

bool HXAsteroid::putsOut(Point a, Point p) {
    const float dx = a.x - p.x, dy = a.y - p.y;
    return dx * dx + dy * dy < 4 * HXPTMRatio;  // squared points against 4 x HXPTMRatio, kept as the game has it
}

void HXAsteroid::removeFireInPosition(Point p) {
    if (isBurning_ && objBody_ && putsOut(HXPointFromMetres(objBody_->GetPosition()), p)) putOutFire();
}

// Reached from the burn timer, from removeFireInPosition or at removal. wasBurning is read before
// the flag is cleared, so a repeated call can't start a second set of dying pulses.
void HXAsteroid::putOutFire() {
    if (system_) system_->stopSystem();
    system_ = nullptr;
    const bool wasBurning = isBurning_;
    isBurning_ = false;
    stopSelector(this, callfunc_selector(HXAsteroid::putOutFire));
    NSObjectScheduling::stopActionByTag(this, kGlowTag);
    if (wasBurning && binkSprite_) {
        Ptr<QKFiniteTimeAction> pulses = pulsesOf(this, callfunc_selector(HXAsteroid::startSmallBinkAction), 0.1f, 50);
        // The block holds its own reference to the glow, so the sprite still exists when the fade
        // runs, about 5 s later (50 pulses of 0.1 s).
        Ptr<QKSprite> glow = binkSprite_;
        NSObjectScheduling::runAction(
            this, QKSequence::actions({pulses.get(), QKCallBlock::actionWithBlock([glow] {
                                           glow->runAction(QKFadeOut::actionWithDuration(1.0f).get());
                                       }).get()}).get());
    }
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->removeBurningObject(this);
}

void HXAsteroid::objectWillRemoveFromCache() {
    // Holds a reference during the teardown: putOutFire takes the rock out of the burning
    // registry, and losing the last owner there would free it halfway through.
    Ptr<HXAsteroid> keep(this);
    if (isBurning_) putOutFire();
    if (asteroidTaleActive_) removeAsteroidTail();
    // Has to come after putOutFire, which may just have queued the dying pulses; this cancels them
    // along with the fade.
    NSObjectScheduling::stopAllActions(this);
    asteroidParticles_.clear();
    if (binkSprite_) binkSprite_->removeFromParentWithCleanup();
    binkSprite_ = nullptr;
    HXSimpleObject::objectWillRemoveFromCache();
}
