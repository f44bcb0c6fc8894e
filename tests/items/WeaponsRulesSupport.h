// What the weapons' rule tests of this set share: the item field on the player's catalogue with
// one shape file and one sheet, the stage entered so that the pictures' actions run, and the
// one-shot sounds' records kept until a test reads them (the player's own clean-up of finished
// sounds held off).
#pragma once

#include "audio/HXAudioPlayer.h"
#include "engine/QKScheduler.h"
#include "tests/items/ItemsTestSupport.h"

struct WeaponsRulesStageTest : CatalogueItemsTest {
    WeaponsRulesStageTest(const char* shapes, const char* sheet) : shapes(shapes), sheet(sheet) {}
    const char* shapes;
    const char* sheet;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue(shapes, sheet);
        if (HasFatalFailure()) return;
        layer->onEnter();
        QKScheduler::sharedScheduler()->pauseTarget(HXAudioPlayer::sharedPlayer());
    }
    void TearDown() override {
        QKScheduler::sharedScheduler()->resumeTarget(HXAudioPlayer::sharedPlayer());
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
};
