// Local notifications: the game schedules reminders and holiday greetings; nothing is
// shown here, the schedule is written to "ScheduledNotifications.plist" in the data
// folder (every notification with its fire date in local-calendar form), so a player
// or a tester can see what the phone would show and when. Also the application
// icon's badge number. Main thread. The changes of one frame are written together, on
// the next main-queue drain (a launch schedules dozens), or at once by flush().
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Value.h"

struct LocalNotification {
    // How often a notification comes back after its fire date.
    enum class Repeat { None = 0, Year = 4, Month = 8, Week = 256, Day = 16 };

    double fireDate = 0;  // seconds since 1970
    std::string alertBody;
    std::string alertAction;
    int applicationIconBadgeNumber = 0;
    std::string soundName;
    Repeat repeatInterval = Repeat::None;

    // The first firing at or after the time given (the fire date itself when it is still
    // ahead or the notification does not repeat).
    double nextFireDateAfter(double now) const;
    Ptr<Dictionary> dictionaryRepresentation(double now) const;
};

class LocalNotificationCenter {
public:
    static LocalNotificationCenter& shared();

    // The permission to send notifications is the game's own question (asked once, its
    // answer kept in the user defaults); the center only schedules what it is given.
    void scheduleLocalNotification(const LocalNotification& n);
    void cancelAllLocalNotifications();
    const std::vector<LocalNotification>& scheduledLocalNotifications() {
        ensureLoaded();
        return scheduled_;
    }

    void setApplicationIconBadgeNumber(int n);
    int applicationIconBadgeNumber() {
        ensureLoaded();
        return badge_;
    }

    static std::string scheduleFilePath();
    // Writes the schedule now if a change is waiting; answers false when the write failed.
    bool flush();
    // Reads the schedule of the current data folder again (start-up, tests); a broken
    // file is logged and the schedule starts empty.
    void reload();
    // For the state dump: the badge and every scheduled notification.
    nlohmann::json dumpJson() const;

private:
    LocalNotificationCenter() = default;
    void ensureLoaded();
    void changed();
    bool save() const;

    bool loaded_ = false;
    std::string loadedFrom_;
    std::vector<LocalNotification> scheduled_;
    int badge_ = 0;
    bool savePending_ = false;
};
