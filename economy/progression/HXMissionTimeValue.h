// A counting mission that adds up only what came within a sliding window of "Time"
// seconds; with "NeedDifferentMessages" only while the window holds enough different
// messages ("DifferentMessagesCount", 0 or absent: the target). The window is not stored.
#pragma once

#include <vector>

#include "economy/progression/HXMissionValue.h"
#include "engine/QKScheduler.h"

struct HXTimeValue {
    float remaining = 0;  // seconds
    float value = 0;
    std::string message;
};

class HXMissionTimeValue : public HXMissionValue, public QKUpdatable {
public:
    ~HXMissionTimeValue() override;
    bool initWithDictionary(Dictionary* dictionary) override;
    void messageWasPostedWithInfo(Dictionary* info) override;
    void missionDidDrop() override;
    // Ages the window; ageing alone never changes the progress.
    void update(float dt) override;

    const std::vector<HXTimeValue>& timeValues() const { return timeValues_; }
    float targetTime() const { return targetTime_; }
    unsigned differentMessagesCount() const { return differentMessagesCount_; }
    bool needDifferentMessages() const { return needDifferentMessages_; }

    std::string className() const override { return "HXMissionTimeValue"; }

protected:
    std::vector<HXTimeValue> timeValues_;
    float targetTime_ = 0;
    bool needDifferentMessages_ = false;
    unsigned differentMessagesCount_ = 0;
    bool scheduled_ = false;
};
