// One bone piece the vise throws out when the doll bursts: a heavier burnt bone that hears
// no contacts and leaves with the item.
#pragma once

#include "engine/QKSprite.h"
#include "items/weapons/HXBones.h"

class HXBonesVise : public HXBones {
public:
    static constexpr float kDensity = 70.0f;

    static Ptr<HXBonesVise> bonesWithSpritePositionSize(QKSprite* sprite, const b2Vec2& position, float size);
    bool initWithSpritePositionSize(QKSprite* sprite, const b2Vec2& position, float size) {
        return initWithSpritePositionSizeDensityHandled(sprite, position, size, kDensity, false);
    }
    std::string getItemID() const override { return "viseBone"; }
    std::string className() const override { return "HXBonesVise"; }
};
