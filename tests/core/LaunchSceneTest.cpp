// The launch scene's notification schedule and its store-version check.
#include <gtest/gtest.h>

#include <ctime>

#include "core/HXLaunchNode.h"
#include "platform/LocalNotifications.h"
#include "platform/SystemAlert.h"
#include "tests/core/StartTestSupport.h"

namespace {
// Calls the launch node's methods directly, without running its scene. The stored defaults, the
// reachability and the bundle version are set first; the outcome is then read from the shared
// centres for alerts, notifications and opened links. Answering an alert by its button index
// carries control on to the store link or to the stored permission and its schedule. The centres
// are shared by the whole run, so alerts are reset on both sides of a test and notifications
// reloaded before it.
class LaunchScene : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        SystemAlertCenter::shared().reset();
        LocalNotificationCenter::shared().reload();
        launch_ = make<HXLaunchNode>();
    }
    void TearDown() override {
        // Cleared before the node is released, so that no open alert outlives the node that raised
        // it.
        SystemAlertCenter::shared().reset();
        launch_ = nullptr;
        StartFixture::TearDown();
    }
    Ptr<HXLaunchNode> launch_;
};

// Works in local time, because a date near midnight can fall on another weekday in UTC.
int localWeekday(double t) {
    time_t s = static_cast<time_t>(t);
    tm parts{};
    localtime_r(&s, &parts);
    return parts.tm_wday;  // 0 is Sunday
}
}  // namespace

TEST_F(LaunchScene, AllowedNotificationsScheduleThirteenRemindersAndTheHolidays) {
    defaults()->setBoolForKey(true, HXLaunchNode::kNotificationAvailableKey);
    launch_->registerNotifications();
    const auto& all = LocalNotificationCenter::shared().scheduledLocalNotifications();
    // Thirteen reminders, one fixed day that repeats yearly, and four single dates for the day
    // that moves: 18 in all.
    ASSERT_EQ(all.size(), 13u + 1u + 4u);
    int reminders = 0, moving = 0;
    for (const LocalNotification& n : all) {
        if (n.alertAction == "Play") {
            ++reminders;
            // The week is the reminder's place in the list, so the check relies on the order of
            // scheduling. Weeks 1 to 10 fire once with their number as badge; 11 to 13 repeat
            // monthly with the badge held at 10.
            const int week = reminders;
            EXPECT_EQ(n.applicationIconBadgeNumber, week <= 10 ? week : 10) << week;
            EXPECT_EQ(n.repeatInterval, week <= 10 ? LocalNotification::Repeat::None : LocalNotification::Repeat::Month);
        } else if (n.alertBody == "Fixed day") {
            EXPECT_EQ(n.repeatInterval, LocalNotification::Repeat::Year);
        } else if (n.alertBody == "Moving day") {
            ++moving;
            EXPECT_EQ(n.alertAction, "PLAY NOW!");
            // This is not always the fourth Friday: when November begins on a Friday, the fourth
            // Thursday is the 28th and the day wanted is the 29th, the fifth Friday.
            EXPECT_EQ(localWeekday(n.fireDate), 5) << "the Friday after the fourth Thursday of November";
        }
    }
    EXPECT_EQ(reminders, 13);
    EXPECT_EQ(moving, 4);
}

TEST_F(LaunchScene, RefusedNotificationsScheduleNothing) {
    defaults()->setBoolForKey(false, HXLaunchNode::kNotificationAvailableKey);
    launch_->registerNotifications();
    EXPECT_TRUE(LocalNotificationCenter::shared().scheduledLocalNotifications().empty());
}

TEST_F(LaunchScene, ANewerStoreVersionAsksToUpdateAndUpdateNowOpensTheStorePage) {
    Application::shared().infoDictionary()->setObjectForKey("1.9", "CFBundleVersion");
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    // The same version, an older one and no answer at all must each leave the player undisturbed.
    launch_->obtainedAppStoreVersion(std::string("1.9"));
    launch_->obtainedAppStoreVersion(std::string("1.08"));
    launch_->obtainedAppStoreVersion(std::nullopt);
    EXPECT_EQ(SystemAlertCenter::shared().currentAlert(), nullptr) << "not newer: no alert";

    // Versions compare part by part: 10 is more than 9, although 1.10 is less than 1.9 as a
    // decimal number and also sorts before it as text.
    launch_->obtainedAppStoreVersion(std::string("1.10"));
    SystemAlert* alert = SystemAlertCenter::shared().currentAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "AWESOME NEWS!");
    EXPECT_EQ(alert->tag(), HXLaunchNode::kUpdateAlertTag);
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"Later", "Update now"}));
    // The answer is an index into the button titles, so 1 is "Update now".
    EXPECT_TRUE(SystemAlertCenter::shared().answerCurrentAlert(1));
    ASSERT_EQ(Links::openedURLs().size(), 1u);
    EXPECT_EQ(Links::openedURLs()[0], "https://store.test/app/id123");
}

TEST_F(LaunchScene, WithoutWiFiTheUpdateAlertOnlyTellsToConnect) {
    Application::shared().infoDictionary()->setObjectForKey("1.9", "CFBundleVersion");
    // The network can be reached, but not over WiFi: the newer version is still announced, with a
    // single button and no link to follow.
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWWAN);
    launch_->obtainedAppStoreVersion(std::string("2.0"));
    SystemAlert* alert = SystemAlertCenter::shared().currentAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"Ok"}));
    SystemAlertCenter::shared().answerCurrentAlert(0);
    EXPECT_TRUE(Links::openedURLs().empty());
}

TEST_F(LaunchScene, ThePermissionAnswerIsKept) {
    launch_->askForNotifications();
    SystemAlert* alert = SystemAlertCenter::shared().currentAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), HXLaunchNode::kPermissionAlertTag);
    SystemAlertCenter::shared().answerCurrentAlert(1);
    EXPECT_TRUE(defaults()->boolForKey(HXLaunchNode::kNotificationAvailableKey));
    // Granting permission schedules at once, giving the same 13 + 1 + 4 entries as a direct call.
    EXPECT_EQ(LocalNotificationCenter::shared().scheduledLocalNotifications().size(), 18u);
    // Asked once: the next launch does not ask again.
    launch_->askForNotifications();
    EXPECT_EQ(SystemAlertCenter::shared().currentAlert(), nullptr);
}
