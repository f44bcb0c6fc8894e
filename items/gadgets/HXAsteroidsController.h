// The asteroid rain: choosing it clears the stage and starts a rain of six asteroids, one
// a second, at random places above the stage; a tap restarts the rain once eight seconds
// have passed since the last start. At most six asteroids stay: the oldest goes first.
#pragma once

#include "core/HXGameItemController.h"
#include "platform/StateDump.h"

class HXAsteroidsController : public HXGameItemController {
public:
    static constexpr float kInterval = 1.0f;
    static constexpr float kRainTime = 6.1f;
    static constexpr double kRestartAfter = 8.0;
    static constexpr unsigned kMaxAsteroids = 5;  // more than this: the oldest goes
    static constexpr const char* kSound = "Asteroid_rain.wav";

    ~HXAsteroidsController() override;
    bool init() override;
    std::string className() const override { return "HXAsteroidsController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void addNewAsteroid(float dt);
    void stopAsteroids(float dt);

    bool isFirstAsteroid() const { return isFirstAsteroid_; }
    bool isRaining() const { return raining_; }
    unsigned starts() const { return starts_; }
    unsigned asteroidsMade() const { return made_; }
    static HXAsteroidsController* liveController();

private:
    void startRain();

    bool isFirstAsteroid_ = true;
    bool raining_ = false;
    double startTime_ = 0;
    unsigned starts_ = 0, made_ = 0;
    StateDumpEntry dumpEntry_;
};
