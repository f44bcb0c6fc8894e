// The fishing rod item: every finger above 3 m drags a line with a hanging hook. Lifting a
// finger near an edge plants the line; elsewhere the rod goes 0.1 s later. While any finger
// holds a rod, a fast handle (over 80 m/s) whooshes, at most once per countdown of 1.3 less
// 0.05 a frame.
#pragma once

#include "core/HXGameItemController.h"
#include "items/gadgets/HXFishingRod.h"

class HXFishingRodController : public HXGameItemController, public HXFishRodDestroyDelegate {
public:
    static constexpr float kLowestTouch = 3;  // m
    static constexpr float kForcePerMass = 300000;
    static constexpr float kWhooshCountdown = 1.3f, kWhooshStep = 0.05f, kWhooshSpeed = 80;
    static constexpr double kRemoveDelay = 0.1;

    HXFishingRodController();
    ~HXFishingRodController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void destroyCurrentRod(HXFishingRod* rod) override;
    void playingSoundOfRod(float dt);

    float timeOfPlaying() const { return timeOfPlaying_; }
    unsigned whooshes() const { return whooshes_; }
    bool isWhooshScheduled() const { return scheduled_; }
    const HXFingerLineHolds& holds() const { return holds_; }
    std::string className() const override { return "HXFishingRodController"; }

private:
    void setWhooshScheduled(bool on);
    HXFingerLineHolds holds_;
    std::vector<Ptr<HXFishingRod>> owned_;  // the rods of the fingers
    float timeOfPlaying_ = kWhooshCountdown;
    unsigned whooshes_ = 0;
    bool scheduled_ = false;
};
