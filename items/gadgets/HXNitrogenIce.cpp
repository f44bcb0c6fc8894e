/*
 * Sets up a chunk whose smoke, fade and shrinking all run as actions timed by one lifetime, so
 * nothing is left to do per frame. Its contacts are filtered as Box2D reports them, and only those
 * with ground are left to stand.
 */
#include "items/gadgets/HXNitrogenIce.h"

#include "core/GameObjectData.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXNitrogenIce, HXSimpleObject);

bool HXNitrogenIce::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    // A negative interval is clamped to 0, so the actions below never get a negative duration: -2
    // gives 0, and a missing key gives 3.
    lifetime_ = std::max(0.0f, d->floatValueForKeyDefaultValue("AutoremoveInterval", kDefaultLifetime));
    const std::string file = d->stringValueForKeyDefaultValue("fumeSystem", "");
    Ptr<QKParticleSystem> fume = file.empty() ? nullptr : HXParticleSystemsCache::systemWithFile(file);
    if (fume && objBody_) {
        fume->setAutoRemoveOnFinish(true);
        fume->bindToBodyRelativePositionUpdateAngle(objBody_, b2Vec2(0, 0), false);
        fume->resetSystem();
        auto stop = QKCallFunc::actionWithTargetSelector(fume.get(), callfunc_selector(QKParticleSystem::stopSystem));
        fume->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(lifetime_).get(), stop.get()}).get());
        fume_ = fume.get();
    } else if (!fume) {
        QKLogLine("HXNitrogenIce: " + itemID_ + " smokes nothing (\"fumeSystem\" " + file + ")");
    }
    if (sprite_) {
        sprite_->runAction(QKFadeOut::actionWithDuration(lifetime_).get());
        sprite_->runAction(QKScaleTo::actionWithDurationScale(lifetime_, 0).get());
    }
    if (objBody_)
        if (GameObjectData* data = HXBodyData(objBody_)) data->kind = kKind;
    return true;
}

void HXNitrogenIce::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    // Only the world's edges hold it: the ground body (its record says so).
    b2Fixture* other = getCollidedFixture(contact);
    const GameObjectData* data = other ? HXBodyData(other->GetBody()) : nullptr;
    const bool ground = other && (other->GetBody() == HXGroundBody || (data && data->type == kGameObjectDataTypeGround));
    // Box2D enables a contact afresh at each step, so it has to be switched off in every pre-solve
    // call; doing it once would let the chunk be stopped one step later.
    if (!ground) contact->SetEnabled(false);
}
