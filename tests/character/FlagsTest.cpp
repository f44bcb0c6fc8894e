// The counted flags: several holders, chained raises, and what the hooks do.
#include <gtest/gtest.h>

#include "character/HXGrumboFlagsManager.h"
#include "character/HXShadow.h"
#include "core/HXModHandler.h"
#include "tests/character/CharacterTestSupport.h"

using FlagsTest = CharacterTest;

// Raising a flag also raises the flags chained to it, and a flag is down again when its count of
// holders reaches zero.
TEST_F(FlagsTest, AFlagStaysRaisedUntilItsLastHolderLetsGoAndTakesItsChainWithIt) {
    // On the heap so that reset() can destroy this holder in the middle of the test, while the
    // second one lives on.
    auto first = std::make_unique<HXFlagsHandler>();
    HXFlagsHandler second;
    first->addFlag(flag(kHXFlagDisableReturnForces));
    second.addFlag(flag(kHXFlagDisableReturnForces));
    EXPECT_EQ(flag(kHXFlagDisableReturnForces)->holdersCount(), 2u);
    EXPECT_TRUE(raised(kHXFlagDisableReturnTorque)) << "raised through the chain";
    EXPECT_TRUE(raised(kHXFlagIdle));
    first.reset();  // a holder that goes drops what it held
    EXPECT_TRUE(raised(kHXFlagDisableReturnForces));
    // The count goes from 1 to 0 here, so the flag falls together with the torque and idle flags
    // it had raised.
    second.removeFlag(flag(kHXFlagDisableReturnForces));
    for (const char* key : {kHXFlagDisableReturnForces, kHXFlagDisableReturnTorque, kHXFlagIdle}) EXPECT_FALSE(raised(key)) << key;
}

TEST_F(FlagsTest, AHolderHoldsAFlagOnceAndDropsItInAnyOrder) {
    HXFlagsHandler holder;
    holder.addFlag(flag(kHXFlagDrunken));
    holder.addFlag(flag(kHXFlagDrunken));
    // Added twice but counted once, so the single removal below is enough to lower the flag.
    EXPECT_EQ(flag(kHXFlagDrunken)->holdersCount(), 1u);
    holder.removeFlag(flag(kHXFlagDrunken));
    EXPECT_FALSE(raised(kHXFlagDrunken));
    holder.removeFlag(flag(kHXFlagDrunken));  // again: nothing, no wrap
    // Null is ignored in both directions; a failed key lookup gives null, as the check for "Drunk"
    // shows.
    holder.removeFlag(nullptr);
    holder.addFlag(nullptr);
    EXPECT_EQ(flag(kHXFlagDrunken)->holdersCount(), 0u);
    EXPECT_EQ(grumbo->flagManger()->getFlagByKey("Drunk"), nullptr);
    EXPECT_FALSE(grumbo->flagManger()->isFlagRaised("DisableReturnForce")) << "misspelled";
}

TEST_F(FlagsTest, ADirectHolderKeepsAChainedFlagUp) {
    HXFlagsHandler idle, torque, ground, top;
    idle.addFlag(flag(kHXFlagIdle));
    torque.addFlag(flag(kHXFlagDisableReturnTorque));
    torque.removeAllFlags();
    // Idle was held directly and through the torque flag; dropping the torque flag takes back only
    // the chain's hold.
    EXPECT_TRUE(raised(kHXFlagIdle));
    ground.addFlag(flag(kHXFlagDisableGroundCollision));
    top.addFlag(flag(kHXFlagDisableGroundCollisionTop));
    for (const char* key : {kHXFlagDisableGroundCollisionTop, kHXFlagDisableGroundCollisionBottom,
                            kHXFlagDisableGroundCollisionLeft, kHXFlagDisableGroundCollisionRight})
        EXPECT_TRUE(raised(key)) << key;
    // Three sides fall with the ground flag. The top stays, because it has a holder of its own.
    ground.removeAllFlags();
    EXPECT_TRUE(raised(kHXFlagDisableGroundCollisionTop));
    EXPECT_FALSE(raised(kHXFlagDisableGroundCollisionBottom));
}

TEST_F(FlagsTest, HooksSeeTheFlagAsItWasAndActOnTheDoll) {
    HXFlagsHandler holder;
    holder.addFlag(flag(kHXFlagOutOfScreen));
    EXPECT_FALSE(grumbo->grumboShadow()->visible());
    EXPECT_TRUE(raised(kHXFlagDisableShake));
    holder.addFlag(flag(kHXFlagBodyFixedRotation));
    EXPECT_TRUE(part(kGrumboPartBody)->IsFixedRotation());
    holder.addFlag(flag(kHXFlagDisableAccelerometr));
    // SetUp turned changeable gravitation on, so the false here comes from the flag, and lowering
    // it must turn the setting back on in the shared handler.
    EXPECT_FALSE(HXModHandler::sharedHandler()->isGravitationChangable());
    holder.removeAllFlags();
    EXPECT_TRUE(grumbo->grumboShadow()->visible());
    EXPECT_FALSE(part(kGrumboPartBody)->IsFixedRotation());
    EXPECT_TRUE(HXModHandler::sharedHandler()->isGravitationChangable());
    // The idle flag resets the inactivity when it goes up.
    wait(1.0f);
    // A second of timers has to build up some inactivity first, or the zero below would prove
    // nothing.
    EXPECT_GT(grumbo->inactivityTime(), 0.5);
    holder.addFlag(flag(kHXFlagIdle));
    EXPECT_DOUBLE_EQ(grumbo->inactivityTime(), 0);
    // The speech switch is a flag too.
    grumbo->setCanSpeak(false);
    EXPECT_TRUE(raised(kHXFlagDisableSpeech));
    grumbo->setCanSpeak(true);
    EXPECT_FALSE(raised(kHXFlagDisableSpeech));
}

TEST_F(FlagsTest, HoldersReachTheMainCharacterByKey) {
    HXFlagsHandler holder;
    // The holder gets only a key and no doll, so it has to find the flags manager by itself.
    holder.addFlagForKey(kHXFlagHideGrumbo);
    holder.addFlagForKey("NoSuchFlag");
    EXPECT_TRUE(raised(kHXFlagHideGrumbo));
    // The unknown key was dropped without leaving an entry, so only one flag is held.
    EXPECT_EQ(holder.flagsCount(), 1u);
    holder.removeFlagForKey(kHXFlagHideGrumbo);
    EXPECT_FALSE(raised(kHXFlagHideGrumbo));
}

TEST_F(FlagsTest, WithTheFloorSwitchedOffTheDollFallsThroughIt) {
    // The doll lands first; the fall measured below then starts from the floor.
    frames(60);
    HXFlagsHandler holder;
    holder.addFlag(flag(kHXFlagDisableGroundCollision));
    // 1.5 s of falling, enough to bring the trunk more than 2 m below the ground's height. The
    // local holder is destroyed before TearDown runs, so it drops its flag while the doll is still
    // there.
    frames(90);
    EXPECT_LT(part(kGrumboPartBody)->GetPosition().y, HXGroundHeight() - 2);
}
