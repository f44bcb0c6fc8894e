/*
 * Makes the plain explosive first and posts the notification only when that succeeded, so a failed
 * base init returns false and announces nothing.
 */
#include "items/weapons/ExplosionObject.h"

#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(ExplosionObject, HXExplosiveObject);

bool ExplosionObject::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    NotificationCenter::defaultCenter().postNotificationName(kUsedNotification);
    return true;
}
