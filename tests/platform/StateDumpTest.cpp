/*
 * Checks that state dumps survive bad text, report failed writes and follow the lifetime of the
 * entries that feed them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/StateDump.h"
#include "tests/platform/TestSupport.h"

namespace {

TEST(StateDump, TextThatIsNotUtf8IsReplacedNotFatal) {
    TempDir dir;
    // The byte FF is never valid UTF-8, and C3 needs a continuation byte that the bracket is not.
    // Each becomes U+FFFD, and the bracket survives. The large number would lose digits if it
    // passed through a double.
    auto saved = Dictionary::create({{"name\xff", Value("ab\xc3(cd")}, {"big", Value(UINT64_MAX)}});
    const nlohmann::json j = {{"userDefaults", jsonFromValue(Value(saved))}};
    ASSERT_TRUE(StateDump::writeFile(dir.file("d.json"), j));
    const nlohmann::json back = nlohmann::json::parse(readText(dir.file("d.json")));
    EXPECT_EQ(back["userDefaults"]["name\xEF\xBF\xBD"], "ab\xEF\xBF\xBD(cd");
    EXPECT_EQ(back["userDefaults"]["big"].get<uint64_t>(), UINT64_MAX);
}

TEST(StateDump, AWriteCutShortFails) {
    LogCapture log;
    // On Linux this device opens normally but fails writes as if the disk were full, so checking
    // the open alone would miss it.
    EXPECT_FALSE(StateDump::writeFile("/dev/full", nlohmann::json{{"frame", 1}}));
    EXPECT_TRUE(log.contains("cannot write state dump /dev/full")) << log.text();
    EXPECT_FALSE(StateDump::writeFile("/no/such/folder/d.json", nlohmann::json{{"frame", 1}}));
}

TEST(StateDump, ASharedSectionHoldsThePartsOfLiveEntriesOnly) {
    StateDumpEntry vise("sharedTest", "vise", [] { return nlohmann::json{{"gap", 2}}; });
    {
        StateDumpEntry rack("sharedTest", "rack", [] { return nlohmann::json{{"wheel", 0.5}}; });
        const nlohmann::json both = StateDump::collect()["sharedTest"];
        EXPECT_EQ(both["vise"]["gap"], 2);
        EXPECT_EQ(both["rack"]["wheel"], 0.5);
    }
    EXPECT_FALSE(StateDump::collect()["sharedTest"].contains("rack"));
    StateDumpEntry moved = std::move(vise);
    vise = StateDumpEntry();  // the moved-from entry owns nothing: emptying it keeps the part
    EXPECT_EQ(StateDump::collect()["sharedTest"]["vise"]["gap"], 2);
    moved = StateDumpEntry();
    // The section outlives its last entry as an empty object, hence the explicit removal.
    EXPECT_EQ(StateDump::collect()["sharedTest"], nlohmann::json::object());
    StateDump::removeSection("sharedTest");
}

}  // namespace
