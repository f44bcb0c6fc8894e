// The stage for the character's tests: a 480 x 320 headless view under the director,
// the built resources (the doll's sheet), the game's physics world, a game layer and
// the private scheduler of objects that are not nodes, and the doll standing on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "platform/UserDefaults.h"
#include "tests/support/StageTestSupport.h"
#include "tests/support/TempDir.h"

struct CharacterTest : StageTest {
    static constexpr float kDt = 1.0f / 60;
    // The doll as it stands: its full health and the rest length of every limb's joints.
    static constexpr float kFullHealth = 2100;
    static constexpr float kJointLength = 0.15625f;
    Ptr<NewGrumbo> grumbo;
    TempDir data{"grumbo-character"};  // the saved state of this test alone

    void SetUp() override {
        HXPTMRatio = 15;
        UserDefaults::setDataDirectory(data.path());
        openView(GRUMBO_RESOURCES);
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Grumbo.plist", "Grumbo.png");
        openWorld();
        if (HasFatalFailure()) return;
        HXModHandler::sharedHandler()->setIsGravitationChangable(true);
        grumbo = NewGrumbo::node();
        ASSERT_TRUE(grumbo);
        layer->addChildZ(grumbo.get(), 400);
        layer->onEnter();  // the doll runs: its timers and delayed calls tick
        HXGlobalStatistic::sharedStatistic()->setGrumbo(grumbo.get());
        grumbo->resetPosition();
    }

    void TearDown() override {
        removeDoll(grumbo);
        HXGlobalStatistic::purgeSharedStatistic();
        layer->onExit();
        layer = nullptr;
        closeStage();
    }

    // What the game scene does in a frame, for the doll: its steps around one physics
    // step, then the engine's timers (the doll's delayed calls and checkState).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            grumbo->applyForces();
            grumbo->updateGrumbo(kDt);
            grumbo->updateFoam(kDt);
            grumbo->updateEmiterPositions();
            physics->step(kDt, 10, 3);
            grumbo->updateEffects(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    // Seconds of engine timers only, no physics.
    void wait(float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    b2Body* part(tGrumboPart p) const { return grumbo->getPartBodyForType(p); }
    bool raised(const char* key) const { return grumbo->flagManger()->isFlagRaised(key); }
    HXGrumboFlag* flag(const char* key) const { return grumbo->flagManger()->getFlagByKey(key); }
};
