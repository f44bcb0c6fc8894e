#pragma once

#include "items/weapons/HXDart.h"

// A dart with a second knife sprite on its blade that quivers when it sticks in the
// ground; it makes no hit sounds while stuck.
class HXBallisticKnife : public HXDart {
public:
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void groundWasHit() override;
    void grumboWasHit() override;
    void objectDidClungTo(b2Body* body) override;
    void knifeAnimation();
    QKSprite* knifeSprite() const { return knifeSprite_.get(); }
    std::string className() const override { return "HXBallisticKnife"; }

private:
    Ptr<QKSprite> knifeSprite_;
};
