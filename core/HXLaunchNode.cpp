/*
 * Drives the start-up as a chain of callbacks in which every stage ends by starting the next one.
 * The finished transition leads to the permission question or past it, then to scheduling, then to
 * the version lookup or past it, and at last to the load. Both alerts report back to one delegate
 * method, which tells them apart by tag and picks the chain up again. The stored answer under
 * kNotificationAvailableKey links the stages across launches, and gameLoaded_ lets the load run
 * once per node. A new branch must still end in loadGameOnNextFrame, or the loading picture stays
 * up.
 */
#include "core/HXLaunchNode.h"

#include <algorithm>

#include "audio/JQDirector.h"
#include "core/HXElementsLoader.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/TzoShapeCache.h"
#include "engine/NSBackRandomizer.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTransition.h"
#include "platform/Calendar.h"
#include "platform/GameSettings.h"
#include "platform/Links.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/StoreLookup.h"
#include "platform/UserDefaults.h"
#include "platform/VersionCompare.h"
#include "ui/HXNotepadItemsDataSource.h"
#include "ui/HXNotepadMainPageDataSource.h"
#include "ui/HXNotepadStuffDataSource.h"
#include "ui/NSURLLinks.h"

namespace {
// Both lengths are in seconds, the unit in which fire dates are added up below.
constexpr double kWeek = 604800;
constexpr double kDay = 86400;
constexpr const char* kHolidaysFile = "LocalNotifications.plist";

// Every texture the node and the nodes below it draw with, once each.
void collectTextures(const QKNode* node, std::vector<Ptr<QKTexture2D>>& textures) {
    if (const auto* textured = dynamic_cast<const QKTextureProtocol*>(node)) {
        QKTexture2D* t = textured->texture();
        // Compares by pointer, so two sprites cut from one sheet add that sheet once. The list may
        // already hold textures from an earlier call.
        if (t && std::none_of(textures.begin(), textures.end(), [t](const Ptr<QKTexture2D>& h) { return h.get() == t; }))
            textures.emplace_back(t);
    }
    for (const auto& child : node->children()) collectTextures(child.get(), textures);
}

// The cells of the data source's first page, made as the notepad makes them, for their textures.
void collectFirstPageTextures(HXNotepadDataSource& source, std::vector<Ptr<QKTexture2D>>& textures) {
    // The smaller of the two counts: a source with 3 cells and room for 8 on a page gives 3. The
    // sources are asked without a notepad, hence the null arguments. Each cell is dropped at the
    // end of its turn, and the references in the list keep its textures.
    const unsigned count = std::min(source.cellsNumberForNotepad(nullptr), source.cellsPerPageNumberForNotepad(nullptr));
    for (unsigned i = 0; i < count; ++i)
        if (Ptr<QKNode> cell = source.notepadCellWithIndex(nullptr, i)) collectTextures(cell.get(), textures);
}
}  // namespace

const std::vector<std::string>& HXLaunchNode::shapeFiles() {
    static const std::vector<std::string> files{"HXShapes.plist",  "HXDulvo.plist",   "PEBrelta.plist",
                                                "PEBrelta2.plist", "PETovsel.plist",  "PEGarvu.plist",
                                                "PEHemlin.plist",  "PEJastro.plist",  "PELurvik.plist",
                                                "PENembo.plist",   "PEPardel.plist"};
    return files;
}

const std::vector<std::string>& HXLaunchNode::reminderTexts() {
    static const std::vector<std::string> texts{
        "Grumbo is missing you! Play the game and make him happy!",
        "Two weeks without Grumbo? C'mon, do not forget about your best friend!",
        "You haven't played the game for a long time! Play with Grumbo and let off steam!",
        "Help! Grumbo is in trouble! Launch the game and find out what happened!"};
    return texts;
}

const std::vector<std::string>& HXLaunchNode::notificationSounds() {
    static const std::vector<std::string> sounds{"grumbo_achievement_05.wav", "bored_11.wav",
                                                 "grumbo_hangs_out16.wav",    "grumbo_hangs_out17.wav",
                                                 "grumbo_hangs_out29.wav",    "second_load7.wav"};
    return sounds;
}

Ptr<HXLaunchNode> HXLaunchNode::node() {
    Ptr<HXLaunchNode> scene = make<HXLaunchNode>();
    if (!scene->init()) return nullptr;
    return scene;
}

HXLaunchNode::HXLaunchNode() = default;
HXLaunchNode::~HXLaunchNode() = default;

// A missing picture is no failure: the node then comes up empty and the start-up goes on.
bool HXLaunchNode::init() {
    if (Ptr<QKSprite> picture = QKSprite::spriteWithFile("Loading.png")) {
        picture->setAnchorPoint(Point(0, 0));
        addChild(picture.get());
    }
    // The other edition's check runs only when the player state reports it missing,
    // which it never does.
    return true;
}

void HXLaunchNode::onEnterTransitionDidFinish() {
    QKScene::onEnterTransitionDidFinish();
    askForNotifications();
}

void HXLaunchNode::askForNotifications() {
    // Tests whether an answer is stored, not what it is. A stored "no" is a value too, so a player
    // who refused is not asked again; registerNotifications reads the answer itself.
    if (!UserDefaults::standardUserDefaults()->objectForKey(kNotificationAvailableKey).isNull()) {
        registerNotifications();
        return;
    }
    Ptr<SystemAlert> alert = SystemAlert::alertWithTitle(
        "\"Ruckamo\" Would Like to Send You Local Notifications",
        "Notifications may include alerts, sounds and icon badges. These can be configured in Settings. ", this,
        "Don't Allow", {"OK"});
    alert->setTag(kPermissionAlertTag);
    alert->show();
}

void HXLaunchNode::registerNotifications() {
    if (UserDefaults::standardUserDefaults()->boolForKey(kNotificationAvailableKey)) {
        LocalNotificationCenter& center = LocalNotificationCenter::shared();
        // Every launch schedules the whole set anew, so the old one has to go first or the
        // reminders would pile up. As the dates count from now, each launch also pushes the first
        // reminder a full week ahead.
        center.cancelAllLocalNotifications();
        const auto& sounds = notificationSounds();
        const auto& texts = reminderTexts();
        // Needs at least two sounds in the list: size() is unsigned and the subtraction would wrap
        // round below that. The six names give 4, the figure the holiday greetings use directly.
        Ptr<NSBackRandomizer> soundPick = NSBackRandomizer::randomizerWithStackSize(
            static_cast<uint32_t>(sounds.size() - 2));
        Ptr<NSBackRandomizer> textPick = NSBackRandomizer::randomizerWithStackSize(2);
        const double now = Calendar::now();
        // Weeks 1 to 10 fire once each, with the week as the badge; weeks 11 to 13 repeat monthly
        // with the badge held at 10. So w = 3 fires 1814400 s from now with badge 3, and w = 12
        // shows badge 10 and comes back every month.
        for (int w = 1; w <= 13; ++w) {
            LocalNotification n;
            n.fireDate = now + w * kWeek;
            n.alertBody = texts[textPick->getRandomWithMaximum(static_cast<uint32_t>(texts.size()))];
            n.alertAction = "Play";
            n.applicationIconBadgeNumber = w <= 10 ? w : 10;
            n.soundName = sounds[soundPick->getRandomWithMaximum(static_cast<uint32_t>(sounds.size()))];
            n.repeatInterval = w <= 10 ? LocalNotification::Repeat::None : LocalNotification::Repeat::Month;
            center.scheduleLocalNotification(n);
        }
        // Has to follow the cancelling above, which would wipe the greetings as well.
        registerHolidayNotifications();
    }
    // Whether or not notifications are allowed: the version check, or straight on.
    if (HXGlobalStatistic::sharedStatistic()->isFirstLaunchAfterInstall() || !Reachability::isReachable()) {
        loadGameOnNextFrame();
    } else {
        // From here the load waits for the lookup's answer and, if there is an update, for the
        // alert to be dismissed.
        getAppStoreVersionInBackground();
    }
}

void HXLaunchNode::registerHolidayNotifications() {
    Dictionary* holidays = QKFileCache::sharedFileCache()->dictionaryWithFile(kHolidaysFile);
    if (!holidays) return;
    const auto& sounds = notificationSounds();
    Ptr<NSBackRandomizer> soundPick = NSBackRandomizer::randomizerWithStackSize(4);
    LocalNotificationCenter& center = LocalNotificationCenter::shared();
    const int thisYear = Calendar::yearOfDate(Calendar::now());
    for (const auto& [name, value] : holidays->map()) {
        Dictionary* entry = value.dictionary();
        if (!entry) continue;
        LocalNotification n;
        n.alertBody = entry->stringValueForKeyDefaultValue("Body", "");
        n.alertAction = "PLAY NOW!";
        n.soundName = sounds[soundPick->getRandomWithMaximum(static_cast<uint32_t>(sounds.size()))];
        // A fixed date needs a single notification that repeats yearly, and it wins over the month
        // and weekday fields. An unreadable one costs only its own entry.
        if (entry->has("DateString")) {
            std::optional<double> date =
                Calendar::dateFromDayMonthYearString(entry->stringValueForKeyDefaultValue("DateString", ""));
            if (!date) {
                QKLog("holiday notification %s: unreadable \"DateString\"", name.c_str());
                continue;
            }
            n.fireDate = *date;
            n.repeatInterval = LocalNotification::Repeat::Year;
            center.scheduleLocalNotification(n);
            continue;
        }
        // A holiday tied to a weekday: Month 11 with Week 4 means the fourth such weekday of
        // November, at 10:00.
        Calendar::DateComponents c;
        c.month = entry->intValueForKeyDefaultValue("Month", 0);
        c.weekdayOrdinal = entry->intValueForKeyDefaultValue("Week", 0);
        c.weekday = entry->intValueForKeyDefaultValue("DayOfWeek", 0);
        c.hour = 10;
        c.minute = 0;
        // Such a day moves from year to year, so a yearly repeat would miss it. Four single
        // notifications are made instead, for example 2030 to 2033, and later launches extend the
        // range. All four share the sound picked above.
        for (int year = thisYear; year < thisYear + 4; ++year) {
            c.year = year;
            n.fireDate = Calendar::dateFromComponents(c);
            // The date is computed afresh for each year, so the added days don't build up over the
            // loop.
            if (entry->has("AddDays")) n.fireDate += entry->intValueForKeyDefaultValue("AddDays", 0) * kDay;
            n.repeatInterval = LocalNotification::Repeat::None;
            center.scheduleLocalNotification(n);
        }
    }
}

void HXLaunchNode::getAppStoreVersionInBackground() {
    // The callback's copy of this reference keeps the node alive until the lookup answers.
    Ptr<HXLaunchNode> self(this);
    StoreLookup::lookUpVersionInBackground(
        NSURL::itunesDataURLWithID(GameSettings::shared().appStoreID()),
        [self](std::optional<std::string> version) { self->obtainedAppStoreVersion(version); });
}

void HXLaunchNode::obtainedAppStoreVersion(const std::optional<std::string>& version) {
    const std::string current = HXGlobalStatistic::currentVersion();
    // A failed lookup counts as no update, so it can't hold up the game.
    if (!version || !isVersionNewer(*version, current)) {
        loadGameOnNextFrame();
        return;
    }
    Ptr<SystemAlert> alert;
    if (Reachability::currentReachabilityStatus() == Reachability::Status::ReachableViaWiFi) {
        alert = SystemAlert::alertWithTitle(
            "AWESOME NEWS!", "New update is available - don't miss that new weapons and amazing features!", this,
            "Later", {"Update now"});
        // Only the Wi-Fi alert offers the store and carries this tag; the other has a single
        // button, and dismissing it just loads the game.
        alert->setTag(kUpdateAlertTag);
    } else {
        alert = SystemAlert::alertWithTitle(
            "AWESOME NEWS!", "New update is available - connect to Wi-Fi and enjoy all this new weapons and amazing features",
            this, "Ok", {});
    }
    alert->show();
}

void HXLaunchNode::alertViewDidDismissWithButtonIndex(SystemAlert* alert, int buttonIndex) {
    if (alert->tag() == kPermissionAlertTag) {
        // Stored before the call below, which reads it back. Index 1 is the first button after the
        // cancel button, here "OK".
        UserDefaults::standardUserDefaults()->setBoolForKey(buttonIndex == 1, kNotificationAvailableKey);
        registerNotifications();
        return;
    }
    // Requested before the store opens, so the game loads whichever button was pressed.
    loadGameOnNextFrame();
    if (alert->tag() == kUpdateAlertTag && buttonIndex == 1)
        Links::openURL(NSURL::appStoreLinkForAppleID(GameSettings::shared().appStoreID()));
}

void HXLaunchNode::loadGameOnNextFrame() {
    // Even with no delay the load runs from the scheduler, so the alert or lookup callback returns
    // before the long work begins.
    runSelectorAfterDelay(this, callfunc_selector(HXLaunchNode::loadGame), 0);
}

void HXLaunchNode::loadGame() {
    if (gameLoaded_) return;
    // Set before the work and never cleared, so isGameLoaded() says that loading has begun, even
    // if no game scene could be made.
    gameLoaded_ = true;
    loadPhysicShapes();
    loadSpriteFrames();
    JQDirector::sharedDirector()->cacheCAFFiles();
    Ptr<HXGameScene> game = HXGameScene::node();
    if (!game) {
        QKLog("the game scene could not be made");
        return;
    }
    game->holdTextures(loadFirstNotepadPages());
    startGameWithScene(game.get());
}

std::vector<Ptr<QKTexture2D>> HXLaunchNode::loadFirstNotepadPages() {
    // One list passes through all the pages, so a texture they share is held once.
    std::vector<Ptr<QKTexture2D>> textures;
    collectFirstPageTextures(*HXNotepadMainPageDataSource::dataSource(), textures);
    collectFirstPageTextures(*HXNotepadStuffDataSource::dataSource(), textures);
    // Missing or empty categories only shorten the list; the main and stuff pages are already in
    // it.
    if (Array* categories = HXElementsLoader::sharedLoader()->itemCategories(); categories && categories->count() > 0) {
        if (const Dictionary* first = categories->at(0).dictionary()) {
            if (Ptr<HXNotepadItemsDataSource> items =
                    HXNotepadItemsDataSource::dataSourceWithCategory(first->stringValueForKeyDefaultValue("key", "")))
                collectFirstPageTextures(*items, textures);
        }
    }
    return textures;
}

void HXLaunchNode::loadPhysicShapes() {
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    for (const auto& file : shapeFiles()) shapes->addShapesWithFile(file);
}

void HXLaunchNode::loadSpriteFrames() {
    Array* sheets = QKFileCache::sharedFileCache()->arrayWithFile(kSpriteFrameFilesFile);
    if (!sheets) {
        QKLog("missing resource: %s", kSpriteFrameFilesFile);
        // Without the list the load still goes on, just with no frames added here.
        return;
    }
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    for (const Value& v : sheets->items()) {
        // Entries are base names without an extension: "Menu" would load Menu.plist with Menu.png.
        // Blank or non-text entries are passed over.
        if (!v.isString() || v.asString().empty()) continue;
        frames->addSpriteFramesWithFileTextureName(v.asString() + ".plist", v.asString() + ".png");
    }
}

void HXLaunchNode::startGameWithScene(QKScene* scene) {
    QKDirector::sharedDirector()->replaceScene(QKTransitionFade::transitionWithDurationScene(0.5f, scene).get());
}
