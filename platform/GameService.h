// The game service of the platform: the local player's sign-in, achievements and
// leaderboards. There is no service to reach from here, so this layer keeps the
// player's account in the data folder ("GameService.plist": signed in or not, the
// player's name, the achievements accepted, the best score of each leaderboard).
// The player starts signed out; signing in is the player's own act (signIn), and
// authenticateLocalPlayer only finds out whether the player is signed in, as the
// phone's service does at start-up.
//
// Reports may be sent from any thread (the achievement reports run on background
// threads); their completions always run on the main thread, through MainQueue.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

// Posted on the main thread whenever the local player signs in or out.
inline constexpr const char* kGameServiceAuthenticationDidChangeNotification =
    "GameServiceAuthenticationDidChangeNotification";

class GameService {
public:
    // error is "" on success, else a short reason ("not signed in", "service error").
    using Completion = std::function<void(const std::string& error)>;

    static GameService& shared();

    // The local player.
    bool isAuthenticated() const;
    std::string playerName() const;
    // Finds out whether the player is signed in; the completion (main thread) gets ""
    // when signed in, "not signed in" otherwise.
    void authenticateLocalPlayer(Completion completion);
    // The player signs in or out; posts the authentication notification on a change.
    void signIn(const std::string& playerName);
    void signOut();

    // An achievement by its service identifier, percent 0 to 100. Fails with
    // "not signed in" while signed out. Any thread.
    void reportAchievement(const std::string& identifier, double percentComplete, Completion completion);
    // The achievements the service has accepted at 100 percent.
    std::set<std::string> reportedAchievements() const;

    // A score on a leaderboard (category); the board keeps each player's best. Any thread.
    void reportScore(int64_t score, const std::string& category, Completion completion);
    // The best score reported on the board, or 0.
    int64_t bestScoreForCategory(const std::string& category) const;

    // The leaderboard screen of a board (all time), as a system alert: signed in, the board
    // with the player's best ("Leaderboard", "Done"); signed out, the service's own word that
    // it is not there ("Game Service Unavailable", "Player is not signed in", "OK"). The
    // completion runs once the player has closed it. Main thread.
    static constexpr const char* kLeaderboardTitle = "Leaderboard";
    static constexpr const char* kUnavailableTitle = "Game Service Unavailable";
    static constexpr const char* kUnavailableMessage = "Player is not signed in";
    void showLeaderboard(const std::string& category, std::function<void()> finished);

    // Makes every report fail with "service error" while on (tests of the retry path).
    void setFailsReports(bool fail);

    // Reads the account from the data folder again (start-up, tests); a broken file is
    // logged and the player is signed out.
    void reload();

    // For the state dump: signed in, player, accepted achievements, best scores, and the
    // achievements still waiting ("cachedAchievements" of the user defaults).
    nlohmann::json dumpJson() const;

private:
    GameService() = default;
    void loadLocked() const;
    bool saveLocked() const;
    std::string refusalLocked(const std::string& name) const;
    void finish(const std::string& what, Completion completion, std::string error);

    mutable std::recursive_mutex mutex_;
    mutable bool loaded_ = false;
    mutable std::string loadedFrom_;
    mutable bool signedIn_ = false;
    mutable std::string player_;
    mutable std::set<std::string> achievements_;
    mutable std::map<std::string, int64_t> scores_;
    bool failReports_ = false;
};
