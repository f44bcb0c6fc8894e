// The character's stage with the doll held still: the "Idle" flag keeps the idle
// actions from moving it, for tests that look at it for longer than a few seconds.
#pragma once

#include "CharacterTestSupport.h"

struct StillDollTest : CharacterTest {
    HXFlagsHandler quiet;
    void SetUp() override {
        CharacterTest::SetUp();
        quiet.addFlag(flag(kHXFlagIdle));
    }
    void TearDown() override {
        quiet.removeAllFlags();
        CharacterTest::TearDown();
    }
};
