// One task given to the player, made from a mission dictionary ("Missions.plist" or the
// stored form): it hears the mission messages under "MessageName" ("" hears every one),
// tells its conditions, and while all of them hold lets the message count. This class is
// done at the first message that counts; the subclasses count up to a target.
//
// The mission's key (of the mission list) travels in its dictionary as "MissionKey".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/progression/HXMissionCondition.h"
#include "platform/Value.h"

class QKLabelBMFont;

// Posted (object the mission) when a counting mission's progress changes.
inline constexpr const char* kHXMissionValueCurrentValueChangedNotification = "kHXMissionValueCurrentValueChangedNotification";

class HXMission : public Object {
public:
    static constexpr const char* kMissionKeyKey = "MissionKey";

    // The mission of the class named by "MissionClass" ("HXMission" when absent); null for
    // a class that is not a mission or a dictionary without "MessageName" (logged).
    static Ptr<HXMission> missionWithDictionary(Dictionary* dictionary);
    // Whether a dictionary makes a mission: a mission class, a "MessageName", and a target
    // count that reads as a number where the class counts. Logs what is wrong, with the key.
    static bool isMissionDictionaryValid(Dictionary* dictionary, const std::string& key);
    // A target count: a number, or a string that is one number.
    static bool isTargetValue(const Value& v);

    virtual bool initWithDictionary(Dictionary* dictionary);
    void postMessageWithInfo(const std::string& name, Dictionary* info);
    // The counting step; the info holds the message's name under "Message".
    virtual void messageWasPostedWithInfo(Dictionary* info);
    // The manager lets go of the mission (completed or skipped): it stops whatever it runs.
    virtual void missionDidDrop() {}
    bool isConditionsSatisfied() const;

    bool isCompleted() const { return completed_; }
    const std::vector<std::string>& messageNames() const { return messageNames_; }
    const std::string& experienceType() const { return experienceType_; }
    float experienceValue() const;
    std::vector<std::string> affectingMessageNames() const;
    const std::vector<Ptr<HXMissionCondition>>& conditions() const { return conditions_; }
    std::string missionKey() const;

    virtual std::string userDescription() const { return userDescription_; }
    virtual Ptr<Dictionary> plistRepresentation() const;
    // The description in at most two lines that fit the label's width, marked up in colours.
    std::string userDescriptionForLabelAndWidth(const QKLabelBMFont* label, float width) const;
    // The text broken in two where its first `fitting` characters fit one line: at the last
    // space among them, every other line feed turned into a space; unchanged when it all
    // fits, the first character that does not fit ends a line, or no space can break it.
    static std::string breakDescriptionAt(const std::string& text, size_t fitting);
    // Red item names for "#id" words, green numbers ("##" shows a plain "#").
    static std::string prepareMissionDescription(const std::string& text);
    // The player-facing name of an item ("itemsRepresentation.plist"); "" when it has none.
    static std::string getItemNameFromItemID(const std::string& itemID);
    static bool isStringContainsOnlyCharactersFromSet(const std::string& s, const std::string& set);

    // For the state dump: key, class, progress and target.
    virtual nlohmann::json dumpJson() const;

    std::string className() const override { return "HXMission"; }

protected:
    // "TargetCount" as a number (a dictionary: one award class picked at random, which
    // becomes the experience type); 0 with a log line for anything else.
    float readTargetCount(Dictionary* dictionary);
    void setCompleted() { completed_ = true; }

    std::vector<Ptr<HXMissionCondition>> conditions_;
    std::vector<std::string> messageNames_;
    std::string experienceType_;
    std::string userDescription_;
    Ptr<Dictionary> initialDictionary_;
    bool completed_ = false;
};

// The value of "Value" in a message's info, 1 where it is absent or no number.
float HXMissionValueOfInfo(Dictionary* info);
// Formats a description with one "%.0f" (or other float conversion) for the number.
std::string HXMissionFormat(const std::string& format, double number);
