// Sources, the buffer cache, the one-shot pool and the looped sounds with their pads.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestSupport.h"
#include "audio/JQBufferCache.h"
#include "audio/JQDirector.h"
#include "audio/JQLoopedSoundsPlayer.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "audio/JQSimpleSoundPlayer.h"
#include "platform/MainQueue.h"

using namespace audiotest;

namespace {

// Reads the gain that OpenAL itself holds, after the source's own gain, the master gain and mute
// have been combined. It starts at -1, which no source can have, so a query that fails does not
// look like silence.
ALfloat alGain(const JQSource* s) {
    ALfloat g = -1;
    alGetSourcef(s->sourceID(), AL_GAIN, &g);
    return g;
}
}  // namespace

TEST(JQSource, SettersKeepTheirRangesAndGainsCombine) {
    Ptr<JQSource> s = JQSource::source();
    s->setPan(3);
    EXPECT_EQ(s->pan(), 1.0f);
    s->setPan(-7);
    EXPECT_EQ(s->pan(), -1.0f);
    // A pitch of zero is raised to a tiny positive value, which keeps the pitch usable as the
    // divisor in duration().
    s->setPitch(0);
    EXPECT_EQ(s->pitch(), 1.1920929e-7f);
    s->setGain(-0.5f);
    EXPECT_EQ(s->gain(), 0.0f);
    s->setGain(0.5f);
    // The master gain is only limited from below. Here it doubles the source's own 0.5, so OpenAL
    // gets 1.0.
    s->setMasterGain(2);
    EXPECT_EQ(s->masterGain(), 2.0f);
    EXPECT_FLOAT_EQ(alGain(s), 1.0f);
    s->setMute(true);
    EXPECT_EQ(alGain(s), 0.0f);
    s->setMute(false);
    s->setMasterGain(-1);
    EXPECT_EQ(s->masterGain(), 0.0f);
}

TEST(JQSource, DurationIsTheBufferOverThePitch) {
    // 44100 bytes are 22050 samples of 16 bits, one second at 22050 Hz; at pitch 2 the same buffer
    // lasts half a second.
    Ptr<JQBuffer> b = JQBuffer::bufferWithDataFormatSampleRate(Data::create(std::vector<uint8_t>(44100)),
                                                               AL_FORMAT_MONO16, 22050);
    Ptr<JQSource> s = JQSource::sourceWithBuffer(b);
    EXPECT_FLOAT_EQ(s->duration(), 1.0f);
    s->setPitch(2);
    EXPECT_FLOAT_EQ(s->duration(), 0.5f);
    EXPECT_EQ(JQSource::source()->duration(), 0.0f);
    // The source holds its buffer; replacing it lets go.
    EXPECT_EQ(b->retainCount(), 2);
    s->setBuffer(nullptr);
    // Only the test's own handle is left, so replacing the buffer gave up exactly the one hold
    // that the source had.
    EXPECT_EQ(b->retainCount(), 1);
}

TEST(JQBufferCache, CapacityLetsGoOfAtMostTwoUnheldBuffers) {
    for (int i = 0; i < 12; ++i) makeToneResource("Cache" + std::to_string(i) + ".wav", 440, 0.01);
    auto cache = make<JQBufferCache>(8);
    std::vector<Ptr<JQBuffer>> held;
    for (int i = 0; i < 8; ++i) held.emplace_back(cache->bufferForFile("Cache" + std::to_string(i) + ".wav"));
    // Everything is held elsewhere: the cache grows past its capacity.
    for (int i = 8; i < 11; ++i) held.emplace_back(cache->bufferForFile("Cache" + std::to_string(i) + ".wav"));
    EXPECT_EQ(cache->count(), 11u);
    // Letting go does not shrink the cache by itself; all eleven buffers stay until the next new
    // name comes in.
    held.clear();
    cache->bufferForFile("Cache11.wav");
    // The twelfth buffer goes in and at most two unheld ones go out, so 11 + 1 - 2 = 10. The cache
    // comes back to its capacity of 8 step by step, not at once.
    EXPECT_EQ(cache->count(), 10u);
    // A cached name comes back as the same buffer; a missing one stores nothing.
    EXPECT_EQ(cache->bufferForFile("Cache11.wav"), cache->bufferForFile("Cache11.wav"));
    EXPECT_EQ(cache->bufferForFile("CacheMissing.wav"), nullptr);
    EXPECT_FALSE(cache->bufferContainsSoundByKey("CacheMissing.wav"));
    // The cache hands out plain pointers that do not hold the buffer, so nothing is held any more
    // and an explicit purge empties it without a limit of two.
    cache->purgeUnusedSounds();
    EXPECT_EQ(cache->count(), 0u);
}

TEST(JQBufferCache, PreloadStoresOnTheMainQueueAndCallsBack) {
    makeToneResource("Preload.wav", 440, 0.01);
    auto cache = make<JQBufferCache>();
    int calls = 0;
    ASSERT_TRUE(cache->preloadSoundForFileWithCallBackInvocation("Preload.wav", [&] { ++calls; }));
    // A file that does not exist is accepted as well and its callback still runs; only the cache
    // shows afterwards that nothing was loaded.
    ASSERT_TRUE(cache->preloadSoundForFileWithCallBackInvocation("PreloadMissing.wav", [&] { ++calls; }));
    // The results arrive through the main queue, which does its work only when it is drained. The
    // loop therefore drains and sleeps in turn, for about 2 s at most.
    for (int spins = 0; calls < 2 && spins < 2000; ++spins) {
        MainQueue::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(cache->bufferContainsSoundByKey("Preload.wav"));
    EXPECT_FALSE(cache->bufferContainsSoundByKey("PreloadMissing.wav"));
    // A name already in the cache is turned down, as there is nothing left to load.
    EXPECT_FALSE(cache->preloadSoundForFileWithCallBackInvocation("Preload.wav", [&] { ++calls; }));
}

TEST(JQSimpleSoundPlayer, SeventeenSoundsInOneFrameCutOffTheOldest) {
    makeToneResource("PoolFirst.wav", 440, 2);
    makeToneResource("PoolLast.wav", 660, 2);
    auto pool = make<JQSimpleSoundPlayer>(16, 30);
    std::vector<JQSource*> started;
    // These are plain pointers that do not hold the sources, so the pool is free to take any of
    // them again.
    for (int i = 0; i < 16; ++i) started.push_back(pool->soundForFile("PoolFirst.wav"));
    JQSource* seventeenth = pool->soundForFile("PoolLast.wav");
    // With all 16 busy, the source that started first is cut off and used again, so the caller
    // gets the same object with another sound on it.
    EXPECT_EQ(seventeenth, started[0]);
    EXPECT_EQ(pool->busySources().size(), 16u);
    // The busy list runs from oldest to newest. The reused source has to move to the back, or the
    // very next request would cut off the sound just started.
    EXPECT_EQ(pool->busySources().front().get(), started[1]);
    EXPECT_EQ(pool->busySources().back().get(), started[0]);
    EXPECT_EQ(started[0]->buffer(), pool->bufferCache()->bufferForFile("PoolLast.wav"));
    EXPECT_TRUE(started[1]->isPlaying());
    pool->update(kFrame);
    // The sounds last 2 s and are still playing, so update() has nothing to collect.
    EXPECT_EQ(pool->busySources().size(), 16u);
    EXPECT_EQ(pool->freeSourceCount(), 0u);
}

TEST(JQSimpleSoundPlayer, AHeldSourceStaysBusyUntilLetGo) {
    makeToneResource("PoolHeld.wav", 440, 2);
    auto pool = make<JQSimpleSoundPlayer>(2, 4);
    // This handle holds the source, while the plain pointer below does not; the rest of the test
    // depends on that difference.
    Ptr<JQSource> held(pool->soundForFile("PoolHeld.wav"));
    JQSource* other = pool->soundForFile("PoolHeld.wav");
    held->stop();
    other->stop();
    // Both sources have stopped, but update() frees only the one nobody holds. A held source given
    // to another sound would change under its holder.
    pool->update(kFrame);
    ASSERT_EQ(pool->busySources().size(), 1u);
    EXPECT_EQ(pool->busySources().front(), held);
    EXPECT_EQ(pool->soundForFile("PoolHeld.wav"), other);
    held = nullptr;
    pool->update(kFrame);
    EXPECT_EQ(pool->freeSourceCount(), 1u);
}

TEST(JQSimpleSoundPlayer, PauseAndResumeKeepTheOrderOfAge) {
    makeToneResource("PoolPause.wav", 440, 2);
    auto pool = make<JQSimpleSoundPlayer>(4, 4);
    JQSource* a = pool->soundForFile("PoolPause.wav");
    JQSource* b = pool->soundForFile("PoolPause.wav");
    b->stop();  // ended, uncollected: stays in the busy list, not paused
    pool->pause();
    EXPECT_EQ(a->state(), AL_PAUSED);
    EXPECT_EQ(pool->pausedSourceCount(), 1u);
    ASSERT_EQ(pool->busySources().size(), 1u);
    // A pause covers only what was playing at the time: a new sound may start on a free source and
    // joins the busy list.
    JQSource* c = pool->soundForFile("PoolPause.wav");
    pool->resume();
    EXPECT_TRUE(a->isPlaying());
    ASSERT_EQ(pool->busySources().size(), 3u);
    EXPECT_EQ(pool->busySources()[0].get(), b);
    EXPECT_EQ(pool->busySources()[1].get(), c);
    EXPECT_EQ(pool->busySources()[2].get(), a);  // resumed sounds become the newest
    // With every source paused there is nothing to play on.
    auto small = make<JQSimpleSoundPlayer>(1, 1);
    small->soundForFile("PoolPause.wav");
    small->pause();
    // Paused sources are not cut off to make room, so the request gets null, and callers have to
    // expect that.
    EXPECT_EQ(small->soundForFile("PoolPause.wav"), nullptr);
}

TEST(JQLoopedSoundsPlayer, HeldSoundFadesInOverThirtyFourFramesAndOutWhenLetGo) {
    makeToneResource("LoopFade.wav", 440, 0.5);
    auto player = make<JQLoopedSoundsPlayer>();
    Ptr<JQSource> s(player->soundForFile("LoopFade.wav"));
    EXPECT_TRUE(s->looped());
    EXPECT_EQ(s->gain(), 0.0f);
    // The source is handed out silent and not yet playing; the first update() starts it and begins
    // the fade.
    EXPECT_FALSE(s->isPlaying());
    for (int i = 0; i < 33; ++i) player->update(kFrame);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->gain(), 1.0f);
    // 33 steps of 0.03 make 0.99, and the 34th is capped at 1.
    EXPECT_NEAR(s->gain(), 0.99f, 1e-4);
    player->update(kFrame);
    EXPECT_EQ(s->gain(), 1.0f);

    JQSource* raw = s.get();
    // Giving up the handle is what starts the fade-out; there is no stop call. The plain pointer
    // stays valid because the player keeps the source until a purge.
    s = nullptr;
    for (int i = 0; i < 33; ++i) player->update(kFrame);
    EXPECT_TRUE(raw->isPlaying());
    EXPECT_GT(raw->gain(), 0.0f);
    // The 34th step reaches zero, and only then is the source stopped, so the loop is not cut off
    // with a click.
    player->update(kFrame);
    EXPECT_EQ(raw->gain(), 0.0f);
    EXPECT_FALSE(raw->isPlaying());
    // A new hold during a fade-out turns it round from where it is, without a restart.
    Ptr<JQSource> again(player->soundForFile("LoopFade.wav"));
    EXPECT_EQ(again.get(), raw);
    // The purge passes over this sound although it is silent and stopped, because someone holds it
    // again.
    player->purgeUnusedSounds();
    EXPECT_EQ(player->soundCount(), 1u);
}

TEST(JQLoopedSoundsPlayer, AHandedOutSoundOutlivesTheNextNewSound) {
    makeToneResource("LoopKeptA.wav", 440, 0.5);
    makeToneResource("LoopKeptB.wav", 330, 0.5);
    auto player = make<JQLoopedSoundsPlayer>();
    auto first = player->soundForFile("LoopKeptA.wav");  // the caller's handle keeps it
    auto second = player->soundForFile("LoopKeptB.wav");  // a new name purges what nobody holds
    EXPECT_EQ(player->soundCount(), 2u);
    EXPECT_NE(&*second, &*first);
    EXPECT_EQ(player->existingSoundForFile("LoopKeptA.wav"), &*first);
    player->update(kFrame);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->looped());
    // The weak pointer watches the source without holding it, so it turns empty as soon as the
    // source is destroyed.
    WeakPtr<JQSource> watch = first;
    first = nullptr;
    for (int i = 0; i < 40; ++i) player->update(kFrame);  // faded out and stopped
    // No file of this name was made, so a silent source without a buffer comes back. It still
    // counts as a sound, which together with the second one gives two.
    auto third = player->soundForFile("LoopKeptC.wav");
    EXPECT_FALSE(watch) << "let go, silent and stopped: purged";
    EXPECT_TRUE(third->looped());
    EXPECT_EQ(player->soundCount(), 2u);
}

TEST(JQLoopedSoundsPlayer, TwoPadsShareOneSoundThatFadesOnlyWhenBothLetGo) {
    makeToneResource("LoopShared.wav", 440, 0.5);
    auto player = make<JQLoopedSoundsPlayer>();
    auto padA = make<JQLoopedSoundsPlayerPad>(player.get());
    auto padB = make<JQLoopedSoundsPlayerPad>(player.get());
    WeakPtr<JQSource> a = padA->playLoopedSound("LoopShared.wav");  // the pads hold it, not the test
    WeakPtr<JQSource> b = padB->playLoopedSound("LoopShared.wav");
    // Both pads get the very same source, so its fade depends on whether anyone at all still holds
    // it, not on one pad.
    ASSERT_EQ(a.get(), b.get());
    EXPECT_EQ(player->soundCount(), 1u);
    for (int i = 0; i < 40; ++i) player->update(kFrame);
    padA->stopLoopedSound("LoopShared.wav");
    player->fastStopLoopSound("LoopShared.wav");  // pad B still holds it: nothing happens
    player->update(kFrame);
    EXPECT_EQ(a->gain(), 1.0f);
    EXPECT_TRUE(a->isPlaying());
    // Pausing a pad gives up its hold, and since pad A has let go already, the shared sound starts
    // to fade out.
    padB->pauseAllSounds();
    player->update(kFrame);
    EXPECT_LT(a->gain(), 1.0f);
    // Resuming takes the hold again, so the sound belongs to pad B until the pad itself goes away.
    padB->resumeAllSounds();
    EXPECT_TRUE(padB->isPlayingSound("LoopShared.wav"));
    padB = nullptr;  // a pad that goes lets go of what it held
    // Nobody holds the sound any more, so this call stops it at once, in the middle of its volume
    // and without a fade.
    player->fastStopLoopSound("LoopShared.wav");
    EXPECT_FALSE(a->isPlaying());
}

TEST(JQLoopedSoundsPlayer, PauseKeepsHeldSoundsAndMuteSilencesWithoutStopping) {
    makeToneResource("LoopPauseA.wav", 440, 0.5);
    makeToneResource("LoopPauseB.wav", 440, 0.5);
    auto player = make<JQLoopedSoundsPlayer>();
    Ptr<JQSource> a(player->soundForFile("LoopPauseA.wav"));
    Ptr<JQSource> b(player->soundForFile("LoopPauseB.wav"));
    for (int i = 0; i < 10; ++i) player->update(kFrame);
    player->pause();
    // After 10 updates the fade is only part of the way, so any step made during the pause would
    // show as a changed gain.
    float gainA = a->gain();
    for (int i = 0; i < 10; ++i) player->update(kFrame);
    EXPECT_EQ(a->state(), AL_PAUSED);
    EXPECT_EQ(a->gain(), gainA);
    // Let go during the pause: stays paused, leaves with the next purge.
    b = nullptr;
    player->resume();
    // resume() restarts the sound that is still held; the one let go during the pause is left for
    // the purge.
    EXPECT_TRUE(a->isPlaying());
    player->purgeUnusedSounds();
    EXPECT_EQ(player->soundCount(), 1u);
    EXPECT_EQ(player->existingSoundForFile("LoopPauseB.wav"), nullptr);

    player->setMute(true);
    // The fade goes on beneath the mute. The 10 earlier updates and these 40 are more than the 34
    // needed, which is why the gain is at its full value the moment the mute is lifted.
    for (int i = 0; i < 40; ++i) player->update(kFrame);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(alGain(a), 0.0f);
    player->setMute(false);
    EXPECT_FLOAT_EQ(alGain(a), 1.0f);
    EXPECT_FALSE(player->soundForFile("LoopPauseC.wav")->buffer());  // missing: a silent source
}

TEST(JQDirector, PurgeLetsIdleSourcesDropTheirBuffersBeforeTheCachesDoSo) {
    makeToneResource("PurgeIdle.wav", 440, 0.05);
    makeToneResource("PurgeBusy.wav", 440, 2);
    auto pool = make<JQSimpleSoundPlayer>(2, 8);
    // The sound is stopped but its source still has the buffer, even after update() has moved that
    // source to the free ones.
    pool->soundForFile("PurgeIdle.wav")->stop();
    Ptr<JQSource> busy(pool->soundForFile("PurgeBusy.wav"));
    pool->update(kFrame);
    ASSERT_EQ(pool->freeSourceCount(), 1u);
    // The order inside the purge matters. An idle source still holds its last buffer, and the
    // cache keeps what is held, so the sources must let go first. The director also reaches this
    // pool, which the test made on its own.
    JQDirector::sharedDirector()->purgeUnusedSounds();
    EXPECT_FALSE(pool->bufferCache()->bufferContainsSoundByKey("PurgeIdle.wav"));
    // This buffer stays because its source is still busy and held.
    EXPECT_TRUE(pool->bufferCache()->bufferContainsSoundByKey("PurgeBusy.wav"));
}
