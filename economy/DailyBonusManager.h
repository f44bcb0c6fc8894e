// The daily bonus: from the stored streak and the days since the last visit, whether a
// bonus is due ("dailyBonusLastDay", "dailyBonusStreak"); showBonus opens it once.
#pragma once

#include "platform/Object.h"

class DailyBonusManager : public Object {
public:
    static DailyBonusManager* sharedManager();
    static void purgeSharedManager();

    // Works out whether a bonus is due today; answers the streak's day (0: none due).
    int checkBonusType();
    void showBonus();
    int bonusType() const { return bonusType_; }
    bool isBonusShown() const { return shown_; }

    std::string className() const override { return "DailyBonusManager"; }

private:
    int bonusType_ = 0;
    bool shown_ = false;
};
