// Acid that melts the character. Each drop that reaches the doll counts; every 100th
// costs 0.1 health, and at fixed counts parts are replaced by melting copies
// (HXMeltedGrumboPart): the left arm, the right arm, the head, then legs and trunk
// together, after which the doll is invisible, silent and off screen. 4 s after the
// last drop past the first count the doll is rebuilt. The counts are three times
// higher on a content scale of 2 (drops are smaller there). The weakest devices only
// smoke.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "character/HXFlagsHandler.h"
#include "platform/Object.h"

class NewGrumbo;

class HXAcidEffect : public Object {
public:
    static constexpr float kRestoreDelay = 4.0f;
    static constexpr float kDamagePerHundred = 0.1f;

    HXAcidEffect();
    ~HXAcidEffect() override;

    bool initWithGrumbo(NewGrumbo* grumbo);
    // One drop.
    void addAcid();
    // Rebuilds the doll (joints, position, shadow, visibility, rope), empties the list.
    void restoreMeltedGrumbo();
    void setMeltedPart(b2Body* part);
    bool hasMeltedParts() const { return !meltedParts_.empty(); }
    bool isHeadMelted() const;
    bool isBodyMelted() const;
    int acidAmount() const { return acidAmount_; }
    const std::vector<b2Body*>& meltedParts() const { return meltedParts_; }
    bool isRestorePending();
    // The four counts (left arm, right arm, head, the rest) for the content scale.
    static std::array<int, 4> thresholdsForContentScale(float scale);

private:
    void meltAndTear(b2Body* part);

    WeakPtr<NewGrumbo> grumbo_;
    int acidAmount_ = 0;
    std::vector<b2Body*> meltedParts_;  // the doll's own bodies
    HXFlagsHandler flagsHandler_;
};
