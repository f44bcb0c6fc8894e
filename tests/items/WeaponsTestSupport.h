// What the weapons' tests share: the field with the catalogue's definitions and the cold weapons'
// sheet, and a sniper's shot landed in its crosshair.
#pragma once

#include "core/HXObjectFactory.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXBarrettController.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"

// The item field with the catalogue's definitions in the factory and the cold weapons' frames.
struct ColdWeaponsFieldTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        const Value defs = plist::readFile(GRUMBO_RESOURCES "/ItemsDefinition.plist");
        ASSERT_TRUE(defs.dictionary());
        HXObjectFactory::sharedFactory()->initWithDefinitions(Dictionary::create(defs.dictionary()->map()).get());
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("ColdWeapons.plist",
                                                                                        "ColdWeapons.png");
    }
};

namespace weaponstest {

// One shot of the rifle at the point (metres): fired, its 0.15 s flight up into the crosshair cut
// short, then it acts where it lands.
inline void landShotAt(HXBarrettController* rifle, b2Vec2 at) {
    rifle->setAimPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
    rifle->fire();
    ASSERT_EQ(rifle->bullets().size(), 1u);
    rifle->bullets()[0]->stopAllActions();
    rifle->bullets()[0]->setPosition(rifle->aim()->position());
    rifle->update(0.2f);
}

}  // namespace weaponstest
