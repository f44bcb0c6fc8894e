// The in-game control of the power-ups: the lightning button in the lower-left corner, the
// ring around it that shows the time left in the running cycle, and the badge of queued
// extra cycles. Its delegate is the power-up manager, which tells it of refills, pauses and
// cycle ends.
#pragma once

#include <nlohmann/json.hpp>

#include "economy/progression/HXCircleTimer.h"
#include "economy/progression/HXPowerUpMenuDelegate.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "engine/QKLayer.h"
#include "engine/QKSprite.h"

class HXPowerUpMenu : public QKLayer {
public:
    static constexpr float kRefillTime = 0.99f;
    static constexpr int kPausedActionTag = 1665;

    bool init();
    // Kept while the menu lives (the manager holds the menu only weakly).
    void setDelegate(HXPowerUpMenuDelegate* delegate, Object* owner);
    HXPowerUpMenuDelegate* delegate() const { return delegateOwner_.get() ? delegate_ : nullptr; }

    // ---- for the manager
    void refillTimer();
    bool isTimerRefilling() const { return isTimerRefilling_; }
    void startPausedAnimation();
    void stopPausedAnimation();
    void powerUpActiveCicleDidFinished();
    void updateCounters();

    void updateCutAngle(float dt);
    void setNeedCloseMenu(bool close) { needCloseMenu_ = close; }
    bool needCloseMenu() const { return needCloseMenu_; }
    bool isPausedLook() const { return pausedLook_; }
    bool isTimeOutSoundPlayed() const { return isTimeOutSoundPlayed_; }
    unsigned activePowerUpsCount() const { return activePowerUpsCount_; }
    HXCircleTimer* powerupTimerBar() const { return powerupTimerBar_.get(); }
    QKSprite* mainButtonIcon() const { return mainButtonIcon_.get(); }
    nlohmann::json dumpJson() const;

    // Looped sounds on the menu's own pad (made on first use).
    void ensurePlayerPad();
    Ptr<JQSource> playLoopedSound(const std::string& name);
    void stopAllLoopedSounds();

private:
    void startClock();
    Ptr<JQLoopedSoundsPlayerPad> loopedSoundsPad_;
    Ptr<QKSprite> mainButtonIcon_;
    Ptr<QKSprite> powerupTimerBackground_;
    Ptr<HXCircleTimer> powerupTimerBar_;
    HXPowerUpMenuDelegate* delegate_ = nullptr;
    Ptr<Object> delegateOwner_;
    bool isTimerRefilling_ = false;
    bool isTimeOutSoundPlayed_ = true;
    float currentRefillTime_ = 0;
    bool needCloseMenu_ = false;
    bool pausedLook_ = false;
    unsigned activePowerUpsCount_ = 0;
};
