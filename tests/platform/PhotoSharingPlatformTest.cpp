// The platform pieces the photo screen shares through: the album folder, the secure store,
// the social and microblog clients (log-in works, posting fails) and text input.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/GameSettings.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/MicroblogClient.h"
#include "platform/PhotoAlbum.h"
#include "platform/SecureStore.h"
#include "platform/SocialClient.h"
#include "platform/TextInput.h"
#include "platform/UserDefaults.h"
#include "tests/platform/TestSupport.h"

namespace {
// Pixels are four bytes with red first. Every byte starts at 255 and every fourth is then
// overwritten, so the image is opaque with full green and blue, and only the red value tells two
// images apart. An 8 by 4 image takes 128 bytes.
RGBAImage solidImage(int w, int h, uint8_t r) {
    RGBAImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<size_t>(w * h * 4), 255);
    for (size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = r;
    return image;
}

// Keeps the permission bits and masks off the file type. If stat fails, the zeroed struct gives 0,
// which no test here expects, so a missing file shows up as a wrong mode.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

struct AlbumTest : ::testing::Test {
    TempDir dir;
    // The album, the settings and the main queue are shared by the whole process. Each test starts
    // with its own folder, empty settings, no access override and no completions left over from an
    // earlier test.
    void SetUp() override {
        UserDefaults::setDataDirectory(dir.path());
        GameSettings::shared().loadDictionary(Dictionary::create().get());  // no settings file to look for
        PhotoAlbum::shared().clearAccessOverride();
        MainQueue::drain();
    }
    void TearDown() override { PhotoAlbum::shared().clearAccessOverride(); }
    // Writes through the album and answers the completion's code (after the main queue ran).
    int save(const RGBAImage& image) {
        // 1 means not answered yet, as a successful save answers 0. The completion writes to this
        // local by reference, so the queue must be drained before the function returns.
        int answer = 1;
        PhotoAlbum::shared().writeImageToSavedPhotosAlbum(image, [&](int e) { answer = e; });
        EXPECT_EQ(answer, 1) << "the completion comes on the main queue, not inside the call";
        MainQueue::drain();
        return answer;
    }
};
}  // namespace

TEST_F(AlbumTest, PhotosAreNumberedPNGFilesThatReadBackAsWritten) {
    EXPECT_EQ(save(solidImage(8, 4, 10)), 0);
    EXPECT_EQ(save(solidImage(8, 4, 200)), 0);
    const auto photos = PhotoAlbum::shared().savedPhotos();
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(std::filesystem::path(photos[0]).filename(), "IMG_0001.png");
    EXPECT_EQ(std::filesystem::path(photos[1]).filename(), "IMG_0002.png");
    RGBAImage back;
    // Reads the second file: its red value of 200, not 10, proves that the names and the order of
    // the list match the order of saving.
    ASSERT_TRUE(readPNG(photos[1], back));
    EXPECT_EQ(back.width, 8);
    EXPECT_EQ(back.pixel(3, 2).r, 200);
}

TEST_F(AlbumTest, ARefusingSettingAnswersMinus3310AndWritesNothing) {
    // The refusal comes from a game setting, so no system permission is needed to test it. Loading
    // a dictionary replaces the settings, which is why an empty one lifts the refusal further
    // down.
    auto d = Dictionary::create();
    d->setObjectForKey(Value("denied"), PhotoAlbum::kAccessSettingKey);
    GameSettings::shared().loadDictionary(d.get());
    EXPECT_EQ(save(solidImage(4, 4, 1)), PhotoAlbum::kErrorAccessDenied);
    EXPECT_TRUE(PhotoAlbum::shared().savedPhotos().empty());
    GameSettings::shared().loadDictionary(Dictionary::create().get());
    // The same album object now accepts the save, so the setting has to be looked up again for
    // each write.
    EXPECT_EQ(save(solidImage(4, 4, 1)), 0);
}

TEST_F(AlbumTest, AFolderThatCannotBeWrittenFailsWithOneLogLine) {
    // An ordinary file under the folder's name makes it impossible to create the folder or to
    // write anything inside it.
    writeText(dir.file(PhotoAlbum::kFolderName), "a file where the folder should be");
    LogCapture log;
    EXPECT_EQ(save(solidImage(4, 4, 1)), PhotoAlbum::kErrorWriteFailed);
    EXPECT_TRUE(log.contains("photo album"));
    // Counting line ends shows that the failure is reported once, not again at every step that
    // fails because of it.
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    EXPECT_EQ(save(RGBAImage()), PhotoAlbum::kErrorWriteFailed);
}

TEST(SecureStore, KeepsValuesInAFileOnlyThePlayerCanReadAndNeverLogsThem) {
    TempDir dir;
    UserDefaults::setDataDirectory(dir.path());
    SecureStore& store = SecureStore::shared();
    LogCapture log;
    // A store whose file does not exist yet answers no value; this is not an error.
    EXPECT_FALSE(store.dataForKey("authData"));
    ASSERT_TRUE(store.setDataForKey("oauth_token=s3cr3t-value", "authData"));
    ASSERT_TRUE(store.setDataForKey("other", "second"));
    EXPECT_EQ(store.dataForKey("authData").value_or(""), "oauth_token=s3cr3t-value");
    // 0600 lets the owner read and write and gives group and others nothing.
    EXPECT_EQ(modeOf(store.filePath()), 0600u);
    EXPECT_TRUE(store.removeDataForKey("second"));
    EXPECT_FALSE(store.dataForKey("second"));
    // Part of the stored value serves as the marker: it may not turn up in any line logged by the
    // calls above.
    EXPECT_EQ(log.text().find("s3cr3t"), std::string::npos);
    // The store's own file must be the only entry in the folder, so anything written on the way to
    // it has been renamed or removed.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), SecureStore::kFileName) << "no temporary is left behind";
}

TEST(SecureStore, AJunkOrTooOpenFileCountsAsLoggedOut) {
    TempDir dir;
    UserDefaults::setDataDirectory(dir.path());
    SecureStore& store = SecureStore::shared();
    // Stores a good value first, so that the loosened mode set next is the only thing wrong with
    // the file.
    ASSERT_TRUE(store.setDataForKey("oauth_token=abc", "authData"));
    ::chmod(store.filePath().c_str(), 0644);
    {
        LogCapture log;
        // With mode 0644 the contents are intact but others can read them. The store refuses the
        // whole file instead of using the value and tightening the mode.
        EXPECT_FALSE(store.dataForKey("authData"));
        EXPECT_TRUE(log.contains("read or written by others"));
        EXPECT_EQ(log.text().find("abc"), std::string::npos);
    }
    // The mode is put back to 0600 right after this, so the file passes the permission check and
    // it is the parsing that fails.
    writeText(store.filePath(), "oauth_token=abc and not a property list");
    ::chmod(store.filePath().c_str(), 0600);
    {
        LogCapture log;
        EXPECT_FALSE(store.dataForKey("authData"));
        EXPECT_TRUE(log.contains("damaged"));
        // The message may say that the file is damaged but must not quote it, since even a broken
        // file can hold a real token.
        EXPECT_EQ(log.text().find("abc"), std::string::npos);
    }
    // Storing again replaces the bad file with a good one of the player's own.
    ASSERT_TRUE(store.setDataForKey("oauth_token=new", "authData"));
    EXPECT_EQ(store.dataForKey("authData").value_or(""), "oauth_token=new");
    EXPECT_EQ(modeOf(store.filePath()), 0600u);
}

namespace {
// Records what the engine reports and acts as its store for access data. There is one slot and the
// username is ignored, so a second engine with the same delegate finds what the first one stored.
struct RecordingDelegate : MicroblogEngineDelegate {
    std::optional<std::string> stored;
    int logins = 0, failures = 0, finished = 0, lastError = 0;
    void storeCachedAuthDataForUsername(const std::string& data, const std::string&) override { stored = data; }
    std::optional<std::string> cachedAuthDataForUsername(const std::string&) override { return stored; }
    void loginDidSucceed() override { ++logins; }
    void loginDidFail() override { ++failures; }
    void requestDidFinish(int error) override {
        ++finished;
        lastError = error;
    }
};
}  // namespace

TEST(MicroblogClient, LogsInOnceStoresAccessDataAndFailsEveryPostWithoutLoggingTheKeys) {
    RecordingDelegate d;
    LogCapture log;
    // The engine is given the delegate's address; d is declared first and so is destroyed after
    // the engine.
    MicroblogEngine engine(&d, Secret("CONSUMERKEY0123456789"), Secret("CONSUMERSECRET0123456789012345678901234567"));
    EXPECT_TRUE(engine.needsLoginScreen());
    engine.runLoginScreen();
    EXPECT_EQ(d.logins, 1);
    ASSERT_TRUE(d.stored);
    // A new engine with the same delegate, as after a restart: the access data must come from the
    // delegate and not from the first engine's memory.
    MicroblogEngine again(&d, Secret("CONSUMERKEY0123456789"), Secret("CONSUMERSECRET0123456789012345678901234567"));
    EXPECT_FALSE(again.needsLoginScreen()) << "valid stored access data needs no log-in screen";
    again.sendUpdateWithImage("hello", RGBAImage());
    // The main queue is not drained here, so requestDidFinish has to arrive before the send call
    // returns.
    EXPECT_EQ(d.finished, 1);
    EXPECT_EQ(d.lastError, MicroblogEngine::kErrorNoService);
    EXPECT_EQ(log.text().find("CONSUMERKEY"), std::string::npos);
    EXPECT_EQ(log.text().find("CONSUMERSECRET"), std::string::npos);

    RecordingDelegate none;
    // Without consumer keys the log-in must fail and leave no access data behind, or the next
    // start would take the player as logged in.
    MicroblogEngine unconfigured(&none, Secret(), Secret());
    unconfigured.runLoginScreen();
    EXPECT_EQ(none.failures, 1);
    EXPECT_FALSE(none.stored);
}

TEST(SocialClient, OpensTheSessionWithTheGivenPermissionsAndEveryRequestFails) {
    SocialClient& client = SocialClient::shared();
    // The client is shared, so a session left open elsewhere in the process is closed before the
    // checks begin.
    client.closeSession();
    // Both start at 1, which stands for no answer yet; opening a session then answers 0.
    int opened = 1, posted = 1;
    client.openActiveSessionWithPublishPermissions({"publish_stream"}, "friends", true, [&](int e) { opened = e; });
    MainQueue::drain();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(client.isSessionOpen());
    EXPECT_EQ(client.permissions(), std::vector<std::string>{"publish_stream"});
    client.startGraphRequest("/me/photos", "POST", RGBAImage(), "hi", [&](int e) { posted = e; });
    // Still unanswered after the call. A caller can finish its own work before the completion
    // runs, even though the request is bound to fail.
    EXPECT_EQ(posted, 1) << "answered on the main queue";
    MainQueue::drain();
    EXPECT_EQ(posted, SocialClient::kErrorNoService);
    client.closeSession();
}

TEST(TextInput, CountsUTF16UnitsOfUTF8TextAndRefusesBrokenText) {
    struct Case {
        const char* text;
        size_t units;
        bool valid;
    };
    // A character beyond U+FFFF takes two UTF-16 units: the party popper is four bytes but two
    // units, and the exclamation mark makes three. Broken text still gets a length, such as 2 for
    // the two bytes of the overlong form, so validity has to be asked for separately.
    for (const Case& c : {Case{"", 0, true}, Case{"abc", 3, true}, Case{"\xC3\xA9t\xC3\xA9", 3, true},  // été
                          Case{"\xE2\x82\xAC", 1, true},                                            // €
                          Case{"\xF0\x9F\x8E\x89!", 3, true},                                       // 🎉 + !
                          Case{"\xC3", 1, false}, Case{"\xED\xA0\x80", 1, false},                   // cut, surrogate
                          Case{"\xC0\xAF", 2, false}}) {                                            // overlong
        EXPECT_EQ(TextInput::utf16Length(c.text), c.units) << c.text;
        EXPECT_EQ(TextInput::isValidUTF8(c.text), c.valid) << c.text;
    }
    // Removes a whole character, here all four of its bytes; cutting a single byte would leave
    // invalid UTF-8.
    EXPECT_EQ(TextInput::withoutLastCharacter("a\xF0\x9F\x8E\x89"), "a");
    EXPECT_EQ(TextInput::withoutLastCharacter("\xC3\xA9"), "");

    // A minimal text field that takes whatever it is handed, so any refusal must come from
    // TextInput itself.
    struct Field : TextInputReceiver {
        std::string text;
        void insertText(const std::string& t) override { text += t; }
        void deleteBackward() override { text = TextInput::withoutLastCharacter(text); }
    } field;
    LogCapture log;
    EXPECT_FALSE(TextInput::insertText("lost")) << "no field has the keyboard";
    TextInput::setFirstResponder(&field);
    EXPECT_TRUE(TextInput::insertText("h\xC3\xA9"));
    // A byte that cannot occur in UTF-8 is refused before it reaches the field. The text is still
    // "h\xC3\xA9", and the delete that follows takes both bytes of the last character.
    EXPECT_FALSE(TextInput::insertText("\xFF"));
    EXPECT_TRUE(TextInput::deleteBackward());
    EXPECT_EQ(field.text, "h");
    // The receiver is a local object, so it has to resign before it goes out of scope or the
    // keyboard would keep a dangling pointer.
    TextInput::resignFirstResponder(&field);
    EXPECT_EQ(TextInput::firstResponder(), nullptr);
    EXPECT_TRUE(log.contains("not valid UTF-8"));
}
