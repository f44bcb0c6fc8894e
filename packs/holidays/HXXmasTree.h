// The Christmas tree: a breakable object the player throws, hung with fifteen blinking bulbs
// in four groups. The bulbs glimmer between half and full glow; each hit on the character
// jiggles them and blinks them over the full range at 10 Hz for half a second, after which
// they calm down and one random bulb goes dark for good. Break frames 1 to 4 take a group
// each; from frame 4 the tree sheds bark ("FX_bark1.plist") and its trails take the colours
// of "TailColors" (one entry {"TailColor": {r, g, b}} per trail). Only hits on the character
// of at least 40 m/s throw hit particles, one system, pointed out from the part hit.
#pragma once

#include <vector>

#include "items/framework/HXBreakableObject.h"
#include "packs/holidays/HXLightBulb.h"
#include "packs/holidays/HXLightsDump.h"

// The Christmas lights' glow batch node made additive and raised over the items.
void HXRaiseLightGlowBatch();

struct HXXmasTreeBulbPosition {
    float x, y;
};

class HXXmasTree : public HXBreakableObject, public HXLightsOwner {
public:
    static constexpr int kGroupCount = 4;
    static constexpr int kTreeZ = 600;
    static constexpr int kBulbZ = 10;
    static constexpr int kGlowBatchZ = 700;
    static constexpr float kHardHitSpeed = 40.0f;
    static constexpr float kCalmDelay = 0.5f;
    static constexpr const char* kBarkSystem = "FX_bark1.plist";
    // Points for content scale 2, x from the tree's vertical centre line, y from its bottom.
    static const std::vector<std::vector<HXXmasTreeBulbPosition>>& bulbLayout();

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void grumboWasHit() override;
    void groundWasHit() override;
    void setFrame(unsigned frame) override;
    void resetObjectHitSystems() override;
    void shakeBulbs();
    void setBulbsNormal();

    const std::vector<std::vector<Ptr<HXLightBulb>>>& bulbs() const { return bulbs_; }
    size_t bulbsLit() const;
    unsigned shakes() const { return shakes_; }
    unsigned hitSystemsStarted() const { return hitSystemsStarted_; }
    // Its bulbs for the dump's "lights" section.
    nlohmann::json lightsState() const override;

    std::string className() const override { return "HXXmasTree"; }

private:
    std::vector<std::vector<Ptr<HXLightBulb>>> bulbs_;
    Ptr<Array> tailColors_;
    unsigned shakes_ = 0;
    unsigned hitSystemsStarted_ = 0;
};
