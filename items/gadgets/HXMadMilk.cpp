/*
 * Adds fire fighting to the simple object's crash and doll-hit handling: each override does its
 * own work first and then calls the base version.
 */
#include "items/gadgets/HXMadMilk.h"

#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/gadgets/HXHouseholdDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMadMilk, HXSimpleObject);

bool HXMadMilk::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    HXPublishHouseholdSection();
    return true;
}

void HXMadMilk::crash() {
    // The body's position is needed to find the fire, so a bottle without a live body skips this
    // and only crashes. The gasoline helper takes points, hence the conversion from metres.
    if (objBody_ && isLiveBody(objBody_))
        if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) {
            const b2Vec2 p = objBody_->GetPosition();
            gasoline->removeFireInPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        }
    HXSimpleObject::crash();
}

void HXMadMilk::grumboWasHit() {
    Ptr<HXMadMilk> keep(this);
    if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->setGrumboOnFire(false);
    // The doll that owns the struck part is preferred; the main character stands in when no part
    // or owner is found.
    NewGrumbo* grumbo = collidedBody_ ? NewGrumbo::grumboForPart(collidedBody_) : nullptr;
    if (!grumbo)
        if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) grumbo = registry->getMainCharacter();
    if (HXGrumboParticleEffect* effect = grumbo ? grumbo->particleEffect() : nullptr) {
        effect->setEffectDelay(kEffectDelay);
        // Only a running effect is stopped, answered with speech and counted, while the delay
        // above is set either way.
        if (effect->currentState() != 0) {
            effect->stopAllSystems();
            if (HXGrumboSpeech* speech = grumbo->speech()) speech->playWellSound();
            ++extinguished_;
        }
    }
    HXSimpleObject::grumboWasHit();
}
