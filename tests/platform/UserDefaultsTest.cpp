#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "tests/platform/TestSupport.h"

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("UserDefaults.plist");
    Ptr<Dictionary> registered = Dictionary::create({
        {"level", Value(1)},
        {"sound", Value(true)},
        {"name", Value("player")},
        {"volume", Value(0.8)},
    });
};

TEST_F(UserDefaultsTest, StoredValuesOverRegisteredOnes) {
    UserDefaults ud(path);
    ud.load();
    ud.registerDefaults(*registered);
    EXPECT_EQ(ud.integerForKey("level"), 1);
    ud.setIntegerForKey(5, "level");
    EXPECT_EQ(ud.integerForKey("level"), 5);
    ud.removeObjectForKey("level");
    EXPECT_EQ(ud.integerForKey("level"), 1);  // the registered value shows again
    ud.setObjectForKey(Value(), "sound");     // storing nothing stores nothing
    EXPECT_TRUE(ud.boolForKey("sound"));

    EXPECT_EQ(ud.intForKeyDefaultValue("level", 7), 1);
    EXPECT_EQ(ud.intForKeyDefaultValue("absent", 7), 7);
    EXPECT_TRUE(ud.boolForKeyDefaultValue("absent", true));
    ud.setBoolForKey(false, "flag");
    EXPECT_FALSE(ud.boolForKeyDefaultValue("flag", true));
    EXPECT_FLOAT_EQ(ud.floatForKeyDefaultValue("volume", 0), 0.8f);
    EXPECT_EQ(ud.unsignedIntegerForKeyDefaultValue("absent", 3), 3ul);
    EXPECT_EQ(ud.objectForKeyDefaultValue("absent", Value("d")), Value("d"));
    EXPECT_EQ(ud.stringForKey("name"), "player");

    auto all = ud.dictionaryRepresentation();
    EXPECT_EQ(all->objectForKey("flag"), Value(false));
    EXPECT_EQ(all->objectForKey("name"), Value("player"));
}

TEST_F(UserDefaultsTest, CountersStartFromZeroAndDoNotWrite) {
    UserDefaults ud(path);
    ud.load();
    ud.increaseIntForKey("coins");
    EXPECT_EQ(ud.integerForKey("coins"), 1);
    ud.increaseIntForKeyByValue("coins", 10);
    ud.increaseIntForKeyByValue("coins", -3);
    EXPECT_EQ(ud.integerForKey("coins"), 8);
    ud.registerDefaults(*Dictionary::create({{"stars", Value("4")}}));
    ud.increaseIntForKey("stars");  // from the registered value, as an integer
    EXPECT_EQ(ud.objectForKey("stars"), Value(5));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(UserDefaultsTest, SynchronizeKeepsOnlyStoredValues) {
    {
        UserDefaults ud(path);
        ud.load();
        ud.registerDefaults(*registered);
        ud.setIntegerForKey(3, "level");
        ud.setObjectForKey(Value(Array::create({"a", "b"})), "unlocked");
        ASSERT_TRUE(ud.synchronize());
    }
    UserDefaults again(path);
    again.load();
    EXPECT_EQ(again.integerForKey("level"), 3);
    ASSERT_NE(again.arrayForKey("unlocked"), nullptr);
    EXPECT_EQ(again.arrayForKey("unlocked")->count(), 2u);
    EXPECT_TRUE(again.objectForKey("name").isNull());  // registered values are not written
}

TEST_F(UserDefaultsTest, HandedOutArraysAndDictionariesOutliveLaterWrites) {
    UserDefaults ud(path);
    ud.load();
    ud.registerDefaults(*Dictionary::create({{"medals", Value(Array::create({"bronze"}))}}));
    ud.setObjectForKey(Value(Array::create({"a", "b"})), "unlocked");
    ud.setObjectForKey(Value(Dictionary::create({{"best", Value(7)}})), "scores");
    auto unlocked = ud.arrayForKey("unlocked");
    auto scores = ud.dictionaryForKey("scores");
    auto medals = ud.arrayForKey("medals");  // a registered value
    WeakPtr<Array> unlockedWatch = unlocked;
    WeakPtr<Dictionary> scoresWatch = scores;
    ud.setObjectForKey(Value(Array::create({"c"})), "unlocked");
    ud.removeObjectForKey("scores");
    ASSERT_TRUE(unlockedWatch);
    ASSERT_TRUE(scoresWatch);
    EXPECT_EQ(unlocked->count(), 2u) << "the old value, unchanged";
    EXPECT_EQ(scores->intValueForKeyDefaultValue("best", 0), 7);
    EXPECT_EQ(ud.arrayForKey("unlocked")->count(), 1u);
    EXPECT_FALSE(ud.dictionaryForKey("scores"));
    ASSERT_TRUE(medals);
    EXPECT_EQ(medals->count(), 1u);
    EXPECT_FALSE(ud.arrayForKey("scores")) << "not an array";
}

TEST_F(UserDefaultsTest, ACorruptFileIsMovedAsideAndTheRegisteredDefaultsServe) {
    const std::string broken[] = {
        "garbage \x01\x02",
        plist::write(Value(Dictionary::create({{"level", Value(9)}}))).substr(0, 150),  // cut off
        plist::write(Value(Array::create({1, 2}))),                                       // not a dictionary
    };
    int n = 0;
    for (const std::string& text : broken) {
        ++n;
        writeText(path, text);
        LogCapture log;
        UserDefaults ud(path);
        ud.registerDefaults(*registered);
        ud.load();
        EXPECT_TRUE(log.contains("UserDefaults.plist")) << log.text();
        EXPECT_EQ(ud.integerForKey("level"), 1);
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        EXPECT_TRUE(log.contains(aside)) << log.text();
        EXPECT_EQ(readText(aside), text);  // the player's file is kept as it was
        EXPECT_FALSE(std::filesystem::exists(path));

        ud.setIntegerForKey(2, "level");
        ASSERT_TRUE(ud.synchronize());
        EXPECT_EQ(readText(aside), text);
    }
}

TEST_F(UserDefaultsTest, StandardStoreLivesInTheDataDirectory) {
    const std::string data = dir.file("nested/grumbo");
    UserDefaults::setDataDirectory(data);
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    EXPECT_EQ(ud->filePath(), data + "/UserDefaults.plist");
    EXPECT_EQ(UserDefaults::dataDirectory(), data);
    ud->setObjectForKey(Value("kept"), "k");
    ASSERT_TRUE(ud->synchronize());  // makes the folder
    UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("k"), "kept");

    // Without a folder of its own: $XDG_DATA_HOME/grumbo.
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    UserDefaults::setDataDirectory("");
    EXPECT_EQ(UserDefaults::standardUserDefaults()->filePath(), dir.path() + "/grumbo/UserDefaults.plist");
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    UserDefaults::resetStandardUserDefaults();
}

}  // namespace
