// Where play reports into the progression layer (missions, experience, power-ups, item
// grades, blitz statistics): one slot a service, held by the player state. The layer's
// services are not made in this game, so every slot is empty: a report sent to one goes
// nowhere, and a question answers 0, nil or NO. Senders report and ask without looking
// whether a service is there.
//
// For tests the hooks keep the reports they dropped, the last few hundred in order, and
// count every operation, questions too (dump section "progression").
#pragma once

#include <box2d/box2d.h>

#include <deque>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Value.h"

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
    // What the mission banner shows of a mission the queue hands it: its text for a label
    // of that width (colour tags) and its award class ("100", "200" or "300"); "" here.
    std::string userDescriptionForLabelAndWidthOfMission(Object* mission, float width);
    std::string experienceTypeOfMission(Object* mission);

private:
    HXProgressionHooks& hooks_;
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

private:
    HXProgressionHooks& hooks_;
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
    Object* currentPowerUp();
    int currentPowerupType();
    Object* powerUpMenu();

private:
    HXProgressionHooks& hooks_;
};

class HXItemGradeSlot {
public:
    explicit HXItemGradeSlot(HXProgressionHooks& hooks) : hooks_(hooks) {}
    unsigned levelForDefinitionName(const std::string& definitionName);
    unsigned levelForItemID(const std::string& itemID);
    bool isItemUpgradable(const std::string& itemID);
    unsigned gradesCount();
    void resetSkillPoints();

private:
    HXProgressionHooks& hooks_;
};

class HXBlitzSlot {
public:
    explicit HXBlitzSlot(HXProgressionHooks& hooks) : hooks_(hooks) {}
    float pointsForWeaponID(const std::string& weaponID);

private:
    HXProgressionHooks& hooks_;
};

class HXProgressionHooks {
public:
    static constexpr size_t kKeptReports = 300;

    HXMissionsSlot& missions() { return missions_; }
    HXExperienceSlot& experience() { return experience_; }
    HXPowerUpSlot& powerUps() { return powerUps_; }
    HXItemGradeSlot& grades() { return grades_; }
    HXBlitzSlot& blitz() { return blitz_; }

    // A report that reached an empty slot, and a question it answered empty (counted only).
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
    unsigned long asked_ = 0;
};
