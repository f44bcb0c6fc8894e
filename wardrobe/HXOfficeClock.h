// The office's wall clock: an hour hand, a minute hand (both turning about the middle of
// their lower end) and the hub on top. It shows the local time of the game's clock,
// read again every 5 s while it is on the stage; the hour hand moves in whole hours.
#pragma once

#include "engine/QKNode.h"
#include "engine/QKSprite.h"

class HXOfficeClock : public QKNode {
public:
    static constexpr float kUpdateInterval = 5.0f;

    HXOfficeClock();
    void updateArrows(float dt = 0);
    // The hands' angles (degrees, clockwise) for a time of day.
    static float hourAngle(int hour) { return hour * 30.0f; }
    static float minuteAngle(int minute) { return minute * 6.0f; }

    void onEnter() override;
    void onExit() override;

    QKSprite* hour() const { return hour_.get(); }
    QKSprite* min() const { return min_.get(); }
    QKSprite* dot() const { return dot_.get(); }
    std::string className() const override { return "HXOfficeClock"; }

private:
    Ptr<QKSprite> hour_;
    Ptr<QKSprite> min_;
    Ptr<QKSprite> dot_;
};
