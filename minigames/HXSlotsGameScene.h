// The slot machine's scene, pushed over the game scene: the room's picture, the machine
// (HXSlotsGameLayer) and, on request, the grand prix collection in its place. It plays
// the machine's music while the sound is on, keeps the doll silent and multi-touch off
// while it lives, and opens the spins bank over itself (a scene of its own, popped again
// when the bank closes).
#pragma once

#include "economy/HXBankDelegate.h"
#include "engine/QKScene.h"
#include "engine/QKSprite.h"
#include "minigames/HXSlotsGameSceneDelegate.h"

class HXFlagsHandler;
class HXGrandPrixLayer;
class HXSlotsGameLayer;
class JQLongAudioSource;

class HXSlotsGameScene : public QKScene, public HXBankDelegate, public HXSlotsGameSceneDelegate {
public:
    static constexpr const char* kMusic = "qlm_slots_music.mp3";
    static Ptr<HXSlotsGameScene> node();
    bool init();
    ~HXSlotsGameScene() override;

    void onEnter() override;
    void openCollection() override;
    void close(Object* sender) override;
    void showSpinsBank() override;
    void bankShouldRemove(QKLayer* bank) override;
    void tintBackgroundWithDurationColor(float seconds, qkColor3B color) override;
    // The music's updates (the shared scheduler).
    void update(float dt) override;

    HXSlotsGameLayer* gameLayer() const { return gameLayer_.get(); }
    HXGrandPrixLayer* collectionLayer() const { return collectionLayer_.get(); }
    JQLongAudioSource* slotsMusic() const { return slotsMusic_.get(); }
    QKSprite* slotsBackground() const { return slotsBackground_.get(); }
    // The live scene, if one is shown (the state dump).
    static HXSlotsGameScene* currentScene();
    static size_t liveCount();
    std::string className() const override { return "HXSlotsGameScene"; }

private:
    Ptr<HXSlotsGameLayer> gameLayer_;
    Ptr<HXGrandPrixLayer> collectionLayer_;
    Ptr<QKSprite> slotsBackground_;
    std::unique_ptr<HXFlagsHandler> flagsHandler_;
    Ptr<JQLongAudioSource> slotsMusic_;
};
