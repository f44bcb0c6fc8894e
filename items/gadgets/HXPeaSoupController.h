// The pea soup: a particle stream controller whose streams are soup and peas
// (HXPeaSoupSystem, HXPeaSystem). It counts the peas the doll eats; the 21st sets off a
// fart flight: the doll giggles, and every 1.5 s it is thrust up along its trunk (80000)
// while about fourteen peas shoot out below it, paying 2 bucks a thrust; after 14 thrusts
// (or at a knock-out) it lands, happy 3 s later. Peas eaten in flight are not counted.
// Dump section "household".
#pragma once

#include "items/framework/HXParticleSystemController.h"
#include "items/gadgets/HXPeaSystemDelegate.h"

class NewGrumbo;

class HXPeaSoupController : public HXParticleSystemController, public HXPeaSystemDelegate {
public:
    static constexpr int kPeasForFlight = 21;
    static constexpr int kFartsPerFlight = 15;
    static constexpr float kFartInterval = 1.5f;
    static constexpr float kPeaInterval = 0.05f, kPeasTime = 0.7f;
    static constexpr float kHappyDelay = 3.0f;
    static constexpr float kThrust = 80000.0f, kPeaImpulse = 35.0f, kPeaDrop = 1.6f;
    static constexpr float kBucksPerFart = 2.0f;
    static constexpr int kDrunkCount = 125;
    static constexpr const char* kGiggle = "Gigling.wav";
    static constexpr const char* kDrunkCounter = "peaSoupDrunk";

    ~HXPeaSoupController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void increasePeaCount() override;
    void changeDirectionOfGrumbo(float dt);
    void createNewPea(float dt);
    void stopCreatingPeas();
    void setHappyMoodForGrumbo(float dt);
    std::string className() const override { return "HXPeaSoupController"; }

    int peaCount() const { return peaCount_; }
    int fartCount() const { return fartCount_; }
    unsigned peasMade() const { return peasMade_; }
    unsigned flights() const { return flights_; }

private:
    static NewGrumbo* grumbo();
    int peaCount_ = 0;
    int fartCount_ = 0;
    unsigned peasMade_ = 0;
    unsigned flights_ = 0;
};
