// The meat grinder seizing the doll as the player drops him into its hopper.
#pragma once

#include <gtest/gtest.h>

#include "character/NewGrumbo.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXMeatGrinder.h"

// The doll's trunk dropped into the middle of the standing grinder's hopper, and the grinder's
// next update, which must seize him (call it under ASSERT_NO_FATAL_FAILURE).
inline void dropIntoHopper(NewGrumbo& doll, HXMeatGrinder& grinder, float dt) {
    const Rect hopper = HXMeatGrinder::captureRect();
    const b2Vec2 in((hopper.minX() + hopper.size.width / 2) / HXPTMRatio, (hopper.minY() + hopper.size.height / 2) / HXPTMRatio);
    doll.setNewPosition(in);
    doll.body()->SetTransform(in, 0);
    grinder.update(dt);
    ASSERT_EQ(grinder.state(), HXMeatGrinder::kGrinding);
}
