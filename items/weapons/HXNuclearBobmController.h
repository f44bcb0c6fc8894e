// The nuclear bomb's controller: a tap drops a bomb from above the screen at the tap's x,
// at most one each 5 seconds (counted from the last drop and from the last blast); the
// blast whitens the screen through the scene's shading, fading over 30 frames.
#pragma once

#include "core/HXGameItemController.h"
#include "items/weapons/HXNuclearDelegate.h"

class HXNuclearBomb;

class HXNuclearBobmController : public HXGameItemController, public HXNuclearDelegate {
public:
    static constexpr double kDropInterval = 5.0;  // seconds
    static constexpr float kFlashStart = 240.0f;
    static constexpr int kFlashZ = 10;
    static constexpr const char* kDefinition = "NuclearBomb";

    HXNuclearBobmController();
    ~HXNuclearBobmController() override;
    bool init() override;

    void touchesBegin(const QKTouchSet& touches) override;
    void bombExplodedInPosition(HXNuclearBomb* bomb, Point position) override;
    void bombRemoved(HXNuclearBomb* bomb) override;
    void draw() override;
    // One frame of the white flash (what draw does).
    void updateFlash();
    // The flash's next opacity from the current one (0 ends it).
    static float nextFlashAlpha(float alpha);
    void gameWillResetObjects() override;
    void controllerWillChangedTo(const std::string* itemID) override;

    HXNuclearBomb* currentBomb() const { return currentBomb_.get(); }
    float alphaBomb() const { return alphaBomb_; }
    double lastExplosionTime() const { return lastExplosionTime_; }

    std::string className() const override { return "HXNuclearBobmController"; }

private:
    void resetCurrentBomb();

    double lastExplosionTime_ = -1e300;  // the beginning of time: the first tap drops
    float alphaBomb_ = 0;
    Ptr<HXNuclearBomb> currentBomb_;
};
