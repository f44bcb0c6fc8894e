// What the application delegate does around the logo: sound for the logo whatever the
// player chose, and the player's choice again afterwards.
#include "audio/HXAudioPlayer.h"
#include "core/VornixAppDelegate.h"
#include "tests/core/StartTestSupport.h"

using LifeCycle = StartFixture;

TEST_F(LifeCycle, TheLogoSoundsEvenWhenThePlayerSwitchedSoundOff) {
    HXAudioPlayer* player = HXAudioPlayer::sharedPlayer();
    player->setSoundIsPlayng(false);  // the player's choice, stored
    ASSERT_FALSE(defaults()->boolForKey("soundIsOn"));
    Ptr<VornixAppDelegate> app = make<VornixAppDelegate>();
    app->enableSounds();
    EXPECT_TRUE(player->soundIsPlayng());
    EXPECT_FALSE(defaults()->boolForKey("soundIsOn")) << "the stored choice is kept";
    app->restoreSoundsEnabled();
    EXPECT_FALSE(player->soundIsPlayng());
    player->setSoundIsPlayng(true);
}
