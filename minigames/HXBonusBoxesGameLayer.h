// The daily-bonus boxes screen, on the menu layer while a bonus is due: five boxes in a
// row, one per day of the bonus streak. The boxes of the days reached are open to play and
// `spinsCount` of them, drawn at random, hold a spin (the others 50 bucks); the rest are
// chained and locked. It drops in from above, takes every touch while it is up (a tap hits
// a box; while a prize flies taps are swallowed and ignored) and flies away once every
// open box has paid. While it is on stage it holds the stage (no hint comes over it).
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/HXStageHold.h"
#include "engine/NSBackRandomizer.h"
#include "engine/QKLayer.h"
#include "minigames/HXBonusBox.h"
#include "minigames/HXBonusBoxAnimationDelegate.h"

class HXBonusBoxesGameLayer : public QKLayer, public HXBonusBoxAnimationDelegate {
public:
    static constexpr int kBoxes = 5;
    // Under every other handler: nothing below takes a touch while the screen is up.
    static constexpr int kTouchPriority = -2147483647;

    static Ptr<HXBonusBoxesGameLayer> layerWithSpinsCount(int spinsCount);
    // For the daily bonus's current day.
    bool initWithSpinsCount(int spinsCount);
    // The same for a given bonus day (1 to 5; another is refused).
    bool initWithSpinsCountDay(int spinsCount, int day);
    void appear();
    void dissapear();

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void onEnter() override;
    void onExit() override;
    void boxAnimationStarted() override;
    void boxAnimationFinished() override;

    int spinsCount() const { return spinsCount_; }
    int bonusType() const { return bonusType_; }
    bool hasAppeared() const { return appeared_; }
    bool isLeaving() const { return leaving_; }
    // A prize is flying: taps wait.
    bool isBoxAnimationStarted() const { return boxAnimationStarted_; }
    const std::vector<Ptr<HXBonusBox>>& boxesArray() const { return boxesArray_; }
    HXBonusBox* box(int i) const;
    // Box i (0 to 4) is open to play once its day is reached.
    bool isBoxActive(int i) const { return box(i) && box(i)->active(); }
    bool boxHoldsSpin(int i) const { return box(i) && box(i)->prizeIsSpin(); }
    // The box sounds of the taps so far, oldest first (the last few).
    const std::deque<std::string>& hitSounds() const { return hitSounds_; }
    // Taps swallowed while a prize was flying.
    unsigned ignoredTaps() const { return ignoredTaps_; }

    nlohmann::json dumpJson() const;
    // The "bonusBoxes" section: the daily bonus's screen once made, else null.
    static void publishDump();

    std::string className() const override { return "HXBonusBoxesGameLayer"; }

private:
    void hitBox(HXBonusBox* box);
    void playSound(const std::string& name);
    void removeSelf();

    std::vector<Ptr<HXBonusBox>> boxesArray_;
    bool boxAnimationStarted_ = false;
    Ptr<NSBackRandomizer> randomizer_;
    int spinsCount_ = 0;
    int bonusType_ = 0;
    bool appeared_ = false;
    bool leaving_ = false;
    unsigned ignoredTaps_ = 0;
    std::deque<std::string> hitSounds_;
    HXStageHold stageHold_{"daily bonus"};
};
