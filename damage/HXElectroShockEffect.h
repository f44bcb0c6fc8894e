// The electric shock on the character. While it lasts every part shows a black
// silhouette of its current look (costume included, drawn into the part's black frame of
// the character's sheet), an x-ray skeleton flashes over it (white, or in colours an item
// asks for), the torso is jerked to and fro, a looped buzz and the scream play and the
// flag "Electrodhoking" is raised. Sparks may play on every part while the doll is kept
// lying.
//
// Many items switch the shock on and off independently, so it counts its holders: only
// the first switch-on and the last switch-off change its state. A holder that switched
// on without sounds switches off with switchOffWithoutSounds, so the sound count always
// matches the holders that wanted the sounds. A shock that ends is followed 0.6 s later
// by a 0.3 s aftershock (whose own end schedules none); these delayed calls run on the
// platform's clock (DelayedPerform), so slow motion does not stretch them, and
// switchOffWithoutDelay cancels them all.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "character/HXFlagsHandler.h"
#include "engine/NSBackRandomizer.h"
#include "platform/Object.h"

class NewGrumbo;
class QKSprite;
class JQLoopedSoundsPlayerPad;

class HXElectroShockEffect : public Object {
public:
    static constexpr int kPartsCount = 6;
    static constexpr int kColorsCount = 4;
    static constexpr int kBlackZ = 452, kTaserZ = 454, kBoneZ = 455;
    static constexpr const char* kBuzzSound = "Taser_electrocute.wav";
    static constexpr const char* kScreamSound = "electricuted.wav";
    static constexpr const char* kShockFlag = "Electrodhoking";
    static constexpr const char* kLyingFlag = "DisableReturnForces";

    HXElectroShockEffect();
    ~HXElectroShockEffect() override;

    // Builds the effect on the character's parts, hidden; false without a character.
    bool initWithGrumbo(NewGrumbo* grumbo);

    void switchOn();
    void switchOnWithoutSounds();
    void switchOff();
    // Pairs with switchOnWithoutSounds: one holder less that never counted for the sounds.
    void switchOffWithoutSounds();
    void switchOnWithAnimation();
    void switchOffAnimation();
    void switchOnWithAnimationWithInterval(float seconds);
    void switchOnAfterDelayWithInterval(float delay, float interval);
    // Ends the shock whatever the counts and cancels every pending delayed call.
    void switchOffWithoutDelay();
    // Leaves the object scheduler and cancels the delayed calls (the character does it
    // when it goes: the schedule would keep the effect alive and ticking).
    void stopAllSelectors();

    void increaseRetainCountForChangeColorBone() { ++retainCountForChangeColorBone_; }
    void decreaseRetainCountForChangeColorBone() {
        if (retainCountForChangeColorBone_ > 0) --retainCountForChangeColorBone_;
    }
    // One more request for each listed colour (0 yellow, 1 red, 2 green, 3 blue; others ignored).
    void activateColors(const std::vector<unsigned>& colors);
    void resetActiveColors();
    unsigned colorsActive() const;

    // Every 0.01 s on the scheduler of objects that are not nodes.
    void update(float dt);
    void updateBlackSprites();
    // Paints the frame of the character's effect sheet black inside the part's outline as it
    // looks now, costume included; false without frame buffers (the frame keeps its art).
    static bool paintPartSilhouetteIntoFrame(NewGrumbo* grumbo, const std::string& partName, const std::string& frameName);
    void boneSpritesToggleHidden();
    void applyShakeEffect();
    void meltAllGrumboParts(NewGrumbo* grumbo);
    void blackSpritesSetHidden(bool hidden);
    void boneSpritesSetHidden(bool hidden);
    void taserAnimationSetHidden(bool hidden);
    void playLoopedSound(const std::string& name);
    void stopLoopedSound(const std::string& name);

    // For the dump and tests.
    unsigned onCount() const { return onCount_; }
    int soundRetainCount() const { return soundRetainCount_; }
    unsigned animCount() const { return animCount_; }
    bool isLying() const { return isLying_; }
    bool isOn() const { return onCount_ > 0; }
    const b2Vec2& shakeImpulse() const { return shakeImpulse_; }
    QKSprite* blackSprite(int i) const { return i >= 0 && i < kPartsCount ? blackSprites_[i].get() : nullptr; }
    QKSprite* boneSprite(int i) const { return i >= 0 && i < kPartsCount ? boneSprites_[i].get() : nullptr; }
    QKSprite* taserSprite(int i) const { return i >= 0 && i < kPartsCount ? taserAnimtions_[i].get() : nullptr; }
    bool isPlayingSound(const std::string& name) const;
    unsigned blackDrawsCount() const { return blackDraws_; }
    unsigned boneFlashesCount() const { return boneFlashes_; }
    unsigned shakesCount() const { return shakes_; }
    // The frame names of a colour set, part order (head, left leg, right leg, left arm, right arm, trunk).
    static const std::array<std::string, kPartsCount>& colorSet(unsigned color);
    static const std::array<std::string, kPartsCount>& whiteBones();
    // The process-wide aftershock toggle (tests reset it).
    static bool aftershockToggle();
    static void setAftershockToggle(bool on);

private:
    void start();
    void stop();
    void releaseLying();
    void ensurePlayerPad();

    WeakPtr<NewGrumbo> curGrumbo_;
    std::array<Ptr<QKSprite>, kPartsCount> blackSprites_;
    std::array<Ptr<QKSprite>, kPartsCount> boneSprites_;
    std::array<Ptr<QKSprite>, kPartsCount> taserAnimtions_;
    std::vector<const std::array<std::string, kPartsCount>*> avaliableColors_;
    unsigned onCount_ = 0;
    int soundRetainCount_ = 0;
    unsigned animCount_ = 0;
    unsigned retainCountForChangeColorBone_ = 0;
    std::array<unsigned, kColorsCount> retainCountsForColors_{};
    float boneFlashingTime_ = 0, shakingTime_ = 0, shakingRandomizeTime_ = 0;
    b2Vec2 shakeImpulse_{0, 0};
    bool isLying_ = false;
    std::unique_ptr<HXFlagsHandler> flagsHandler_;
    Ptr<JQLoopedSoundsPlayerPad> loopedSoundsPad_;
    Ptr<NSBackRandomizer> randomzer_;
    unsigned blackDraws_ = 0, boneFlashes_ = 0, shakes_ = 0;
    bool scheduled_ = false;
};
