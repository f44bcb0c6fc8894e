/*
 * Keeps the scheduled notifications and the icon badge in memory and mirrors them to a property
 * list in the data folder. The public calls that read or change the schedule go through
 * ensureLoaded first, which reads the file when the folder is new. A change then only sets
 * savePending_ and queues a flush, so many changes share one write. Saving goes to loadedFrom_,
 * the file the data came from, not to whatever folder is current.
 */
#include "platform/LocalNotifications.h"

#include <cmath>

#include "platform/Calendar.h"
#include "platform/DataFile.h"
#include "platform/MainQueue.h"
#include "platform/StateDump.h"
#include "platform/UserDefaults.h"

namespace {
constexpr const char* kScheduleFile = "ScheduledNotifications.plist";

const char* repeatName(LocalNotification::Repeat r) {
    switch (r) {
        case LocalNotification::Repeat::None: return "none";
        case LocalNotification::Repeat::Year: return "year";
        case LocalNotification::Repeat::Month: return "month";
        case LocalNotification::Repeat::Week: return "week";
        case LocalNotification::Repeat::Day: return "day";
    }
    return "none";
}

// Reads back the words repeatName writes, so these words are part of the file format. An unknown
// word means no repeat, and a new interval must be added both to the switch and to this list.
LocalNotification::Repeat repeatFromName(const std::string& s) {
    using R = LocalNotification::Repeat;
    for (R r : {R::Year, R::Month, R::Week, R::Day})
        if (s == repeatName(r)) return r;
    return R::None;
}
}  // namespace

double LocalNotification::nextFireDateAfter(double now) const {
    if (repeatInterval == Repeat::None || fireDate >= now) return fireDate;
    switch (repeatInterval) {
        case Repeat::Day:
        case Repeat::Week: {
            double step = repeatInterval == Repeat::Day ? 86400.0 : 604800.0;
            // Rounding up gives the first firing not before now. A daily one from 1000, asked at
            // 90000, has 89000 / 86400 = 1.03, so k is 2 and the answer 173800; asked at exactly
            // 87400 it answers 87400.
            double k = std::ceil((now - fireDate) / step);
            return fireDate + k * step;
        }
        case Repeat::Month:
        case Repeat::Year: {
            int step = repeatInterval == Repeat::Year ? 12 : 1;
            // Counted from the fire date each time, so a 31st stays the 31st where it can.
            for (int k = 1; k < 12 * 1000; ++k) {
                double t = Calendar::dateByAddingMonths(fireDate, k * step);
                if (t >= now) return t;
            }
            // Reached when 11,999 steps do not get to now, which is nearly a thousand years for a
            // monthly repeat; the bound keeps the loop finite.
            return fireDate;
        }
        case Repeat::None: break;
    }
    return fireDate;
}

Ptr<Dictionary> LocalNotification::dictionaryRepresentation(double now) const {
    Ptr<Dictionary> d = Dictionary::create();
    d->setObjectForKey(Value(Calendar::localDateString(fireDate)), "fireDate");
    // This is the value ensureLoaded reads back. The two date strings beside it are for people,
    // and editing them in the file changes nothing.
    d->setObjectForKey(Value(fireDate), "fireDateSeconds");
    d->setObjectForKey(Value(Calendar::localDateString(nextFireDateAfter(now))), "nextFireDate");
    d->setObjectForKey(Value(alertBody), "alertBody");
    d->setObjectForKey(Value(alertAction), "alertAction");
    d->setObjectForKey(Value(applicationIconBadgeNumber), "applicationIconBadgeNumber");
    d->setObjectForKey(Value(soundName), "soundName");
    d->setObjectForKey(Value(repeatName(repeatInterval)), "repeatInterval");
    return d;
}

LocalNotificationCenter& LocalNotificationCenter::shared() {
    static LocalNotificationCenter c;
    return c;
}

std::string LocalNotificationCenter::scheduleFilePath() { return UserDefaults::dataDirectory() + "/" + kScheduleFile; }

// The schedule follows the data folder: a new folder (tests, --data-dir) is read afresh.
void LocalNotificationCenter::ensureLoaded() {
    std::string path = scheduleFilePath();
    if (loaded_ && loadedFrom_ == path) return;
    flush();  // what was changed belongs to the folder it was read from
    loaded_ = true;
    // Must follow the flush, since save() writes to loadedFrom_; set earlier, it would put the old
    // folder's schedule into the new one.
    loadedFrom_ = path;
    // Emptied before the file is read, so a missing or broken file does not leave the previous
    // folder's entries behind.
    scheduled_.clear();
    badge_ = 0;
    Ptr<Dictionary> d = readDataFileDictionary(path, "local notifications", "the schedule starts empty");
    if (!d) return;
    badge_ = d->intValueForKeyDefaultValue("applicationIconBadgeNumber", 0);
    if (Array* list = d->arrayForKey("notifications")) {
        for (const Value& v : *list) {
            Dictionary* e = v.dictionary();
            // An entry without a numeric fire date is dropped by itself and the rest are still
            // loaded.
            if (!e || !e->objectForKey("fireDateSeconds").isNumber()) continue;
            LocalNotification n;
            n.fireDate = e->objectForKey("fireDateSeconds").asDouble();
            n.alertBody = e->stringValueForKeyDefaultValue("alertBody", "");
            n.alertAction = e->stringValueForKeyDefaultValue("alertAction", "");
            n.applicationIconBadgeNumber = e->intValueForKeyDefaultValue("applicationIconBadgeNumber", 0);
            n.soundName = e->stringValueForKeyDefaultValue("soundName", "");
            n.repeatInterval = repeatFromName(e->stringValueForKeyDefaultValue("repeatInterval", "none"));
            scheduled_.push_back(std::move(n));
        }
    }
}

void LocalNotificationCenter::reload() {
    // Waiting changes are written first, as the read that follows replaces everything in memory.
    flush();
    loaded_ = false;
    ensureLoaded();
}

bool LocalNotificationCenter::save() const {
    // One time for the whole list, so every nextFireDate in the file is reckoned from the same
    // moment.
    double now = Calendar::now();
    Ptr<Dictionary> root = Dictionary::create();
    root->setObjectForKey(Value(badge_), "applicationIconBadgeNumber");
    Ptr<Array> list = Array::create();
    for (const auto& n : scheduled_) list->add(Value(n.dictionaryRepresentation(now)));
    root->setObjectForKey(Value(list), "notifications");
    return writeDataFileDictionary(root.get(), loadedFrom_);
}

void LocalNotificationCenter::changed() {
    // The first change queues the flush and later ones ride along. If flush() is called directly
    // in between, the queued one finds nothing waiting and does nothing.
    if (savePending_) return;
    savePending_ = true;
    MainQueue::async([] { LocalNotificationCenter::shared().flush(); });
}

bool LocalNotificationCenter::flush() {
    if (!savePending_) return true;
    // Lowered whatever the write answers, so after a failure the next attempt comes with the next
    // change.
    savePending_ = false;
    return save();
}

void LocalNotificationCenter::scheduleLocalNotification(const LocalNotification& n) {
    ensureLoaded();
    // Appends without looking for an equal entry, so scheduling the same notification twice lists
    // it twice.
    scheduled_.push_back(n);
    changed();
}

void LocalNotificationCenter::cancelAllLocalNotifications() {
    ensureLoaded();
    // The badge is kept; it has its own setter.
    scheduled_.clear();
    changed();
}

void LocalNotificationCenter::setApplicationIconBadgeNumber(int n) {
    ensureLoaded();
    if (n < 0) n = 0;
    // Setting the same number again costs no write. Negative numbers have become 0 by now, so -3
    // on a badge of 0 also ends here.
    if (n == badge_) return;
    badge_ = n;
    changed();
}

nlohmann::json LocalNotificationCenter::dumpJson() const {
    // Even a dump may have to load the file first, and on a change of folder that also writes what
    // is waiting.
    const_cast<LocalNotificationCenter*>(this)->ensureLoaded();
    double now = Calendar::now();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : scheduled_) list.push_back(jsonFromValue(Value(n.dictionaryRepresentation(now))));
    return {{"applicationIconBadgeNumber", badge_}, {"scheduled", list}};
}
