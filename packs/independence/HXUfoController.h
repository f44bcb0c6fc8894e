// The UFO: a flying saucer with no body of its own. Selected, it comes down from above the
// field, hovers and bobs, grows a glowing spot under its belly and fires a beam to the ground
// that follows the finger's x. Every part of the doll inside the beam burns, hurts and pays
// while the doll runs about. At the knock-out the beam dies, the saucer hooks the head on a
// mouse joint and lifts the doll off the top; two seconds after it has gone the doll comes back
// awake, and the next touch calls the saucer again. Dump section "ufo".
//
// States (ufoState): 0 no saucer, 2 arriving, 7 hovering, 3 beam growing, 4 firing, 5 beam
// dying, 6 lifting, 1 departed with the doll away.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "character/HXGrumboActionCompletionDelegate.h"
#include "character/HXGrumboActionRunning.h"
#include "core/HXGameItemController.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "platform/StateDump.h"

class NewGrumbo;

class HXUfoController : public HXGameItemController, public HXGrumboActionCompletionDelegate {
public:
    enum State { kNone = 0, kDeparted = 1, kArriving = 2, kGrowingBeam = 3, kFiring = 4, kBeamDying = 5, kLifting = 6,
                 kHovering = 7 };
    static constexpr float kGrowStep = 2.5f;      // m of beam per frame
    static constexpr float kWidenStep = 0.1f;     // horizontal scale per frame
    static constexpr float kChaseFraction = 0.05f;
    static constexpr float kDriftSpeed = 30.0f;   // points a second
    static constexpr float kLiftDelay = 2.0f, kReturnDelay = 2.0f;
    static constexpr float kLiftTopMargin = 8.0f;  // m above the field where the doll is let go
    static constexpr float kBurnDamage = 1.0f, kBurnMoney = 0.04f, kStolenMoney = 100.0f;
    static constexpr const char* kUsedCounter = "UFOUsedCount";
    static constexpr const char* kStolenCounter = "StolenByUFOCount";

    ~HXUfoController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    std::string className() const override { return "HXUfoController"; }

    void update(float dt) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;
    void controllerWillChangedTo(const std::string* itemID) override;
    void cleanup() override;
    void actionFinished(HXGrumboAction* action) override;

    void showUFO();
    void startUFODrift();
    void startBeamSpotGrow();
    void splash();
    void fireBeam();
    void liftUpGrumbo();
    void hideUFO();
    void resetGrumbo();

    // Per-frame steps.
    void updateFireingBeam();
    void updateChasing(float dt);
    void updateDrifting(float dt);
    void updateGrumboFireSystemsPosition();
    void checkFireingForGrumboPart(b2Body* part);
    void updateGrumboWalking();
    void updateLifting();
    float getDistanceToGrumbo() const;

    // The beam's width (pixels), full length (m) and the hover offset (m) of this device.
    static float beamWidth();
    static float beamFullLength();
    static float hoverOffset();

    int ufoState() const { return ufoState_; }
    float ufoXPos() const { return ufoXPos_; }
    QKSprite* ufoSprite() const { return ufoSprite_.get(); }
    QKSprite* beam() const { return beam_.get(); }
    QKSprite* beamAdd() const { return beamAdd_.get(); }
    QKSprite* beamSpot() const { return beamSpot_.get(); }
    QKParticleSystem* fireSystemForPart(const std::string& symbolicName) const;
    // The lift joint while it lives (the slot is cleared when the doll takes it away).
    b2MouseJoint* liftJoint();
    bool isGrumboRestored() const { return grumboRestored_; }
    float beamBottomAlpha() const { return beamBottomAlpha_; }
    HXGrumboActionRunning* runningAction() const { return runningAction_.get(); }
    nlohmann::json dumpJson() const;

private:
    NewGrumbo* grumbo() const;
    void createGrumboFireSystems();
    void createGrumboSystemForPart(b2Body* part);
    void setBeamLength(float length);
    void destroyLiftJoint();
    void stopFireSystems();
    void restoreCharacterIfAway();

    Ptr<QKSprite> ufoSprite_, beam_, beamAdd_, beamSpot_, ufoBlastCircle_, ufoBlastCross_, splashSprite_;
    Ptr<QKParticleSystem> beamEndEmiter_, beamFlowEmitter_;
    std::vector<std::pair<std::string, Ptr<QKParticleSystem>>> grumboFireSystems_;
    int ufoState_ = kNone;
    float ufoXPos_ = 0;
    float driftDirection_ = 1;
    float beamBottomAlpha_ = 1;
    float grumboDisappearTime_ = 0;
    b2MouseJoint* liftJoints_ = nullptr;
    Ptr<QKTouch> controllingTouch_;
    Ptr<HXGrumboActionRunning> runningAction_;
    bool needToResetGrumbo_ = false;
    bool grumboRestored_ = true;
    bool queueEmptied_ = false;
    unsigned abductions_ = 0;
    StateDumpEntry dumpEntry_;
};
