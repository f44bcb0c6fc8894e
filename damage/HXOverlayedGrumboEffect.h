// The base of the effects that lay an overlay on the character's six parts (glaze,
// ink, burns). This much holds which parts carry the overlay.
#pragma once

#include <array>
#include <string>

#include "engine/QKNode.h"

class HXOverlayedGrumboEffect : public QKNode {
public:
    static constexpr int kPartCount = 6;

    bool initWithName(const std::string& name);
    const std::string& effectName() const { return name_; }

    // True when any part carries the overlay.
    bool isGrumboHasEffectedParts() const;
    bool isPartEffected(int part) const { return part >= 0 && part < kPartCount && parts_[part]; }
    void setPartEffected(int part, bool on);
    void clearAllParts() { parts_.fill(false); }
    void removeEffect() { clearAllParts(); }
    int effectedPartsCount() const;

private:
    std::string name_;
    std::array<bool, kPartCount> parts_{};
};
