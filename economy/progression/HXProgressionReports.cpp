/*
 * Turns events of play into calls on the slots of the shared HXGlobalStatistic and keeps no state
 * of its own. The statistic is fetched anew for a call and checked for null, so no pointer to it
 * outlives a scene here. Mission messages without a delay end in post, and HXPayForHit ties the
 * money, message and experience of one hit together.
 */
#include "economy/progression/HXProgressionReports.h"

#include "core/HXGlobalStatistic.h"

namespace {

void post(const std::string& name, Dictionary* info) {
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        s->missionsManager().postMessageWithInfo(name, info);
}
}  // namespace

void HXPostMissionMessage(const std::string& name) { post(name, nullptr); }

void HXPostMissionMessageWithValue(const std::string& name, double value) {
    post(name, HXMissionInfoWithValue(value).get());
}

// The info is held here only until the call returns, so what delivers it later needs a reference
// of its own.
void HXPostMissionMessageWithValueAndDelay(const std::string& name, double value, float delay) {
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        s->missionsManager().postMessageWithInfoAndDelay(name, HXMissionInfoWithValue(value).get(), delay);
}

// An empty answer can go straight to HXPayForHit, which takes an empty name as "no message".
std::string HXItemMessageName(const std::string& itemID, const char* suffix) {
    return itemID.empty() ? std::string() : itemID + suffix;
}

void HXPostItemMissionMessage(const std::string& itemID, const char* suffix) {
    if (!itemID.empty()) post(itemID + suffix, nullptr);
}

void HXPostItemMissionMessageWithValue(const std::string& itemID, const char* suffix, double value) {
    // Without this check an empty id would post the bare suffix as a message name.
    if (!itemID.empty()) HXPostMissionMessageWithValue(itemID + suffix, value);
}

void HXPostNewBackgroundMessage(const std::string& itemID) {
    Ptr<Dictionary> info = Dictionary::create();
    info->setObjectForKey(Value(itemID), "itemID");
    post("NewFon", info.get());
}

void HXReportExperienceAtPosition(float xp, const b2Vec2& metres) {
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        s->powerUpManager().addExperienceAtPosition(xp, metres);
}

void HXIncreaseExperience(float xp) {
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic()) s->experienceManager().increaseExperienceBy(xp);
}

float HXPayForHit(float bucks, unsigned level, float damage, const b2Vec2& at, const std::string& moneyMessage) {
    HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
    if (!s) return 0;
    const float credited = s->addMoneyWithLevelAtPosition(bucks, level, at);
    // The message carries what was credited, which need not equal bucks; a hit that credited
    // nothing posts none.
    if (credited > 0 && !moneyMessage.empty()) HXPostMissionMessageWithValue(moneyMessage, credited);
    // Experience depends on damage alone, so a hit that paid nothing still earns it: damage 100
    // gives 100 x 0.0047 = 0.47.
    if (damage > 0) HXReportExperienceAtPosition(damage * kHXExperiencePerDamage, at);
    return credited;
}

int HXCurrentPowerUpType() {
    HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
    return s ? s->powerUpManager().currentPowerupType() : 0;
}

unsigned HXGradeLevelForDefinitionName(const std::string& name) {
    HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
    return s ? s->itemGradeManager().levelForDefinitionName(name) : 0;
}

unsigned HXGradeLevelForItemID(const std::string& itemID) {
    HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
    return s ? s->itemGradeManager().levelForItemID(itemID) : 0;
}

float HXBlitzPointsForWeaponID(const std::string& weaponID) {
    HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
    return s ? s->blitzStatistics().pointsForWeaponID(weaponID) : 0;
}
