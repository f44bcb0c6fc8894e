// The electric shock: counted holders (sounding and silent), the look (silhouettes drawn
// into the doll's sheet, the flashing skeleton and its colours, sparks), the jerks, and
// the aftershock, whose delayed calls follow the platform's clock, not the game's time.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboEffectSpritesHandler.h"
#include "damage/HXElectroShockEffect.h"
#include "damage/HXGrumboPartsCopiesCache.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexture2D.h"
#include "platform/Clock.h"
#include "platform/DelayedPerform.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
using Shock = HXElectroShockEffect;

// Keeps two times apart: the scheduler's game time, which a test may slow down, and a manual
// platform clock, which moves only when a test advances it. Delayed calls are thus due at exact,
// repeatable moments.
struct ElectroShockTest : CharacterTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100.0);
    Shock* shock = nullptr;

    // The clock, the delayed calls and the aftershock toggle are shared by the whole process, so
    // they are set before the base class builds the doll; otherwise leftovers of an earlier test
    // could reach this one.
    void SetUp() override {
        Clock::setShared(clock);
        DelayedPerform::cancelAll();
        Shock::setAftershockToggle(false);
        CharacterTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // asked for here before grumbo is used.
        if (HasFatalFailure()) return;
        HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(true);
        frames(30);
        shock = grumbo->electroShock();
        ASSERT_TRUE(shock);
    }
    // Runs even when SetUp gave up early, and therefore does not touch shock. Delayed calls are
    // cancelled after the base class has finished, which also drops those queued while the doll
    // was taken down.
    void TearDown() override {
        CharacterTest::TearDown();
        DelayedPerform::cancelAll();
        Shock::setAftershockToggle(false);
        Clock::setShared(nullptr);
    }
    // One frame of the game at the given time scale; the platform's clock always moves 1/60 s.
    void step(int n, float timeScale = 1) {
        // The order matters: the game ticks, the clock moves, then the calls that have become due
        // run, so their effect is visible as soon as step returns. With n = 35 and a scale of 0.1
        // the game advances about 0.058 s but the platform 0.58 s.
        for (int i = 0; i < n; ++i) {
            scheduler->tick(kDt * timeScale);
            clock->advance(kDt);
            DelayedPerform::runDue();
        }
    }
    // True only when every part's silhouette exists and is visible. False therefore means that at
    // least one is not shown, not that all are hidden.
    bool lookShown() const {
        for (int i = 0; i < Shock::kPartsCount; ++i)
            if (!shock->blackSprite(i) || !shock->blackSprite(i)->visible()) return false;
        return true;
    }
    bool sparksShown() const { return shock->taserSprite(0) && shock->taserSprite(0)->visible(); }
    // Finds the name by comparing the displayed frame with the white one and the four coloured
    // ones for this bone. The white name is tried first, names unknown to the frame cache are
    // skipped, and "?" means that none matched.
    std::string boneFrameOf(int i) const {
        QKSprite* b = shock->boneSprite(i);
        for (const std::string& name : {Shock::whiteBones()[i], Shock::colorSet(0)[i], Shock::colorSet(1)[i],
                                        Shock::colorSet(2)[i], Shock::colorSet(3)[i]})
            if (QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
                f && b->displayedFrame()->isEqual(f))
                return name;
        return "?";
    }
};
}  // namespace

TEST_F(ElectroShockTest, ASwitchOnDrawsEachPartsBlackSilhouetteIntoTheSheet) {
    QKRenderTexture* sheet = grumbo->effectSpritesHandler()->effectRenderTexture();
    if (!sheet) GTEST_SKIP() << "no frame buffers here";
    // Taken as a base because only the difference counts: one drawing for each of the six parts.
    const unsigned before = shock->blackDrawsCount();
    shock->switchOn();
    EXPECT_EQ(shock->blackDrawsCount(), before + 6);
    QKSpriteFrame* area = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("Grumbo_Black_Body.png");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->rect().size.width, 56);
    const Rect r = area->rect();
    // A rotated frame lies in the sheet with its sides swapped: one of 40 by 20 would take up 20
    // by 40. The pixels are read as they are stored, so the size has to follow.
    const Size stored = area->rotated() ? Size(r.size.height, r.size.width) : r.size;
    sheet->begin();
    std::vector<uint8_t> px = sheet->readPixelsFromRect(Rect(r.origin, stored));
    sheet->end();
    // Four bytes per pixel, 12544 in all. The loop below uses one index for both buffers, so their
    // sizes must agree before it starts.
    ASSERT_EQ(px.size(), 56u * 56 * 4);
    // The silhouette is the trunk's copy (body and costume) in opaque black.
    QKRenderTexture* copy = grumbo->partCopiesCache()->storedCopyForKey("GrumboBody");
    ASSERT_TRUE(copy);
    copy->begin();
    const std::vector<uint8_t> look = copy->readPixelsFromRect(Rect(0, 0, 56, 56));
    copy->end();
    ASSERT_EQ(look.size(), px.size());
    int opaque = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        EXPECT_NEAR(px[i + 3], look[i + 3], 2) << "pixel " << i / 4;
        // Only fully opaque pixels have to be black. Those at a soft edge are compared by alpha
        // alone.
        if (look[i + 3] == 255) {
            ++opaque;
            EXPECT_LE(px[i] + px[i + 1] + px[i + 2], 6) << "black at " << i / 4;
        }
    }
    // More than 1045 of the 3136 pixels must be opaque. Without this limit an entirely transparent
    // copy would pass the loop above without a single check for black.
    EXPECT_GT(opaque, 56 * 56 / 3) << "the silhouette covers the trunk";
    shock->switchOffWithoutDelay();
}

// Each switchOn adds a holder and each switchOff takes one away; look, flag and sounds change only
// at the first and the last. The sounds have a counter of their own, here in step with the
// holders.
TEST_F(ElectroShockTest, TheFirstHolderStartsItAndOnlyTheLastOneEndsIt) {
    EXPECT_FALSE(lookShown());
    shock->switchOn();
    EXPECT_TRUE(raised("Electrodhoking"));
    EXPECT_TRUE(lookShown());
    EXPECT_TRUE(shock->isPlayingSound(Shock::kBuzzSound));
    EXPECT_TRUE(shock->isPlayingSound(Shock::kScreamSound));
    shock->switchOn();
    EXPECT_EQ(shock->onCount(), 2u);
    EXPECT_EQ(shock->soundRetainCount(), 2);
    shock->switchOff();
    EXPECT_TRUE(raised("Electrodhoking")) << "one holder is left";
    EXPECT_TRUE(lookShown());
    EXPECT_TRUE(shock->isPlayingSound(Shock::kBuzzSound));
    shock->switchOff();
    EXPECT_FALSE(raised("Electrodhoking"));
    EXPECT_FALSE(lookShown());
    EXPECT_FALSE(shock->isPlayingSound(Shock::kBuzzSound));
    EXPECT_FALSE(shock->isPlayingSound(Shock::kScreamSound));
    shock->switchOff();  // unpaired: logged, nothing changes
    // The surplus call leaves the count at 0, so the next switchOn would again be the first
    // holder.
    EXPECT_EQ(shock->onCount(), 0u);
}

// A silent holder counts for look and flag but not for the sounds, so each kind must leave through
// its own call or the two counters drift apart.
TEST_F(ElectroShockTest, ASilentHolderEndsWithItsOwnSilentCallAndLeavesTheSoundsToTheOthers) {
    shock->switchOnWithoutSounds();
    EXPECT_TRUE(lookShown());
    EXPECT_TRUE(raised("Electrodhoking"));
    EXPECT_FALSE(shock->isPlayingSound(Shock::kBuzzSound)) << "no sound for a silent holder";
    shock->switchOn();
    // Two holders are on, but only one of them holds the sounds.
    EXPECT_EQ(shock->soundRetainCount(), 1);
    EXPECT_TRUE(shock->isPlayingSound(Shock::kBuzzSound));
    // The silent holder leaves first: the sounding one still holds its sounds.
    shock->switchOffWithoutSounds();
    EXPECT_EQ(shock->soundRetainCount(), 1);
    // Lets three frames pass, so that a stop which happens only in a later tick would show up too.
    step(3);
    EXPECT_TRUE(shock->isPlayingSound(Shock::kBuzzSound));
    EXPECT_TRUE(shock->isPlayingSound(Shock::kScreamSound)) << "the scream goes on for the sounding holder";
    shock->switchOff();
    EXPECT_EQ(shock->onCount(), 0u);
    EXPECT_EQ(shock->soundRetainCount(), 0);
    EXPECT_FALSE(shock->isPlayingSound(Shock::kBuzzSound));
}

TEST_F(ElectroShockTest, AnEndedShockIsFollowedByOneShortAftershockOnThePlatformsClock) {
    // The same frame counts must fit both speeds. At 0.1 the first 37 steps are only about 0.06 s
    // of game time, so an aftershock timed by the game would come far too late.
    for (float timeScale : {1.0f, 0.1f}) {
        SCOPED_TRACE(timeScale);
        shock->switchOn();
        step(10, timeScale);
        shock->switchOff();
        EXPECT_FALSE(lookShown());
        step(35, timeScale);  // 0.58 s
        EXPECT_FALSE(lookShown());
        step(2, timeScale);  // 0.62 s: the aftershock, even in slow motion
        EXPECT_TRUE(lookShown());
        EXPECT_TRUE(raised("Electrodhoking"));
        EXPECT_TRUE(shock->isPlayingSound(Shock::kBuzzSound)) << "with its sounds";
        // Makes 55 steps since switchOff, about 0.92 s on the platform's clock, just past the end
        // of the aftershock.
        step(18, timeScale);  // 0.3 s later it ends
        EXPECT_FALSE(lookShown());
        EXPECT_EQ(shock->onCount(), 0u);
        step(90, timeScale);
        EXPECT_FALSE(lookShown()) << "no aftershock of the aftershock";
        // Nothing may stay queued, because the second round uses the same shock and expects an
        // aftershock of its own.
        EXPECT_EQ(DelayedPerform::pendingCountForTarget(shock), 0u);
    }
}

TEST_F(ElectroShockTest, EndingWithoutDelayCancelsThePendingAftershock) {
    shock->switchOn();
    shock->switchOff();
    // switchOff queues both calls at once, the start and the end of the aftershock, so cancelling
    // has to remove the two together.
    EXPECT_EQ(DelayedPerform::pendingCountForTarget(shock), 2u) << "the aftershock's on and off";
    shock->switchOffWithoutDelay();
    EXPECT_EQ(DelayedPerform::pendingCountForTarget(shock), 0u);
    // A second and a half, well past the moment at which the aftershock would have come.
    step(90);
    EXPECT_FALSE(lookShown());

    // A silent shock ended at once: look and flag without sound, and nothing after it.
    shock->switchOnWithoutSounds();
    step(30);
    EXPECT_TRUE(lookShown());
    EXPECT_FALSE(shock->isPlayingSound(Shock::kBuzzSound));
    EXPECT_FALSE(shock->isPlayingSound(Shock::kScreamSound));
    EXPECT_GT(shock->shakesCount(), 0u) << "it jerks all the same";
    // Ends the silent holder too, without its paired switchOffWithoutSounds, and brings the count
    // to 0.
    shock->switchOffWithoutDelay();
    EXPECT_FALSE(raised("Electrodhoking"));
    step(90);
    EXPECT_FALSE(lookShown());
    EXPECT_EQ(shock->onCount(), 0u);
}

TEST_F(ElectroShockTest, SparksKeepTheDollLyingOnlyWhileAnAnimatedHolderLasts) {
    // The plain holder comes first, so that ending the animated one can be seen to take away only
    // the sparks and the lying.
    shock->switchOn();
    shock->switchOnWithAnimation();
    step(2);
    EXPECT_TRUE(sparksShown());
    EXPECT_TRUE(shock->isLying());
    EXPECT_TRUE(raised("DisableReturnForces"));
    shock->switchOffAnimation();
    EXPECT_FALSE(sparksShown());
    EXPECT_FALSE(shock->isLying());
    EXPECT_FALSE(raised("DisableReturnForces"));
    EXPECT_TRUE(raised("Electrodhoking")) << "the plain holder keeps the shock on";
    EXPECT_TRUE(lookShown());
    // This ordinary end queues an aftershock. The call without delay that follows cancels it, so
    // it cannot run into the timed sparks.
    shock->switchOff();

    // With an interval the sparks end by themselves, on the platform's clock.
    shock->switchOffWithoutDelay();
    shock->switchOnWithAnimationWithInterval(0.5f);
    // 20 steps are 0.33 s on the platform's clock, short of the 0.5 s interval; the 12 after them
    // make 0.53 s. The game itself has moved only about 0.05 s by then.
    step(20, 0.1f);
    EXPECT_TRUE(sparksShown());
    step(12, 0.1f);
    EXPECT_FALSE(sparksShown());
    EXPECT_EQ(shock->onCount(), 0u);
    EXPECT_FALSE(raised("DisableReturnForces"));
}

TEST_F(ElectroShockTest, TheSkeletonFlashesInTheRequestedColours) {
    shock->switchOn();
    // No coloured user: white frames.
    unsigned shows = 0;
    for (int i = 0; i < 60; ++i) {
        step(1);
        if (shock->boneSprite(0)->visible()) {
            ++shows;
            EXPECT_EQ(boneFrameOf(0), Shock::whiteBones()[0]);
        }
    }
    // One second is 60 frames. Asking for 20 with the bone visible leaves room for the hidden
    // phases and for where the first flash falls.
    EXPECT_GE(shows, 20u) << "it flashes every 0.1 s";
    EXPECT_EQ(boneFrameOf(2), "Skeleton4.png");
    EXPECT_TRUE(shock->boneSprite(2)->flipX() && shock->boneSprite(4)->flipX() && !shock->boneSprite(3)->flipX());

    // A user and colour 1: red after the next hiding (colour 7 is ignored).
    shock->increaseRetainCountForChangeColorBone();
    shock->activateColors({1, 7});
    // Of the two requested colours only 1 is taken, since the sets run from 0 to 3.
    EXPECT_EQ(shock->colorsActive(), 1u);
    while (shock->boneSprite(0)->visible()) step(1);
    for (int i = 0; i < 60; ++i) {
        step(1);
        if (shock->boneSprite(0)->visible()) {
            // All bones must change together: every part shows its frame of set 1, none is left
            // white.
            for (int p = 0; p < Shock::kPartsCount; ++p) EXPECT_EQ(boneFrameOf(p), Shock::colorSet(1)[p]);
        }
    }
    // A user without colours: all four sets, never the same twice running.
    shock->resetActiveColors();
    while (!shock->boneSprite(0)->visible()) step(1);
    while (shock->boneSprite(0)->visible()) step(1);  // the first pick among all four
    std::string last;
    std::set<std::string> seen;
    for (int i = 0; i < 240; ++i) {
        // The state before the step is needed to catch the moment of appearing. Each flash is then
        // recorded once, not once for every frame it stays visible.
        const bool wasShown = shock->boneSprite(0)->visible();
        step(1);
        if (!wasShown && shock->boneSprite(0)->visible()) {
            const std::string now = boneFrameOf(5);
            EXPECT_NE(now, last);
            EXPECT_NE(now, Shock::whiteBones()[5]);
            seen.insert(now);
            last = now;
        }
    }
    // All four sets must turn up within the 240 frames, which are 4 s. The names of bone 5 differ
    // from set to set, so they can stand for the sets.
    EXPECT_EQ(seen.size(), 4u);
    // No user any more: white again at the next hiding.
    shock->decreaseRetainCountForChangeColorBone();
    shock->decreaseRetainCountForChangeColorBone();  // at zero: nothing
    while (!shock->boneSprite(0)->visible()) step(1);
    while (shock->boneSprite(0)->visible()) step(1);
    EXPECT_EQ(boneFrameOf(5), Shock::whiteBones()[5]);
}

TEST_F(ElectroShockTest, TheTrunkIsJerkedToAndFro) {
    shock->switchOn();
    b2Body* trunk = grumbo->body();
    float maxSpeed = 0;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        clock->advance(kDt);
        // Keeps the highest speed seen, because jerks in opposite directions can leave the trunk
        // almost still at the moment of a single reading.
        maxSpeed = std::max(maxSpeed, trunk->GetLinearVelocity().Length());
    }
    // 90 frames are 1.5 s, room for about 37 jerks at 0.04 s each. The limit of 20 allows for
    // jerks that can only fall on whole frames.
    EXPECT_GT(shock->shakesCount(), 20u) << "a jerk every 0.04 s";
    const b2Vec2 first = shock->shakeImpulse();
    EXPECT_GT(first.Length(), 0.0f);
    // The sideways part may point either way, up to 20000; the vertical part has no limit here.
    EXPECT_LE(std::abs(first.x), 20000.0f);
    EXPECT_GT(maxSpeed, 1.0f) << "the jerks move the trunk";
    shock->switchOffWithoutDelay();
}

