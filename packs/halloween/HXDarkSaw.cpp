/*
 * Builds a buzzsaw through the base init and then, when its body has object data, marks that data
 * with kind 119.
 */
#include "packs/halloween/HXDarkSaw.h"

#include "core/GameObjectData.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDarkSaw, HXBuzzsaw);

bool HXDarkSaw::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXBuzzsaw::initWithDictionaryPosition(d, position)) return false;
    if (GameObjectData* data = HXBodyData(objBody_)) data->kind = kGameObjectDataKindDarkSaw;
    return true;
}
