// The earthquake: half a second after the item is chosen (or after a tap while no quake
// runs) the game layer shakes without pause for 3.7 s. Every 0.1 s of it (37 ticks) a
// stone falls from the top of the stage, the device vibrates (sound switch on), the doll
// complains and all six of its parts are shoved sideways, first to the left, then
// alternately. At the end the layer stands at (0, 0) again.
#pragma once

#include "core/HXGameItemController.h"
#include "platform/StateDump.h"

class HXEarthquakeController : public HXGameItemController {
public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kTick = 0.1f;
    static constexpr int kTicks = 37;
    static constexpr float kShove = 200000.0f;
    static constexpr const char* kStone = "EarthquakeStone";
    static constexpr const char* kLoop = "earqk_loop.wav";
    static constexpr const char* kRock = "earqk_rock.wav";

    ~HXEarthquakeController() override;
    bool init() override;
    std::string className() const override { return "HXEarthquakeController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void controllerWillChangedTo(const std::string* itemID) override;

    void startEarthQuake();
    void randomShake();
    void earthQuake();
    void stopEarthQuake();
    // The endless shake's amplitude (points) for a random fraction r and the content scale.
    static int shakeAmplitude(float r, float contentScale);

    float direction() const { return direction_; }
    bool earthQuakeAvaliable() const { return earthQuakeAvaliable_; }
    bool isQuaking() const { return quaking_; }
    int ticks() const { return ticks_; }
    int amplitude() const { return amplitude_; }
    unsigned stonesMade() const { return stonesMade_; }
    static HXEarthquakeController* liveController();

private:
    float direction_ = 1;
    bool earthQuakeAvaliable_ = false;
    bool quaking_ = false;
    int ticks_ = 0;
    int amplitude_ = 0;
    unsigned stonesMade_ = 0;
    StateDumpEntry dumpEntry_;
};
