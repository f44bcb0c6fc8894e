// The firework battery: a box of fireworks that stands on the floor at the middle of the stage. A touch on
// it starts a show: it shakes and whistles for a second, fires a three-second salvo of
// coloured rockets that pop in white flashes, and paints the flag of red, white and blue
// sizzles row by row across the sky while the doll dances and chats; at 7 s it is ready again.
// It cannot be dragged. Its muzzle flash serves the fireworks show too. A show holds the stage
// (no hint comes over the flag).
#pragma once

#include <array>
#include <vector>

#include "character/HXGrumboActionDance.h"
#include "core/HXStageHold.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXSimpleObject.h"

class HXFireWorkUSA : public HXSimpleObject {
public:
    static constexpr float kHeight = 1.1f;  // metres, the lowest the box's middle stands
    static constexpr float kShakeTime = 1.0f, kShootTime = 3.0f, kSparkleDelay = 2.0f, kSparkleTime = 4.0f;
    static constexpr float kChatPeriod = 4.0f;
    static constexpr const char* kWhistleLoop = "firework_whistle_loop_1.wav";

    // One stripe of the flag on the 480 × 320 design frame.
    struct FlagStripe {
        float x, y, width, height;
        qkColor4F color;
        unsigned row;
    };
    static const std::array<FlagStripe, 12>& flagStripes();
    // A stripe's rectangle in points for a window of that size (points).
    static Rect stripeRectForWindow(const FlagStripe& stripe, Size window);

    HXFireWorkUSA();
    ~HXFireWorkUSA() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    bool queryTouchPoint(const b2Vec2& point) override;
    void objectWillRemoveFromCache() override;
    std::string className() const override { return "HXFireWorkUSA"; }

    void touchBegan();
    void startShow();
    void stopShow();
    void startShaking();
    void stopShaking();
    void shakeSelector(float dt);
    void startShooting();
    void stopShooting();
    void shootSelector();
    void startSparkling();
    void startSparklingEmitters(const std::vector<Ptr<QKParticleSystem>>& row);
    void stopSparkling();
    void playGrumboChatting(float dt);

    // A random muzzle flash (metres) on the sheet's batch at z -1, gone after 0.03 s.
    static void createMuzzleFlashAtPoint(const b2Vec2& point);
    // The doll's dance of a show (replacing its current action) and its chat line.
    static Ptr<HXGrumboActionDance> startGrumboDance();
    static void grumboChat();

    bool isShowRunnig() const { return isShowRunnig_; }
    float shakeAmplitude() const { return shakeAmplitude_; }
    const std::vector<Ptr<QKParticleSystem>>& sizzlingEmitters() const { return sizzlingEmitters_; }
    HXGrumboActionDance* danceAction() const { return danceAction_.get(); }
    unsigned rocketsFired() const { return rocketsFired_; }
    unsigned showsStarted() const { return showsStarted_; }
    QKSprite* carrier() const { return carrier_.get(); }
    // Every battery on the stage (the dump).
    static const std::vector<HXFireWorkUSA*>& liveBatteries();

private:
    bool isShowRunnig_ = false;
    float shakeAmplitude_ = 0;
    std::vector<Ptr<QKParticleSystem>> sizzlingEmitters_;
    Ptr<HXGrumboActionDance> danceAction_;
    Ptr<QKSprite> carrier_;
    std::string sizzleSound_;
    unsigned rocketsFired_ = 0;
    unsigned showsStarted_ = 0;
    HXStageHold stageHold_{"firework battery"};
};
