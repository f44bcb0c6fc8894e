/*
 * Gives a stone its random size and downward throw, then turns its first effective hit into a
 * shatter. The hit handlers play the sound and splash at once but only schedule the freezing and
 * breaking with zero delay, so the stone is not removed from inside the hit call. breaking_ is the
 * shared latch that lets the doll and the ground together cause one shatter.
 */
#include "items/gadgets/HXHailStone.h"

#include "core/GameObjectData.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXHailStone, HXSimpleObject);

namespace {
// One total for all stones, never reset here.
unsigned gShattered = 0;
}

unsigned HXHailStone::shattered() { return gShattered; }

bool HXHailStone::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    if (objBody_ && objBody_->GetType() == b2_dynamicBody) {
        objBody_->SetAwake(true);
        // The sideways part is between -250000 and 250000 against 600000 downwards, so the throw
        // always points mostly down.
        objBody_->ApplyLinearImpulseToCenter(b2Vec2((10 * Random::unit() - 5) * 50000, -600000), true);
    }
    return true;
}

// The sprite is scaled first, because the fixtures are then built with that sprite passed in.
void HXHailStone::createFixtureWithDictionary(const Dictionary* dict) {
    if (sprite_) sprite_->setScale(0.6f + 0.6f * Random::unit());
    createFixtureWithDictionaryShiftSpriteData(dict, b2Vec2(0, 0), sprite_.get(), nullptr);
}

void HXHailStone::initParticleEmitter(const b2Vec2& at) {
    Ptr<QKParticleSystem> splash = HXParticleSystemsCache::systemWithFile(kSplash);
    if (!splash) return;
    splash->setAutoRemoveOnFinish(true);
    splash->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
    splash->resetSystem();
}

// Touching several parts plays the sound and splash each time and reaches the base class each
// time, but counts once towards freezing, thanks to the latch. Freezing is scheduled ahead of
// breaking, which ends the stone.
void HXHailStone::hitGrumbo(NewGrumbo* grumbo) {
    if (!hitGrumboSound_.empty()) HXPlaySound(hitGrumboSound_);
    if (objBody_) initParticleEmitter(objBody_->GetPosition());
    if (!breaking_) {
        breaking_ = true;
        runSelectorAfterDelay(this, callfunc_selector(HXHailStone::freezeGrumbo), 0);
        runSelectorAfterDelay(this, callfunc_selector(HXHailStone::breakHailStone), 0);
    }
    HXSimpleObject::hitGrumbo(grumbo);
}

void HXHailStone::hitGround(void* groundFixtureData) {
    // The ground's fixtures carry their edge record; a fixture without one, or the top edge, is passed by.
    const auto* edge = static_cast<const EdgeFixtureData*>(groundFixtureData);
    // The latch also covers a stone that struck the doll and then reaches the floor before its
    // scheduled break runs.
    if (!edge || edge->side == kEdgeSideTop || breaking_) return;
    if (!hitGroundSound_.empty()) HXPlaySound(hitGroundSound_);
    if (objBody_) initParticleEmitter(objBody_->GetPosition());
    breaking_ = true;
    runSelectorAfterDelay(this, callfunc_selector(HXHailStone::breakHailStone), 0);
}

// The count lives in the doll's custom data, so hits by different stones add up. Five hits take it
// from 0 to 5; the sixth finds 5, which is more than 4, freezes the doll and stores 0. Hits on a
// frozen doll return early and leave the count alone.
void HXHailStone::freezeGrumbo() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    HXFreezeEffect* freeze = g->freezeEffect();
    if (!freeze || freeze->isGrumboHasEffectedParts()) return;
    Dictionary* data = g->customData();
    if (!data) return;
    unsigned long n = data->unsignedIntegerValueForKeyDefaultValue(kHitCountKey, 0);
    if (n > kHitsBeforeFreeze) {
        freeze->addEffect();
        n = 0;
    } else {
        ++n;
    }
    data->setObjectForKey(Value(static_cast<long long>(n)), kHitCountKey);
}

void HXHailStone::randomShake() {
    QKDirector* d = QKDirector::sharedDirector();
    const float s = d ? d->contentScaleFactor() : 1.0f;
    // Sideways only: at a content scale of 2 the amplitude lies between -30 and 30.
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addShakeWithAmplitudeAndDampTime(Point(30 * s * (Random::unit() - 0.5f), 0), 1.0f);
}

void HXHailStone::breakHailStone() {
    // Holds a reference until the method returns, as the closing notification may lead to the last
    // other one being dropped.
    Ptr<HXHailStone> keep(this);
    randomShake();
    HXVibeIfSoundOn();
    // Pieces are emitted before the notification, while the body still has a transform to place
    // them by.
    if (emittedBreakObjectsComponent_ && objBody_ && isLiveBody(objBody_))
        emittedBreakObjectsComponent_->emitObjectsWithTransform(objBody_->GetTransform());
    ++gShattered;
    postSuicideNotification();
}
