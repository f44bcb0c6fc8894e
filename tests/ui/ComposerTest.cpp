// The game's own composers: the microblog one counts UTF-16 units against its limit, the
// social one has none; typing goes to the composer that has the keyboard; a post that fails
// (always, here) leaves the composer open with its text and a line saying so, and the log-in
// asks for little.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/SecureStore.h"
#include "platform/SocialClient.h"
#include "platform/TextInput.h"
#include "platform/UserDefaults.h"
#include "tests/support/StageTestSupport.h"
#include "tests/support/TempDir.h"
#include "ui/HXFacebookPostController.h"
#include "ui/HXTwitterPostController.h"
#include "ui/TwitterHelper.h"

namespace {
// Presents both composers on a bare running node and drives them as a player would, with text,
// keys, send and cancel. Typed text goes through TextInput to the first responder, so a composer
// has to be presented before anything is typed. The microblog post fails within send itself, while
// the social one gets its answer through MainQueue and shows nothing until a drain. The responder,
// the session and the data directory are shared by the whole process, so set-up closes the session
// and tear-down empties the queue.
struct ComposerTest : StageTest {
    Ptr<QKNode> screen;
    TempDir data{"grumbo-composer"};

    void SetUp() override {
        UserDefaults::setDataDirectory(data.path());
        openView(GRUMBO_RESOURCES);
        // A fatal failure inside openView leaves only that helper, so it has to be looked for
        // here. The screen then stays null, which TearDown allows for.
        if (HasFatalFailure()) return;
        screen = QKNode::node();
        screen->onEnter();
        // The client is shared: a session left open by an earlier test would let the isSessionOpen
        // check pass without a log-in.
        SocialClient::shared().closeSession();
    }
    void TearDown() override {
        if (screen) {
            screen->onExit();
            screen->removeAllChildrenWithCleanup(true);
        }
        screen = nullptr;
        // A send may have left its answer queued. It is run while the stage still stands, not in
        // the middle of a later test.
        MainQueue::drain();
        closeStage();
    }
    // The buffer has to match the size: 48 x 32 pixels of four bytes, 6144 in all. A default
    // RGBAImage stands for no picture.
    static RGBAImage picture() {
        RGBAImage image;
        image.width = 48;
        image.height = 32;
        image.pixels.assign(48 * 32 * 4, 200);
        return image;
    }
    static std::string repeated(const std::string& piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += piece;
        return s;
    }
};
}  // namespace

TEST_F(ComposerTest, TheMicroblogCounterCountsUTF16UnitsAgainstItsLimit) {
    Ptr<HXTwitterPostController> c =
        TwitterHelper::sharedInstance()->presentSendTweetSheetOnViewControllerWithTextImage(screen.get(), "", picture());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxSymbols(), 112u) << "a picture leaves 112 characters";
    EXPECT_TRUE(c->isCounterVisible());
    struct Case {
        std::string text;
        int remaining;
        bool sendable;
    };
    const std::vector<Case> cases = {
        {repeated("a", 112), 0, true},
        {repeated("a", 113), -1, false},
        {repeated("\xC3\xA9", 112), 0, true},             // é: two bytes, one unit
        {repeated("\xF0\x9F\x8E\x89", 56), 0, true},       // 🎉: four bytes, two units
        {repeated("\xF0\x9F\x8E\x89", 56) + "x", -1, false},
        {"", 112, true},
    };
    for (const Case& k : cases) {
        c->setText(k.text);  // text set by code moves the counter at once
        EXPECT_EQ(c->symbolsRemaining(), k.remaining) << k.text.size() << " bytes";
        EXPECT_EQ(c->letterCount()->string(), std::to_string(k.remaining));
        EXPECT_EQ(c->isSendEnabled(), k.sendable);
        // The channels are rounded to bytes, not cut: 0.594 x 255 = 151.47 gives 151, and 0.52 x
        // 255 = 132.6 gives 133.
        const qkColor3B colour = c->letterCount()->color();
        // (0.594, 0.31, 0.31) below zero, (0.52, 0.52, 0.52) otherwise.
        const int red = k.remaining < 0 ? 151 : 133, rest = k.remaining < 0 ? 79 : 133;
        EXPECT_EQ(colour.r, red) << "red below zero, grey otherwise";
        EXPECT_EQ(colour.g, rest);
        EXPECT_EQ(colour.b, rest);
    }
    c->close();
    Ptr<HXTwitterPostController> plain =
        TwitterHelper::sharedInstance()->presentSendTweetSheetOnViewControllerWithTextImage(screen.get(), "hi", RGBAImage());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->maxSymbols(), 140u) << "without a picture, 140";
    EXPECT_EQ(plain->symbolsRemaining(), 138);
    plain->close();
}

TEST_F(ComposerTest, TypingGoesToTheComposerWithTheKeyboardAndAFailedPostKeepsTheText) {
    Ptr<HXTwitterPostController> c = TwitterHelper::sharedInstance()->presentSendTweetSheetOnViewControllerWithTextImage(
        screen.get(), "Look ", picture());
    ASSERT_TRUE(c);
    EXPECT_EQ(TextInput::firstResponder(), c.get());
    // The literal is split after \xA7 because a hex escape takes every hex digit that follows, and
    // the letter a is one.
    ASSERT_TRUE(TextInput::insertText("\xC3\xA7""a! \xF0\x9F\x8E\x89"));  // "ça! 🎉"
    EXPECT_EQ(c->text(), "Look \xC3\xA7""a! \xF0\x9F\x8E\x89");
    // "Look " is 5 units, the four characters before the emoji are 4 and the emoji is 2, so 11 are
    // used and 101 remain.
    EXPECT_EQ(c->symbolsRemaining(), 112 - 11);
    // One deletion takes the whole emoji, both units, so 9 remain in use and no half character is
    // left behind.
    TextInput::deleteBackward();
    EXPECT_EQ(c->symbolsRemaining(), 112 - 9);
    // Of the window's keys only backspace edits: the keys that type send their text too.
    for (const char* key : {"x", "space", "backspace", "backspace", "shift"})
        NotificationCenter::defaultCenter().postNotificationName("QKKeyPressedNotification", Value(key));
    // The two backspaces took the space and the exclamation mark; "x", "space" and "shift" changed
    // nothing.
    EXPECT_EQ(c->text(), "Look \xC3\xA7""a");
    EXPECT_TRUE(SecureStore::shared().dataForKey(HXTwitterPostController::kAuthDataKey))
        << "the log-in left its access data in the secure store";
    c->send();
    // The service is not there: the composer stays, says so and gives the text back.
    EXPECT_FALSE(c->isClosed());
    EXPECT_EQ(TWViewController::presentedComposer(), c.get());
    EXPECT_NE(c->failureMessage(), "");
    EXPECT_EQ(c->text(), "Look \xC3\xA7""a");
    EXPECT_TRUE(c->isSendEnabled());
    ASSERT_TRUE(TextInput::insertText("!"));
    EXPECT_EQ(c->text(), "Look \xC3\xA7""a!");
    c->send();
    EXPECT_NE(c->failureMessage(), "");
    c->postDidFinish(0);  // a post that went out closes it
    EXPECT_TRUE(c->isClosed());
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(TextInput::firstResponder(), nullptr);
    EXPECT_FALSE(TextInput::insertText("lost"));
}

TEST_F(ComposerTest, TheSocialComposerHasNoLimitAsksOnlyToPublishAndStaysWhenThePostFails) {
    Ptr<HXFacebookPostController> c = HXFacebookPostController::presentOnNodeWithTextImage(
        screen.get(), repeated("long text ", 40), picture());
    ASSERT_TRUE(c);
    // Zero means no limit, not no room: the 400 characters given here can still be sent.
    EXPECT_EQ(c->maxSymbols(), 0u);
    EXPECT_FALSE(c->isCounterVisible());
    EXPECT_TRUE(c->isSendEnabled());
    EXPECT_TRUE(SocialClient::shared().isSessionOpen());
    EXPECT_EQ(SocialClient::shared().permissions(), std::vector<std::string>{"publish_stream"});
    c->send();
    EXPECT_FALSE(c->isSendEnabled());
    const std::string sent = c->text();
    TextInput::insertText("more");
    EXPECT_EQ(c->text(), sent) << "the text is read-only while it is sent";
    EXPECT_FALSE(c->isClosed()) << "it waits for the request";
    EXPECT_EQ(c->failureMessage(), "");
    // The failed request's answer is delivered here; until then the composer can tell neither
    // success nor failure.
    MainQueue::drain();
    EXPECT_FALSE(c->isClosed()) << "the request failed: the composer says so and stays";
    EXPECT_NE(c->failureMessage(), "");
    EXPECT_EQ(c->text(), sent);
    EXPECT_TRUE(c->isSendEnabled());
    c->cancel();
    EXPECT_TRUE(c->isClosed());
}

TEST_F(ComposerTest, CancelClosesAndBrokenTextIsRefused) {
    Ptr<HXFacebookPostController> c = HXFacebookPostController::presentOnNodeWithTextImage(screen.get(), "ok", RGBAImage());
    ASSERT_TRUE(c);
    // 0xC3 opens a two-byte UTF-8 sequence, but "(" cannot continue one. The whole text is refused
    // and the earlier one stays.
    c->setText("\xC3(");
    EXPECT_EQ(c->text(), "ok");
    EXPECT_FALSE(c->attachedView()) << "no picture, no attachment";
    c->cancel();
    EXPECT_TRUE(c->isClosed());
    EXPECT_EQ(TWViewController::presentedComposer(), nullptr);
}
