// How play reports into the progression layer: one function a kind of report, so that
// every sender says the same thing the same way. Each goes through the player state's
// slots (see HXProgressionHooks), which are empty in this game: the reports reach nothing
// and the questions answer 0. Without a player state (a test without a scene) a report
// goes nowhere and a question answers 0 as well.
#pragma once

#include <box2d/box2d.h>

#include <string>

// Experience a data-driven hit earns for each point of damage it deals.
constexpr float kHXExperiencePerDamage = 0.0047f;
// Experience for finishing the character off (cut apart, knocked out by a machine).
constexpr float kHXExperienceForFinishing = 2.0f;

// ---- mission messages ---------------------------------------------------------------------
// A fixed message with no info ...
void HXPostMissionMessage(const std::string& name);
// ... with {"Value": value} ...
void HXPostMissionMessageWithValue(const std::string& name, double value);
// ... and with {"Value": value} after a delay (seconds).
void HXPostMissionMessageWithValueAndDelay(const std::string& name, double value, float delay);
// A formatted message, the item id followed by its suffix ("Bomb" + "_Explosion"); with no
// info, or with {"Value": value}. An object without an item id posts nothing.
void HXPostItemMissionMessage(const std::string& itemID, const char* suffix);
void HXPostItemMissionMessageWithValue(const std::string& itemID, const char* suffix, double value);
// The name of a formatted message ("" for an object without an item id).
std::string HXItemMessageName(const std::string& itemID, const char* suffix);
// "NewFon" with {"itemID": the background just chosen}.
void HXPostNewBackgroundMessage(const std::string& itemID);

// ---- experience -------------------------------------------------------------------------
// Experience earned at a point of the play field (metres), to the power-up slot.
void HXReportExperienceAtPosition(float xp, const b2Vec2& metres);
// Experience earned in play, to the experience slot.
void HXIncreaseExperience(float xp);

// ---- a paying hit ----------------------------------------------------------------------
// The bucks of a hit on the character (addMoneyWithLevel, then the power-up slot's money
// report at the hit, metres); the message moneyMessage with {"Value": the bucks credited}
// when any were and the name is not empty; and the experience the hit's damage earns, at
// the same point. Answers the bucks credited.
float HXPayForHit(float bucks, unsigned level, float damage, const b2Vec2& at, const std::string& moneyMessage = "");

// ---- questions ----------------------------------------------------------------------------
// The power-up types.
enum : int {
    kNoPowerUpType = 0,
    kFirePowerUpType = 1,
    kMoneyPowerUpType = 2,
    kXPPowerUpType = 3,
    kBigHeadPowerUpType = 4,
    kBloodPowerUpType = 5,
    kImmortalityPowerUpType = 6,
};
// The type of the running power-up.
int HXCurrentPowerUpType();
// The upgrade grade of an item's object definition, of an item.
unsigned HXGradeLevelForDefinitionName(const std::string& definitionName);
unsigned HXGradeLevelForItemID(const std::string& itemID);
// The blitz points a weapon scores.
float HXBlitzPointsForWeaponID(const std::string& weaponID);
