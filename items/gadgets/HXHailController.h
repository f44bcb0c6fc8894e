// The hail storm: from the moment the item is chosen the stage darkens to a cold blue,
// decorative hail streams down and bounces on the floor, "grad.wav" loops, the doll runs
// about, and every 0.5 s one or two hailstones (at random) drop from above the stage, each
// at least 5 m from the one before. After sixteen stones the storm ends by itself; a tap
// while none runs starts the next.
#pragma once

#include "character/HXGrumboAction.h"
#include "core/HXGameItemController.h"
#include "items/gadgets/HXHailParticleSystem.h"
#include "platform/StateDump.h"

class HXHailController : public HXGameItemController {
public:
    static constexpr float kStoneInterval = 0.5f;
    static constexpr float kCheckInterval = 0.1f;
    static constexpr unsigned kStonesPerStorm = 16;
    static constexpr float kMinSpacing = 5;
    static constexpr float kShadeOpacity = 63;
    static constexpr const char* kFile = "Hail.plist";
    static constexpr const char* kSound = "grad.wav";

    ~HXHailController() override;
    bool init() override;
    std::string className() const override { return "HXHailController"; }
    void touchesBegin(const QKTouchSet& touches) override;

    void initHailParticleSystem();
    void addHailStone(float dt);
    b2Vec2 newHailStonePosition();
    void addNewHailStone();
    void stopHail();
    void initGrumboEffects();
    void stopGrumboEffects();
    void checkGrumboState(float dt);
    // Whole metres between two stones' x (truncated towards zero).
    static bool farEnough(float previousX, float x);

    bool isLaunched() const { return isLaunched_; }
    unsigned hailStoneCount() const { return hailStoneCount_; }
    b2Vec2 hailStonePosition() const { return hailStonePosition_; }
    HXHailParticleSystem* hailSystem() const { return hailSystem_.get(); }
    HXGrumboAction* runningAction() const { return runningAction_.get(); }
    float shadeOpacity() const { return shadeOpacity_; }
    unsigned stonesMade() const { return stonesMade_; }
    static HXHailController* liveController();

private:
    void startCommon();
    void stopHailEffects();
    void makeStoneAt(const b2Vec2& at);

    bool isLaunched_ = false;
    unsigned hailStoneCount_ = 0;
    unsigned stonesMade_ = 0;
    b2Vec2 hailStonePosition_{0, 0};
    Ptr<HXHailParticleSystem> hailSystem_;
    Ptr<HXGrumboAction> runningAction_;
    float shadeOpacity_ = 0;
    StateDumpEntry dumpEntry_;
};
