/*
 * Makes a bone piece and hands it out only if its initialisation succeeds; otherwise the caller
 * gets null.
 */
#include "items/traps/HXBonesVise.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBonesVise, HXBones);

Ptr<HXBonesVise> HXBonesVise::bonesWithSpritePositionSize(QKSprite* sprite, const b2Vec2& position, float size) {
    auto bones = make<HXBonesVise>();
    return bones->initWithSpritePositionSize(sprite, position, size) ? bones : nullptr;
}
