/*
 * Checks how a resource name becomes a path for each device's suffix, how parsed property lists
 * are cached, and how device profiles answer. Tests that need files build a temporary folder and
 * make it the bundle's resource directory, then set the suffixes on the shared file utilities
 * before they look anything up. The resource directory, the suffix list and the current device
 * profile are shared by the whole process, so a test that changes them must not count on what an
 * earlier one left. The file cache is a local object in its tests, so its counts start from
 * nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/QKFileUtils.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// A resource folder with the given files, pointed at for the test's life.
class ResourceFolder {
public:
    // The files hold a single "x" since path lookup only needs them to exist. The earlier
    // directory is noted before the new one is set, or the destructor would have nothing to go
    // back to.
    explicit ResourceFolder(std::initializer_list<const char*> files) {
        for (const char* f : files) std::ofstream(dir_ / f) << "x";
        previous_ = QKBundle::resourceDirectory();
        QKBundle::setResourceDirectory(dir_.string());
    }
    // The body runs before the members are destroyed, so the bundle stops pointing at the folder
    // while made_ still exists.
    ~ResourceFolder() {
        QKBundle::setResourceDirectory(previous_);
    }
    std::string path(const std::string& f) const { return (dir_ / f).string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line reads it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

private:
    // This must stay above dir_: members are initialised in order of declaration, and dir_ takes
    // its path from it.
    TempDir made_{"grumbo-res"};
    fs::path dir_ = made_.path();
    std::string previous_;
};

// The list goes in before the current suffix, because a suffix that is not in the list is ignored.
// The order of the list is the order of fallback, from the current suffix back towards the plain
// name.
void useProfileSuffixes(const std::string& suffix) {
    auto* fu = QKFileUtils::sharedFileUtils();
    fu->setSuffixArray({"", "@ret", "@4Inch", "@HD"});
    fu->setCurrentSuffix(suffix);
}
}  // namespace

TEST(PathSuffix, InsertsBeforeTheExtension) {
    EXPECT_EQ(stringByAppendingPathSuffix("Loading.png", "@ret"), "Loading@ret.png");
    EXPECT_EQ(stringByAppendingPathSuffix("Loading.png", ""), "Loading.png");
    // The dot in "dir.v2" belongs to a directory and does not start an extension, so the suffix
    // goes at the end.
    EXPECT_EQ(stringByAppendingPathSuffix("dir.v2/Sheet", "@HD"), "dir.v2/Sheet@HD");
}

// Which variant each device profile resolves to, for every combination that matters.
TEST(FileUtils, SuffixFallbackOnEveryProfile) {
    struct Case {
        const char* profile;
        std::initializer_list<const char*> present;
        const char* expected;  // "" means no file
    };
    // Lookup goes backwards through the list and not forwards. On phone-4inch, with no @4Inch
    // file, @ret is taken although @HD is there too; phone-retina finds nothing when only @HD
    // exists; the plain phone tries just the bare name.
    const Case cases[] = {
        {"tablet", {"Loading.png", "Loading@ret.png"}, "Loading@ret.png"},
        {"tablet", {"Loading.png", "Loading@HD.png", "Loading@ret.png"}, "Loading@HD.png"},
        {"tablet", {"Loading.png"}, "Loading.png"},
        {"phone-4inch", {"Loading.png", "Loading@ret.png", "Loading@HD.png"}, "Loading@ret.png"},
        {"phone-4inch", {"Loading@4Inch.png", "Loading@ret.png"}, "Loading@4Inch.png"},
        {"phone-retina", {"Loading@HD.png"}, ""},
        {"phone-retina", {"Loading@4Inch.png", "Loading.png"}, "Loading.png"},
        {"phone", {"Loading@ret.png"}, ""},
        {"phone", {"Loading.png", "Loading@ret.png"}, "Loading.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " expecting " + c.expected);
        ResourceFolder folder(c.present);
        useProfileSuffixes(DeviceProfile::named(c.profile)->suffix);
        std::string got = QKFileUtils::sharedFileUtils()->fullPathFromRelativePath("Loading.png");
        // The first character decides: an expected "" compares with an empty string, not with the
        // folder's own path.
        EXPECT_EQ(got, *c.expected ? folder.path(c.expected) : std::string());
    }
    useProfileSuffixes("");
}

TEST(FileUtils, NameAlreadyCarryingASuffixIsTriedAsItIs) {
    ResourceFolder folder({"Logo@ret.png"});
    useProfileSuffixes("@HD");
    EXPECT_EQ(QKFileUtils::sharedFileUtils()->fullPathFromRelativePath("Logo@ret.png"), folder.path("Logo@ret.png"));
    useProfileSuffixes("");
}

TEST(FileUtils, AbsolutePathsAndSuffixListRules) {
    auto* fu = QKFileUtils::sharedFileUtils();
    // An absolute path comes back unchanged, without a check that the file exists.
    EXPECT_EQ(fu->fullPathFromRelativePath("/no/such/file.png"), "/no/such/file.png");
    EXPECT_EQ(fu->fullPathFromRelativePath(""), "");

    fu->setSuffixArray({"@ret", "@HD"});
    // A list without the plain suffix gets "" put in front, so an unsuffixed file can still be
    // found; an empty list ends up as just "".
    EXPECT_EQ(fu->suffixArray(), (std::vector<std::string>{"", "@ret", "@HD"}));
    fu->setCurrentSuffix("@4Inch");  // not in the list: ignored
    EXPECT_EQ(fu->currentSuffix(), "");
    fu->setSuffixArray({});
    EXPECT_EQ(fu->suffixArray(), (std::vector<std::string>{""}));
}

TEST(FileUtils, NamesCannotLeaveTheResourceFolder) {
    ResourceFolder folder({"a.plist"});
    useProfileSuffixes("");
    EXPECT_EQ(QKFileUtils::sharedFileUtils()->fullPathFromRelativePath("../a.plist"), "");
}

TEST(FileCache, ReadsOnceSharesAndPurgesWhatOnlyItHolds) {
    ResourceFolder folder({});
    folder.write("d.plist",
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>3</integer></dict></plist>");
    folder.write("broken.plist", "<plist><dict><key>a</key>");
    useProfileSuffixes("");
    QKFileCache cache;

    // The temporary Ptr is gone after this statement, so d is valid only while the cache keeps its
    // entry.
    Dictionary* d = cache.dictionaryWithFile("d.plist").get();  // the cache alone holds it
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->intValueForKeyDefaultValue("a", 0), 3);
    EXPECT_EQ(cache.dictionaryWithFile("d.plist").get(), d);
    // One key space: an array request for a cached dictionary answers nothing new.
    EXPECT_EQ(cache.arrayWithFile("d.plist"), nullptr);
    EXPECT_EQ(cache.count(), 1u);

    {
        LogCapture log;
        EXPECT_EQ(cache.dictionaryWithFile("broken.plist"), nullptr);
        EXPECT_EQ(cache.dictionaryWithFile("missing.plist"), nullptr);
        EXPECT_TRUE(log.contains("missing resource: missing.plist"));
    }
    // Neither failed load leaves an entry behind.
    EXPECT_EQ(cache.count(), 1u);

    // A second owner built from the raw pointer is enough to make the purge pass over the entry.
    // Once held is cleared the cache is the last owner, the next purge frees the dictionary, and d
    // must not be used after that.
    Ptr<Dictionary> held(d);
    cache.purgeUnusedObjects();
    EXPECT_EQ(cache.count(), 1u);
    held = nullptr;
    cache.purgeUnusedObjects();
    EXPECT_EQ(cache.count(), 0u);
}

TEST(FileCache, AHandedOutListOutlivesAPurgeAndAClear) {
    ResourceFolder folder({});
    folder.write("d.plist",
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>3</integer></dict></plist>");
    folder.write("l.plist",
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>");
    useProfileSuffixes("");
    QKFileCache cache;
    auto d = cache.dictionaryWithFile("d.plist");
    auto l = cache.arrayWithFile("l.plist");
    WeakPtr<Dictionary> dWatch = d;
    WeakPtr<Array> lWatch = l;
    cache.purgeUnusedObjects();  // what a caller keeps is in use
    EXPECT_EQ(cache.count(), 2u);
    // Unlike a purge, this also drops entries that are in use; d and l keep their objects alive on
    // their own.
    cache.removeAllObjects();
    ASSERT_TRUE(dWatch);
    ASSERT_TRUE(lWatch);
    EXPECT_EQ(d->intValueForKeyDefaultValue("a", 0), 3);
    EXPECT_EQ(l->count(), 1u);
}

TEST(Device, PerformanceClassFromModelIdentifier) {
    // The number in the name counts separately for each family: "iPod3,1" is class 0 while
    // "iPhone3,1" is class 2. A name outside the families, "x86_64", gets 3, and an empty one 0.
    const std::pair<const char*, int> cases[] = {
        {"iPhone1,2", 0}, {"iPhone2,1", 1}, {"iPhone3,1", 2}, {"iPhone5,1", 3}, {"iPod3,1", 0},
        {"iPod4,1", 2},   {"iPod5,1", 3},   {"iPad1,1", 2},   {"iPad2,1", 3},   {"x86_64", 3},
        {"", 0}};
    for (auto& [id, cls] : cases) EXPECT_EQ(QKDevice::calculatePerformanceClass(id), cls) << id;
}

TEST(Device, ProfilesAnswerAsTheirDevices) {
    struct Case {
        const char* profile;
        bool retina, fourInch, tablet;
        int performanceClass;
    };
    const Case cases[] = {{"phone", false, false, false, 2},
                          {"phone-retina", true, false, false, 3},
                          {"phone-4inch", true, true, false, 3},
                          {"tablet", false, false, true, 3}};
    // A copy, because the loop replaces the current profile.
    const DeviceProfile saved = DeviceProfile::current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        DeviceProfile::setCurrent(*DeviceProfile::named(c.profile));
        // The device is reset after each profile change and fetched again, so its answers come
        // from the new profile and no pointer is kept across a reset.
        QKDevice::resetCurrentDevice();
        QKDevice* d = QKDevice::currentDevice();
        EXPECT_EQ(d->hasRetinaDisplay(), c.retina);
        EXPECT_EQ(d->is4Inch(), c.fourInch);
        EXPECT_EQ(d->isIPad(), c.tablet);
        EXPECT_EQ(d->performanceClass(), c.performanceClass);
    }
    DeviceProfile::setCurrent(saved);
    QKDevice::resetCurrentDevice();
}
