// The slot machine's lever as the player pulls it with a finger: a pull spends a spin and rolls
// the reels (the grand prix button off, the lanes dark, the reel sound on) until the right-hand
// reel stops; a pull while they roll, or with no spin left, is refused (and with none left the
// buy-spins alert comes up); the more-spins button blinks only at 0 spins; the first card ever
// won comes through its alert, a later one is presented at once; both join the collection.
#include <gtest/gtest.h>

#include <string>

#include "audio/HXAudioPlayer.h"
#include "audio/JQBufferCache.h"
#include "audio/JQSimpleSoundPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "engine/QKMenuItem.h"
#include "engine/QKTouch.h"
#include "engine/QKTouchDispatcher.h"
#include "minigames/HXSlotsButtonShine.h"
#include "minigames/HXSlotsKnob.h"
#include "minigames/HXSlotsTrianglesLane.h"
#include "tests/minigames/SlotsStageSupport.h"
#include "ui/HXAlertView.h"

namespace {

struct SlotsLeverRulesTest : SlotsSceneTest {
    HXSlotsManager* slots() { return HXGlobalStatistic::sharedStatistic()->slotsManager(); }
    void SetUp() override {
        SlotsSceneTest::SetUp();
        if (HasFatalFailure()) return;
        auto source = random;
        slots()->setRandomSource([source] { return (*source)(); });
    }
    // A finger on the lever's knob drawn slowly down past the bottom and lifted.
    void pullLever() {
        HXSlotsKnob* knob = machine()->knob();
        ASSERT_TRUE(knob && knob->gripSprite());
        QKDirector* director = QKDirector::sharedDirector();
        const Point top = knob->gripSprite()->convertToWorldSpaceAR(Point(0, 0));
        const float drop = 2.2f * knob->gripSprite()->position().y;
        Ptr<QKTouch> t = make<QKTouch>(++touchId, director->convertToUI(top), clock);
        QKTouchDispatcher::sharedDispatcher()->touchesBeganWithEvent({t}, nullptr);
        for (int k = 1; k <= 10; ++k) {
            clock += 0.05;
            t->moveTo(director->convertToUI(Point(top.x, top.y - drop * static_cast<float>(k) / 10)), clock);
            QKTouchDispatcher::sharedDispatcher()->touchesMovedWithEvent({t}, nullptr);
        }
        t->setPhase(QKTouchPhase::Ended);
        QKTouchDispatcher::sharedDispatcher()->touchesEndedWithEvent({t}, nullptr);
        run(0.5f);  // the lever springs back
    }
    // Whether the machine has sounded this interface sound since the stage opened.
    static bool heard(const std::string& sound) {
        return HXAudioPlayer::sharedPlayer()->systemSoundsPlayer()->bufferCache()->bufferContainsSoundByKey(sound);
    }
    // The alert of this name on the machine's scene.
    HXAlertView* alertNamed(const std::string& name) {
        for (const Ptr<QKNode>& c : scene->children())
            if (auto* a = dynamic_cast<HXAlertView*>(c.get()); a && a->name() == name) return a;
        return nullptr;
    }
    bool lanesChase() {
        for (const auto& lane : machine()->triangleLanes())
            if (!lane->isAnimating()) return false;
        return !machine()->triangleLanes().empty();
    }
    void expectRolling(bool rolling) {
        EXPECT_EQ(machine()->reelsRolling(), rolling);
        EXPECT_EQ(machine()->grandPrixButton()->isEnabled(), !rolling) << "the grand prix button is off while they roll";
        EXPECT_EQ(lanesChase(), !rolling) << "the lanes are dark while they roll";
        EXPECT_EQ(machine()->isPlayingLoopedSound(HXSlotsGameLayer::kSpinSound), rolling);
    }
    int touchId = 0;
    double clock = 1;
};

TEST_F(SlotsLeverRulesTest, APullSpendsASpinAndRefusesAnotherWhileTheReelsRollOrNoSpinIsLeft) {
    slots()->changeSpinsCountByNumber(2 - static_cast<int>(slots()->getSpinsCount()));
    machine()->updateLabel();
    ASSERT_EQ(slots()->getSpinsCount(), 2u);
    expectRolling(false);
    EXPECT_FALSE(machine()->moreSpinsButtonShine()->isShining());

    random->push({ScriptedRandom::at(0.9), ScriptedRandom::at(0.41)});  // a losing row
    pullLever();
    EXPECT_EQ(machine()->spinsPlayed(), 1u);
    EXPECT_EQ(slots()->getSpinsCount(), 1u);
    EXPECT_TRUE(heard("slots_press_lever.wav"));
    expectRolling(true);
    EXPECT_FALSE(machine()->moreSpinsButtonShine()->isShining()) << "a spin is left";

    pullLever();
    EXPECT_EQ(machine()->spinsPlayed(), 1u) << "no second spin while the reels roll";
    EXPECT_EQ(machine()->pullsRefused(), 1u);
    EXPECT_EQ(slots()->getSpinsCount(), 1u);
    EXPECT_TRUE(heard("slots_press_lever2.wav"));
    EXPECT_FALSE(heard("NoMoney.wav")) << "a spin is owned";
    EXPECT_EQ(alertNamed(HXSlotsGameLayer::kBuySpinsAlert), nullptr);

    // The left reel stops first; the machine rolls on, with its sound, until the right one has.
    const auto& reels = machine()->reels();
    ASSERT_EQ(reels.size(), 3u);
    for (int i = 0; i < 600 && reels.front()->animationIsRunning(); ++i) frame();
    ASSERT_FALSE(reels.front()->animationIsRunning());
    ASSERT_TRUE(reels.back()->animationIsRunning());
    expectRolling(true);
    run(6);
    expectRolling(false);
    EXPECT_FALSE(HXSlotsManager::isWinForCombination(machine()->lastOutcome()));
    EXPECT_EQ(alertNamed(HXSlotsGameLayer::kFirstCardAlert), nullptr) << "nothing won";

    random->push({ScriptedRandom::at(0.9), ScriptedRandom::at(0.41)});
    pullLever();
    EXPECT_EQ(machine()->spinsPlayed(), 2u) << "the last spin is spent too";
    EXPECT_EQ(slots()->getSpinsCount(), 0u);
    EXPECT_TRUE(machine()->moreSpinsButtonShine()->isShining()) << "blinking at 0 spins while the reels still roll";
    run(6);
    expectRolling(false);

    pullLever();
    EXPECT_EQ(machine()->spinsPlayed(), 2u);
    EXPECT_EQ(machine()->pullsRefused(), 2u);
    EXPECT_TRUE(heard("NoMoney.wav"));
    EXPECT_NE(alertNamed(HXSlotsGameLayer::kBuySpinsAlert), nullptr) << "the spins shop is offered";
    expectRolling(false);
}

TEST_F(SlotsLeverRulesTest, TheFirstCardWonComesThroughItsAlertALaterOneAtOnceAndBothAreKept) {
    slots()->changeSpinsCountByNumber(5);
    machine()->updateLabel();
    ASSERT_TRUE(slots()->isNoneOfCardsCollected());
    const std::string first = slots()->elements()[0].cards[0].id;

    random->push({ScriptedRandom::at(0.6), 0, ScriptedRandom::at(0.99), 0});  // the win path, nothing owned
    pullLever();
    ASSERT_EQ(machine()->lastWinningCard(), first);
    run(6);
    expectRolling(false);
    EXPECT_TRUE(slots()->isCardCollected(first)) << "added when the last reel stopped";
    EXPECT_NE(alertNamed(HXSlotsGameLayer::kFirstCardAlert), nullptr);
    EXPECT_TRUE(heard("slots_bonus.wav"));
    EXPECT_EQ(machine()->cardLayer(), nullptr) << "the presentation waits for the alert";

    // The alert's button, then a second win (the win path with a card owned).
    alertNamed(HXSlotsGameLayer::kFirstCardAlert)->okButtonTapped(nullptr);
    ASSERT_NE(machine()->cardLayer(), nullptr) << "the card comes up as the alert goes";
    run(4);
    ASSERT_EQ(machine()->cardLayer(), nullptr) << "an ordinary card's presentation ends by itself";
    const unsigned presented = machine()->presentationsFinished();
    random->push({ScriptedRandom::at(0.6), 0, ScriptedRandom::at(0.99), 0});
    pullLever();
    ASSERT_TRUE(HXSlotsManager::isWinForCombination(machine()->lastOutcome()));
    const std::string second = machine()->lastWinningCard();
    run(6);
    EXPECT_NE(machine()->cardLayer(), nullptr) << "presented at once";
    EXPECT_TRUE(slots()->isCardCollected(second));
    run(4);
    EXPECT_EQ(machine()->presentationsFinished(), presented + 1);
}

}  // namespace
