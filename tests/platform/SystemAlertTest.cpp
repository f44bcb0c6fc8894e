/*
 * Runs alerts through the shared alert center, with a recording presenter and a recording delegate
 * standing where a screen and a scene would be. An alert is shown or waits its turn, is answered
 * by button index, and the tests compare what the presenter and the delegate heard. The center is
 * reached through one shared object, so the fixture resets it and swaps the presenter around each
 * test.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SystemAlert.h"

namespace {

struct Answers : Object, SystemAlertDelegate {
    std::vector<std::pair<int, int>> got;  // tag, button
    void alertViewDidDismissWithButtonIndex(SystemAlert* alert, int index) override {
        EXPECT_FALSE(alert->isVisible()) << "the delegate hears the answer after the alert has gone";
        // Alerts that share this delegate are told apart by tag: 43 and 32 in the first test.
        got.emplace_back(alert->tag(), index);
    }
};

struct Presenter : SystemAlertPresenter {
    std::vector<std::string> events;
    void presentAlert(SystemAlert* a) override { events.push_back("present " + a->title()); }
    void dismissAlert(SystemAlert* a) override { events.push_back("dismiss " + a->title()); }
};

class SystemAlertTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The center outlives the fixture, so the presenter found here is put back in TearDown.
        previous = center().presenter();
        center().setPresenter(&presenter);
        center().reset();
    }
    void TearDown() override {
        center().reset();
        // After this the center no longer points at the fixture's own presenter, which is about to
        // be destroyed.
        center().setPresenter(previous);
    }
    static SystemAlertCenter& center() { return SystemAlertCenter::shared(); }
    Presenter presenter;
    SystemAlertPresenter* previous = nullptr;
};

TEST_F(SystemAlertTest, AlertsShowOneAtATimeAndAnswerTheirDelegate) {
    Ptr<Answers> answers = make<Answers>();
    Ptr<SystemAlert> ask = SystemAlert::alertWithTitle("Notify?", "May we?", answers.get(), "Don't Allow", {"OK"});
    ask->setTag(43);
    Ptr<SystemAlert> news = SystemAlert::alertWithTitle("News", "", answers.get(), "Later", {"Update now"});
    news->setTag(32);
    EXPECT_EQ(ask->buttonTitles(), (std::vector<std::string>{"Don't Allow", "OK"}));
    EXPECT_EQ(ask->cancelButtonIndex(), 0);
    ask->show();
    news->show();
    ask->show();  // already waiting: not queued twice
    EXPECT_EQ(center().currentAlert(), ask.get());
    // The count includes the alert on show: ask is up and news waits, which makes 2.
    EXPECT_EQ(center().queuedCount(), 2u);

    LogCapture log;
    // The cancel button is index 0 and "OK" is 1, so 2 is out of range. The refused answer leaves
    // ask current, and the next call can still answer it.
    EXPECT_FALSE(center().answerCurrentAlert(2));  // no such button
    EXPECT_TRUE(log.contains("no button 2"));
    EXPECT_TRUE(center().answerCurrentAlert(1));
    EXPECT_EQ(center().currentAlert(), news.get());
    EXPECT_TRUE(center().answerCurrentAlert(0));
    EXPECT_EQ(center().currentAlert(), nullptr);
    EXPECT_FALSE(center().answerCurrentAlert(0));  // nothing shown

    EXPECT_EQ(answers->got, (std::vector<std::pair<int, int>>{{43, 1}, {32, 0}}));
    // News is presented only after the first alert is dismissed, not at its own show().
    EXPECT_EQ(presenter.events, (std::vector<std::string>{"present Notify?", "dismiss Notify?", "present News",
                                                          "dismiss News"}));
    nlohmann::json dump = center().dumpJson();
    EXPECT_TRUE(dump["shown"].is_null());
    ASSERT_EQ(dump["answered"].size(), 2u);
    EXPECT_EQ(dump["answered"][0]["button"], "OK");
}

TEST_F(SystemAlertTest, AnswerWithoutCancelButtonAndAfterTheDelegateHasGone) {
    Ptr<Answers> answers = make<Answers>();
    Ptr<SystemAlert> a = SystemAlert::alertWithTitle("News", "Get it", answers.get(), "", {"Ok"});
    EXPECT_EQ(a->cancelButtonIndex(), -1);
    a->show();
    nlohmann::json shown = center().dumpJson()["shown"];
    EXPECT_EQ(shown["title"], "News");
    EXPECT_EQ(shown["buttons"], nlohmann::json::array({"Ok"}));
    answers = nullptr;  // the scene that asked is gone
    // The alert does not keep its delegate alive: once the last strong reference goes, it reads as
    // null. The answer below is still accepted, with nobody to tell.
    EXPECT_EQ(a->delegate(), nullptr);
    EXPECT_TRUE(center().answerCurrentAlert(0));

    // An alert without buttons still gets one to answer it with.
    Ptr<SystemAlert> bare = SystemAlert::alertWithTitle("Bare", "", nullptr, "", {});
    bare->show();
    EXPECT_EQ(bare->buttonTitles(), std::vector<std::string>{"OK"});
    EXPECT_TRUE(center().answerCurrentAlert(0));
}

}  // namespace
