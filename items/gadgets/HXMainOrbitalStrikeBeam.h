// The striking beam of the orbital strike: a thick column with blast flashes, flares and
// two laser systems; it shakes the stage every 0.2 s, tells its delegate of every doll
// part it covers (trunk, head and arms; the legs are never tested), burns the head and
// each arm once, shows the red shock skeleton with a blinking glow from its first hit,
// and four seconds after its flash cuts the doll's parts off one after another: head,
// left arm, right arm, trunk, both legs. Without a hit the cuts do nothing.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "engine/cppArray.h"
#include "items/gadgets/HXBeamHitsGrumboDelegate.h"
#include "items/gadgets/HXStrikeBeam.h"

class HXOrbitalStrike;

class HXMainOrbitalStrikeBeam : public HXStrikeBeam {
public:
    static constexpr const char* kCutKey = "HXLaser";
    static constexpr float kCutDelay = 4.0f;
    static constexpr int kCutCalls = 5;

    HXMainOrbitalStrikeBeam();
    bool initWithBeamSpriteFrameNameBeamSystemName(const std::string& image, const std::string& system) override;
    std::string className() const override { return "HXMainOrbitalStrikeBeam"; }
    const std::vector<std::string>& flashFrames() const override;
    static const std::vector<std::string>& flareFrames();
    void startMuzzleFlash() override;
    void prepareToRemove() override;
    void update(float dt) override;

    void startSplashAnimation();
    void randomShake(float dt);
    void cutAnotherPart();
    void hitOnPartDetectedPartRadius(int part, float radius);
    void toggleGlowSpriteVisibility(float dt);
    void finishOrbitalStrikeAnimation(HXOrbitalStrike* strike);
    // Whether a part at x (metres) of radius r (metres) stands in a column of the width
    // (points) at the beam's x (points).
    static bool covers(float beamX, float partX, float radius, float columnWidth);

    HXBeamHitsGrumboDelegate* delegate() const { return delegate_; }
    void setDelegate(HXBeamHitsGrumboDelegate* d) { delegate_ = d; }
    bool electroshokWasStarted() const { return electroshokWasStarted_; }
    unsigned numberOfPartToCut() const { return numberOfPartToCut_; }
    const cppArray<int8_t>& hittedParts() const { return hittedParts_; }
    size_t burns() const { return fireOnGrumboParts_.size(); }
    unsigned hits() const { return hits_; }
    QKSprite* underGrumboGlowSprite() const { return underGrumboGlowSprite_.get(); }
    bool retracting() const { return retracting_; }

private:
    HXBeamHitsGrumboDelegate* delegate_ = nullptr;  // the strike, which outlives its beam's use
    Ptr<QKParticleSystem> beamSystem_, roundSystem_;
    bool electroshokWasStarted_ = false;
    unsigned numberOfPartToCut_ = 0;
    Ptr<QKSprite> underGrumboGlowSprite_;
    std::vector<Ptr<QKParticleSystem>> fireOnGrumboParts_;
    cppArray<int8_t> hittedParts_{10};
    unsigned hits_ = 0;
    bool retracting_ = false;
};
