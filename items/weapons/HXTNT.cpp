/*
 * Carries out the delayed blast of a charge: init draws the delay and marks the body, the plunger
 * later raises the ready flag, and the next update schedules explode once.
 */
#include "items/weapons/HXTNT.h"

#include "core/GameObjectData.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXTNT, HXExplosiveObject);

bool HXTNT::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    // Drawn once per charge, so a draw of 0.5 gives 0.15 s.
    explosionTime_ = Random::unit() * kMaxExplosionTime;
    isReadyToExplodeFromButton_ = false;
    if (GameObjectData* data = objBody_ ? HXBodyData(objBody_) : nullptr) {
        data->type = kGameObjectDataTypeObject;
        data->kind = kBodyKind;
    }
    return true;
}

void HXTNT::update(float dt) {
    Ptr<HXTNT> keep(this);
    HXExplosiveObject::update(dt);
    // One delayed blast per setting: the later frames' calls would find it exploded anyway.
    if (isReadyToExplodeFromButton_ && !explosionScheduled_) {
        // Never cleared here, so readiness set again schedules nothing more.
        explosionScheduled_ = true;
        runSelectorAfterDelay(this, callfunc_selector(HXExplosiveObject::explode), explosionTime_);
    }
}
