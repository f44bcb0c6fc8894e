// A sprite drawn through a mask: only where the mask sprite (in world space) is opaque
// does the sprite show.
#pragma once

#include "engine/QKSprite.h"

class HXMaskedSprite : public QKSprite {
public:
    static Ptr<HXMaskedSprite> spriteWithFile(const std::string& file);
    static Ptr<HXMaskedSprite> spriteWithSpriteFrameName(const std::string& name);
    HXMaskedSprite();
    ~HXMaskedSprite() override;

    void setMask(QKSprite* mask);
    QKSprite* mask() const { return mask_.get(); }
    void draw() override;

    std::string className() const override { return "HXMaskedSprite"; }

private:
    // The mask picture's coordinates of this sprite's four corners (tl, bl, tr, br);
    // false when there is no usable mask.
    bool maskCoordinates(float out[8]);
    WeakPtr<QKSprite> mask_;
};
