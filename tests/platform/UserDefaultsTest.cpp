/*
 * Exercises the player's key and value store against real files in a temporary folder. Values set
 * at run time lie over registered defaults; synchronize() writes only the set ones as a property
 * list and keeps the previous save as a backup. load() reads them back and chooses what to serve
 * when the content is damaged, unreadable, too large or of the wrong type. Much of the checking is
 * done on the files left behind, told apart by the suffixes .bak, .corrupt-N, .reset-N and .tmp-,
 * and on the captured log text.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "tests/platform/TestSupport.h"

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so dir must stay declared above it: members are initialised in the order of
    // declaration.
    std::string path = dir.file("UserDefaults.plist");
    // One default each of integer, boolean, real and string type. A test that registers these
    // reads level 1 whenever no stored level counts.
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
    // A null value must not cover the registered true.
    ud.setObjectForKey(Value(), "sound");     // storing nothing stores nothing
    EXPECT_TRUE(ud.boolForKey("sound"));

    // The caller's default counts only when neither layer has the key: "level" gives the
    // registered 1 and not 7, while "absent" gives 7.
    EXPECT_EQ(ud.intForKeyDefaultValue("level", 7), 1);
    EXPECT_EQ(ud.intForKeyDefaultValue("absent", 7), 7);
    EXPECT_TRUE(ud.boolForKeyDefaultValue("absent", true));
    ud.setBoolForKey(false, "flag");
    // A stored false is a value and not an absence, so the caller's true does not apply.
    EXPECT_FALSE(ud.boolForKeyDefaultValue("flag", true));
    EXPECT_FLOAT_EQ(ud.floatForKeyDefaultValue("volume", 0), 0.8f);
    EXPECT_EQ(ud.unsignedIntegerForKeyDefaultValue("absent", 3), 3ul);
    EXPECT_EQ(ud.objectForKeyDefaultValue("absent", Value("d")), Value("d"));
    EXPECT_EQ(ud.stringForKey("name"), "player");

    // The merged view holds both layers: "flag" was only stored and "name" only registered.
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
    // 1 + 10 - 3 = 8; a negative step counts down.
    EXPECT_EQ(ud.integerForKey("coins"), 8);
    ud.registerDefaults(*Dictionary::create({{"stars", Value("4")}}));
    ud.increaseIntForKey("stars");  // from the registered value, as an integer
    // The registered text "4" is read as the number 4, and the result is stored as the integer 5
    // over it.
    EXPECT_EQ(ud.objectForKey("stars"), Value(5));
    // Setting and counting change memory only; the file appears with synchronize().
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(UserDefaultsTest, SynchronizeKeepsOnlyStoredValues) {
    {
        // The inner scope ends this store before the next one loads, so what the second reads can
        // only have come from the file.
        UserDefaults ud(path);
        ud.load();
        ud.registerDefaults(*registered);
        ud.setIntegerForKey(3, "level");
        ud.setObjectForKey(Value(Array::create({"a", "b"})), "unlocked");
        ASSERT_TRUE(ud.synchronize());
    }
    // Nothing is registered here, so a default that had leaked into the file would show up under
    // "name".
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
    // Weak references keep nothing alive, so they tell whether both objects outlive the store's
    // own hold on them. They are asserted before the objects are read, so that a dead one ends the
    // test instead of being dereferenced.
    WeakPtr<Array> unlockedWatch = unlocked;
    WeakPtr<Dictionary> scoresWatch = scores;
    // The new array takes the place of the old one instead of changing it: the array handed out
    // keeps its 2 entries while the store now gives 1.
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
    // Follows the number in the aside name. The files of earlier rounds stay in the folder, so the
    // rounds produce .corrupt-1, .corrupt-2 and .corrupt-3.
    int n = 0;
    for (const std::string& text : broken) {
        ++n;
        writeText(path, text);
        LogCapture log;
        UserDefaults ud(path);
        // Registered before load() this time: loading, even of a broken file, leaves the
        // registered layer in place.
        ud.registerDefaults(*registered);
        ud.load();
        EXPECT_TRUE(log.contains("UserDefaults.plist")) << log.text();
        EXPECT_EQ(ud.integerForKey("level"), 1);
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        EXPECT_TRUE(log.contains(aside)) << log.text();
        EXPECT_EQ(readText(aside), text);  // the player's file is kept as it was
        // The file is moved and not copied, which frees the path for the save below.
        EXPECT_FALSE(std::filesystem::exists(path));

        ud.setIntegerForKey(2, "level");
        ASSERT_TRUE(ud.synchronize());
        EXPECT_EQ(readText(aside), text);
    }
}

// Lines of the log text.
long lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// A save cut off or damaged is moved aside; the store starts from the backup when that reads whole,
// and keeps what could be read only when neither does. Each way is told in one line, and no later
// save point writes over the bytes of either file.
TEST_F(UserDefaultsTest, ASaveThatDoesNotReadWholeGivesWayToAWholeBackup) {
    // "bought" is written before "money", and the cuts below depend on it: a save that ends after
    // the array has lost its money.
    const std::string save = plist::write(Value(Dictionary::create(
        {{"bought", Value(Array::create({"HuntingRifle"}))}, {"money", Value(500)}, {"name", Value("ann")}})));
    const std::string backup =
        plist::write(Value(Dictionary::create({{"bought", Value(Array::create({"Axe"}))}, {"money", Value(400)}})));
    // Keeps the text up to and including the mark. The mark must occur in the text, since the
    // result of find() is used unchecked.
    const auto cut = [](const std::string& text, const std::string& mark) {
        return text.substr(0, text.find(mark) + mark.size());
    };
    // Ends in the middle of 400, so the readable rest says 40.
    const std::string damagedBackup = cut(backup, "<integer>40");
    struct Case {
        const char* where;
        std::string text;
        Value moneyAlone;           // what could be read of it, without a backup
        Value moneyBesideDamaged;   // beside a backup damaged too (that holds 40 readable bucks)
    };
    // What is left of the save goes before what is left of a damaged backup. A save cut at
    // "<integer>50" gives 50 instead of 500, and one cut inside a string or a key gives no money
    // even though the backup still holds 40. The 40 serves only when nothing can be read of the
    // save, as with garbage or a binary list.
    const Case cases[] = {
        {"cut in a number", cut(save, "<integer>50"), Value(50), Value(50)},
        {"cut in a string", cut(save, "<string>Hun"), Value(), Value()},
        {"cut in a key", cut(save, "<key>mon"), Value(), Value()},
        {"cut between entries", cut(save, "</array>\n"), Value(), Value()},
        {"garbage", "garbage \x01\x02", Value(), Value(40)},
        {"a binary property list", std::string("bplist00\xd1\x01\x02", 11), Value(), Value(40)},
    };
    enum class Backup { Whole, None, Damaged };
    for (const Case& c : cases) {
        for (Backup b : {Backup::Whole, Backup::None, Backup::Damaged}) {
            // The trace prints the backup state as a number: 0 is whole, 1 is none, 2 is damaged.
            SCOPED_TRACE(testing::Message() << c.where << ", backup " << static_cast<int>(b));
            // Every combination starts from an empty folder, so the aside name is always
            // .corrupt-1.
            std::filesystem::remove_all(dir.path());
            std::filesystem::create_directories(dir.path());
            writeText(path, c.text);
            if (b != Backup::None) writeText(path + ".bak", b == Backup::Whole ? backup : damagedBackup);
            LogCapture log;
            UserDefaults ud(path);
            ud.load();
            // One line must do even when both the save and the backup are damaged.
            EXPECT_EQ(lines(log.text()), 1) << log.text();
            EXPECT_TRUE(log.contains(path + " are damaged")) << log.text();
            EXPECT_TRUE(log.contains("moved aside to " + path + ".corrupt-1")) << log.text();
            switch (b) {
                case Backup::Whole:
                    EXPECT_EQ(ud.objectForKey("money"), Value(400));
                    EXPECT_EQ(ud.arrayForKey("bought")->count(), 1u);
                    EXPECT_TRUE(log.contains("starts from the backup copy " + path + ".bak")) << log.text();
                    break;
                case Backup::None:
                    EXPECT_EQ(ud.objectForKey("money"), c.moneyAlone);
                    EXPECT_TRUE(log.contains("no backup copy")) << log.text();
                    break;
                case Backup::Damaged:
                    EXPECT_EQ(ud.objectForKey("money"), c.moneyBesideDamaged);
                    EXPECT_TRUE(log.contains("the backup copy is damaged too")) << log.text();
                    break;
            }
            // Two save points: the second keeps the first as the backup.
            ud.setIntegerForKey(1, "level");
            ASSERT_TRUE(ud.synchronize());
            ud.setIntegerForKey(2, "level");
            ASSERT_TRUE(ud.synchronize());
            EXPECT_EQ(readText(path + ".corrupt-1"), c.text) << "the damaged save as it was";
            if (b == Backup::Damaged) {
                // A damaged backup is put aside under its own name, before the second save point
                // writes a new .bak.
                EXPECT_EQ(readText(path + ".bak.corrupt-1"), damagedBackup);
            }
            Value kept = plist::readFile(ud.backupPath());
            ASSERT_TRUE(kept.dictionary());
            if (b == Backup::Whole) {
                // The 400 was loaded from the old backup, went into the first save together with
                // level 1, and that save has now become the backup.
                EXPECT_EQ(kept.dictionary()->objectForKey("money"), Value(400));
            }
        }
    }
}

TEST_F(UserDefaultsTest, ASaveThatCannotBeReadIsLeftAloneAndNeverWritten) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    // Neither of these can be read as a file, so there are no bytes to judge as damaged. A link to
    // itself fails when it is followed.
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
        {"a link loop", [](const std::string& p) { fs::create_symlink(p, p); }},
    };
    for (const Case& c : cases) {
        // Removes the folder or the link of the round before; remove_all does not follow a link,
        // so the loop is no obstacle.
        fs::remove_all(path);
        c.make(path);
        LogCapture log;
        UserDefaults ud(path);
        ud.registerDefaults(*registered);
        ud.load();
        EXPECT_TRUE(log.contains("cannot be read")) << c.what << log.text();
        EXPECT_EQ(ud.integerForKey("level"), 1) << c.what;
        ud.setIntegerForKey(5, "level");
        // The refusal lasts after load(): what lies at the path is unknown, and a save would
        // replace it. The value set above lives in memory only.
        EXPECT_FALSE(ud.synchronize()) << c.what;
        EXPECT_TRUE(ud.lastSynchronizeFailed()) << c.what;
        // The link is asked about first because is_directory follows links and would throw on the
        // loop.
        EXPECT_TRUE(fs::is_symlink(path) || fs::is_directory(path)) << c.what << ": left as it was";
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().string().find(".corrupt"), std::string::npos) << c.what << ": nothing moved aside";
    }
}

TEST_F(UserDefaultsTest, ADamagedSaveWithNoFreeNumberedNameIsMovedAsideUnderAnother) {
    // Takes every name from .corrupt-1 to .corrupt-9999 with an empty file.
    for (int n = 1; n < 10000; ++n) writeText(path + ".corrupt-" + std::to_string(n), "");
    writeText(path, "garbage");
    UserDefaults ud(path);
    ud.load();
    ud.setIntegerForKey(2, "level");
    ASSERT_TRUE(ud.synchronize());
    // The name chosen instead is not fixed here, so the test looks for the prefix and the
    // contents. The rfind(..., 0) == 0 is a "starts with" check, and the empty fillers do not
    // match "garbage", so exactly one file may count.
    int keeping = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        keeping += e.path().filename().string().rfind("UserDefaults.plist.corrupt-", 0) == 0 && readText(e.path()) == "garbage";
    EXPECT_EQ(keeping, 1) << "the player's bytes are kept";
}

TEST_F(UserDefaultsTest, OneBadValueCostsOnlyItselfAndTheFileIsKeptAside) {
    const std::string text = plist::write(Value(Dictionary::create({{"level", Value(7)}, {"name", Value("ann")}})));
    std::string damaged = text;
    // Splices in a date with second 60 and an integer of 21 digits, more than 64 bits can hold.
    // Both stand before "name", so reading "ann" below shows that the reader goes on past them.
    damaged.insert(damaged.find("<key>name</key>"), "<key>when</key><date>9999-12-31T23:59:60Z</date>"
                                                    "<key>huge</key><integer>123456789012345678901</integer>");
    writeText(path, damaged);
    LogCapture log;
    UserDefaults ud(path);
    ud.registerDefaults(*registered);
    ud.load();
    EXPECT_EQ(ud.integerForKey("level"), 7);
    EXPECT_EQ(ud.stringForKey("name"), "ann");
    EXPECT_TRUE(ud.objectForKey("when").isNull());
    // The aside copy holds the two bad entries too, which the next save would otherwise lose for
    // good.
    EXPECT_EQ(readText(path + ".corrupt-1"), damaged);
    ASSERT_TRUE(ud.synchronize()) << "what was loaded can be saved again";
    Value saved = plist::readFile(path);
    ASSERT_TRUE(saved.dictionary());
    EXPECT_EQ(saved.dictionary()->objectForKey("level"), Value(7));
}

TEST_F(UserDefaultsTest, TheLastGoodSaveIsKeptAndServesWhenTheSaveIsLost) {
    // Used without load(), the store starts empty and can still be saved.
    UserDefaults first(path);
    first.setIntegerForKey(3, "level");
    ASSERT_TRUE(first.synchronize());
    EXPECT_FALSE(std::filesystem::exists(first.backupPath())) << "nothing to keep yet";
    first.setIntegerForKey(4, "level");
    // The second save turns the first into the backup: level 3 is now in .bak and level 4 in the
    // save itself.
    ASSERT_TRUE(first.synchronize());
    Value kept = plist::readFile(first.backupPath());
    ASSERT_TRUE(kept.dictionary());
    EXPECT_EQ(kept.dictionary()->objectForKey("level"), Value(3));

    writeText(path, "garbage");
    LogCapture log;
    UserDefaults second(path);
    second.load();
    // The save with level 4 has been overwritten, so the player falls back one save point, to 3.
    EXPECT_EQ(second.integerForKey("level"), 3);
    EXPECT_TRUE(log.contains("last good save")) << log.text();
    EXPECT_EQ(readText(path + ".corrupt-1"), "garbage");
}

TEST_F(UserDefaultsTest, ASaveThatChangedNothingKeepsTheLastGoodSave) {
    UserDefaults ud(path);
    ud.setIntegerForKey(3, "level");
    ASSERT_TRUE(ud.synchronize());
    ud.setIntegerForKey(4, "level");
    ASSERT_TRUE(ud.synchronize());
    // A save point that asks again with nothing new must not make the last good save the same as this one.
    ud.setIntegerForKey(4, "level");
    // The first of these calls follows a set of the same value 4, the second follows nothing at
    // all. Both must succeed without a rewrite: writing 4 again would push the 4 into the backup
    // and lose the 3.
    ASSERT_TRUE(ud.synchronize());
    ASSERT_TRUE(ud.synchronize());
    Value kept = plist::readFile(ud.backupPath());
    ASSERT_TRUE(kept.dictionary());
    EXPECT_EQ(kept.dictionary()->objectForKey("level"), Value(3));
    EXPECT_FALSE(ud.lastSynchronizeFailed());

    std::filesystem::remove(path);  // gone behind the game's back: written again
    // Nothing is unsaved at this point, so the store must notice the missing file itself and not
    // go by its pending changes alone.
    ASSERT_TRUE(ud.synchronize());
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The folder takes no more bytes for the process (RLIMIT_FSIZE, as a full disk or a read-only folder
// refuses them; the signal it would send is ignored, as by a process that handles its failed writes).
class FolderTakingNoBytes {
public:
    FolderTakingNoBytes() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Must come before the limit drops. By default SIGXFSZ ends the process at the first write
        // past the limit; when it is ignored, the write fails with an error instead.
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes to 0. The hard limit is kept, because an ordinary process
        // cannot raise it again and the destructor could not restore the old state.
        rlimit none{0, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // Undoes the steps in reverse: the limit is lifted while the signal is still ignored, so no
    // write in between can end the process.
    ~FolderTakingNoBytes() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    sighandler_t previous_ = SIG_DFL;
};

TEST_F(UserDefaultsTest, AFolderThatTakesNothingIsLoggedOnceAndLeftAsItWas) {
    UserDefaults ud(path);
    // Leaves level 2 in the save and level 1 in the backup, the two files that must survive the
    // failures below.
    for (int level : {1, 2}) {
        ud.setIntegerForKey(level, "level");
        ASSERT_TRUE(ud.synchronize());
    }
    LogCapture log;
    {
        // The limit holds for the whole process, so its scope covers the failing save points and
        // nothing else.
        FolderTakingNoBytes full;
        // Levels 3 to 11 make nine refused save points, which together may log a single line.
        for (int level = 3; level < 12; ++level) {  // a save point a second or so
            ud.setIntegerForKey(level, "level");
            EXPECT_FALSE(ud.synchronize());
            EXPECT_TRUE(ud.lastSynchronizeFailed());
        }
    }
    EXPECT_EQ(lines(log.text()), 1) << log.text();
    EXPECT_TRUE(log.contains(path + " not saved")) << log.text();
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files.push_back(e.path().filename());
    // Directory iteration has no set order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"UserDefaults.plist", "UserDefaults.plist.bak"})) << "no temporaries";
    EXPECT_EQ(plist::readFile(path).dictionary()->objectForKey("level"), Value(2)) << "the last save stands";

    // No value is set before this call. The level 11 of the last refused save still counts as
    // unsaved, and this writes it.
    ASSERT_TRUE(ud.synchronize());
    EXPECT_FALSE(ud.lastSynchronizeFailed());
    EXPECT_TRUE(log.contains(path + " saved again")) << log.text();
    EXPECT_EQ(plist::readFile(path).dictionary()->objectForKey("level"), Value(11));
}

TEST_F(UserDefaultsTest, ASavePastTheBoundIsSetAsideAndTheRegisteredDefaultsServe) {
    // A well-formed save, only far too large for one of this game.
    const std::string huge = plist::write(Value(Dictionary::create(
        {{"level", Value(9)}, {"junk", Value(std::string(UserDefaults::kMaxFileBytes, 'x'))}})));
    writeText(path, huge);
    LogCapture log;
    UserDefaults ud(path);
    ud.registerDefaults(*registered);
    ud.load();
    // The level 9 in the file is well formed, yet nothing is taken from a file over the bound.
    EXPECT_EQ(ud.integerForKey("level"), 1);
    EXPECT_TRUE(ud.objectForKey("junk").isNull());
    EXPECT_TRUE(log.contains("more than a save of this game can")) << log.text();
    const std::string aside = path + ".corrupt-1";
    EXPECT_TRUE(log.contains(aside)) << log.text();
    EXPECT_EQ(std::filesystem::file_size(aside), huge.size()) << "kept, not deleted";
    ud.setIntegerForKey(2, "level");
    ASSERT_TRUE(ud.synchronize());
    // Only the new level is written; the junk has not been carried over into the new save.
    EXPECT_LT(std::filesystem::file_size(path), size_t{4096});
    EXPECT_EQ(std::filesystem::file_size(aside), huge.size());
}

TEST_F(UserDefaultsTest, AValueOfTheWrongTypeIsResetLoggedOnceAndTheFileIsKeptAsItWasRead) {
    struct Case {
        const char* key;
        Value stored;
        const char* logged;
        // Reads the key through the getter of the type that belongs there. That call tells the
        // store which type is expected, as "unlocked" has no registered default to show it.
        std::function<bool(const UserDefaults&)> readsDefault;
    };
    const Case cases[] = {
        {"level", Value("lots"), "\"level\" holds a string where a number belongs",
         [](const UserDefaults& u) { return u.integerForKey("level") == 1; }},
        {"volume", Value(Array::create({1})), "\"volume\" holds an array where a number belongs",
         [](const UserDefaults& u) { return u.floatForKeyDefaultValue("volume", 0) == 0.8f; }},
        {"name", Value(Dictionary::create()), "\"name\" holds a dictionary where a string belongs",
         [](const UserDefaults& u) { return u.stringForKey("name") == "player"; }},
        {"sound", Value(Array::create()), "\"sound\" holds an array where a boolean belongs",
         [](const UserDefaults& u) { return u.boolForKey("sound"); }},
        {"unlocked", Value(7), "\"unlocked\" holds an integer where an array belongs",
         [](const UserDefaults& u) { return !u.arrayForKey("unlocked"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clears the .reset-1 of the round before, so that each key is checked against the same
        // name.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        // "120" as text is a number an older save may hold: it is read, not reset.
        const std::string text =
            plist::write(Value(Dictionary::create({{c.key, c.stored}, {"coins", Value("120")}})));
        writeText(path, text);
        LogCapture log;
        UserDefaults ud(path);
        ud.registerDefaults(*registered);
        ud.load();
        EXPECT_TRUE(c.readsDefault(ud));
        // The second read must find the default again without logging again.
        EXPECT_TRUE(c.readsDefault(ud));
        EXPECT_EQ(ud.integerForKey("coins"), 120);
        const std::string& t = log.text();
        EXPECT_NE(t.find(c.logged), std::string::npos) << t;
        // The first and the last position agree only when the text occurs once.
        EXPECT_EQ(t.find(c.logged), t.rfind(c.logged)) << "logged once: " << t;
        // Nothing has been set since load(), so it is the reset itself that has to reach the file,
        // after the original bytes have been copied to .reset-1.
        ASSERT_TRUE(ud.synchronize());
        EXPECT_EQ(readText(path + ".reset-1"), text) << "the file as it was read";
        Value saved = plist::readFile(path);
        ASSERT_TRUE(saved.dictionary());
        EXPECT_FALSE(saved.dictionary()->has(c.key)) << "saved as reset";
        ud.setIntegerForKey(5, "coins");
        ASSERT_TRUE(ud.synchronize());
        // A reset already kept must not be copied again at a later save point.
        EXPECT_FALSE(std::filesystem::exists(path + ".reset-2")) << "kept once";
    }
}

TEST_F(UserDefaultsTest, AValueOfTheWrongTypeInTheBackupARunStartsFromKeepsTheBackupAsItWasRead) {
    const std::string backup =
        plist::write(Value(Dictionary::create({{"level", Value("lots")}, {"money", Value(400)}})));
    // The save is garbage and the backup reads whole, so the run starts from the backup, whose
    // "level" is text where a number belongs.
    writeText(path, "garbage");
    writeText(path + ".bak", backup);
    {
        LogCapture log;
        UserDefaults ud(path);
        ud.registerDefaults(*registered);
        ud.load();
        EXPECT_EQ(ud.integerForKey("money"), 400);
        EXPECT_EQ(ud.integerForKey("level"), 1);
        EXPECT_TRUE(log.contains("\"level\" holds a string where a number belongs")) << log.text();
        ASSERT_TRUE(ud.synchronize());
        // The copy is named after the file the values came from, here the backup, and not after
        // the save.
        EXPECT_TRUE(log.contains("kept as they were read as " + path + ".bak.reset-1")) << log.text();
    }
    // The next run starts from the save just written and, saving, replaces the backup: the
    // copy as it was read stays.
    UserDefaults next(path);
    next.load();
    next.setIntegerForKey(2, "level");
    ASSERT_TRUE(next.synchronize());
    // Three files tell the story by now: the backup as it was read, a newer backup in its old
    // place, and the garbage save put aside.
    EXPECT_EQ(readText(path + ".bak.reset-1"), backup);
    EXPECT_NE(readText(path + ".bak"), backup) << "the backup is now the save of the run before";
    EXPECT_EQ(readText(path + ".corrupt-1"), "garbage");
}

TEST_F(UserDefaultsTest, TemporariesOfCutOffSavesAreRemovedAtLoad) {
    // The name ends in a process id and a counter. An id this close to the top of the int range is
    // beyond what Linux gives out, so no running process owns these files.
    const std::string stale = path + ".tmp-2147483646-0", staleBackup = path + ".bak.tmp-2147483646-3";
    // The parent process is running during the test, so its temporary must stay. The other file
    // looks like a temporary but does not begin with the name of the save, so it is not the
    // store's to delete.
    const std::string live = path + ".tmp-" + std::to_string(::getppid()) + "-0", other = dir.file("notes.tmp-1-1");
    for (const std::string& f : {stale, staleBackup, live, other}) writeText(f, std::string(4096, 'x'));
    UserDefaults ud(path);
    ud.load();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(std::filesystem::exists(staleBackup));
    EXPECT_TRUE(std::filesystem::exists(live)) << "a live process may still be writing it";
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(UserDefaultsTest, StandardStoreLivesInTheDataDirectory) {
    const std::string data = dir.file("nested/grumbo");
    UserDefaults::setDataDirectory(data);
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    EXPECT_EQ(ud->filePath(), data + "/UserDefaults.plist");
    EXPECT_EQ(UserDefaults::dataDirectory(), data);
    ud->setObjectForKey(Value("kept"), "k");
    ASSERT_TRUE(ud->synchronize());  // makes the folder
    // Drops the shared store but not the data directory, so the next one must read "kept" back
    // from the file.
    UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("k"), "kept");

    // Without a folder of its own: $XDG_DATA_HOME/grumbo.
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. After that, old serves
    // only to tell whether the variable was set at all.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    UserDefaults::setDataDirectory("");
    // The changed directory takes effect at the next request for the shared store, with no reset
    // in between.
    EXPECT_EQ(UserDefaults::standardUserDefaults()->filePath(), dir.path() + "/grumbo/UserDefaults.plist");
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    // The shared store still points into this test's temporary folder, so it is dropped before a
    // later test can pick it up.
    UserDefaults::resetStandardUserDefaults();
}

}  // namespace
