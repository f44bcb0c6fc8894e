// The bald eagle's item: one touch starts a series of ten passes of the eagle from alternate
// sides (the first from the left); touches during a series are ignored. Clearing the screen
// ends the series after the pass in flight; leaving the item lets a flying eagle finish its
// pass without seizing anyone. Dump section "eagle".
#pragma once

#include "core/HXGameItemController.h"
#include "packs/independence/HXEagle.h"
#include "platform/StateDump.h"

class HXEagleController : public HXGameItemController, public HXEagleProtocol {
public:
    static constexpr int kPassesInSeries = 10;
    static constexpr float kPassDelay = 0.2f;
    static constexpr const char* kCounter = "baldEagleUsed";

    ~HXEagleController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    std::string className() const override { return "HXEagleController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void gameWillResetObjects() override { forceStopChasing_ = true; }
    void controllerWillChangedTo(const std::string* itemID) override;
    void flightFinished() override;

    HXEagle* eagle() const { return eagle_.get(); }
    bool isEagleReady() const { return isEagleReady_; }
    int pokeCount() const { return pokeCount_; }
    unsigned passes() const { return passes_; }
    nlohmann::json dumpJson() const;

private:
    Ptr<HXEagle> eagle_;
    bool isEagleReady_ = false, forceStopChasing_ = false;
    int pokeCount_ = 0;
    unsigned passes_ = 0;
    StateDumpEntry dumpEntry_;
};
