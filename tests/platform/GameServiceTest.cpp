/*
 * Exercises the shared game service's sign-in, its achievement and score reports, and the account
 * it saves on disk. The service is one object that outlives each test, so the fixture points the
 * saved data at a fresh directory and reloads it. Answers come through the main queue: a test
 * calls the service, drains the queue and only then looks at the result. An empty error string
 * means the report was accepted.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TestSupport.h"
#include "platform/GameService.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace {

class GameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: blocks left in the queue by an earlier test are run off first, and
        // the data directory is set before reload(), which reads the account from there.
        MainQueue::setMainThread();
        MainQueue::drain();
        UserDefaults::setDataDirectory(dir.path());
        service().setFailsReports(false);
        service().reload();
    }
    void TearDown() override {
        // The failure switch sits in the shared service, so it is put back for whatever runs next.
        service().setFailsReports(false);
        MainQueue::drain();
    }
    static GameService& service() { return GameService::shared(); }

    // Reports an achievement and answers the completion's error once the main queue has run it.
    std::string report(const std::string& id) {
        // Success is the empty string, so the start value must differ from it to tell an accepted
        // report from a completion that never ran. The lambda refers to this local, so the drain
        // has to come before the return.
        std::string error = "<no answer>";
        service().reportAchievement(id, 100, [&](const std::string& e) { error = e; });
        EXPECT_EQ(error, "<no answer>") << "the completion must wait for the main queue";
        MainQueue::drain();
        return error;
    }

    TempDir dir;
};

TEST_F(GameServiceTest, SignedOutByDefaultReportsFailUntilThePlayerSignsIn) {
    EXPECT_FALSE(service().isAuthenticated());
    std::string auth = "<no answer>";
    service().authenticateLocalPlayer([&](const std::string& e) { auth = e; });
    MainQueue::drain();
    EXPECT_EQ(auth, "not signed in");
    EXPECT_EQ(report("grumbo.achievement.first"), "not signed in");
    EXPECT_TRUE(service().reportedAchievements().empty());

    Ptr<Object> observer = make<Object>();
    int changes = 0;
    NotificationCenter::defaultCenter().addObserver(observer.get(), kGameServiceAuthenticationDidChangeNotification,
                                                    [&](Notification*) { ++changes; });
    service().signIn("Tester");
    service().signIn("Tester");  // no change, no second notification
    MainQueue::drain();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(report("grumbo.achievement.first"), "");
    EXPECT_EQ(service().reportedAchievements(), std::set<std::string>{"grumbo.achievement.first"});

    // The account and what it accepted outlive the run.
    service().reload();
    EXPECT_TRUE(service().isAuthenticated());
    EXPECT_EQ(service().playerName(), "Tester");
    EXPECT_EQ(service().reportedAchievements().count("grumbo.achievement.first"), 1u);
    nlohmann::json dump = service().dumpJson();
    EXPECT_EQ(dump["signedIn"], true);
    EXPECT_EQ(dump["reportedAchievements"], nlohmann::json::array({"grumbo.achievement.first"}));

    service().signOut();
    MainQueue::drain();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(report("grumbo.achievement.second"), "not signed in");
    // The observer's block refers to the local `changes`, so it must be gone before this test
    // returns.
    NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(GameServiceTest, AFailingServiceAcceptsNothing) {
    // Signed in first, so that the error comes from the failure switch and not from a missing
    // player.
    service().signIn("Tester");
    service().setFailsReports(true);
    EXPECT_EQ(report("grumbo.achievement.first"), "service error");
    std::string scoreError;
    service().reportScore(10, "fish", [&](const std::string& e) { scoreError = e; });
    MainQueue::drain();
    EXPECT_EQ(scoreError, "service error");
    EXPECT_TRUE(service().reportedAchievements().empty());
    EXPECT_EQ(service().bestScoreForCategory("fish"), 0);
}

TEST_F(GameServiceTest, ReportsFromBackgroundThreadsAnswerOnTheMainThread) {
    service().signIn("Tester");
    std::vector<std::thread::id> answeredOn;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            service().reportAchievement("a" + std::to_string(i), 100,
                                        [&](const std::string&) { answeredOn.push_back(std::this_thread::get_id()); });
            service().reportScore(100 - i, "fish", nullptr);
        });
    // The completions append to answeredOn without a lock. That works because they run in the
    // drain below, on one thread, after the workers have ended.
    for (auto& t : threads) t.join();
    MainQueue::drain();
    ASSERT_EQ(answeredOn.size(), 4u);
    for (auto id : answeredOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(service().reportedAchievements().size(), 4u);
    EXPECT_EQ(service().bestScoreForCategory("fish"), 100);  // the board keeps the best
}

TEST_F(GameServiceTest, AnUnreadableAccountSignsThePlayerOut) {
    // The text stops before its dict and plist are closed, yet it already says signedIn is true; a
    // reader that kept what it had parsed so far would leave the player signed in.
    writeText(dir.file("GameService.plist"), "<plist><dict><key>signedIn</key><true/>");
    LogCapture log;
    service().reload();
    EXPECT_FALSE(service().isAuthenticated());
    EXPECT_TRUE(log.contains("GameService.plist"));
}

}  // namespace
