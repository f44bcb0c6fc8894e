// Where play reports into the progression layer (missions, experience, power-ups, item
// grades, blitz statistics): one slot a service, held by the player state. The game makes
// none of the layer's services, so every slot is empty: a report sent to one goes nowhere,
// and a question answers 0, nil or NO. Senders report and ask without looking whether a
// service is there. Tests, and the headless runner's developer option
// --fill-progression-slots, fill the slots of missions, experience, power-ups, grades and blitz with
// their services (fillSlots); a filled slot hands every report and question to its service.
//
// For tests the hooks keep the reports, the last few hundred in order, and count every
// operation, questions too (dump section "progression").
#pragma once

#include <box2d/box2d.h>

#include <deque>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/progression/HXBlitzStatistics.h"
#include "economy/progression/HXExperienceManager.h"
#include "economy/progression/HXItemGradeManager.h"
#include "economy/progression/HXMissionManager.h"
#include "economy/progression/HXPowerUpManager.h"
#include "platform/Value.h"

class QKLabelBMFont;

class HXProgressionHooks;

// Builds the info of a mission message: {"Value": value}.
Ptr<Dictionary> HXMissionInfoWithValue(double value);

class HXMissionsSlot {
public:
    explicit HXMissionsSlot(HXProgressionHooks& hooks) : hooks_(hooks) {}
    // A mission message; info holds "Value" (missions count 1 where it is absent), nil for none.
    void postMessageWithInfo(const std::string& name, Dictionary* info);
    void postMessageWithInfoAndDelay(const std::string& name, Dictionary* info, float delay);
    void synchronize();
    unsigned skipsCount();
    Ptr<Array> currentMissions();
    void skipMission(Object* mission);
    // What the mission banner shows of a mission the queue hands it: its text broken for
    // that label and width (colour tags) and its award class ("100", "200" or "300"); ""
    // while the slot is empty or for what is not a mission.
    std::string userDescriptionForLabelAndWidthOfMission(Object* mission, const QKLabelBMFont* label, float width);
    std::string experienceTypeOfMission(Object* mission);
    // The service, null while the slot is empty.
    HXMissionManager* manager() const { return manager_.get(); }

private:
    friend class HXProgressionHooks;
    HXProgressionHooks& hooks_;
    Ptr<HXMissionManager> manager_;
};

class HXExperienceSlot {
public:
    explicit HXExperienceSlot(HXProgressionHooks& hooks) : hooks_(hooks) {}
    void increaseExperienceBy(float xp);
    void increaseForcedExperienceByWithAnimationDuration(float xp, float seconds);
    float experience();
    float experienceForNextLevel();
    unsigned level();
    unsigned skillPoints();
    bool isMaximumLevel();
    float experienceForPercentWithLevel(float percent, unsigned level);
    float experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(unsigned level, float experience,
                                                                                 float experienceForNextLevel);
    bool changeSkillPointsCount(int delta);
    // The service, null while the slot is empty.
    HXExperienceManager* manager() const { return manager_.get(); }

private:
    friend class HXProgressionHooks;
    HXProgressionHooks& hooks_;
    Ptr<HXExperienceManager> manager_;
};

class HXPowerUpSlot {
public:
    explicit HXPowerUpSlot(HXProgressionHooks& hooks) : hooks_(hooks) {}
    // Sent right after addMoneyWithLevel, with the amount it credited.
    void applyMoneyAtPosition(float bucks, const b2Vec2& metres);
    void applyMoneyWithContact(float bucks, b2Contact* contact);
    void addExperienceAtPosition(float xp, const b2Vec2& metres);
    void addExperienceWithContact(float xp, b2Contact* contact);
    void setImmortalityDisable(bool disable);
    void setPowerUpSuspended(bool suspended);
    void checkPowerUpPause();
    // The active power-up (nil) and its type (0 none).
    HXPowerUp* currentPowerUp();
    int currentPowerupType();
    HXPowerUpMenu* powerUpMenu();
    // The service, null while the slot is empty.
    HXPowerUpManager* manager() const { return manager_.get(); }

private:
    friend class HXProgressionHooks;
    HXProgressionHooks& hooks_;
    Ptr<HXPowerUpManager> manager_;
};

class HXItemGradeSlot {
public:
    explicit HXItemGradeSlot(HXProgressionHooks& hooks) : hooks_(hooks) {}
    unsigned levelForDefinitionName(const std::string& definitionName);
    unsigned levelForItemID(const std::string& itemID);
    bool isItemUpgradable(const std::string& itemID);
    unsigned gradesCount();
    // The skill points given back (0 while empty).
    unsigned resetSkillPoints();
    HXItemGradeManager* manager() const { return manager_.get(); }

private:
    friend class HXProgressionHooks;
    HXProgressionHooks& hooks_;
    Ptr<HXItemGradeManager> manager_;
};

class HXBlitzSlot {
public:
    explicit HXBlitzSlot(HXProgressionHooks& hooks) : hooks_(hooks) {}
    float pointsForWeaponID(const std::string& weaponID);
    HXBlitzStatistics* statistics() const { return statistics_.get(); }

private:
    friend class HXProgressionHooks;
    HXProgressionHooks& hooks_;
    Ptr<HXBlitzStatistics> statistics_;
};

class HXProgressionHooks {
public:
    static constexpr size_t kKeptReports = 300;

    HXMissionsSlot& missions() { return missions_; }
    HXExperienceSlot& experience() { return experience_; }
    HXPowerUpSlot& powerUps() { return powerUps_; }
    HXItemGradeSlot& grades() { return grades_; }
    HXBlitzSlot& blitz() { return blitz_; }

    // Makes the services of missions, experience, power-ups, grades and blitz and puts them into their slots; the
    // mission manager tells its delegate of completed missions, the experience manager its own
    // of what the bar has to animate. Never done by the game
    // itself: tests and the runner's developer option do it. emptySlots lets them go.
    void fillSlots(HXMissionManagerDelegate* missionsDelegate, HXExperienceManagerDelegate* experienceDelegate = nullptr);
    void emptySlots();
    // Puts a grade service of the caller's making into its slot (tests that grade an item);
    // emptySlots lets it go.
    void fillGradesSlot(Ptr<HXItemGradeManager> grades) { grades_.manager_ = std::move(grades); }
    bool isSlotFilled(const std::string& slot) const;

    // A report to a slot (dropped when it is empty), and a question (counted only).
    void drop(const char* slot, const char* operation, nlohmann::json detail = nullptr);
    void ask(const char* slot, const char* operation);
    // Reports and questions by operation name.
    unsigned long countOf(const std::string& operation) const;
    // How many times a mission message of that name was posted.
    unsigned long messageCount(const std::string& name) const;
    const std::deque<nlohmann::json>& recent() const { return recent_; }
    nlohmann::json dumpJson() const;

private:
    HXMissionsSlot missions_{*this};
    HXExperienceSlot experience_{*this};
    HXPowerUpSlot powerUps_{*this};
    HXItemGradeSlot grades_{*this};
    HXBlitzSlot blitz_{*this};
    std::deque<nlohmann::json> recent_;
    std::map<std::string, unsigned long> counts_;
    std::map<std::string, unsigned long> messages_;
    unsigned long dropped_ = 0;
    unsigned long delivered_ = 0;
    unsigned long asked_ = 0;
};
