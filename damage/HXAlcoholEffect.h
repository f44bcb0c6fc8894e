// Alcohol in the character: at 10 units a happy mood, at 100 crazy eyes, a very happy
// mood and the "Drunken" flag; at 2000 the doll vomits and starts sober. One unit
// drains every frame; falling to 99 drops "Drunken", to 0 restores the eyes and mood.
#pragma once

#include "character/HXFlagsHandler.h"
#include "engine/QKScheduler.h"
#include "platform/Object.h"

class NewGrumbo;

class HXAlcoholEffect : public Object, public QKUpdatable {
public:
    static constexpr int kHappyAmount = 10;
    static constexpr int kDrunkenAmount = 100;
    static constexpr int kVomitAmount = 2000;

    HXAlcoholEffect();
    ~HXAlcoholEffect() override;

    // Schedules the drain on the game scene's object scheduler.
    bool initWithGrumbo(NewGrumbo* grumbo);
    void addAlcohol();
    void decreaceAlcohol();
    // A positive amount becomes 1, so the next frame sobers the doll with its face reset.
    void resetAlcoholAmount();
    int alcoholAmount() const { return alcoholAmount_; }
    void setAlcoholAmount(int amount) { alcoholAmount_ = amount; }
    const HXFlagsHandler& flagsHandler() const { return flagsHandler_; }
    // Lets go of every flag the drink raised (a mini-game starts with a sober doll).
    void dropAllFlags() { flagsHandler_.removeAllFlags(); }
    void update(float dt) override;
    void stopAllSelectors();

private:
    bool vomiting() const;

    WeakPtr<NewGrumbo> grumbo_;
    int alcoholAmount_ = 0;
    HXFlagsHandler flagsHandler_;
    bool scheduled_ = false;
};
