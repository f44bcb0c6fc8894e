// Laser burns on the character: each hit kicks the part and feeds two counters; a
// pulsing flare sits on the part while hits keep coming; at the part's limit (6 hits
// on a limb, 25 on trunk or head, with no decay step between) a death sound plays, the
// trunk and head pay 200, and the cut handler cuts the part. Counters decay: hits one
// per 0.15 s, flares one per 0.02 s, and a drained flare fades out in 0.4 s.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <string>
#include <vector>

#include "engine/QKScheduler.h"
#include "platform/Object.h"

class NewGrumbo;
class HXLaserEffect;
class QKNode;

// The laser weapon's controller: answers the level of the money reward.
class HXLaserEffectDelegate {
public:
    virtual ~HXLaserEffectDelegate() = default;
    virtual unsigned gradeLvlForLaserEffect(HXLaserEffect* effect) = 0;
};

inline constexpr int kHXLaserFlareTagFirst = 219;  // 219 + part type

class HXLaserEffect : public Object, public QKUpdatable {
public:
    HXLaserEffect();
    ~HXLaserEffect() override;

    bool initWithGrumbo(NewGrumbo* grumbo);
    // One laser hit on a part body for the cut recipe's item key.
    void increaseLaserEffectForPartKey(b2Body* part, const std::string& key);
    // Clears every counter and removes every flare at once.
    void resetLaserEffects();
    void stopAllSelectors();

    // Held weakly: a delegate that goes away reads as none (reward level 0). The
    // delegate object must be an Object to be held; others are refused (logged).
    void setDelegate(HXLaserEffectDelegate* delegate);
    HXLaserEffectDelegate* delegate() const;

    void applyRandomImpulseForPart(b2Body* part);
    void decreaseEffects();
    void decreaseFlareEffects();
    void update(float dt) override;

    unsigned hitCounter(int partType) const { return partType >= 0 && partType < 6 ? partsArray_[partType] : 0; }
    unsigned flareCounter(int partType) const { return partType >= 0 && partType < 6 ? flareArray_[partType] : 0; }
    unsigned hitpoints(int partType) const { return partType >= 0 && partType < 6 ? partsHitpoints_[partType] : 0; }
    // The game layer's flare of the part type, or null.
    QKNode* flareForPartType(int partType) const;
    static const std::vector<std::string>& deathSounds();

private:
    void showFlareForPart(b2Body* part, int partType);

    WeakPtr<NewGrumbo> grumbo_;
    std::array<unsigned, 6> partsArray_{};
    std::array<unsigned, 6> partsHitpoints_{{25, 25, 6, 6, 6, 6}};
    std::array<unsigned, 6> flareArray_{};
    std::array<float, 6> flareSpriteScales_{{3.364f, 3.08125f, 1.566f, 1.566f, 1.508f, 1.508f}};
    float decreaseTime_ = 0;
    float decreaseFlareTime_ = 0;
    WeakPtr<Object> delegateObject_;
    HXLaserEffectDelegate* delegate_ = nullptr;  // valid while delegateObject_ lives
    bool scheduled_ = false;
};
