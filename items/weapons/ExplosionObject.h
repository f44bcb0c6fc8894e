// The F1 grenade: a plain explosive that tells the game it was used ("F1Used") when it is made.
#pragma once

#include "items/framework/HXExplosiveObject.h"

class ExplosionObject : public HXExplosiveObject {
public:
    static constexpr const char* kUsedNotification = "F1Used";
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
};
