// The in-game control of the power-ups: the lightning button in the lower-left corner, the
// fan of six power-up buttons that opens to its right, the ring around the button that shows
// the time left in the running cycle, and the badge of queued extra cycles. Choosing a
// power-up plays a 2.7 s activation that flies its icon onto the lightning button and then
// pushes it to the manager; the lightning button queues one more cycle of the running one.
// Its delegate is the power-up manager, which tells it of refills, pauses and cycle ends.
//
// The badge and the running power-up's icon live in the layer this menu is added to (the
// menu layer of the game screen), at z 105 and 104.
#pragma once

#include <array>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "economy/progression/HXCircleTimer.h"
#include "economy/progression/HXMenuItemPowerUp.h"
#include "economy/progression/HXPowerUpCounter.h"
#include "economy/progression/HXPowerUpMenuDelegate.h"
#include "engine/QKLayer.h"
#include "engine/QKMenu.h"
#include "engine/QKSprite.h"
#include "ui/HXAlertViewDelegate.h"

class QKAction;
class QKSpriteBatchNode;

class HXPowerUpMenu : public QKLayer, public HXAlertViewDelegate {
public:
    static constexpr float kRefillTime = 0.99f;
    static constexpr int kPausedActionTag = 1665;
    static constexpr int kTouchPriority = 80;
    static constexpr int kBadgeZ = 105;
    static constexpr int kIconZ = 104;
    static constexpr int kAlertZ = 100;
    static constexpr float kActivationLength = 2.7f;

    ~HXPowerUpMenu() override;
    bool init();
    // Kept while the menu lives (the manager holds the menu only weakly).
    void setDelegate(HXPowerUpMenuDelegate* delegate, Object* owner);
    HXPowerUpMenuDelegate* delegate() const { return delegateOwner_.get() ? delegate_ : nullptr; }

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    // A touch at a point of the screen (GL coordinates): whether it is swallowed.
    bool touchBeganAtPoint(Point p);

    void mainButtonPressed();
    void powerUpButtonPressed(Object* button);
    bool buyPowerUpWithId(const std::string& storeID);
    void showHelpAlert(const std::string& name);
    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex, const std::string& key) override;

    void showPowerUpsMenu();
    void hidePowerUpsMenu();
    void updateVisibility(float dt = 0);
    void showPowerUpCountersForTime(float t);
    void hidePowerUpCountersForTime(float t);
    void hideMenu();
    void showMenu();

    // ---- for the manager
    void refillTimer();
    bool isTimerRefilling() const { return isTimerRefilling_; }
    void startPausedAnimation();
    void stopPausedAnimation();
    void powerUpActiveCicleDidFinished();
    void updateCounters();

    void pushPowerupWithType(int type);
    void startPowerUpAddAnimation();
    void updateActivePowerUpCounter();
    void startPowerUpAnimationForMenuItem(HXMenuItemPowerUp* item);

    // ---- effects
    static Ptr<QKAction> getBounceAnimation();
    static Ptr<QKAction> getLongBounceAnimation();
    static Ptr<QKAction> mainIconPauseBounceAnimation();
    void preInitMenuAnimations();
    void startPowerUpExplodeAnimationForMenuItem(HXMenuItemPowerUp* item);
    void startExplodeWaveAnimation();
    void startPowerUpShineAnimationForMenuItem(HXMenuItemPowerUp* item);
    void stopPowerUpShineAnimation();
    // Answers the batch the four sprites went into (null when the image is missing).
    QKSpriteBatchNode* startLevelCirclesAnimation(Point p, qkColor3B c, float k1, float k2, float k3, float fade);
    // The four sprites of a circles burst at a world point, into a batch of the circle image.
    static void burstCirclesInBatch(QKSpriteBatchNode* batch, Point p, qkColor3B c, float k1, float k2, float k3, float fade);
    static constexpr const char* kCirclesImage = "FireWorkCircleParticle.png";
    // The type's colour; false (the colour untouched) outside 1 to 6.
    static bool colorForPowerUpWithType(int type, qkColor3B& color);
    static std::string burstPrefixForType(int type);
    static std::string activatedFrameForType(int type);
    static std::string voiceTemplateForType(int type);
    // The rest point of fan step i (0 next to the lightning button).
    static Point restPositionForStep(unsigned i);

    void updateCutAngle(float dt);
    void setNeedCloseMenu(bool close) { needCloseMenu_ = close; }
    bool needCloseMenu() const { return needCloseMenu_; }
    bool isMenuOpened() const { return isMenuOpened_; }
    bool isMenuAvailible() const { return isMenuAvailible_; }
    bool powerUpStartAnimationRunning() const { return powerUpStartAnimationRunning_; }
    bool isPausedLook() const { return pausedLook_; }
    bool isTimeOutSoundPlayed() const { return isTimeOutSoundPlayed_; }
    unsigned activePowerUpsCount() const { return activePowerUpsCounter_ ? activePowerUpsCounter_->currentCount() : 0; }
    HXCircleTimer* powerupTimerBar() const { return powerupTimerBar_.get(); }
    QKSprite* powerupTimerBackground() const { return powerupTimerBackground_.get(); }
    QKSprite* mainButtonIcon() const { return mainButtonIcon_.get(); }
    QKSprite* currentPowerUpSprite() const { return currentPowerUpSprite_.get(); }
    HXPowerUpCounter* activePowerUpsCounter() const { return activePowerUpsCounter_.get(); }
    QKMenu* powerUpChooseMenu() const { return powerUpChooseMenu_.get(); }
    // The buttons from the lightning button outwards is the reverse: XP, fire, money, big head, blood, immortality.
    const std::array<Ptr<HXMenuItemPowerUp>, 6>& powerUpsItems() const { return powerUpsItems_; }
    HXMenuItemPowerUp* itemForType(int type) const;
    HXMenuItemPowerUp* pressedPowerUpItem() const { return pressedPowerUpItem_.get(); }
    const std::deque<std::string>& soundsPlayed() const { return soundsPlayed_; }
    nlohmann::json dumpJson() const;

    // Looped sounds on the menu's own pad (made on first use).
    void ensurePlayerPad();
    Ptr<JQSource> playLoopedSound(const std::string& name);
    Ptr<JQSource> playLoopedSoundRewinded(const std::string& name);
    void stopLoopedSound(const std::string& name);
    void stopAllLoopedSounds();
    void setSoundIsPlaying(const std::string& name, bool playing);
    void pauseAllSounds();
    void resumeAllSounds();

private:
    QKNode* hudLayer();
    void placeBadge();
    void fadeCountersForTime(float t, bool show);
    void startClock();
    void systemSound(const std::string& name, float volume = 1, float pitch = 1);
    void setFanTouches(bool on);
    void quietCharacter(int type);

    Ptr<QKMenu> powerUpChooseMenu_;
    Ptr<QKSprite> currentPowerUpSprite_;
    std::array<Ptr<HXMenuItemPowerUp>, 6> powerUpsItems_;
    Ptr<JQLoopedSoundsPlayerPad> loopedSoundsPad_;
    Ptr<QKSprite> mainButtonIcon_;
    Ptr<QKSprite> powerupTimerBackground_;
    Ptr<HXCircleTimer> powerupTimerBar_;
    Ptr<HXPowerUpCounter> activePowerUpsCounter_;
    HXPowerUpMenuDelegate* delegate_ = nullptr;
    Ptr<Object> delegateOwner_;
    std::array<Ptr<QKAction>, 6> showAnimations_;
    Ptr<QKSprite> skillPointSmallShine_, skillPointBigShine_;
    Ptr<HXMenuItemPowerUp> pressedPowerUpItem_;
    Ptr<QKSpriteBatchNode> ownCirclesBatch_;  // the circles' batch while no game layer offers one
    std::deque<std::string> soundsPlayed_;
    bool isMenuOpened_ = false;
    bool powerUpStartAnimationRunning_ = false;
    bool isTimerRefilling_ = false;
    bool isTimeOutSoundPlayed_ = true;
    bool isMenuAvailible_ = true;
    bool needCloseMenu_ = false;
    bool pausedLook_ = false;
    float currentRefillTime_ = 0;
    unsigned activations_ = 0, bursts_ = 0, circleBursts_ = 0, helpAlerts_ = 0, purchasesAsked_ = 0;
};
