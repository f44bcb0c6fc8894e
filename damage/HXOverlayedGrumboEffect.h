// The base of the effects that lay a textured overlay on any of the character's six
// parts (burnt skin, the glaze of ice): it asks the character's effect sprites handler
// for the part's overlay sprite, hangs it on the part's main sprite under its own tag
// and z order, fades it in and out, and answers which parts carry it. Every effect
// object takes its own tag (530, 531 ... in order of creation).
//
// The marks and the sprites go together, except while a fade-out runs: the mark goes
// at once, the sprite when its fade ends; a part marked again meanwhile gets the same
// sprite back, fading in.
#pragma once

#include <array>
#include <string>

#include "platform/Object.h"

class NewGrumbo;
class QKSprite;
class b2Body;

class HXOverlayedGrumboEffect : public Object {
public:
    static constexpr int kPartCount = 6;
    static constexpr unsigned kFirstTag = 530;
    static constexpr float kDefaultAddDuration = 0.5f;
    static constexpr float kDissolveDuration = 1.0f;

    // The next effect tag (530 for the first effect made).
    static unsigned getTag();
    static Ptr<HXOverlayedGrumboEffect> effectWithGrumboNameAndZOrder(NewGrumbo* grumbo, const std::string& name,
                                                                      unsigned zOrder);

    HXOverlayedGrumboEffect();
    ~HXOverlayedGrumboEffect() override;

    virtual bool initWithGrumboNameAndZOrder(NewGrumbo* grumbo, const std::string& name, unsigned zOrder);
    // Once for every part that receives a new overlay sprite; silent here.
    virtual void playAddEffectSound();
    virtual void addEffectOnGrumboPartWithDuration(b2Body* part, float duration);
    // Make-up off, crying stopped, then head, trunk, left arm, right arm, left leg, right leg.
    virtual void addEffectWithDuration(float duration);
    virtual void addEffect();
    virtual void removeEffectFromPartWithDuration(b2Body* part, float duration);
    virtual void removeEffectWithDuration(float duration);
    // At once.
    virtual void removeEffect();
    // Over a second.
    virtual void dissolveEffect();
    // True when any part carries the overlay.
    virtual bool isGrumboHasEffectedParts() const;

    NewGrumbo* grumbo() const;
    const std::string& effectName() const { return name_; }
    unsigned spriteTag() const { return spriteTag_; }
    int zOrder() const { return zOrder_; }
    // The overlay sprite on the part's main sprite (also while it fades out), or null.
    QKSprite* overlaySpriteForPart(b2Body* part) const;

    // The marks alone, by part index (the freeze effect's breaking uses them).
    bool isPartEffected(int part) const { return part >= 0 && part < kPartCount && effectedParts_[part]; }
    void setPartEffected(int part, bool on);
    void clearAllParts() { effectedParts_.fill(false); }
    int effectedPartsCount() const;

protected:
    // The part's index and main sprite from its body's record; false for a body that is
    // not one of the character's parts.
    bool partIndexAndSprite(b2Body* part, int& index, QKSprite*& sprite) const;
    // The character's parts in the order the all-parts operations take them.
    void forEachPartInEffectOrder(void (HXOverlayedGrumboEffect::*op)(b2Body*, float), float duration);

private:
    WeakPtr<NewGrumbo> grumbo_;
    std::string name_;
    std::array<bool, kPartCount> effectedParts_{};
    unsigned spriteTag_ = 0;
    int zOrder_ = 0;
};
