/*
 * Checks version comparison, game settings, analytics, link opening and network status. Settings
 * come from a dictionary or a property list; secrets among them are handed out as a separate type
 * and must not show up in logs or dumps. Analytics, the run mode, the data directory and the
 * shared settings are process-wide, so tests set what they depend on before the call under test.
 * Files are written under temporary directories.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Analytics.h"
#include "platform/GameSettings.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/RunMode.h"
#include "platform/UserDefaults.h"
#include "platform/VersionCompare.h"

namespace {

TEST(VersionCompare, DigitRunsCompareAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int want;
    };
    // Runs of digits compare by value, so 10 beats 9 and leading zeros do not count: 1.01 equals
    // 1.1. When one version is a prefix of the other, the longer is greater, as with 1.0 against
    // 1.
    const Case cases[] = {
        {"1.10", "1.9", 1},   {"1.9", "1.10", -1}, {"1.9", "1.9", 0},    {"2.0", "1.99", 1},
        {"1.01", "1.1", 0},   {"1.0", "1", 1},     {"1.2b", "1.2a", 1},  {"", "0", -1},
        // Longer than any integer type: no overflow, still numeric.
        {"1.123456789012345678901234", "1.99", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareVersionsNumerically(c.a, c.b), c.want) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, which catches a comparison that treats its
        // two sides differently.
        EXPECT_EQ(compareVersionsNumerically(c.b, c.a), -c.want) << c.b << " vs " << c.a;
    }
    EXPECT_TRUE(isVersionNewer("1.10", "1.9"));
    EXPECT_FALSE(isVersionNewer("1.9", "1.10"));
}

// Gives each test its own settings object loaded from a dictionary, so the shared settings stay
// untouched. The gift URL has no entry here, and the URL test relies on that.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ptr<Dictionary> d = Dictionary::create();
        d->setObjectForKey(Value("ABCDEFGHIJ0123456789"), GameSettings::kAnalyticsKey);
        d->setObjectForKey(Value("offer-wall-secret-value"), GameSettings::kOfferWallSecretKey);
        d->setObjectForKey(Value("12345"), GameSettings::kAppStoreID);
        d->setObjectForKey(Value("https://store.test/lookup?id=%@"), GameSettings::kStoreLookupURL);
        d->setObjectForKey(Value("https://store.test/developer/%@"), GameSettings::kStoreDeveloperURL);
        settings.loadDictionary(d.get());
    }
    GameSettings settings;
};

TEST_F(SettingsTest, SecretsAreNeverTextAndTheDumpOnlyTellsWhetherTheyAreSet) {
    EXPECT_EQ(settings.appStoreID(), "12345");
    EXPECT_EQ(settings.analyticsKey().revealForClient(), "ABCDEFGHIJ0123456789");
    {
        // Asking for a secret through the plain text getter yields an empty string and a log line
        // that names the key but not its value.
        LogCapture log;
        EXPECT_EQ(settings.stringForKey(GameSettings::kOfferWallSecretKey), "");
        EXPECT_TRUE(log.contains(GameSettings::kOfferWallSecretKey));
        EXPECT_FALSE(log.contains("offer-wall-secret-value"));
    }
    std::string dump = settings.dumpJson().dump();
    // In the dump a secret is reduced to the word set, or missing when absent, while an ordinary
    // value such as the store ID appears as it is.
    EXPECT_EQ(settings.dumpJson()[GameSettings::kAnalyticsKey], "set");
    EXPECT_EQ(settings.dumpJson()[GameSettings::kAppStoreID], "12345");
    EXPECT_EQ(dump.find("ABCDEFGHIJ0123456789"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("offer-wall-secret-value"), std::string::npos) << dump;
}

TEST_F(SettingsTest, UrlTemplatesTakeTheArgumentPercentEncoded) {
    EXPECT_EQ(settings.formattedURL(GameSettings::kStoreLookupURL, "12345"), "https://store.test/lookup?id=12345");
    // The space, ampersand, slash and question mark become %20, %26, %2F and %3F. Left raw, the
    // last three could be read as URL structure instead of as part of the name.
    EXPECT_EQ(settings.formattedURL(GameSettings::kStoreDeveloperURL, "Big & Co/x?y"),
              "https://store.test/developer/Big%20%26%20Co%2Fx%3Fy");
    // A template that was never loaded gives an empty string, not a URL without its base.
    EXPECT_EQ(settings.formattedURL(GameSettings::kStoreGiftURL, "1"), "");
}

TEST(Settings, ABrokenOrMissingFileReadsAsEmpty) {
    TempDir dir;
    // The property list breaks off after a key, so the parser meets neither a value nor the
    // closing tags.
    writeText(dir.file("GameSettings.plist"), "<plist><dict><key>AppStoreID</key>");
    GameSettings s;
    LogCapture log;
    EXPECT_FALSE(s.loadFile(dir.file("GameSettings.plist")));
    EXPECT_FALSE(log.text().empty());
    // After a failed load the getters still answer, with empty values, so callers need no separate
    // check.
    EXPECT_EQ(s.appStoreID(), "");
    EXPECT_TRUE(s.analyticsKey().empty());
    EXPECT_EQ(s.dumpJson()[GameSettings::kAnalyticsKey], "missing");
}

// The settings file the game ships with: its key is one the analytics client takes,
// and the shipped values stay out of the dump.
TEST(Settings, TheShippedFileHoldsAWellFormedAnalyticsKey) {
    GameSettings s;
    // Everything below reads from this file, so a failed load ends the test here.
    ASSERT_TRUE(s.loadFile(std::string(GRUMBO_RESOURCES) + "/GameSettings.plist"));
    EXPECT_FALSE(s.appStoreID().empty());
    EXPECT_FALSE(s.offerWallSecretKey().empty());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_NE(s.formattedURL(GameSettings::kStoreLookupURL, s.appStoreID()).rfind("https://", 0), std::string::npos);
    TempDir dir;
    // Must come before the session starts, so that the analytics log lands in the temporary
    // directory.
    UserDefaults::setDataDirectory(dir.path());
    Analytics::shared().reset();
    EXPECT_TRUE(Analytics::shared().startSession(s.analyticsKey()));
    Analytics::shared().reset();
    std::string dump = s.dumpJson().dump();
    EXPECT_EQ(dump.find(s.analyticsKey().revealForClient()), std::string::npos);
    EXPECT_EQ(dump.find(s.offerWallSecretKey().revealForClient()), std::string::npos);
}

TEST(Analytics, EventsAreAppendedAsJsonLinesAndTheKeyIsWrittenNowhere) {
    TempDir dir;
    UserDefaults::setDataDirectory(dir.path());
    Analytics& a = Analytics::shared();
    // The analytics object is shared by the whole process; the reset clears a session or events
    // left by an earlier test.
    a.reset();
    const Secret key("QWERTYUIOP1234567890");
    LogCapture log;
    // Before the session: kept, then written when it starts.
    a.logEvent("Launched");
    // A refused key leaves the session unstarted and keeps the waiting event, which is written
    // once a well-formed key is accepted.
    EXPECT_FALSE(a.startSession(Secret("short")));
    EXPECT_FALSE(a.startSession(Secret("qwertyuiop1234567890")));  // lower case
    EXPECT_FALSE(a.isStarted());
    ASSERT_TRUE(a.startSession(key));
    Ptr<Dictionary> params = Dictionary::create();
    params->setObjectForKey(Value("Knife"), "itemID");
    a.logEventWithParameters("ItemBought", params.get());

    std::string text = readText(Analytics::logFilePath());
    std::istringstream lines(text);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    // A third read must fail: two events make exactly two lines, with the one logged before the
    // session first.
    EXPECT_FALSE(std::getline(lines, extra));
    auto j1 = nlohmann::json::parse(first), j2 = nlohmann::json::parse(second);
    EXPECT_EQ(j1["event"], "Launched");
    EXPECT_EQ(j2["event"], "ItemBought");
    EXPECT_EQ(j2["parameters"]["itemID"], "Knife");

    // Looks for the key in the three places it could leak to: the event file, the captured log and
    // the state dump.
    for (const std::string& where : {text, log.text(), a.dumpJson().dump()})
        EXPECT_EQ(where.find(key.revealForClient()), std::string::npos) << where;
    a.reset();
}

TEST(Links, OnlyPlainWebAddressesAreOpened) {
    // Query characters such as ? and & are accepted, so the refusals below do not come from a
    // blanket ban on punctuation.
    const char* good[] = {"https://store.test/app/id1", "http://social.test/Grumbo?ref=game&x=1"};
    // Covers an empty string, other schemes, a missing host, shell syntax, white space, a line
    // break and a leading dash.
    const char* bad[] = {"",
                         "file:///etc/passwd",
                         "javascript:alert(1)",
                         "https://",
                         "https://a.test/$(reboot)`x`",
                         "https://a.test/ spaced",
                         "https://a.test/\nsecond line",
                         "-https://a.test/",
                         "mailto:someone@test"};
    for (const char* u : good) EXPECT_TRUE(Links::isOpenableURL(u)) << u;
    for (const char* u : bad) EXPECT_FALSE(Links::isOpenableURL(u)) << u;

    // Headless mode must be on before the first open call, or the test would launch a real
    // browser.
    RunMode::setHeadless(true);
    Links::resetOpenedURLs();
    LogCapture log;
    EXPECT_TRUE(Links::openURL(good[0]));  // headless: logged, not opened
    EXPECT_FALSE(Links::openURL(bad[1]));
    EXPECT_TRUE(log.contains(good[0]));
    // Only the accepted address is recorded; the refused one leaves no trace in the list.
    EXPECT_EQ(Links::openedURLs(), std::vector<std::string>{good[0]});
    Links::resetOpenedURLs();
}

TEST(Reachability, HeadlessIsNeverReachableAndTheWindowFollowsTheSetting) {
    // Clears any forced status, so the answers below come from the run mode and the setting.
    Reachability::setStatusOverride(std::nullopt);
    RunMode::setHeadless(true);
    EXPECT_EQ(Reachability::currentReachabilityStatus(), Reachability::Status::NotReachable);

    RunMode::setHeadless(false);
    struct Case {
        const char* setting;
        Reachability::Status want;
    };
    // The null entry leaves the key out of the dictionary, and an absent setting counts as Wi-Fi.
    const Case cases[] = {{"none", Reachability::Status::NotReachable},
                          {"cellular", Reachability::Status::ReachableViaWWAN},
                          {"wifi", Reachability::Status::ReachableViaWiFi},
                          {nullptr, Reachability::Status::ReachableViaWiFi}};
    for (const Case& c : cases) {
        Ptr<Dictionary> d = Dictionary::create();
        if (c.setting) d->setObjectForKey(Value(c.setting), GameSettings::kNetworkStatus);
        GameSettings::shared().loadDictionary(d.get());
        EXPECT_EQ(Reachability::currentReachabilityStatus(), c.want) << (c.setting ? c.setting : "(absent)");
    }
    // Returns to headless mode, so later tests do not run as if a window were open.
    RunMode::setHeadless(true);
    GameSettings::shared().loadDictionary(nullptr);
}

}  // namespace
