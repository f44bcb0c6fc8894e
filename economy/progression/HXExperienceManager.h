// The player's experience, level and skill points ("stars"). Reported experience climbs a
// fixed curve of levels 1 to 50; each level gained gives one skill point. All three values
// live in the user defaults. The delegate (the player state) hears what the bar has to
// animate. Every 30 s of the platform's clock, while the game service is usable, the total
// experience goes to the service's default leaderboard.
#pragma once

#include <nlohmann/json.hpp>

#include "economy/progression/HXExperienceManagerDelegate.h"
#include "platform/Value.h"

// Posted (object: the manager) after every write of the skill points.
extern const char* const kHXExperienceManagerSkillsCountChangedNotification;

class HXExperienceManager : public Object {
public:
    static constexpr const char* kLevelKey = "kHXExperienceManagerLevelUserDefaultsKey";
    static constexpr const char* kXPKey = "kHXExperienceManagerXPUserDefaultsKey";
    static constexpr const char* kSkillPointsKey = "kHXExperienceManagerSkillPointsUserDefaultsKey";
    static constexpr unsigned kMaximumLevel = 50;
    static constexpr double kScoreReportInterval = 30.0;

    ~HXExperienceManager() override;
    bool init();

    unsigned level() const { return level_; }
    float experience() const { return experience_; }
    float experienceForNextLevel() const { return experienceForNextLevel_; }
    unsigned skillPoints() const;
    bool isMaximumLevel() const;
    // The leaderboard of the score: none named, so the service's default board.
    static constexpr const char* kDefaultLeaderboard = "default";
    std::string experienceLeaderBoardName() const { return ""; }
    std::string leaderboardCategory() const {
        return experienceLeaderBoardName().empty() ? kDefaultLeaderboard : experienceLeaderBoardName();
    }
    HXExperienceManagerDelegate* delegate() const { return delegate_; }
    void setDelegate(HXExperienceManagerDelegate* d) { delegate_ = d; }

    void setLevel(unsigned level);
    void setExperience(float xp);
    void setSkillPoints(unsigned points);
    unsigned levelFromUserDefaults() const;
    float experienceFromUserDefaults() const;

    // The experience one level takes, and the cumulative requirement of the current level.
    static float experienceForLevel(unsigned level);
    float necessaryExperienceForNextLevel() const;
    static float cumulativeExperienceForLevel(unsigned level);
    // The cumulative experience at a fraction of a level.
    static float experienceForPercentWithLevel(float percent, unsigned level);
    // The filled fraction of a level, 0 to 1 (0/0 counts as full).
    static float experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(unsigned level, float xp,
                                                                                         float requirement);

    // Experience earned in play: dropped while the character is knocked out, scaled by the
    // earnings multiplier, and announced only by its level-ups.
    void increaseExperienceBy(float xp);
    // Experience that always counts (mission rewards), filling the bar over seconds (0: no fill).
    void increaseForcedExperienceByWithAnimationDuration(float xp, float seconds);
    // Adds a signed number of skill points; a result below 0 is refused (false, nothing written).
    bool changeSkillPointsCount(int delta);

    // The timer's work: the total experience as a score, while the service is usable.
    void postExperienceToLeaderBoard();
    unsigned long scoreReports() const { return scoreReports_; }

    nlohmann::json dumpJson() const;
    std::string className() const override { return "HXExperienceManager"; }

private:
    void scheduleScoreReport();
    // A stored count (level, skill points): whole and not negative, else made so with a log line.
    unsigned storedCount(const char* key, unsigned maximum) const;

    unsigned level_ = 0;
    float experience_ = 0;
    float experienceForNextLevel_ = 0;
    HXExperienceManagerDelegate* delegate_ = nullptr;
    unsigned long scoreReports_ = 0;
};
