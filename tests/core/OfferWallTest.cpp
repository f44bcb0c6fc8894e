// The offer wall as knock-outs reach it: the first knock-out ever is recorded once as a
// completed action, whatever the connection; missing settings are logged and the game
// goes on; the secret key is written nowhere.
#include <fstream>
#include <sstream>

#include "StartTestSupport.h"
#include "economy/VQSTapJoyHelper.h"
#include "platform/OfferWallClient.h"
#include "platform/StateDump.h"

namespace {
// These constants are compared with what the client writes, so the action id must reach the file
// letter for letter.
constexpr const char* kAppID = "c3f1a9d4-5e7b-4b20-9c6d-1fa8e3b07d52";
constexpr const char* kSecretKey = "pQ2tFs8DzPl2GoIq0DyU";
constexpr const char* kAction = "e6b2d3a1-9f04-4c7e-8a15-3b7c9d0e4f28";

class OfferWall : public StartFixture {
protected:
    // The client is one shared object that outlives a test, so it is reset here; otherwise the
    // connection and failure of one test would be seen by the next.
    void SetUp() override {
        StartFixture::SetUp();
        OfferWallClient::shared().reset();
    }
    // Loads the settings from a dictionary. The tests call it before start(), which connects with
    // what is loaded at that moment.
    void settings(bool withAction) {
        Ptr<Dictionary> s = Dictionary::create();
        s->setObjectForKey(kAppID, GameSettings::kOfferWallApplicationID);
        s->setObjectForKey(kSecretKey, GameSettings::kOfferWallSecretKey);
        if (withAction) s->setObjectForKey(kAction, GameSettings::kOfferWallFirstKnockOutActionID);
        GameSettings::shared().loadDictionary(s.get());
    }
    // Reads the file anew on every call, so a later call sees lines added since. A file that
    // cannot be opened gives an empty list, the same as a file without lines.
    static std::vector<std::string> recordedLines() {
        std::ifstream in(OfferWallClient::shared().actionsFilePath());
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

TEST_F(OfferWall, TheFirstKnockOutEverIsRecordedOnce) {
    settings(true);
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    VQSTapJoyHelper::sharedVQSTapJoyHelper()->start();
    EXPECT_TRUE(OfferWallClient::shared().isConnected());
    for (int i = 0; i < 3; ++i) state()->grumboKnockedOut();
    const std::vector<std::string> lines = recordedLines();
    // Asserted rather than expected, because lines[0] below needs a first line.
    ASSERT_EQ(lines.size(), 1u);
    // The id and the word are searched as one string: a line with "not connected" also holds "
    // connected", but not directly after the id.
    EXPECT_NE(lines[0].find(std::string(kAction) + " connected"), std::string::npos) << lines[0];
    // Goes to the helper directly with a count of 2, past the state, to show that the helper
    // itself reports on the count.
    VQSTapJoyHelper::sharedVQSTapJoyHelper()->grumboKnockedOut(2);
    EXPECT_EQ(recordedLines().size(), 1u) << "another count reports nothing";
    EXPECT_EQ(VQSTapJoyHelper::sharedVQSTapJoyHelper(), VQSTapJoyHelper::sharedVQSTapJoyHelper());
}

TEST_F(OfferWall, AFailedConnectionStillHandsTheReportToTheClient) {
    settings(true);
    // Set before start(), since the outcome of the connection is checked straight after it with no
    // waiting in between.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    VQSTapJoyHelper::sharedVQSTapJoyHelper()->start();
    EXPECT_FALSE(OfferWallClient::shared().isConnected());
    EXPECT_EQ(OfferWallClient::shared().dumpJson()["lastFailure"], "no network");
    state()->grumboKnockedOut();
    const std::vector<std::string> lines = recordedLines();
    ASSERT_EQ(lines.size(), 1u);
    // The report is written although the connection failed, and the line says so.
    EXPECT_NE(lines[0].find(std::string(kAction) + " not connected"), std::string::npos) << lines[0];
}

TEST_F(OfferWall, MissingSettingsAreLoggedAndTheGameGoesOn) {
    GameSettings::shared().loadDictionary(Dictionary::create().get());
    // The network is reachable here, so the connection can fail only for want of the settings.
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    VQSTapJoyHelper::sharedVQSTapJoyHelper()->start();
    EXPECT_FALSE(OfferWallClient::shared().isConnected());
    state()->grumboKnockedOut();
    EXPECT_TRUE(recordedLines().empty()) << "no action id: nothing to report";
    // The knock-out still counts in the statistics: the report is the only thing left out.
    EXPECT_EQ(state()->getStatistcsForKey(HXGlobalStatistic::kKnockOutsKey), 1);
}

TEST_F(OfferWall, TheSecretKeyIsWrittenNowhere) {
    settings(true);
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    VQSTapJoyHelper::sharedVQSTapJoyHelper()->start();
    // The knock-out makes the client write its file, so the search below has the text of a real
    // report to go through.
    state()->grumboKnockedOut();
    std::ifstream in(OfferWallClient::shared().actionsFilePath());
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str().find(kSecretKey), std::string::npos);
    EXPECT_EQ(OfferWallClient::shared().dumpJson().dump().find(kSecretKey), std::string::npos);
}
}  // namespace
