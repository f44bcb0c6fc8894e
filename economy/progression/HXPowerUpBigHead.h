// The big-head power-up (type 4, wasp attack): a big wasp flies in from the side away from
// the character's head, lands on it and stings; the head swells and stays big while the
// power-up runs. It takes effect only after the sting (0.2 s after the bite), so the cycle
// starts then. The wasp leaves the screen afterwards; the game layer holds it.
#pragma once

#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFlag.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "economy/progression/HXPowerUp.h"
#include "items/creatures/HXWasp.h"
#include "items/creatures/HXWaspBiteProtocol.h"

class HXPowerUpBigHead : public HXPowerUp, public HXWaspBiteProtocol {
public:
    static constexpr const char* kFlySound = "wasp_fly.wav";
    static constexpr float kBigHeadDelay = 0.2f;

    ~HXPowerUpBigHead() override;
    bool init() override;
    void activate() override;
    void deactivate() override;
    void suspend() override { deactivate(); }
    void unsuspend() override;

    void waspDidLandOnGrumbo() override;
    void waspDidBiteGrumbo() override;
    void waspWillRemove(HXWasp* wasp) override;
    void bigHeadAnimationFinished();
    nlohmann::json dumpJson() const override;

    HXWasp* wasp() const { return wasp_.get(); }
    bool holdsIdle() const { return flagHandler_.flagsCount() > 0; }
    // Where the wasp started (points).
    Point waspStart() const { return waspStart_; }
    bool isFlySoundPlaying() const;

    void ensurePlayerPad();
    Ptr<JQSource> playLoopedSound(const std::string& name);
    void stopLoopedSound(const std::string& name);
    void stopAllLoopedSounds();

private:
    Ptr<JQLoopedSoundsPlayerPad> loopedSoundsPad_;
    WeakPtr<HXWasp> wasp_;
    HXFlagsHandler flagHandler_;
    Point waspStart_;
};
