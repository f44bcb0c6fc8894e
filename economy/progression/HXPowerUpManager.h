// The power-ups the player owns and the one that runs. Counts of the six types live in the
// user defaults; one power-up runs at a time in cycles of 30 s, further cycles of the running
// type queue behind it (a unit is taken when its cycle starts), the countdown stops while the
// character is knocked out and while a mini-game suspends the power-up, and money and
// experience earned on the field go to the running money or experience power-up.
//
// The menu is this manager's view: it is joined from outside (setPowerUpMenu, and the menu's
// delegate), held weakly; without one every message to it is dropped and the countdown runs
// from the activation on.
#pragma once

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>
#include <string>

#include "economy/progression/HXPowerUp.h"
#include "economy/progression/HXPowerUpDelegate.h"
#include "economy/progression/HXPowerUpMenuDelegate.h"
#include "engine/QKScheduler.h"
#include "platform/Object.h"
#include "platform/Value.h"

class HXPowerUpMenu;

class HXPowerUpManager : public Object, public HXPowerUpMenuDelegate, public HXPowerUpDelegate {
public:
    static constexpr float kCycleLength = 30.0f;
    static constexpr float kActivationDelay = 0.99f;

    // The user-defaults key of a type's count: "" for 0, null for any other number outside 1 to 6.
    static const char* countKeyForPowerUpType(int type);
    // The statistics name (first-use counter) of a type; "" outside 1 to 6.
    static std::string statisticsNameForPowerUpType(int type);
    // The defaults a new player starts from: 10 units of each type, 0 for each first-use counter.
    static void registerDefaultsInto(Dictionary& defaults);

    HXPowerUpManager() = default;
    ~HXPowerUpManager() override;
    bool init();

    // ---- counts
    unsigned countForPowerUp(int type) const;
    void increasePowerUpCountByValueSetToLabel(int type, int amount, bool setToLabel);
    void decreasePowerUpCount(int type);

    // ---- the menu's face
    int currentPowerupType() override;
    bool pushPowerUpWithType(int type) override;
    unsigned curretnPowerUpQuantity() override { return powerUpQuantity_; }
    float currentPowerUpTime() override { return currentPowerUpTime_; }
    bool powerUpAvailable(int type) override;
    void startBlockingTouches() override;
    void unblockTouches() override;

    // ---- the power-up's face
    void powerUpDidActivated() override;

    // ---- the game's face
    // The running power-up; null while none runs or while it is suspended.
    HXPowerUp* currentPowerUp() const { return powerUpSuspended_ ? nullptr : currentPowerUp_.get(); }
    void checkPowerUpPause();
    void setPowerUpSuspended(bool suspended);
    bool powerUpSuspended() const { return powerUpSuspended_; }
    void setImmortalityDisable(bool disable);
    bool immortalityDisable() const { return immortalityDisable_; }
    void applyMoneyAtPosition(float amount, const b2Vec2& metres);
    void applyMoneyWithContact(float amount, b2Contact* contact);
    void addExperienceAtPosition(float xp, const b2Vec2& metres);
    void addExperienceWithContact(float xp, b2Contact* contact);
    HXPowerUpMenu* powerUpMenu() const { return powerUpMenu_.get(); }
    void setPowerUpMenu(HXPowerUpMenu* menu);
    // The per-frame countdown.
    void update(float dt);

    bool powerUpActive() const { return powerUpActive_; }
    bool powerUpPaused() const { return powerUpPaused_; }
    bool isBlockingTouches() const { return touchBlocker_; }
    nlohmann::json dumpJson() const;

private:
    bool tryingToAddOtherPowerUp(int type) const;
    static Ptr<HXPowerUp> powerUpClassFromType(int type);
    void activatePowerUpWithType(int type);
    void reactivatePowerUp();
    void powerUpFinished();
    void deactivatePowerUp();

    struct Ticker;
    Ptr<Object> ticker_;
    Ptr<HXPowerUp> currentPowerUp_;
    unsigned powerUpQuantity_ = 0;
    float currentPowerUpTime_ = 0;
    bool powerUpActive_ = false;
    WeakPtr<HXPowerUpMenu> powerUpMenu_;
    bool powerUpPaused_ = false;
    bool powerUpSuspended_ = false;
    bool immortalityDisable_ = false;
    bool touchBlocker_ = false;  // this manager's share of the screen's touch lock
};
