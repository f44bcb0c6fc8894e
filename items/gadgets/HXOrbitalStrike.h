// The orbital strike on the stage: a simple object without a body that stands over the
// tapped column. Six aiming beams appear on a ring, spiral in and fade while the doll walks
// to the spot (once it stands within a metre two walls pen it in and tilting stops moving
// it); then the main beam strikes, burning, paying and shocking the doll, cuts it apart
// after four seconds, and retracts eleven seconds after the set-up, when the strike asks
// to be let go. While it lives the doll cannot be dragged and stays idle.
#pragma once

#include <string>
#include <vector>

#include "engine/cppArray.h"
#include "items/framework/HXSimpleObject.h"
#include "items/gadgets/HXBeamHitsGrumboDelegate.h"

class HXMainOrbitalStrikeBeam;
class HXMinorOrbitalStrikeBeam;
class JQSource;
struct EdgeFixtureData;

class HXOrbitalStrike : public HXSimpleObject, public HXBeamHitsGrumboDelegate {
public:
    static constexpr int kMinZOrder = 100;
    static constexpr float kFinishAfter = 11.0f;
    static constexpr int kRingPoints = 24;
    static constexpr int kBeams = 6;
    static constexpr float kWallOffset = 5.0f;

    HXOrbitalStrike();
    ~HXOrbitalStrike() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXOrbitalStrike"; }
    void createPhysicsWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override {}
    bool needsBody() const override { return false; }

    void startAimingAtPosition(Point centre);
    std::vector<Ptr<QKFiniteTimeAction>> animationsForBeamAtIndexDecreaseCoeffStepsPositionsArray(
        unsigned index, float k, unsigned steps, const cppArray<Point>& ring);
    Ptr<HXStrikeBeam> beamAtPositionIsMinor(Point at, bool minor);
    void activateSpiralMoovement() { spiralMoovementIsActive_ = true; }
    void deactivateSpiralMoovement() { spiralMoovementIsActive_ = false; }
    void startAimingSound();
    void playTargetingSound();
    void stopTargetingSound();
    void increaseMainBeamAppearCounter();
    void startMainBeam();
    void tryStartMooveAction();
    void createWalls();
    void createWallAtPosition(const b2Vec2& offset);
    void finishOrbitalStrike();
    void update(float dt) override;
    void objectWillRemoveFromCache() override;
    void beamHitsGrumboPart(HXStrikeBeam* beam, b2Body* part) override;

    // The ring of the aiming beams (metres from the centre), k = 0 to 23.
    static cppArray<Point> ringPoints();
    // A beam's perspective width: wider in front of the centre, narrower behind.
    static float perspectiveWidth(float dx, bool above);

    Point beamsCenter() const { return beamsCenter_; }
    int maxZOrder() const { return maxZOrder_; }
    const std::vector<Ptr<HXMinorOrbitalStrikeBeam>>& minorBeams() const { return minorBeams_; }
    HXMainOrbitalStrikeBeam* mainBeam() const { return mainBeam_.get(); }
    const cppArray<b2Body*>& walls() const { return walls_; }
    bool spiralMoovementIsActive() const { return spiralMoovementIsActive_; }
    unsigned mainBeamAppearCounter() const { return mainBeamAppearCounter_; }
    float minorBeamsScaleDecreaseCoeff() const { return minorBeamsScaleDecreaseCoeff_; }
    const std::string& minorBeamFrameName() const { return minorBeamFrameName_; }
    double age() const;
    bool aimingSoundOn() const { return aimingSound_ != nullptr; }
    bool targetingSoundOn() const { return targetingSound_ != nullptr; }

private:
    void destroyWalls();

    Point beamsCenter_;
    int maxZOrder_ = 0;
    std::vector<Ptr<HXMinorOrbitalStrikeBeam>> minorBeams_;
    std::string minorBeamFrameName_;
    float minorBeamsScaleDecreaseCoeff_ = 1;
    bool spiralMoovementIsActive_ = false;
    unsigned mainBeamAppearCounter_ = 0;
    Ptr<HXMainOrbitalStrikeBeam> mainBeam_;
    cppArray<b2Body*> walls_{10};
    std::vector<EdgeFixtureData*> wallRecords_;
    JQSource* aimingSound_ = nullptr;     // owned by the object's looped sounds
    JQSource* targetingSound_ = nullptr;  // the same
    double startTime_ = 0;
    bool shockColorsHeld_ = false;
};
