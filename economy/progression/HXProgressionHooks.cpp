/*
 * Stands between the game and the progression managers: each slot method reports its call to the
 * shared log and then passes it to the manager, if the slot holds one. Calls that change something
 * are logged through drop(), questions through ask(). An empty slot does nothing and answers 0,
 * false, null or an empty string, so callers need no check of their own before a call. fillSlots()
 * makes the managers and emptySlots() lets them go, while the log carries on across both.
 */
#include "economy/progression/HXProgressionHooks.h"

#include "economy/progression/HXMission.h"
#include "platform/StateDump.h"

namespace {
nlohmann::json vectorJson(const b2Vec2& p) { return nlohmann::json::array({p.x, p.y}); }
// No dictionary becomes a JSON null, so a message's log entry has its "info" key either way.
nlohmann::json info(Dictionary* d) { return d ? jsonFromValue(Value(Ptr<Dictionary>(d))) : nlohmann::json(); }
}  // namespace

// The info of a message that carries a single number, under the key "Value".
Ptr<Dictionary> HXMissionInfoWithValue(double value) {
    Ptr<Dictionary> d = Dictionary::create();
    d->setObjectForKey(Value(value), "Value");
    return d;
}

// ---- missions ---------------------------------------------------------------------------

void HXMissionsSlot::postMessageWithInfo(const std::string& name, Dictionary* i) {
    // Logged before it is passed on, so whatever the manager reports while handling the message
    // stands after it in the log. A message to an empty slot is logged too, and counted as
    // dropped.
    hooks_.drop("missionsManager", "postMessage:withInfo:", {{"name", name}, {"info", info(i)}});
    if (manager_) manager_->postMessageWithInfo(name, i);
}

void HXMissionsSlot::postMessageWithInfoAndDelay(const std::string& name, Dictionary* i, float delay) {
    // The entry is written at the time of the call, with the delay beside it, and not when the
    // message falls due.
    hooks_.drop("missionsManager", "postMessage:withInfo:andDelay:", {{"name", name}, {"info", info(i)}, {"delay", delay}});
    if (manager_) manager_->postMessageWithInfoAndDelay(name, i, delay);
}

void HXMissionsSlot::synchronize() {
    hooks_.drop("missionsManager", "synchronize");
    if (manager_) manager_->synchronize();
}

unsigned HXMissionsSlot::skipsCount() {
    hooks_.ask("missionsManager", "skipsCount");
    return manager_ ? manager_->skipsCount() : 0;
}

Ptr<Array> HXMissionsSlot::currentMissions() {
    hooks_.ask("missionsManager", "currentMissions");
    // An empty slot gives null here, not an empty array, so the result has to be tested before it
    // is walked through.
    return manager_ ? manager_->currentMissions() : nullptr;
}

void HXMissionsSlot::skipMission(Object* mission) {
    // The entry does not tell which mission was meant.
    hooks_.drop("missionsManager", "skipMission:");
    if (manager_) manager_->skipMission(mission);
}

std::string HXMissionsSlot::userDescriptionForLabelAndWidthOfMission(Object* mission, const QKLabelBMFont* label,
                                                                      float width) {
    hooks_.ask("missionsManager", "userDescriptionForLabel:andWidth:");
    // The mission comes in as a plain Object, so its class is checked at run time: null or an
    // object of another class gives an empty text. With the slot empty the text is empty even for
    // a real mission.
    auto* m = manager_ ? dynamic_cast<HXMission*>(mission) : nullptr;
    return m ? m->userDescriptionForLabelAndWidth(label, width) : "";
}

std::string HXMissionsSlot::experienceTypeOfMission(Object* mission) {
    hooks_.ask("missionsManager", "experienceType");
    auto* m = manager_ ? dynamic_cast<HXMission*>(mission) : nullptr;
    return m ? m->experienceType() : "";
}

// ---- experience -------------------------------------------------------------------------

void HXExperienceSlot::increaseExperienceBy(float xp) {
    hooks_.drop("experienceManager", "increaseExperienceBy:", {{"xp", xp}});
    if (manager_) manager_->increaseExperienceBy(xp);
}

void HXExperienceSlot::increaseForcedExperienceByWithAnimationDuration(float xp, float seconds) {
    hooks_.drop("experienceManager", "increaseForcedExperienceBy:withAnimationDuration:", {{"xp", xp}, {"duration", seconds}});
    if (manager_) manager_->increaseForcedExperienceByWithAnimationDuration(xp, seconds);
}

float HXExperienceSlot::experience() {
    hooks_.ask("experienceManager", "experience");
    return manager_ ? manager_->experience() : 0;
}

float HXExperienceSlot::experienceForNextLevel() {
    hooks_.ask("experienceManager", "experienceForNextLevel");
    return manager_ ? manager_->experienceForNextLevel() : 0;
}

unsigned HXExperienceSlot::level() {
    hooks_.ask("experienceManager", "level");
    return manager_ ? manager_->level() : 0;
}

unsigned HXExperienceSlot::skillPoints() {
    hooks_.ask("experienceManager", "skillPoints");
    return manager_ ? manager_->skillPoints() : 0;
}

bool HXExperienceSlot::isMaximumLevel() {
    hooks_.ask("experienceManager", "isMaximumLevel");
    return manager_ && manager_->isMaximumLevel();
}

float HXExperienceSlot::experienceForPercentWithLevel(float percent, unsigned level) {
    hooks_.ask("experienceManager", "experienceForPercent:withLevel:");
    // The calculation is static and needs no manager, but it is tied to the slot all the same, so
    // that an empty slot answers 0 here as it does for the other questions.
    return manager_ ? HXExperienceManager::experienceForPercentWithLevel(percent, level) : 0;
}

float HXExperienceSlot::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(unsigned level, float xp,
                                                                                                float requirement) {
    hooks_.ask("experienceManager", "experiencePercentForCurrentLevel:withExperience:andExperienceForNextLevel:");
    return manager_ ? HXExperienceManager::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(
                          level, xp, requirement)
                    : 0;
}

bool HXExperienceSlot::changeSkillPointsCount(int delta) {
    hooks_.drop("experienceManager", "changeSkillPointsCount:", {{"delta", delta}});
    // False means either that the slot is empty or that the manager answered false; the log's
    // dropped count tells the two apart.
    return manager_ && manager_->changeSkillPointsCount(delta);
}

// ---- power-ups --------------------------------------------------------------------------

void HXPowerUpSlot::applyMoneyAtPosition(float bucks, const b2Vec2& metres) {
    hooks_.drop("powerUpManager", "applyMoney:atPosition:", {{"bucks", bucks}, {"position", vectorJson(metres)}});
    if (manager_) manager_->applyMoneyAtPosition(bucks, metres);
}

void HXPowerUpSlot::applyMoneyWithContact(float bucks, b2Contact* contact) {
    // Only the amount is logged. The contact belongs to the Box2D world, so it is handed on within
    // this call and not kept.
    hooks_.drop("powerUpManager", "applyMoney:withContact:", {{"bucks", bucks}});
    if (manager_) manager_->applyMoneyWithContact(bucks, contact);
}

void HXPowerUpSlot::addExperienceAtPosition(float xp, const b2Vec2& metres) {
    hooks_.drop("powerUpManager", "addExperience:atPosition:", {{"xp", xp}, {"position", vectorJson(metres)}});
    if (manager_) manager_->addExperienceAtPosition(xp, metres);
}

void HXPowerUpSlot::addExperienceWithContact(float xp, b2Contact* contact) {
    hooks_.drop("powerUpManager", "addExperience:withContact:", {{"xp", xp}});
    if (manager_) manager_->addExperienceWithContact(xp, contact);
}

void HXPowerUpSlot::setImmortalityDisable(bool disable) {
    hooks_.drop("powerUpManager", "setImmortalityDisable:", {{"disable", disable}});
    if (manager_) manager_->setImmortalityDisable(disable);
}

void HXPowerUpSlot::setPowerUpSuspended(bool suspended) {
    hooks_.drop("powerUpManager", "setPowerUpSuspended:", {{"suspended", suspended}});
    if (manager_) manager_->setPowerUpSuspended(suspended);
}

void HXPowerUpSlot::checkPowerUpPause() {
    hooks_.drop("powerUpManager", "checkPowerUpPause");
    if (manager_) manager_->checkPowerUpPause();
}

HXPowerUp* HXPowerUpSlot::currentPowerUp() {
    hooks_.ask("powerUpManager", "currentPowerUp");
    return manager_ ? manager_->currentPowerUp() : nullptr;
}

int HXPowerUpSlot::currentPowerupType() {
    hooks_.ask("powerUpManager", "currentPowerupType");
    // 0 lies outside the power-up types 1 to 6, so an empty slot cannot be taken for a running
    // power-up.
    return manager_ ? manager_->currentPowerupType() : 0;
}

HXPowerUpMenu* HXPowerUpSlot::powerUpMenu() {
    hooks_.ask("powerUpManager", "powerUpMenu");
    return manager_ ? manager_->powerUpMenu() : nullptr;
}

// ---- grades and blitz ---------------------------------------------------------------------

unsigned HXItemGradeSlot::levelForDefinitionName(const std::string& name) {
    hooks_.ask("itemGradeManager", "levelForDefinitionName:");
    return manager_ ? manager_->levelForDefinitionName(name) : 0;
}

unsigned HXItemGradeSlot::levelForItemID(const std::string& itemID) {
    hooks_.ask("itemGradeManager", "levelForItemID:");
    return manager_ ? manager_->levelForItemID(itemID) : 0;
}

bool HXItemGradeSlot::isItemUpgradable(const std::string& itemID) {
    hooks_.ask("itemGradeManager", "isItemUpgradable:");
    return manager_ && manager_->isItemUpgradable(itemID);
}

unsigned HXItemGradeSlot::gradesCount() {
    hooks_.ask("itemGradeManager", "gradesCount");
    return manager_ ? manager_->gradesCount() : 0;
}

unsigned HXItemGradeSlot::resetSkillPoints() {
    // It returns a number, yet it changes state, so it is logged as a report and not as a
    // question.
    hooks_.drop("itemGradeManager", "resetSkillPoints");
    return manager_ ? manager_->resetSkillPoints() : 0;
}

float HXBlitzSlot::pointsForWeaponID(const std::string& weaponID) {
    hooks_.ask("blitzStatistics", "pointsForWeaponID:");
    return statistics_ ? statistics_->pointsForWeaponID(weaponID) : 0;
}

// ---- the log ------------------------------------------------------------------------------

void HXProgressionHooks::fillSlots(HXMissionManagerDelegate* missionsDelegate,
                                   HXExperienceManagerDelegate* experienceDelegate) {
    // Each manager is put into its slot before its init() runs, so code called from there can
    // already reach it through the slot. The order matters as well: a call to a slot further down
    // finds it empty, gets the neutral answer and is counted as dropped if it is a report.
    // Missions come last and so find the other four filled.
    experience_.manager_ = make<HXExperienceManager>();
    // Set before init(), so that the manager has its delegate from the start; the mission manager
    // below is treated the same way.
    experience_.manager_->setDelegate(experienceDelegate);
    experience_.manager_->init();
    grades_.manager_ = make<HXItemGradeManager>();
    grades_.manager_->init();
    blitz_.statistics_ = make<HXBlitzStatistics>();
    blitz_.statistics_->init();
    powerUps_.manager_ = make<HXPowerUpManager>();
    powerUps_.manager_->init();
    missions_.manager_ = make<HXMissionManager>();
    missions_.manager_->setDelegate(missionsDelegate);
    missions_.manager_->init();
}

void HXProgressionHooks::emptySlots() {
    // Missions go first, so the other slots are still filled while that manager is released. The
    // counters and the kept reports are left alone.
    missions_.manager_ = nullptr;
    experience_.manager_ = nullptr;
    powerUps_.manager_ = nullptr;
    grades_.manager_ = nullptr;
    blitz_.statistics_ = nullptr;
}

// The names have to match the ones the slot methods pass to drop(). A name not listed here counts
// as an empty slot, so its reports would be added to the dropped ones.
bool HXProgressionHooks::isSlotFilled(const std::string& slot) const {
    if (slot == "missionsManager") return missions_.manager_ != nullptr;
    if (slot == "experienceManager") return experience_.manager_ != nullptr;
    if (slot == "powerUpManager") return powerUps_.manager_ != nullptr;
    if (slot == "itemGradeManager") return grades_.manager_ != nullptr;
    if (slot == "blitzStatistics") return blitz_.statistics_ != nullptr;
    return false;
}

void HXProgressionHooks::drop(const char* slot, const char* operation, nlohmann::json detail) {
    if (isSlotFilled(slot)) ++delivered_;
    else ++dropped_;
    // Keyed by the operation alone, and shared with ask(), so two slots using the same operation
    // name would add to one count.
    ++counts_[operation];
    // Messages are also counted by name, whether posted with a delay or without. One of each under
    // the same name gives 2 here, but 1 for each operation in counts_.
    if (detail.is_object() && detail.contains("name") && std::string_view(slot) == "missionsManager")
        ++messages_[detail["name"].get<std::string>()];
    nlohmann::json entry = {{"slot", slot}, {"operation", operation}};
    // update() throws for a value that is not an object, hence the check for reports without
    // detail. It also overwrites equal keys, so a detail must not use "slot" or "operation" as a
    // key of its own.
    if (detail.is_object()) entry.update(detail);
    recent_.push_back(std::move(entry));
    // One entry is added per call, so taking off one is enough to stay within kKeptReports; the
    // oldest goes.
    if (recent_.size() > kKeptReports) recent_.pop_front();
}

// The slot's name is not used: a question is counted the same whether its slot is filled or empty.
// Questions also stay out of recent_, so frequent ones cannot push the reports out of it.
void HXProgressionHooks::ask(const char*, const char* operation) {
    ++asked_;
    ++counts_[operation];
}

unsigned long HXProgressionHooks::countOf(const std::string& operation) const {
    // Looked up with find(), because operator[] would add an entry for an unknown name and cannot
    // be used in a const method. An operation never seen gives 0.
    auto it = counts_.find(operation);
    return it == counts_.end() ? 0 : it->second;
}

unsigned long HXProgressionHooks::messageCount(const std::string& name) const {
    auto it = messages_.find(name);
    return it == messages_.end() ? 0 : it->second;
}

nlohmann::json HXProgressionHooks::dumpJson() const {
    nlohmann::json j;
    // An empty slot is written as null, so all five keys are there in every dump.
    j["slots"] = {{"missionsManager", missions_.manager_ ? missions_.manager_->dumpJson() : nlohmann::json()},
                  {"experienceManager", experience_.manager_ ? experience_.manager_->dumpJson() : nlohmann::json()},
                  {"powerUpManager", powerUps_.manager_ ? powerUps_.manager_->dumpJson() : nlohmann::json()},
                  {"itemGradeManager", grades_.manager_ ? grades_.manager_->dumpJson() : nlohmann::json()},
                  {"blitzStatistics", blitz_.statistics_ ? blitz_.statistics_->dumpJson() : nlohmann::json()}};
    j["dropped"] = dropped_;
    j["delivered"] = delivered_;
    j["asked"] = asked_;
    j["counts"] = counts_;
    j["messages"] = messages_;
    // Made an array first, so that an empty log is written as [] and not as null.
    j["recent"] = nlohmann::json::array();
    for (const nlohmann::json& e : recent_) j["recent"].push_back(e);
    return j;
}
