/*
 * Ties a fire emitter to the item's sprite, enters the item in the registry of burning objects and
 * turns the first contact with a character part into damage. The contact handler doesn't remove
 * the coal itself: it sets a very short timer, whose callback takes the coal out of the registry
 * and then removes it. Removal through the cache does the same clean-up, so neither way out leaves
 * a registry entry behind. The touch flag limits the damage and the fire roll to one go.
 */
#include "packs/independence/HXJulyBBQCoal.h"

#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXBruise.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXLiquidParticleSystem.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXJulyBBQCoal, HXSimpleObject);

namespace {
constexpr float kTouchDamage = 1.0f, kBruiseDamage = 60.0f;
constexpr unsigned kFireOdds = 5;
constexpr float kRemoveDelay = 0.0001f;
constexpr float kPutOutReach = 2.0f;  // metres
}  // namespace

// Stopping ends the emission; the emitter was set to remove itself once it has finished.
HXJulyBBQCoal::~HXJulyBBQCoal() {
    if (fireSystem_) fireSystem_->stopSystem();
}

bool HXJulyBBQCoal::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    fireSystem_ = HXParticleSystemsCache::systemWithFile(kFireFile);
    if (fireSystem_ && sprite()) {
        fireSystem_->setAutoRemoveOnFinish(true);
        const Size s = sprite()->contentSize();
        // Bound to the middle of the sprite, so a 40 x 30 sprite gets its fire at (20, 15). The
        // false keeps the flames from turning with a rolling coal.
        fireSystem_->bindToNodeRelativePositionUpdateAngle(sprite(), Point(s.width / 2, s.height / 2), false);
        fireSystem_->resetSystem();
    }
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewBurningObject(this);
    HXPublishTreatsSections();
    return true;
}

bool HXJulyBBQCoal::isBurning() const { return fireSystem_ && fireSystem_->active(); }

void HXJulyBBQCoal::removeFireInPosition(Point p) {
    if (!sprite() || !fireSystem_) return;
    // An extinguishing point within 2 m: squared distances against the squared reach.
    const float dx = sprite()->position().x - p.x, dy = sprite()->position().y - p.y;
    // Sprite positions are in points, so the reach is converted from metres. The comparison is
    // strict: a point exactly 2 m away leaves the fire burning.
    const float reach = kPutOutReach * HXPTMRatio;
    if (dx * dx + dy * dy < reach * reach) fireSystem_->stopSystem();
}

void HXJulyBBQCoal::handleBeginContact(b2Contact* contact) {
    HXSimpleObject::handleBeginContact(contact);
    b2Fixture* otherFixture = getCollidedFixture(contact);
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (!data || data->type != kGameObjectDataTypeCharacterPart) return;
    NewGrumbo* grumbo = HXLiquidParticleSystem::grumboOfFixture(otherFixture);
    if (!grumbo) grumbo = NewGrumbo::mainCharacter();
    // Several parts can begin contact before the removal timer fires; the flag lets just the first
    // of them hurt the doll.
    if (grumbo && !touchedGrumbo_) {
        grumbo->applyDamageFromElementCategory(kTouchDamage, "Objects");
        HXBruise::placeSpotOnGrumboPartGrumboDamage(data, grumbo, kBruiseDamage);
        HXGrumboParticleEffect* effect = grumbo->particleEffect();
        // A doll already burning is left alone, so its stop timer isn't shortened by the coal.
        if (Random::next32() % kFireOdds == 0 && effect &&
            effect->currentState() != HXGrumboParticleEffect::kStateBurning) {
            effect->setFireGrumbo(true);
            HXGasolineHelper::sharedHelper()->setGrumboOnFire(true);
            // The fire goes out once, 4 s on: the burning state's own stop timer, brought forward.
            // Once it has run it is gone, so a later fire burns its own time.
            if (effect->currentState() == HXGrumboParticleEffect::kStateBurning) {
                effect->scheduleInterval(schedule_selector(HXGrumboParticleEffect::stopAllSystemsTimer), kFireOutTime);
                litGrumbo_ = true;
            }
        }
    }
    touchedGrumbo_ = true;
    // Any touch of the doll: the coal goes on the next tick.
    NSObjectScheduling::unschedule(this, schedule_selector(HXJulyBBQCoal::removeCoalTimer));
    // The contact callback runs inside the Box2D step, where bodies can't be destroyed, hence the
    // timer. Unscheduling first leaves one pending timer however many parts touch.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXJulyBBQCoal::removeCoalTimer), kRemoveDelay);
}

void HXJulyBBQCoal::removeCoalTimer(float) {
    NSObjectScheduling::unschedule(this, schedule_selector(HXJulyBBQCoal::removeCoalTimer));
    removeCoal();
}

void HXJulyBBQCoal::removeCoal() {
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->removeBurningObject(this);
    remove();
}

// Also covers a removal that didn't start in removeCoal, when the timer may still be pending.
void HXJulyBBQCoal::objectWillRemoveFromCache() {
    NSObjectScheduling::unschedule(this, schedule_selector(HXJulyBBQCoal::removeCoalTimer));
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->removeBurningObject(this);
    HXSimpleObject::objectWillRemoveFromCache();
}
