// The ball lightning's controller: each touch releases a ball at the touch point (at most
// six at a time: the oldest goes first), and every four seconds, while balls exist, a
// random one flashes with a crackle.
#pragma once

#include "core/HXGameItemController.h"
#include "platform/StateDump.h"

class HXNewLightningBallController : public HXGameItemController {
public:
    static constexpr unsigned kMaxBalls = 6;
    ~HXNewLightningBallController() override;
    bool init() override;
    void touchesBegin(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;
    void playingSound(float dt);
    void startSound();
    void endSound();
    unsigned crackles() const { return crackles_; }
    std::string className() const override { return "HXNewLightningBallController"; }

private:
    unsigned crackles_ = 0;
    StateDumpEntry dump_;
};
