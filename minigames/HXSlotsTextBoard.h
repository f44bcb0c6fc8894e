// The LED text board over the reels: a line of welcome texts that change every 4.8 s (a
// win text for 3 s after a win) inside a frame of 60 bulbs that blink, chase and alternate
// in a programme that repeats for ever.
#pragma once

#include <string>
#include <vector>

#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"

class HXSlotsTextBoard : public QKNode {
public:
    static constexpr unsigned kBulbs = 60;
    static constexpr unsigned kWelcomeTexts = 4;
    static constexpr unsigned kWinTexts = 5;
    static constexpr int kTextChangingTag = 6210;
    static constexpr float kTextInterval = 4.8f;
    static constexpr float kWinTextTime = 3.0f;

    static Ptr<HXSlotsTextBoard> node();
    bool init();
    // The bulbs' places along the frame, in metres from the text line's lower-left corner.
    static const std::vector<Point>& bulbPositions();

    void setRandomWinText();
    void setRandomWelcomeText();
    void runTextChanging();
    void stopTextChanging();
    void setTextSpriteFrameName(const std::string& frame);

    void runSimpleAnimationForBulb(QKSprite* bulb);
    void runAnimationForBulbWithNumber(unsigned index);
    void runSimpleBulbsOnAnimation();
    void runEvenBulbsOnAnimation();
    void runOddBulbsOnAnimation();
    void runCicleAnimationForBulbs();
    void runAlternatelyBulbsAnimation();
    Ptr<QKFiniteTimeAction> delayAction();
    void runBulbsAnimations();

    unsigned curWelcomeTextNumber() const { return curWelcomeTextNumber_; }
    const std::string& textFrameName() const { return textFrameName_; }
    const std::vector<Ptr<QKSprite>>& bulbs() const { return bulbs_; }
    std::string className() const override { return "HXSlotsTextBoard"; }

private:
    Ptr<QKSprite> textSprite_;
    std::vector<Ptr<QKSprite>> bulbs_;
    Ptr<QKSpriteBatchNode> lightsBatchNode_;
    unsigned curWelcomeTextNumber_ = 0;
    std::string textFrameName_;
};
