// The gadgets' stages shared by their tests: the launcher dropped from its menu item, the
// tank brought by a touch, and the doll moved bodily to a place.
#pragma once

#include "items/framework/HXObjectCreateController.h"
#include "items/gadgets/HXM93Hornet.h"
#include "items/gadgets/HXTank.h"
#include "items/gadgets/HXTankController.h"
#include "tests/items/ItemsTestSupport.h"

// Every part of the doll moved by the offset and put at rest (as a finger lifting him).
inline void gadgetsMoveDoll(NewGrumbo* g, b2Vec2 by) {
    for (int i = 0; i < kGrumboPartsCount; ++i)
        if (b2Body* b = g->getPartBodyForType(i)) {
            b->SetTransform(b->GetPosition() + by, 0);
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        }
}

// The M93 Hornet's field: the doll idle under the launcher's sheet.
struct HornetFieldTest : IdleDollTest {
    HornetFieldTest() : IdleDollTest("M93Hornet") {}
    long nextTouch = 1;
    // A launcher the player drops from the menu's item at the point (metres).
    Ptr<HXM93Hornet> drop(b2Vec2 at) {
        putControllerOnLayer<HXObjectCreateController>(
            layer, controller,
            Dictionary::create({{"InfoDictionary", Value("M93HornetDefinition")}, {"DragableObjects", Value(true)}}).get());
        up(down(nextTouch++, at));
        for (const auto& o : registry()->gameObjects())
            if (auto* h = dynamic_cast<HXM93Hornet*>(o.get())) return Ptr<HXM93Hornet>(h);
        return nullptr;
    }
    // Texture units in points.
    static float u(float v) { return v * qkContentScaleFactor() / 2; }
};

// The tank's field: the catalogue's quiet stage with the tank's and the guns' sheets and the
// doll, its clock moved a frame at a time.
struct TankFieldTest : QuietCatalogueItemsTest {
    Ptr<HXGameItemController> controller;
    HXTankController* tanks = nullptr;  // the tank item, once chosen

    void SetUp() override {
        QuietCatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        openQuietStage("HXShapes", "Tank");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guns.plist", "Guns.png");
        addDoll();
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        QuietCatalogueItemsTest::TearDown();
    }
    void frame() {
        runScene(kDt);
        clock->advance(kDt);
    }
    // The tank the menu's item brings at a touch.
    HXTank* bring() {
        tanks = putControllerOnLayer<HXTankController>(layer.get(), controller, Dictionary::create({{"InfoDictionary", Value("Tank")}}).get());
        if (!tanks) return nullptr;
        up(down(1, b2Vec2(10, 5)));
        return tanks->tank();
    }
};
