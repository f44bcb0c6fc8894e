// A frozen part of the doll against the things that break ice: a hard hit, an explosion
// and a sniper shot shatter it into ice pieces and leave it thawed and free (no glaze, no
// weld to the trunk); a slow hit, a hit of the harmless kind and the hit of an item that
// freezes the doll itself leave the ice alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "items/framework/HXExplosiveObject.h"
#include "items/gadgets/HXHailStone.h"
#include "items/weapons/HXBarrettController.h"
#include "packs/holidays/HXIcicleGun.h"
#include "packs/holidays/HXSnowball.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/items/WeaponsTestSupport.h"

namespace {

struct FrozenPartsTest : CatalogueItemsTest {
    HXFreezeEffect* freeze = nullptr;
    b2Body* arm = nullptr;
    // A block's record does not hold its handler: the test holds them until the blocks go.
    std::vector<Ptr<Object>> handlers;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("PEPardel", "Freezer");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guns.plist", "Guns.png");
        HXWorld->SetGravity(b2Vec2(0, 0));  // the doll stays where it stands while things fly at it
        addDoll();
        ASSERT_TRUE(grumbo);
        arm = grumbo->leftArm();
        freeze = freezePart(arm, 5);
        ASSERT_TRUE(freeze->isPartFrozen(kGrumboPartLeftArm));
        ASSERT_EQ(freeze->freezeJointsOnPart(arm), 1);
        ASSERT_TRUE(freeze->overlaySpriteForPart(arm));
    }

    // A 0.4 m box thrown at the arm from its left at the speed, with the record's kind and
    // handler; the world steps until it has passed.
    void throwAtArm(float speed, int32_t kind = 0, Object* handler = nullptr) {
        b2Body* b = block(kGameObjectDataTypeObject, arm->GetPosition() - b2Vec2(2.5f, 0), 0.4f, b2_dynamicBody);
        b->SetBullet(true);
        b->SetLinearVelocity(b2Vec2(speed, 0));
        HXBodyData(b)->kind = kind;
        if (handler) {
            handlers.emplace_back(handler);
            HXBodyData(b)->setHandler(handler);
        }
        for (int i = 0; i < 8; ++i) {
            physics->step(kDt, 10, 3);
            tick(1);
        }
    }
    // Shattered: thawed, its glaze and weld gone, two ice pieces thrown.
    void expectShattered(const std::string& what) {
        EXPECT_FALSE(freeze->isPartFrozen(kGrumboPartLeftArm)) << what;
        EXPECT_EQ(freeze->overlaySpriteForPart(arm), nullptr) << what << ": the glaze goes";
        EXPECT_EQ(freeze->freezeJointsOnPart(arm), 0) << what << ": the arm is free";
        EXPECT_EQ(freeze->trackedIcePieces(), 2u) << what << ": a limb breaks into two pieces";
    }
    void expectWhole(const std::string& what) {
        EXPECT_TRUE(freeze->isPartFrozen(kGrumboPartLeftArm)) << what;
        EXPECT_TRUE(freeze->overlaySpriteForPart(arm)) << what;
        EXPECT_EQ(freeze->freezeJointsOnPart(arm), 1) << what;
        EXPECT_EQ(freeze->trackedIcePieces(), 0u) << what;
    }
};
}  // namespace

TEST_F(FrozenPartsTest, AHardHitShattersTheFrozenArm) {
    throwAtArm(60);
    expectShattered("a 60 m/s hit");
}

TEST_F(FrozenPartsTest, SlowHarmlessAndFreezingHitsLeaveTheIce) {
    // The items that freeze the doll with their own hits: a hailstone, a snowball, an icicle.
    struct Case {
        const char* what;
        float speed;
        int32_t kind;
        Ptr<Object> handler;
    } cases[] = {
        {"a 40 m/s hit", 40, 0, make<Object>()},
        {"a hit of kind 80", 60, 80, make<Object>()},
        {"a hailstone's hit", 60, 0, make<HXHailStone>()},
        {"a snowball's hit", 60, 0, make<HXSnowball>()},
        {"an icicle's hit", 60, HXBullet::kKind, make<HXIcicleBullet>()},
    };
    for (const Case& c : cases) {
        throwAtArm(c.speed, c.kind, c.handler.get());
        expectWhole(c.what);
        for (b2Body* b : blocks) b->SetTransform(b2Vec2(-50, -50), 0);  // out of the way of the next
    }
}

TEST_F(FrozenPartsTest, AnExplosionShattersTheFrozenArm) {
    auto bomb = objectWith<HXExplosiveObject>(definition({{"SpriteFrameName", Value("FreezerIce.png")},
                                                          {"itemID", Value("TestBomb")},
                                                          {"ExplosionSpriteScale", Value(1.0f)},
                                                          {"ExplosionRadius", Value(1.0f)}})
                                                  .get(),
                                              arm->GetPosition() + b2Vec2(-0.5f, 0));
    ASSERT_TRUE(bomb);
    bomb->explode();
    tick(1);
    expectShattered("a bomb beside the arm");
}

TEST_F(FrozenPartsTest, ASniperShotShattersTheFrozenArm) {
    auto rifle = make<HXBarrettController>();
    ASSERT_TRUE(rifle->initWithDictionary(Dictionary::create({}).get()));
    layer->addChild(rifle.get());
    rifle->update(0.6f);
    ASSERT_NO_FATAL_FAILURE(weaponstest::landShotAt(rifle.get(), arm->GetPosition()));
    ASSERT_EQ(rifle->holesOnGround(), 0u) << "the shot found the arm";
    tick(1);
    expectShattered("a shot at the arm");
    rifle->removeFromParentAndCleanup(true);
}
