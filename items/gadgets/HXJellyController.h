// The jelly item: a tap puts one jelly on the stage, its centre kept between 5 and 27 m across
// and 6 and 18 m up; further taps do nothing while it is there. The jelly is held weakly: the
// registry owns it. A controller made while a jelly is on the stage adopts it.
#pragma once

#include "core/HXGameItemController.h"
#include "items/gadgets/HXJelly.h"

class HXJellyController : public HXGameItemController {
public:
    bool init() override;
    std::string className() const override { return "HXJellyController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void checkOtherJelly();
    void removeJelly();
    void gameDidResetObjects() override { removeJelly(); }
    HXJelly* currentJelly() const { return currentJelly_.get(); }

private:
    WeakPtr<HXJelly> currentJelly_;
};
