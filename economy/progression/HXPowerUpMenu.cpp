#include "economy/progression/HXPowerUpMenu.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "engine/QKDirector.h"
#include "platform/Log.h"

namespace {
constexpr const char* kClockSound = "clock_03.wav";
}

void HXPowerUpMenu::ensurePlayerPad() {
    if (!loopedSoundsPad_) loopedSoundsPad_ = HXAudioPlayer::sharedPlayer()->createLoopedSoundsPlayerPad();
}

Ptr<JQSource> HXPowerUpMenu::playLoopedSound(const std::string& name) {
    ensurePlayerPad();
    return loopedSoundsPad_ ? loopedSoundsPad_->playLoopedSound(name) : nullptr;
}

void HXPowerUpMenu::stopAllLoopedSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->stopAllLoopedSounds();
}

void HXPowerUpMenu::startClock() {
    if (Ptr<JQSource> clock = playLoopedSound(kClockSound)) clock->setGain(0.3f);
}

bool HXPowerUpMenu::init() {
    const float s = QKDirector::sharedDirector()->contentScaleFactor();
    mainButtonIcon_ = QKSprite::spriteWithSpriteFrameName("powerup_lightning.png");
    if (!mainButtonIcon_) {
        QKLog("power-up menu: no frame powerup_lightning.png; the button is drawn empty");
        mainButtonIcon_ = make<QKSprite>();
    }
    mainButtonIcon_->setPosition({32 * s, 32 * s});
    addChildZ(mainButtonIcon_.get(), 2);
    const Size size = mainButtonIcon_->contentSize();
    const Point centre{size.width / 2, size.height / 2};
    powerupTimerBackground_ = QKSprite::spriteWithSpriteFrameName("powerup_timer_border.png");
    if (powerupTimerBackground_) {
        powerupTimerBackground_->setPosition(centre);
        powerupTimerBackground_->setScale(0.5f);
        mainButtonIcon_->addChildZ(powerupTimerBackground_.get(), -2);
    }
    powerupTimerBar_ = make<HXCircleTimer>();
    if (powerupTimerBar_->initWithFile("powerup_timer_bar.png")) {
        powerupTimerBar_->setFlipX(!powerupTimerBar_->flipX());
        powerupTimerBar_->setPosition(centre);
        powerupTimerBar_->setCutAngle(0);
        mainButtonIcon_->addChildZ(powerupTimerBar_.get(), -1);
    } else {
        QKLog("power-up menu: no image powerup_timer_bar.png; the ring is not shown");
        powerupTimerBar_ = nullptr;
    }
    schedule(schedule_selector(HXPowerUpMenu::updateCutAngle));
    return true;
}

void HXPowerUpMenu::setDelegate(HXPowerUpMenuDelegate* d, Object* owner) {
    delegate_ = d;
    delegateOwner_ = owner;
}

void HXPowerUpMenu::updateCutAngle(float dt) {
    HXPowerUpMenuDelegate* d = delegate();
    const float t = d ? d->currentPowerUpTime() : 0;
    const float elapsed = 360 * (1 - std::max(t, 0.0f) / 30);
    float shown = elapsed;
    if (isTimerRefilling_) {
        currentRefillTime_ -= dt;
        const float refill = currentRefillTime_ * 360 / kRefillTime;
        if (refill > elapsed && currentRefillTime_ > 0) {
            shown = refill;
        } else {
            isTimerRefilling_ = false;
            shown = 0;
            startClock();
        }
    } else if (!isTimeOutSoundPlayed_ && elapsed > 300 && d && d->curretnPowerUpQuantity() == 1) {
        isTimeOutSoundPlayed_ = true;
        HXAudioPlayer::sharedPlayer()->playSystemSound("powerup_time_out.wav");
    }
    if (powerupTimerBar_) powerupTimerBar_->setCutAngle(shown);
}

void HXPowerUpMenu::refillTimer() {
    currentRefillTime_ = kRefillTime;
    isTimerRefilling_ = true;
    isTimeOutSoundPlayed_ = false;
    HXAudioPlayer::sharedPlayer()->playSystemSound("powerup_time_add.wav");
}

void HXPowerUpMenu::startPausedAnimation() {
    pausedLook_ = true;
    stopAllLoopedSounds();
}

void HXPowerUpMenu::stopPausedAnimation() {
    pausedLook_ = false;
    startClock();
}

void HXPowerUpMenu::powerUpActiveCicleDidFinished() {
    HXPowerUpMenuDelegate* d = delegate();
    const unsigned q = d ? d->curretnPowerUpQuantity() : 0;
    activePowerUpsCount_ = q > 1 ? q - 1 : 0;
    if (q == 0) HXAudioPlayer::sharedPlayer()->playSystemSound("powerup_end.wav");
    stopAllLoopedSounds();
}

void HXPowerUpMenu::updateCounters() {}

nlohmann::json HXPowerUpMenu::dumpJson() const {
    return {{"refilling", isTimerRefilling_},
            {"cutAngle", powerupTimerBar_ ? powerupTimerBar_->currentCutAngle() : 360.0f},
            {"pausedLook", pausedLook_},
            {"badge", activePowerUpsCount_},
            {"needCloseMenu", needCloseMenu_}};
}
