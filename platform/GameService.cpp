/*
 * Keeps the local player's account in memory under one mutex, with a property list in the data
 * folder as its stored copy. Calls that need the account take the lock and let loadLocked refresh
 * the fields first; saveLocked writes changes back whole. Reports settle their outcome under the
 * lock, then finish queues the completion once it is released. The leaderboard is a system alert
 * whose delegate lives in a static list until dismissal.
 */
#include "platform/GameService.h"

#include <optional>

#include "platform/DataFile.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"
#include "platform/SystemAlert.h"
#include "platform/UserDefaults.h"

namespace {
constexpr const char* kAccountFile = "GameService.plist";

std::string accountPath() { return UserDefaults::dataDirectory() + "/" + kAccountFile; }

// Queued rather than posted in place, because signIn and signOut still hold mutex_ when they call
// this.
void postAuthenticationChanged() {
    MainQueue::async([] { NotificationCenter::defaultCenter().postNotificationName(kGameServiceAuthenticationDidChangeNotification); });
}
}  // namespace

GameService& GameService::shared() {
    static GameService s;
    return s;
}

// The account follows the data folder: a new folder (tests, --data-dir) is read afresh.
void GameService::loadLocked() const {
    std::string path = accountPath();
    // The path is rebuilt on each call, so a changed data folder shows up here as a mismatch and
    // drops the cached account.
    if (loaded_ && loadedFrom_ == path) return;
    // Set before the read, so a missing or broken file also counts as loaded and is not tried
    // again on every call.
    loaded_ = true;
    loadedFrom_ = path;
    signedIn_ = false;
    player_.clear();
    achievements_.clear();
    scores_.clear();
    Ptr<Dictionary> d = readDataFileDictionary(path, "game service", "the player is signed out");
    if (!d) return;
    signedIn_ = d->boolValueForKeyDefaultValue("signedIn", false);
    player_ = d->stringValueForKeyDefaultValue("player", "");
    if (Array* a = d->arrayForKey("achievements"))
        for (const Value& v : *a)
            if (v.isString()) achievements_.insert(v.str());
    if (Dictionary* s = d->dictionaryForKey("scores"))
        for (const auto& [board, v] : *s)
            if (v.isNumber()) scores_[board] = v.asInt();
}

// Needs mutex_ held and loadLocked already run: it writes to loadedFrom_, the file the fields came
// from, not to a freshly built path.
bool GameService::saveLocked() const {
    Ptr<Dictionary> d = Dictionary::create();
    d->setObjectForKey(Value(signedIn_), "signedIn");
    d->setObjectForKey(Value(player_), "player");
    Ptr<Array> a = Array::create();
    for (const auto& id : achievements_) a->add(Value(id));
    d->setObjectForKey(Value(a), "achievements");
    Ptr<Dictionary> s = Dictionary::create();
    for (const auto& [board, score] : scores_) s->setObjectForKey(Value(static_cast<long long>(score)), board);
    d->setObjectForKey(Value(s), "scores");
    return writeDataFileDictionary(d.get(), loadedFrom_);
}

void GameService::reload() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    loaded_ = false;
    loadLocked();
}

bool GameService::isAuthenticated() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    loadLocked();
    return signedIn_;
}

std::string GameService::playerName() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    loadLocked();
    return signedIn_ ? player_ : std::string();
}

// Called after mutex_ is released. The outcome is logged even when there is no completion to run.
void GameService::finish(const std::string& what, Completion completion, std::string error) {
    QKLog("game service: %s %s", what.c_str(), error.empty() ? "reported" : ("not reported (" + error + ")").c_str());
    if (!completion) return;
    MainQueue::async([completion = std::move(completion), error = std::move(error)] { completion(error); });
}

void GameService::authenticateLocalPlayer(Completion completion) {
    // Captured by value below, so the completion tells the state at the time of the call, not when
    // it runs.
    bool in = isAuthenticated();
    QKLog("game service: the local player is %s", in ? "signed in" : "signed out");
    if (completion)
        MainQueue::async([completion = std::move(completion), in] { completion(in ? "" : "not signed in"); });
}

void GameService::signIn(const std::string& playerName) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    loadLocked();
    // Taken before the flag is set. Signing in again under another name is saved but posts
    // nothing.
    bool changed = !signedIn_;
    signedIn_ = true;
    player_ = playerName.empty() ? "Player" : playerName;
    saveLocked();
    QKLog("game service: signed in as %s", player_.c_str());
    if (changed) postAuthenticationChanged();
}

void GameService::signOut() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    loadLocked();
    if (!signedIn_) return;
    // Only the flag changes; name, achievements and scores stay in the account, and playerName
    // answers "" meanwhile.
    signedIn_ = false;
    saveLocked();
    QKLog("game service: signed out");
    postAuthenticationChanged();
}

// The first reason that applies wins: signed out with failReports_ on still gives "not signed in".
// Both report methods rely on the load done here.
std::string GameService::refusalLocked(const std::string& name) const {
    loadLocked();
    if (!signedIn_) return "not signed in";
    if (failReports_) return "service error";
    if (name.empty()) return "nothing named";
    return "";
}

void GameService::reportAchievement(const std::string& identifier, double percentComplete, Completion completion) {
    std::string error;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        error = refusalLocked(identifier);
        // The order of the tests matters. insert runs only for an unrefused report at 100 or more,
        // and a repeat stops at second == false, so the erase below can only take back an
        // identifier this call added. At 99.5 the report succeeds but nothing is stored.
        if (error.empty() && percentComplete >= 100.0 && achievements_.insert(identifier).second && !saveLocked()) {
            achievements_.erase(identifier);
            error = "service error";
        }
    }
    finish("achievement " + identifier, std::move(completion), std::move(error));
}

std::set<std::string> GameService::reportedAchievements() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    loadLocked();
    return achievements_;
}

void GameService::reportScore(int64_t score, const std::string& category, Completion completion) {
    std::string error;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        error = refusalLocked(category);
        auto it = scores_.find(category);
        // With a best of 500, reports of 400 and 500 succeed without a write and 600 replaces it.
        // A board with no entry takes any score, even a negative one.
        if (error.empty() && (it == scores_.end() || score > it->second)) {
            // Stays empty when the board had no entry, so a failed save removes the new entry
            // instead of leaving a 0.
            std::optional<int64_t> before;
            if (it != scores_.end()) before = it->second;
            scores_[category] = score;
            if (!saveLocked()) {
                if (before) scores_[category] = *before;
                else scores_.erase(category);
                error = "service error";
            }
        }
    }
    finish("score " + std::to_string(score) + " on " + category, std::move(completion), std::move(error));
}

namespace {
// The leaderboard screen on show: it lives until the player closes its alert.
class LeaderboardScreen : public Object, public SystemAlertDelegate {
public:
    explicit LeaderboardScreen(std::function<void()> finished) : finished_(std::move(finished)) {}
    void alertViewDidDismissWithButtonIndex(SystemAlert*, int) override {
        // Holds a reference across the erase: the list may own the last one, and finished_ is
        // still read afterwards.
        Ptr<LeaderboardScreen> self(this);
        std::erase(shown(), self);
        if (finished_) finished_();
    }
    static std::vector<Ptr<LeaderboardScreen>>& shown() {
        static std::vector<Ptr<LeaderboardScreen>> screens;
        return screens;
    }

private:
    std::function<void()> finished_;
};
}  // namespace

void GameService::showLeaderboard(const std::string& category, std::function<void()> finished) {
    Ptr<LeaderboardScreen> screen = make<LeaderboardScreen>(std::move(finished));
    // The alert is handed a raw pointer; this entry keeps the delegate alive after the function
    // returns.
    LeaderboardScreen::shown().push_back(screen);
    Ptr<SystemAlert> alert;
    if (isAuthenticated()) {
        const std::string best = playerName() + ": " + std::to_string(bestScoreForCategory(category));
        alert = SystemAlert::alertWithTitle(kLeaderboardTitle, category + " (all time)\n" + best, screen.get(), "Done", {});
    } else {
        alert = SystemAlert::alertWithTitle(kUnavailableTitle, kUnavailableMessage, screen.get(), "OK", {});
    }
    QKLog("game service: leaderboard %s asked, %s", category.c_str(), isAuthenticated() ? "shown" : "not signed in");
    alert->show();
}

// Answers while signed out too; 0 means either no entry or a best of 0.
int64_t GameService::bestScoreForCategory(const std::string& category) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    loadLocked();
    auto it = scores_.find(category);
    return it == scores_.end() ? 0 : it->second;
}

void GameService::setFailsReports(bool fail) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    failReports_ = fail;
}

nlohmann::json GameService::dumpJson() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    loadLocked();
    nlohmann::json j;
    j["signedIn"] = signedIn_;
    j["player"] = signedIn_ ? player_ : "";
    j["reportedAchievements"] = achievements_;
    j["scores"] = scores_;
    Value cached = UserDefaults::standardUserDefaults()->objectForKey("cachedAchievements");
    // Read from the user defaults, not this account; anything but an array becomes [].
    j["cachedAchievements"] = cached.isArray() ? jsonFromValue(cached) : nlohmann::json::array();
    return j;
}
