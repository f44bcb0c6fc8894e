// Interruptions: the director's two states, the session's activation retried from
// the engine's timer, and the music that stops and comes back with them.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "audio/JQDirector.h"
#include "audio/JQLongAudioSource.h"
#include "engine/QKScheduler.h"
#include "platform/Log.h"

using namespace audiotest;

namespace {
// The director, the session and the scheduler are shared by the whole program, so state left by
// one test reaches the next. Each test therefore starts with no refusals pending and has to end
// with the library running.
class JQInterruptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = JQDirector::sharedDirector();
        session = JQAudioSession::sharedInstance();
        session->refuseActivations(0);
    }
    void TearDown() override {
        // Leave the library running for the tests after this one.
        session->refuseActivations(0);
        // Ending the interruption may leave retries pending from the test's own refusals. Refusals
        // are cleared first, so the next tick that reaches a retry succeeds and the loop below
        // comes to an end.
        session->endInterruption();
        while (director->pendingActivationRetries() > 0) QKScheduler::sharedScheduler()->tick(0.5f);
        ASSERT_EQ(alcGetCurrentContext(), director->context());
    }
    // Both pointers are borrowed from the shared instances, and the fixture does not release them.
    JQDirector* director = nullptr;
    JQAudioSession* session = nullptr;
};
}  // namespace

TEST_F(JQInterruptionTest, BeginAndEndSwitchTheContextAndTheSession) {
    session->beginInterruption();
    EXPECT_TRUE(director->interrupted());
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_FALSE(session->isActive());

    session->endInterruptionWithFlags(0);  // the interrupted audio may not resume
    EXPECT_TRUE(director->interrupted());
    EXPECT_EQ(alcGetCurrentContext(), nullptr);

    // A refused resume is not final: a later end that carries the flag still brings the context
    // and the session back.
    session->endInterruptionWithFlags(JQAudioSession::kInterruptionFlagShouldResume);
    EXPECT_FALSE(director->interrupted());
    EXPECT_EQ(alcGetCurrentContext(), director->context());
    EXPECT_TRUE(session->isActive());

    // The attempt counter shows what isActive() cannot: a needless activation of a session that is
    // already active.
    int attempts = session->activationAttempts();
    director->setInterrupted(false);  // unchanged: nothing happens
    EXPECT_EQ(session->activationAttempts(), attempts);
}

TEST_F(JQInterruptionTest, RefusedActivationIsRetriedFromTheTimerWithoutBlocking) {
    session->beginInterruption();
    // Three refusals use up the direct attempt and the first two retries, so the third retry is
    // the one that succeeds, giving four attempts in all.
    session->refuseActivations(3);
    int attempts = session->activationAttempts();
    session->endInterruption();
    // The frame loop goes on at once, with a current context.
    EXPECT_FALSE(director->interrupted());
    EXPECT_EQ(alcGetCurrentContext(), director->context());
    EXPECT_FALSE(session->isActive());
    // The attempt made directly at the end of the interruption is not counted as a retry, so the
    // full number is still pending.
    EXPECT_EQ(director->pendingActivationRetries(), JQDirector::kActivationRetries);
    QKScheduler* scheduler = QKScheduler::sharedScheduler();
    for (int i = 0; i < 4; ++i) scheduler->tick(0.1f);
    EXPECT_EQ(session->activationAttempts(), attempts + 1);  // nothing before 0.5 s
    // The fifth tick of 0.1 s completes the 0.5 s between retries.
    scheduler->tick(0.1f);
    EXPECT_EQ(session->activationAttempts(), attempts + 2);
    scheduler->tick(0.5f);
    scheduler->tick(0.5f);
    EXPECT_EQ(session->activationAttempts(), attempts + 4);
    EXPECT_TRUE(session->isActive());
    EXPECT_EQ(director->pendingActivationRetries(), 0);
    // After the success one more interval passes without an attempt, so the timer is really gone
    // and not just at zero retries.
    scheduler->tick(0.5f);
    EXPECT_EQ(session->activationAttempts(), attempts + 4);
}

TEST_F(JQInterruptionTest, ElevenRefusalsGiveUpAfterTenRetriesAndStayRunning) {
    session->beginInterruption();
    // Eleven refusals cover the direct attempt and all ten retries. A twelfth attempt would be
    // accepted, so the session staying inactive also shows that none was made.
    session->refuseActivations(11);
    int attempts = session->activationAttempts();
    LogCapture log;
    session->endInterruption();
    // Two ticks more than the ten retries need, so a retry too many would show in the count.
    for (int i = 0; i < 12; ++i) QKScheduler::sharedScheduler()->tick(0.5f);
    EXPECT_EQ(session->activationAttempts(), attempts + 11);
    EXPECT_FALSE(session->isActive());
    EXPECT_FALSE(director->interrupted());
    EXPECT_EQ(director->pendingActivationRetries(), 0);
    EXPECT_EQ(alcGetCurrentContext(), director->context());
    EXPECT_TRUE(log.contains("could not be activated"));
}

TEST_F(JQInterruptionTest, ANewInterruptionCancelsPendingRetries) {
    session->beginInterruption();
    session->refuseActivations(5);
    session->endInterruption();
    // One retry is used up and refused, so the new interruption arrives while others are still
    // pending.
    QKScheduler::sharedScheduler()->tick(0.5f);
    session->beginInterruption();
    EXPECT_EQ(director->pendingActivationRetries(), 0);
    // The count is taken after the interruption began, so it measures only what the timer does in
    // the 2 s that follow.
    int attempts = session->activationAttempts();
    for (int i = 0; i < 4; ++i) QKScheduler::sharedScheduler()->tick(0.5f);
    EXPECT_EQ(session->activationAttempts(), attempts);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
}

TEST_F(JQInterruptionTest, MusicStopsWithTheInterruptionAndPlaysAgainAfter) {
    makeToneResource("MusicInterrupted.wav", 330, 4);
    auto music = make<JQLongAudioSource>("MusicInterrupted.wav");
    music->play();
    // 40 updates are more than the 34 that a fade takes, so the music is at full volume when the
    // interruption comes.
    for (int i = 0; i < 40; ++i) music->update(1.0f / 60);
    session->beginInterruption();
    EXPECT_FALSE(music->audioSourcePlayer()->isPlaying());
    // No update runs between the interruption and this check, so the volume drops at once and not
    // by a fade.
    EXPECT_EQ(music->volume(), 0.0f);
    session->endInterruption();
    EXPECT_TRUE(music->audioSourcePlayer()->isPlaying());
    // It also comes back at full volume without a fade-in, again before any update.
    EXPECT_EQ(music->volume(), 1.0f);
}
