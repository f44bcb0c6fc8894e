// Helium: while a finger holds any part of the doll it fills (up to four seconds' worth):
// the trunk swells, the arms are re-attached for the bigger trunk, the voice rises and the
// doll gets lighter until its gravity turns round and it floats. Let go (or knocked out),
// it empties at the same rate and sinks back. A frozen doll keeps its helium. It places no
// object and takes no touches; it hisses "sm_bomb_smoke.wav" while filling and the doll
// chatters every 1.5 s while it holds helium.
#pragma once

#include "core/HXGameItemController.h"

class NewGrumbo;
class QKSprite;

class HXHeliumController : public HXGameItemController {
public:
    static constexpr float kMaxAmount = 4.0f;         // seconds of filling
    static constexpr float kFloatStep = 0.0005f;      // gravity change per frame above the amount 1
    static constexpr float kChatInterval = 1.5f;
    static constexpr int kBannedIdleAction = 7;
    static constexpr const char* kHissSound = "sm_bomb_smoke.wav";
    static constexpr const char* kChatKey = "AntiBored";

    ~HXHeliumController() override;
    bool init() override;
    void update(float dt) override;
    void gameWillResetObjects() override;
    void controllerWillChangedTo(const std::string* itemID) override;

    void grumboInflate(float dt);
    void grumboDeflate(float dt);
    void playGrumboChatting(float dt);
    void stopHeliumEffectImmediately();

    // The doll's gravity factor for the amount a: 1 − 1.2 a up to 1, above it the current
    // factor moved by one step (down while filling, up while emptying).
    static float gravityFactorFor(float amount, float current, bool filling);
    // The trunk's x and y scale and the arms' joint scale for the amount a.
    static float bodyScaleX(float amount) { return 1 + 0.1f * amount; }
    static float bodyScaleY(float amount) { return 1 + 0.05f * amount; }
    static float armsScale(float amount) { return 1 + 0.03f * amount; }

    float heliumAmount() const { return heliumAmount_; }
    bool forceGrumboSpeech() const { return forceGrumboSpeech_; }
    bool isChatting() const { return chatting_; }
    // The scale the arm joints were last rebuilt for (1 before the first).
    float currentArmsScale() const { return currentArmsScale_; }

private:
    static void publishStateDump();
    void applyShape(float amount, bool filling);
    void setChatting(bool on);

    WeakPtr<NewGrumbo> grumbo_;
    WeakPtr<QKSprite> bodySprite_;
    float heliumAmount_ = 0;
    bool forceGrumboSpeech_ = true;
    bool chatting_ = false;
    bool actionBanned_ = false;
    float currentArmsScale_ = 1;
};
