/*
 * Turns amounts of experience into levels and skill points by comparing the running total with
 * cumulative requirements. Level and experience are kept in members and written through to the
 * user defaults, while skill points are read from the defaults each time. init has to run first,
 * as it loads the members and starts the score timer. Both ways of earning end in
 * increaseForcedExperienceByWithAnimationDuration, which steps through the levels and tells the
 * delegate what to show.
 */
#include "economy/progression/HXExperienceManager.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/VornixAppDelegate.h"
#include "platform/DelayedPerform.h"
#include "platform/GameService.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

const char* const kHXExperienceManagerSkillsCountChangedNotification = "kHXExperienceManagerSkillsCountChangedNotification";

// The timer's pending call names the manager weakly: once the manager is gone it is dropped.
HXExperienceManager::~HXExperienceManager() = default;

bool HXExperienceManager::init() {
    level_ = levelFromUserDefaults();
    experience_ = experienceFromUserDefaults();
    // Worked out from level_, so the level must be loaded before this line.
    experienceForNextLevel_ = necessaryExperienceForNextLevel();
    scheduleScoreReport();
    return true;
}

// A repeating timer on the platform's clock: the report, then the next one 30 s later.
void HXExperienceManager::scheduleScoreReport() {
    WeakPtr<HXExperienceManager> weak(this);
    DelayedPerform::performAfterDelay(
        this,
        [weak] {
            if (Ptr<HXExperienceManager> self = weak.lock()) {
                self->postExperienceToLeaderBoard();
                self->scheduleScoreReport();
            }
        },
        kScoreReportInterval);
}

unsigned HXExperienceManager::storedCount(const char* key, unsigned maximum) const {
    const float v = UserDefaults::standardUserDefaults()->floatForKey(key);
    // Tested before the cast at the end, because converting a negative, infinite or NaN float to
    // unsigned is undefined in C++. A stored 12.9 becomes 12, and a stored level of 73 becomes 50.
    if (!std::isfinite(v) || v < 0) {
        QKLog("experience: the stored %s (%g) is no count; 0 is taken", key, v);
        return 0;
    }
    if (v > static_cast<float>(maximum)) {
        QKLog("experience: the stored %s (%g) is above %u; %u is taken", key, v, maximum, maximum);
        return maximum;
    }
    return static_cast<unsigned>(v);  // a fraction is cut off
}

unsigned HXExperienceManager::levelFromUserDefaults() const { return storedCount(kLevelKey, kMaximumLevel); }

float HXExperienceManager::experienceFromUserDefaults() const {
    const float v = UserDefaults::standardUserDefaults()->floatForKey(kXPKey);
    if (!std::isfinite(v) || v < 0) {
        QKLog("experience: the stored experience (%g) is no amount; 0 is taken", v);
        return 0;
    }
    return v;
}

// Up to 2^24 a float holds every whole number exactly; above it, adding one point could be lost in
// the stored value.
unsigned HXExperienceManager::skillPoints() const { return storedCount(kSkillPointsKey, 1u << 24); }

// Level 50 alone is not enough: the experience must also reach the requirement of level 50, so
// that level is still filled like the others.
bool HXExperienceManager::isMaximumLevel() const {
    return level_ == kMaximumLevel && experience_ >= experienceForNextLevel_;
}

// Leaves experienceForNextLevel_ as it was; whoever changes the level has to work out the
// requirement again, as the level-up loop does.
void HXExperienceManager::setLevel(unsigned level) {
    level_ = level;
    UserDefaults::standardUserDefaults()->setFloatForKey(static_cast<float>(level), kLevelKey);
    UserDefaults::standardUserDefaults()->synchronize();
}

void HXExperienceManager::setExperience(float xp) {
    experience_ = xp;
    UserDefaults::standardUserDefaults()->setFloatForKey(xp, kXPKey);
}

void HXExperienceManager::setSkillPoints(unsigned points) {
    // Written before the notification goes out, so an observer that reads skillPoints() gets the
    // new count.
    UserDefaults::standardUserDefaults()->setFloatForKey(static_cast<float>(points), kSkillPointsKey);
    UserDefaults::standardUserDefaults()->synchronize();
    NotificationCenter::defaultCenter().postNotificationName(kHXExperienceManagerSkillsCountChangedNotification,
                                                             Value(Ptr<Object>(this)));
}

// The cost climbs faster above levels 10, 20 and 30. Level 1 takes 250, level 12 takes 200 + 600 +
// 100 = 900, and level 35 takes 200 + 1750 + 1250 + 1500 + 1250 = 5950.
float HXExperienceManager::experienceForLevel(unsigned level) {
    const float l = static_cast<float>(level);
    const float over30 = std::max(0.0f, l - 30);
    return 200 + 50 * l + 50 * std::max(0.0f, l - 10) + 100 * std::max(0.0f, l - 20) + 50 * over30 * over30;
}

float HXExperienceManager::cumulativeExperienceForLevel(unsigned level) {
    float sum = 0;
    for (unsigned l = 1; l <= level; ++l) sum += experienceForLevel(l);
    return sum;
}

// A total since the start, not the cost of one level: 250 at level 1, 550 at level 2, 900 at level
// 3. At level 0 it is 0.
float HXExperienceManager::necessaryExperienceForNextLevel() const { return cumulativeExperienceForLevel(level_); }

float HXExperienceManager::experienceForPercentWithLevel(float percent, unsigned level) {
    const float base = level > 1 ? cumulativeExperienceForLevel(level - 1) : 0;
    return base + percent * experienceForLevel(level);
}

float HXExperienceManager::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(
    unsigned level, float xp, float requirement) {
    const float base = level > 1 ? cumulativeExperienceForLevel(level - 1) : 0;
    // At level 3 the base is 550 and the requirement 900, so 725 experience gives 175 / 350 = 0.5.
    const float f = (xp - base) / (requirement - base);
    // Must come before the clamp, which would let a NaN through. Level 0 with no experience is
    // such a case.
    if (std::isnan(f)) return 1;
    return std::clamp(f, 0.0f, 1.0f);
}

void HXExperienceManager::increaseExperienceBy(float xp) {
    if (HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache())
        if (NewGrumbo* character = cache->getMainCharacter(); character && character->isKnockedOut()) return;
    increaseForcedExperienceByWithAnimationDuration(
        xp * HXGlobalStatistic::sharedStatistic()->profitMultiplierForController(), 0);
}

// Example with level 1, 200 experience and an increase of 400 over 1.2 s: a fill of 50 is
// announced, level 2 is reached at 250 with a fill of 300, level 3 at 550 with a fill of 50, and
// 600 is stored at the end.
void HXExperienceManager::increaseForcedExperienceByWithAnimationDuration(float b, float d) {
    // A NaN fails both comparisons below and would end up stored as the experience.
    if (!std::isfinite(b)) {
        QKLog("experience: an increase of %g is no amount; left out", b);
        return;
    }
    const bool animated = d > 0;
    float e = experience_;
    float n = experienceForNextLevel_;
    if (e + b < n) {
        if (animated && delegate_) delegate_->experienceIncreasedByWithBarAnimationDurationWithDelay(b, d, false);
        setExperience(e + b);
        return;
    }
    if (level_ >= kMaximumLevel) {
        if (animated && delegate_) {
            delegate_->experienceIncreasedByWithBarAnimationDurationWithDelay(n - e, d, false);
            delegate_->experienceIncreasedByWithBarAnimationDurationWithDelay(b, 0, false);
        }
        setExperience(e + b);
        return;
    }
    bool first = true;
    while (level_ < kMaximumLevel && e + b >= n) {
        const float gap = n - e;
        // One timed fill per increase: the fills of the following levels travel with the level-up
        // calls instead.
        if (animated && first && delegate_) delegate_->experienceIncreasedByWithBarAnimationDurationWithDelay(gap, d, true);
        first = false;
        // The experience is set to exactly the old requirement, then the level rises, then the new
        // requirement is taken from the new level. b keeps what is still to be given out.
        setExperience(e + gap);
        setLevel(level_ + 1);
        b -= gap;
        experienceForNextLevel_ = n = necessaryExperienceForNextLevel();
        const unsigned points = skillPoints() + 1;
        if (delegate_) {
            // If the rest completes this level too, the bar is told to fill to its end; otherwise
            // it is told to fill by the rest.
            if (experience_ + b >= n) {
                delegate_->obtainedNewLevelWithSkillPointsWithIncreasedExperience(level_, points, n - experience_);
                if (animated && level_ == kMaximumLevel)
                    delegate_->experienceIncreasedByWithBarAnimationDurationWithDelay(b - (n - experience_), 0, false);
            } else {
                delegate_->obtainedNewLevelWithSkillPointsWithIncreasedExperience(level_, points, b);
            }
        }
        // Comes after the delegate call, so observers of the count run when the level-up has
        // already been announced.
        setSkillPoints(points);
        e = experience_;
        n = experienceForNextLevel_;
    }
    // Adds what did not complete a level, or the whole surplus when the loop stopped at the
    // maximum level.
    setExperience(experience_ + b);
}

bool HXExperienceManager::changeSkillPointsCount(int delta) {
    // Added in 64 bits, so a negative delta gives a negative sum instead of wrapping round to a
    // huge count.
    const long long next = static_cast<long long>(skillPoints()) + delta;
    if (next < 0) return false;
    setSkillPoints(static_cast<unsigned>(next));
    return true;
}

void HXExperienceManager::postExperienceToLeaderBoard() {
    if (!HXIsGameCenterAvailable()) return;
    ++scoreReports_;
    GameService::shared().reportScore(static_cast<int64_t>(experience_), leaderboardCategory(),
                                      [](const std::string&) {});
}

nlohmann::json HXExperienceManager::dumpJson() const {
    return {{"level", level_},
            {"experience", experience_},
            {"experienceForNextLevel", experienceForNextLevel_},
            {"skillPoints", skillPoints()},
            {"isMaximumLevel", isMaximumLevel()},
            {"scoreReports", scoreReports_}};
}
