// The statistics counters and the achievements of the player state.
#include <mutex>
#include <thread>

#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "core/VornixAppDelegate.h"
#include "economy/DailyBonusManager.h"
#include "economy/HXAnimationManager.h"
#include "economy/VQSTapJoyHelper.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKFileUtils.h"
#include "platform/GameService.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "wardrobe/HXWardrobeLoader.h"
#include "ui/HXAlertView.h"

namespace {

// Counts events in the user defaults and turns the counts into achievements. An increase goes into
// the store first, then the new count is judged against an index from counter key to thresholds,
// built once out of the achievements list. A reached achievement is recorded by its id, animated
// and reported on a thread of its own. Reports that fail or cannot start go to a waiting list in
// the defaults, which synchronizeAchievements sends again. The defaults and that list are changed
// on the main thread; only the vector of threads has a lock.
const char* const kCounterKeys[] = {
    "explosionsCount", "shotsCount", "knocksOutCount", "fireworksExploded", "fishSlapsCount", "mushroomsKilled",
    "bestMushroomsKilled", "bestFishSlaps", "fireworksBest", "tomohawksLaunched", "paintballshotsCount",
    "ballCoiningCount", "peaSoupDrunk", "pouredSlop", "StolenByUFOCount", "explodedBallsCount", "eatedHotDogsCount",
    "pinsInGrumboCount", "fireworksUsedCount", "gunSalutesUsedCount", "breakedCakesCount",
    "meltedIceCreamBallsCount", "guillotineDecapitations", "monkeyBombsExploded", "wcFlushes", "pumpkinExplode",
    "werewolfCount", "candyEaten", "spiderEaten", "dressCostumCount", "universeSoulCount", "ripResurrection",
    "frogTransformation", "psychoKillsCount", "grenadeExplosionCount", "applicationLaunchesCount",
    "resurrectionCount", "wardrobeClothCount", "timesUseShark", "UFOUsedCount", "baldEagleUsed", "BBQCount",
    "timesKillWithBat", "patriotismRessurectionCount", "bateKnockOutsCount"};

Dictionary* achievementsList() {
    return QKFileCache::sharedFileCache()->dictionaryWithFile(HXGlobalStatistic::kAchievementsFile);
}

// Null means not built yet; achievementsStats fills it on the first request and
// forgetAchievementsStats sets it back to null.
Ptr<Dictionary> gAchievementsStats;

// Guards gReports alone. The defaults are not covered by it and rely on staying on the main
// thread.
std::mutex gReportsMutex;
std::vector<std::thread> gReports;

// Answers a fresh array, empty when nothing is stored, so callers can add to it freely. The change
// counts only once they store it back under the key.
Ptr<Array> storedArray(const char* key) {
    if (Array* a = UserDefaults::standardUserDefaults()->arrayForKey(key)) return Array::create(a->items());
    return Array::create();
}
}  // namespace

void HXGlobalStatistic::registerAchievementDefaults(Dictionary& d) {
    for (const char* k : kCounterKeys) d.setObjectForKey(0, k);
    // The reached list of older versions seeds the default of the new one.
    Ptr<Array> reached = Array::create();
    if (Dictionary* old = UserDefaults::standardUserDefaults()->dictionaryForKey(kOldAchievementsKey)) {
        // The old format keyed records by achievement, each with a flag and a name. Two reached
        // records both named "X" give one "X" in the new list; records without the flag or without
        // a string name are passed over.
        for (const auto& [key, record] : old->map()) {
            Dictionary* r = record.dictionary();
            if (!r || !r->boolValueForKeyDefaultValue("isReached", false)) continue;
            const Value& name = r->objectForKey("name");
            if (name.isString() && !reached->contains(name)) reached->add(name);
        }
    }
    d.setObjectForKey(reached, kReachedAchievementsKey);
    d.setObjectForKey(Array::create(), kCachedAchievementsKey);
}

void HXGlobalStatistic::checkCounterKinds() {
    // Called for its side effect: storedCount resets a wrong kind or a negative number. No upper
    // limit is passed, so the counters are bounded only by the 64-bit range.
    for (const char* k : kCounterKeys) storedCount(k);
}

Dictionary* HXGlobalStatistic::achievementsStats() {
    if (gAchievementsStats) return gAchievementsStats.get();
    // Set before the list is read, so a list that cannot be loaded leaves an empty index that
    // stays until it is forgotten.
    gAchievementsStats = Dictionary::create();
    if (Dictionary* list = achievementsList()) {
        for (const auto& [key, value] : list->map()) {
            Dictionary* record = value.dictionary();
            if (!record) continue;
            const Value& counter = record->objectForKey("statisticsKey");
            if (!counter.isString() || counter.asString().empty()) continue;
            Ptr<Dictionary> entry = Dictionary::create();
            // A record without a number gets the threshold 0, which a count of 0 or more already
            // meets.
            entry->setObjectForKey(record->intValueForKeyDefaultValue("numberToReach", 0), "numberToReach");
            entry->setObjectForKey(key, "statisticsID");
            const std::string c = counter.asString();
            const Value& existing = gAchievementsStats->objectForKey(c);
            // The shape grows with the records sharing a counter: the first is stored as a plain
            // dictionary, the second turns it into an array of two, and a third is added to that
            // array. Readers must handle both shapes.
            if (existing.isNull()) {
                gAchievementsStats->setObjectForKey(entry, c);
            } else if (Array* several = existing.array()) {
                several->add(entry);
            } else {
                gAchievementsStats->setObjectForKey(Array::create({existing, Value(entry)}), c);
            }
        }
    }
    return gAchievementsStats.get();
}

void HXGlobalStatistic::forgetAchievementsStats() { gAchievementsStats = nullptr; }

// The count is read back after the increase, and a threshold is met by reaching or passing it: a
// count of 9 raised by 3 gives 12 and reaches an achievement set at 10. Entries already reached
// are judged again at each increase; reachAchievementForKey drops the repeats. A key without
// entries is merely counted.
void HXGlobalStatistic::increaseStatisticsForKeyByValue(const std::string& key, int value) {
    UserDefaults::standardUserDefaults()->increaseIntForKeyByValue(key, value);
    const Value& entries = achievementsStats()->objectForKey(key);
    if (entries.isNull()) return;
    const long count = getStatistcsForKey(key);
    auto judge = [&](const Value& e) {
        Dictionary* entry = e.dictionary();
        if (entry && count >= entry->intValueForKeyDefaultValue("numberToReach", 0))
            reachAchievementForKey(entry->stringValueForKeyDefaultValue("statisticsID", ""));
    };
    if (Array* several = entries.array()) {
        // The list may grow while an achievement is reached; judge what is there now.
        std::vector<Value> copy = several->items();
        for (const Value& e : copy) judge(e);
    } else {
        judge(entries);
    }
}

long HXGlobalStatistic::getStatistcsForKey(const std::string& key) const {
    return static_cast<long>(UserDefaults::standardUserDefaults()->integerForKey(key));
}

// Sets the count without judging it; a threshold passed this way is noticed at the next increase
// of the same key.
void HXGlobalStatistic::setStatisticsIntegerValueForKey(long value, const std::string& key) {
    UserDefaults::standardUserDefaults()->setIntegerForKey(value, key);
}

// The key names a record in the achievements list, while the reached list holds the record's "id",
// so the key has to be translated first. An unknown key answers false.
bool HXGlobalStatistic::isAchievementReached(const std::string& key) const {
    Dictionary* list = achievementsList();
    Dictionary* record = list ? list->objectForKey(key).dictionary() : nullptr;
    if (!record) return false;
    Array* reached = UserDefaults::standardUserDefaults()->arrayForKey(kReachedAchievementsKey);
    return reached && reached->contains(record->objectForKey("id"));
}

void HXGlobalStatistic::reachAchievementForKey(const std::string& key) {
    Dictionary* list = achievementsList();
    Dictionary* record = list ? list->objectForKey(key).dictionary() : nullptr;
    if (!record) return;
    const Value& id = record->objectForKey("id");
    if (!id.isString() || id.asString().empty()) return;
    Ptr<Array> reached = storedArray(kReachedAchievementsKey);
    // Makes the call harmless to repeat: the animation, the report and the sound happen once per
    // id.
    if (reached->contains(id)) return;
    HXAnimationManager::sharedManager()->addAnimationForReachedAchievement(record);
    reached->add(id);
    UserDefaults::standardUserDefaults()->setObjectForKey(reached, kReachedAchievementsKey);
    postAchievInBackground(id.asString());
    // The character is absent outside the game scene, so the sound is optional while the record
    // above is not.
    if (grumbo_ && grumbo_->speech()) grumbo_->speech()->playRandomGrumboSoundForKeyQueue("Achievments", true);
}

// The item passed in plays no part: each combination in the list is checked against the items in
// use. One item that is unused or not a string rules its combination out.
void HXGlobalStatistic::combinedAchievementWithItem(const std::string&) {
    Dictionary* list = achievementsList();
    if (!list) return;
    for (const auto& [key, value] : list->map()) {
        Dictionary* record = value.dictionary();
        Array* items = record ? record->objectForKey("combinationItems").array() : nullptr;
        if (!items) continue;
        bool all = true;
        for (const Value& item : items->items())
            if (!item.isString() || !isItemUsed(item.asString())) {
                all = false;
                break;
            }
        if (all) reachAchievementForKey(key);
    }
}

void HXGlobalStatistic::appendCachedAchievement(const std::string& achievementID) {
    Ptr<Array> cached = storedArray(kCachedAchievementsKey);
    cached->add(achievementID);
    UserDefaults::standardUserDefaults()->setObjectForKey(cached, kCachedAchievementsKey);
}

// The id is captured by value because the thread and the answer outlive the caller's string.
// Finished threads stay in gReports until waitForBackgroundReports joins them, which has to happen
// before the vector is destroyed: destroying a joinable std::thread ends the program.
void HXGlobalStatistic::reportInBackground(const std::string& achievementID) {
    std::lock_guard<std::mutex> lock(gReportsMutex);
    gReports.emplace_back([achievementID] {
        GameService::shared().reportAchievement(achievementID, 100.0, [achievementID](const std::string& error) {
            // The service answers on the main thread.
            if (!error.empty()) appendCachedAchievement(achievementID);
        });
    });
}

void HXGlobalStatistic::postAchievInBackground(const std::string& achievementID) {
    // Whether the service can be used is settled here, on the main thread, so that the
    // waiting list is only ever changed on the main thread.
    if (!HXIsGameCenterAvailable()) {
        appendCachedAchievement(achievementID);
        return;
    }
    reportInBackground(achievementID);
}

void HXGlobalStatistic::synchronizeAchievements() {
    if (!HXIsGameCenterAvailable()) return;
    Ptr<Array> cached = storedArray(kCachedAchievementsKey);
    // The list is emptied before the reports start, so an id that fails again is appended to the
    // new list and not wiped with the old one.
    UserDefaults::standardUserDefaults()->setObjectForKey(Array::create(), kCachedAchievementsKey);
    for (const Value& id : cached->items())
        if (id.isString() && !id.asString().empty()) reportInBackground(id.asString());
}

void HXGlobalStatistic::waitForBackgroundReports() {
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(gReportsMutex);
        // The threads are taken out under the lock and joined outside it, so a new report can
        // still be queued during the wait.
        running.swap(gReports);
    }
    for (auto& t : running)
        if (t.joinable()) t.join();
}

// Counts between the listed ones, and those above 70, give no prompt; rating is asked for three
// times, the others once.
Ptr<HXAlertView> HXGlobalStatistic::promptForKnockOutNumber(long n) {
    switch (n) {
        case 5:
        case 30:
        case 60: return rateMeAlert();
        case 15: return facebookAlert();
        case 20: return collectionAlert();
        case 40: return giftAppAlert();
        case 50: return twitterAlert();
        case 70: return sendTweetAlert();
        default: return nullptr;
    }
}

void HXGlobalStatistic::grumboKnockedOut() {
    increaseStatisticsForKey(kKnockOutsKey);
    const long knockOuts = getStatistcsForKey(kKnockOutsKey);
    // Tested on the total, not on the count since the update, so a new version does not repeat it.
    if (knockOuts == 1) VQSTapJoyHelper::sharedVQSTapJoyHelper()->grumboKnockedOut(1);
    // With a total of 105 and 100 stored as the previous count, n is 5 and the rating prompt comes
    // up again after an update.
    const long n = knockOuts - getStatistcsForKey(kPreviousKnockOutsKey);
    if (Ptr<HXAlertView> prompt = promptForKnockOutNumber(n))
        runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXGlobalStatistic::showAlert), prompt.get(), 2.0f);
    DailyBonusManager::sharedManager()->checkBonusType();
    DailyBonusManager::sharedManager()->showBonus();
}

void HXGlobalStatistic::wearUpCloth() {
    increaseStatisticsForKey("wardrobeClothCount");
    // Reached directly and not through the index, because the target is the number of items the
    // wardrobe offers, not a number in the list. With 12 items on offer, the call that brings the
    // counter to 12 reaches it.
    if (static_cast<unsigned long>(getStatistcsForKey("wardrobeClothCount")) ==
        HXWardrobeLoader::sharedLoader()->avaliableInMenuItemsCount())
        reachAchievementForKey("Wardrobe");
}
