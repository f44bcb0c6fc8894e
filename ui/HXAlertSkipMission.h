// The alert that offers to skip a mission for bucks: it belongs to one mission slot and
// writes the price of the next skip into its message ("%d" there): 1000 + 500 for every
// skip so far while fewer than 12 were counted, 7000 from then on.
#pragma once

#include <string>

#include "ui/HXAlertView.h"

class HXAlertSkipMission : public HXAlertView {
public:
    // Null (logged) when the name is not in "Alerts.plist".
    static Ptr<HXAlertSkipMission> alertWithNameAndMissionIndex(const std::string& name, unsigned missionIndex);
    // The bucks a skip costs after that many skips.
    static long priceForSkipsCount(unsigned skips);
    unsigned missionIndex() const { return missionIndex_; }
    long price() const { return price_; }
    std::string className() const override { return "HXAlertSkipMission"; }

private:
    unsigned missionIndex_ = 0;
    long price_ = 0;
};
