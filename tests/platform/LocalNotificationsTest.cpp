/*
 * Checks the calendar functions and the shared notification center against literal dates, under a
 * fixed time zone and a clock that stands still. The fixture installs both before each test,
 * points the data directory at a scratch folder and reloads the center, which is one object for
 * the whole process. Expected instants are built in UTC and compared with what the code reads or
 * writes in local time. The schedule tests go through the file: they change the center, drain the
 * main queue, read the property list back, then reload.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "TestSupport.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"

namespace {

// Central European time with its summer time, written out so no zone database is needed.
class LocalTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // getenv's pointer may not survive the setenv below, so the text is copied first. hadTZ
        // keeps an unset variable apart from one set to an empty text, since the two are restored
        // differently.
        const char* tz = std::getenv("TZ");
        hadTZ = tz != nullptr;
        if (tz) oldTZ = tz;
        // POSIX counts offsets westward, so CET-1 means one hour ahead of UTC. Summer time runs
        // from the last Sunday of March to the last Sunday of October, ending at 03:00. The C
        // library takes the new rule up with tzset().
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        // 1 June 2027, 12:00 UTC.
        Clock::setShared(std::make_shared<ManualClock>(0.0, 1811851200.0));
        UserDefaults::setDataDirectory(dir.path());
        // Has to come after the directory is changed, or the center could still hold an earlier
        // test's schedule.
        LocalNotificationCenter::shared().reload();
    }
    void TearDown() override {
        Clock::setShared(nullptr);
        if (hadTZ) setenv("TZ", oldTZ.c_str(), 1);
        else unsetenv("TZ");
        // Makes the C library drop the test zone again for the tests that follow in this process.
        tzset();
    }
    // timegm reads the fields as UTC whatever TZ says, so the expected values do not pass through
    // the zone conversion under test. The tm struct counts years from 1900 and months from 0,
    // hence the two subtractions.
    static double utc(int y, int mo, int d, int h, int mi) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        return static_cast<double>(timegm(&tm));
    }
    TempDir dir;
    bool hadTZ = false;
    std::string oldTZ;
};

TEST_F(LocalTimeTest, FixedDatesAreReadInLocalTime) {
    EXPECT_EQ(Calendar::dateFromDayMonthYearString("25-12-2027 10:00"), utc(2027, 12, 25, 9, 0));  // winter, +1
    EXPECT_EQ(Calendar::dateFromDayMonthYearString("04-07-2027 18:30"), utc(2027, 7, 4, 16, 30));  // summer, +2
    // Parsing is strict: two-digit fields, dashes, and a day that exists in its month. An
    // impossible date is refused and not carried over, so 31 February does not become 3 March.
    for (const char* bad : {"31-02-2027 10:00", "29-02-2027 10:00", "1-12-2027 10:00", "25-13-2027 10:00",
                            "25-12-2027 24:00", "25-12-2027", "25/12/2027 10:00", "2x-12-2027 10:00", ""})
        EXPECT_FALSE(Calendar::dateFromDayMonthYearString(bad).has_value()) << bad;
    EXPECT_TRUE(Calendar::dateFromDayMonthYearString("29-02-2028 10:00").has_value());
    EXPECT_EQ(Calendar::localDateString(utc(2027, 7, 4, 16, 30)), "2027-07-04 18:30:00 +0200");
}

TEST_F(LocalTimeTest, TheNthWeekdayOfAMonth) {
    struct Case {
        // Filled in the order year, month, weekday, ordinal, hour, minute. Weekdays count from 1
        // for Sunday, so {2027, 11, 5, 4, 10, 0} is the fourth Thursday of November at 10:00.
        Calendar::DateComponents c;
        double want;
    };
    const Case cases[] = {
        // The fourth Thursday of November 2027 is the 25th.
        {{2027, 11, 5, 4, 10, 0}, utc(2027, 11, 25, 9, 0)},
        // The second Sunday of May 2027 is the 9th (summer time).
        {{2027, 5, 1, 2, 10, 0}, utc(2027, 5, 9, 8, 0)},
        // The first Monday of a month that starts on a Monday is the 1st (March 2027).
        {{2027, 3, 2, 1, 10, 0}, utc(2027, 3, 1, 9, 0)},
        // April 2027 has five Fridays; February 2027 has four, so its fifth runs into March.
        {{2027, 4, 6, 5, 10, 0}, utc(2027, 4, 30, 8, 0)},
        {{2027, 2, 6, 5, 10, 0}, utc(2027, 3, 5, 9, 0)},
    };
    // An ordinal the month cannot satisfy is counted on in steps of seven days. The first Friday
    // of February 2027 is the 5th, so the fifth is day 33, and 33 - 28 gives 5 March.
    for (const Case& c : cases)
        EXPECT_EQ(Calendar::dateFromComponents(c.c), c.want)
            << c.c.year << "-" << c.c.month << " weekday " << c.c.weekday << " #" << c.c.weekdayOrdinal << " got "
            << Calendar::localDateString(Calendar::dateFromComponents(c.c));
}

TEST_F(LocalTimeTest, TheScheduleIsWrittenWithLocalDatesAndSurvivesARestart) {
    auto& center = LocalNotificationCenter::shared();
    LocalNotification reminder;
    // Seven days in seconds: 1 June 12:00 UTC becomes 8 June 12:00 UTC, which the file shows as
    // 14:00 +0200.
    reminder.fireDate = Calendar::now() + 604800;
    reminder.alertBody = "Grumbo is missing you!";
    reminder.alertAction = "Play";
    reminder.applicationIconBadgeNumber = 1;
    reminder.soundName = "bored_11.wav";
    LocalNotification holiday;
    holiday.fireDate = *Calendar::dateFromDayMonthYearString("01-01-2027 10:00");  // already past this year
    holiday.alertBody = "Happy new year!";
    holiday.repeatInterval = LocalNotification::Repeat::Year;
    center.cancelAllLocalNotifications();
    center.scheduleLocalNotification(reminder);
    center.scheduleLocalNotification(holiday);
    center.setApplicationIconBadgeNumber(3);
    MainQueue::drain();  // the changes of the frame are written together

    Value file = plist::readFile(LocalNotificationCenter::scheduleFilePath());
    ASSERT_TRUE(file.dictionary());
    Array* list = file.dictionary()->arrayForKey("notifications");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2u);
    Dictionary* first = list->at(0).dictionary();
    EXPECT_EQ(first->stringValueForKeyDefaultValue("fireDate", ""), "2027-06-08 14:00:00 +0200");
    EXPECT_EQ(first->stringValueForKeyDefaultValue("alertBody", ""), "Grumbo is missing you!");
    EXPECT_EQ(first->stringValueForKeyDefaultValue("soundName", ""), "bored_11.wav");
    Dictionary* second = list->at(1).dictionary();
    EXPECT_EQ(second->stringValueForKeyDefaultValue("repeatInterval", ""), "year");
    // The fire date of 1 January 2027 is behind the clock, so the next yearly one is in 2028. It
    // falls in winter and carries +0100, although the file is written in June.
    EXPECT_EQ(second->stringValueForKeyDefaultValue("nextFireDate", ""), "2028-01-01 10:00:00 +0100");
    EXPECT_EQ(file.dictionary()->intValueForKeyDefaultValue("applicationIconBadgeNumber", 0), 3);

    // Stands in for a restart: what follows has to come from the file, in the order of scheduling.
    center.reload();
    ASSERT_EQ(center.scheduledLocalNotifications().size(), 2u);
    EXPECT_EQ(center.scheduledLocalNotifications()[1].repeatInterval, LocalNotification::Repeat::Year);
    EXPECT_EQ(center.scheduledLocalNotifications()[0].applicationIconBadgeNumber, 1);
    EXPECT_EQ(center.applicationIconBadgeNumber(), 3);
    EXPECT_EQ(center.dumpJson()["scheduled"].size(), 2u);

    center.cancelAllLocalNotifications();
    center.setApplicationIconBadgeNumber(0);
    // No drain is called between these changes and the reload, and the cleared state still has to
    // hold.
    center.reload();
    EXPECT_TRUE(center.scheduledLocalNotifications().empty());
    EXPECT_EQ(center.applicationIconBadgeNumber(), 0);
}

TEST_F(LocalTimeTest, MonthlyRepeatsKeepTheirDayWhereTheMonthHasIt) {
    LocalNotification n;
    n.fireDate = *Calendar::dateFromDayMonthYearString("31-01-2027 10:00");
    n.repeatInterval = LocalNotification::Repeat::Month;
    // After 1 June 2027 the next 31st is 30 June (clamped), then 31 July stays the 31st.
    EXPECT_EQ(Calendar::localDateString(n.nextFireDateAfter(Calendar::now())), "2027-06-30 10:00:00 +0200");
    // The day is taken from the original fire date and not from the clamped one before it;
    // stepping on from 30 June would give 30 July.
    EXPECT_EQ(Calendar::localDateString(n.nextFireDateAfter(utc(2027, 7, 1, 0, 0))), "2027-07-31 10:00:00 +0200");
    n.repeatInterval = LocalNotification::Repeat::None;
    // Without a repeat the answer is the fire date itself, even though 31 January is already past
    // on 1 June.
    EXPECT_EQ(n.nextFireDateAfter(Calendar::now()), n.fireDate);
}

TEST_F(LocalTimeTest, ABrokenScheduleFileStartsEmpty) {
    writeText(LocalNotificationCenter::scheduleFilePath(), "<plist><array>");
    // The capture has to exist before reload(), which is where the line naming the damaged file is
    // logged.
    LogCapture log;
    LocalNotificationCenter::shared().reload();
    EXPECT_TRUE(LocalNotificationCenter::shared().scheduledLocalNotifications().empty());
    EXPECT_TRUE(log.contains("ScheduledNotifications.plist"));
}

}  // namespace
