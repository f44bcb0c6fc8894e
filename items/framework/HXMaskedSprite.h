// A sprite drawn through a second sprite used as a mask and a third used as a shadow:
// both are looked up where they lie on screen, so the sprite shows only inside the
// mask's opaque part and is darkened by the shadow's picture there (wounds, costume
// pieces and glazes inside a body part's outline). It needs one texture unit more for
// each of them; with fewer units the sprite draws unmasked (logged once). Inside a
// sprite batch it draws as a plain sprite.
//
// The mask and the sprite can be kept on bodies by binders (not owned: whoever binds
// them owns the binders and clears them here before destroying them). The mask can
// slide: updateAnimation moves the mask binder's offset over the set duration from its
// start offset to (0, −1) metres in its body's frame.
#pragma once

#include "core/CNodeBinder.h"
#include "engine/QKSprite.h"

class HXMaskedSprite : public QKSprite {
public:
    static Ptr<HXMaskedSprite> spriteWithFile(const std::string& file);
    static Ptr<HXMaskedSprite> spriteWithSpriteFrameName(const std::string& name);
    HXMaskedSprite();
    ~HXMaskedSprite() override;

    void setMask(QKSprite* mask);
    QKSprite* mask() const { return mask_.get(); }
    void setShadow(QKSprite* shadow);
    QKSprite* shadow() const { return shadow_.get(); }

    void setMaskBinder(CBodyNodeBinder* binder) { maskBinder_ = binder; }
    CBodyNodeBinder* maskBinder() const { return maskBinder_; }
    void setMainSpriteBinder(CBodyNodeBinder* binder) { mainSpriteBinder_ = binder; }
    CBodyNodeBinder* mainSpriteBinder() const { return mainSpriteBinder_; }

    // The mask's slide, from the mask binder's start offset.
    void setAnimationDuration(float seconds);
    float animationDuration() const { return animationDuration_; }
    float animationTime() const { return animationTime_; }
    void updateAnimation(float dt);

    // The texture units a masked draw takes (1 plus one per mask and shadow).
    unsigned textureUnitsNeeded() const;
    // The units a masked draw may take: the GL's, or fewer for a device that has fewer
    // (0: the GL's).
    static void setTextureUnitLimit(int units);
    static int textureUnitsAvailable();
    void draw() override;

    std::string className() const override { return "HXMaskedSprite"; }

private:
    // Pushes a unit with the sprite's texture, looked up at this sprite's vertices.
    bool pushLookup(QKSprite* source, bool maskEnvironment);

    Ptr<QKSprite> mask_;
    Ptr<QKSprite> shadow_;
    CBodyNodeBinder* maskBinder_ = nullptr;
    CBodyNodeBinder* mainSpriteBinder_ = nullptr;
    float animationTime_ = 0;
    float animationDuration_ = 0;
};
