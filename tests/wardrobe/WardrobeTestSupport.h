// The wardrobe on the standing doll: the shipped catalogue and pieces, the loader made as the
// game scene makes it (part stubs, nothing worn, the stored list put on), and the game's clock
// run by hand.
#pragma once

#include <memory>
#include <string>

#include "platform/Clock.h"
#include "tests/character/CharacterTestSupport.h"
#include "wardrobe/HXWardrobeLoader.h"
#include "wardrobe/HXWardrobeMenu.h"

struct WardrobeStageTest : CharacterTest {
    HXWardrobeLoader* loader = nullptr;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100);

    void SetUp() override {
        Clock::setShared(clock);
        CharacterTest::SetUp();
        if (HasFatalFailure()) return;
        loader = HXWardrobeLoader::sharedLoader();
        loader->initPartStubs();
        loader->clearWardrobeWithSaving(false);
        loader->addWardrobeToGrumbo();
    }
    void TearDown() override {
        HXWardrobeLoader::purgeLoader();
        CharacterTest::TearDown();
        Clock::setShared(nullptr);
    }
    Dictionary* def(const std::string& id) { return loader->getItemDefinitionForItemID(id); }
    // The wardrobe menu offering five items (a cap, a shirt, sneakers, gloves, a hat): five cells.
    void openFiveItemMenu(Ptr<HXWardrobeMenu>& menu) {
        auto five = Array::create();
        for (const char* id : {"CapRed", "StripedShirt", "Sneakers", "Gloves", "CowboyHat"}) five->add(Value(def(id)));
        loader->setWardrobeItems(five.get());
        menu = HXWardrobeMenu::node();
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->cells().size(), 5u);
    }
};
