#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/QKDirector.h"
#include "engine/QKScene.h"
#include "engine/QKSpriteFrame.h"
#include "platform/ClassRegistry.h"

namespace {
std::vector<std::string> gEvents;

// A scene that writes down what the director does to it.
class RecordingScene : public QKScene {
public:
    explicit RecordingScene(std::string name) : name_(std::move(name)) {}
    ~RecordingScene() override { gEvents.push_back(name_ + ".dealloc"); }
    void onEnter() override {
        QKScene::onEnter();
        gEvents.push_back(name_ + ".onEnter");
    }
    void onEnterTransitionDidFinish() override {
        QKScene::onEnterTransitionDidFinish();
        gEvents.push_back(name_ + ".didFinish");
    }
    void onExit() override {
        QKScene::onExit();
        gEvents.push_back(name_ + ".onExit");
    }
    void cleanup() override {
        QKScene::cleanup();
        gEvents.push_back(name_ + ".cleanup");
    }

private:
    std::string name_;
};

// A recording scene that the director takes for a transition (it knows them by class).
class RecordingTransition : public RecordingScene {
public:
    using RecordingScene::RecordingScene;
};
GRUMBO_REGISTER_ABSTRACT_CLASS(RecordingTransition, QKTransitionScene);

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QKDirector::purgeSharedDirector();
        director = QKDirector::sharedDirector();
        gEvents.clear();
    }
    void TearDown() override {
        director->end();
        QKDirector::purgeSharedDirector();
    }
    Ptr<QKScene> scene(const std::string& name) { return make<RecordingScene>(name); }
    QKDirector* director = nullptr;
};
}  // namespace

TEST(DirectorTimeStep, SnapsToFortyToSixtyFramesPerSecond) {
    const std::pair<float, float> cases[] = {
        {0.2f, 1 / 40.0f}, {1 / 58.0f, 1 / 60.0f}, {1 / 47.0f, 1 / 45.0f}, {1 / 52.0f, 1 / 50.0f},
        {1 / 120.0f, 1 / 60.0f}, {1 / 60.0f, 1 / 60.0f}, {0.0f, 0.0f}};
    for (auto [dt, step] : cases) EXPECT_FLOAT_EQ(QKDirector::snappedTimeStep(dt), step) << "dt " << dt;
}

TEST_F(DirectorTest, PushedSceneIsBuiltAfterTheOutgoingSceneExitsAndPopBringsItBack) {
    director->runWithScene(scene("A"));
    director->setNextScene();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A.onEnter", "A.didFinish"}));

    gEvents.clear();
    director->pushScene([&] {
        gEvents.push_back("B.created");
        return scene("B");
    });
    EXPECT_TRUE(gEvents.empty()) << "the block runs in the next frame, not at once";
    director->setNextScene();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A.onExit", "B.created", "B.onEnter", "B.didFinish"}));
    EXPECT_EQ(director->scenesInStackCount(), 2u);

    gEvents.clear();
    director->popScene();
    director->setNextScene();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"B.onExit", "B.cleanup", "B.dealloc", "A.onEnter", "A.didFinish"}));
    EXPECT_EQ(director->scenesInStackCount(), 1u);
}

TEST_F(DirectorTest, FirstPushOfAFrameWinsLastReplaceWins) {
    director->runWithScene(scene("A"));
    director->setNextScene();
    gEvents.clear();

    director->pushScene([&] { gEvents.push_back("B.created"); return scene("B"); });
    director->pushScene([&] { gEvents.push_back("C.created"); return scene("C"); });
    director->setNextScene();
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "C.created"), 0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "B.created"), 1);

    gEvents.clear();
    director->replaceScene(scene("D"));
    director->replaceScene(scene("E"));
    director->setNextScene();
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "E.onEnter"), 1);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "D.onEnter"), 0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "B.cleanup"), 1);
}

TEST_F(DirectorTest, TransitionsHandleTheScenesOnEitherSide) {
    director->runWithScene(scene("A"));
    director->setNextScene();
    gEvents.clear();

    // The transition comes in: the outgoing scene hears nothing from the director.
    director->replaceScene(make<RecordingTransition>("T"));
    director->setNextScene();
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "A.onExit"), 0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "A.cleanup"), 0);

    // The transition replaces itself: the new scene gets no onEnter from the director.
    gEvents.clear();
    director->replaceScene(scene("B"));
    director->setNextScene();
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "B.onEnter"), 0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "T.onExit"), 1);
}

TEST_F(DirectorTest, PopWithAPendingSwitchCancelsItAndPopOfTheLastSceneEnds) {
    director->runWithScene(scene("A"));
    director->setNextScene();
    director->pushScene([&] { gEvents.push_back("B.created"); return scene("B"); });
    director->popScene();
    director->setNextScene();
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "B.created"), 0);

    gEvents.clear();
    director->runWithScene(scene("C"));
    director->setNextScene();
    director->popScene();
    EXPECT_EQ(director->runningScene(), nullptr);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "C.cleanup"), 1);
}

TEST_F(DirectorTest, PauseSlowsFramesAndResumeRestoresTheInterval) {
    director->setAnimationInterval(1 / 60.0);
    director->pause();
    EXPECT_TRUE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->animationInterval(), 0.25);
    director->pause();
    director->resume();
    EXPECT_DOUBLE_EQ(director->animationInterval(), 1 / 60.0);
    EXPECT_EQ(director->dt(), 0.0f);
}

TEST(UserInteractionLock, NestsAndOnlyTheLastEnableCounts) {
    int base = qkUserInteractionLockCount();
    qkDisableUserInteraction();
    qkDisableUserInteraction();
    qkDisableUserInteraction();
    qkEnableUserInteraction();
    qkEnableUserInteraction();
    EXPECT_EQ(qkUserInteractionLockCount(), base + 1);
    qkEnableUserInteraction();
    EXPECT_EQ(qkUserInteractionLockCount(), base);
}

TEST(ViewPort, RotatedSpriteFrameGivesAnExchangedYInvertedViewport) {
    auto frame = QKSpriteFrame::frameWithTextureNameRectRotatedOffsetOriginalSize("sheet.png", Rect(8, 4, 100, 40), true,
                                                                                 Point(), Size(100, 40));
    auto vp = QKViewPort::viewPortWithSpriteFrame(frame.get());
    ASSERT_TRUE(vp);
    EXPECT_TRUE(vp->isYInverse());
    EXPECT_TRUE(vp->isRotated());
    EXPECT_EQ(vp->actualViewRect(), Rect(8, 4, 40, 100));
    EXPECT_NEAR(vp->eyeZ(), 50 / std::tan(M_PI / 6), 1e-3);
    EXPECT_FALSE(QKViewPort::viewPortWithSpriteFrame(nullptr));
}

TEST_F(DirectorTest, LoadingViewPausesAndLocksTouchesOnceHoweverOftenAsked) {
    int lock = qkUserInteractionLockCount();
    director->addLoadingViewAndDisableTouches();
    director->addLoadingViewAndDisableTouches();
    EXPECT_TRUE(director->isLoadingViewShown());
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(director->prevenedLoadingOverlay());
    EXPECT_EQ(qkUserInteractionLockCount(), lock + 1);
    director->removeLoadingViewAndEnableTouches();
    director->removeLoadingViewAndEnableTouches();
    EXPECT_FALSE(director->isLoadingViewShown());
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(qkUserInteractionLockCount(), lock);
}
