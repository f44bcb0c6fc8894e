// What the falling rain does to what it meets: every loose body it falls on is pushed down by
// it; an object (the umbrella too) or a part of the doll takes the drops, so what lies under
// it stays dry, while other loose bodies let them fall on; a standing body stops the drops only
// where its fixture carries a record. A burning doll in the rain is put out, sighs with relief
// and is counted as hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "items/gadgets/HXRain.h"
#include "items/gadgets/HXRainController.h"
#include "items/gadgets/HXRainParticleSystem.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct RainDropsRulesTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;
    HXRainController* rain = nullptr;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("RainGadget.plist",
                                                                                        "RainGadget.png");
        Random::seed(5);
        layer->onEnter();
        rain = putControllerOnLayer<HXRainController>(layer.get(), controller, nullptr);
        ASSERT_TRUE(rain && rain->rain() && rain->rain()->rainSystem());
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    void rainFrames(float seconds) {
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            if (grumbo) grumbo->updateGrumbo(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    // A loose box of the record type (half a metre wide) resting in the air at the point.
    b2Body* rainBox(int type, b2Vec2 at, b2BodyType kind = b2_dynamicBody) {
        b2Body* b = block(type, at, 0.5f, kind);
        b->SetGravityScale(0);
        return b;
    }
};

TEST_F(RainDropsRulesTest, LooseObjectsAreBeatenDownAndOnlyObjectsAndTheDollsPartsKeepTheDropsOff) {
    struct Case {
        const char* what;
        int type;
        b2BodyType kind;
        bool fixtureRecord;  // a standing body's fixture with a record of its own
        bool pushed, shelters;
    } cases[] = {
        {"a loose object", kGameObjectDataTypeObject, b2_dynamicBody, false, true, true},
        {"a loose part of a doll", kGameObjectDataTypeCharacterPart, b2_dynamicBody, false, true, true},
        {"a loose ground piece", kGameObjectDataTypeGround, b2_dynamicBody, false, true, false},
        {"a standing body without a fixture record", kGameObjectDataTypeObject, b2_staticBody, false, false, false},
        {"a standing body whose fixture has a record", kGameObjectDataTypeObject, b2_staticBody, true, false, true},
    };
    static GameObjectData fixtureRecord(kGameObjectDataTypeObject);
    std::vector<b2Body*> roofs, witnesses;
    const size_t n = sizeof cases / sizeof cases[0];
    for (size_t i = 0; i < n; ++i) {
        const float x = 5 + 6.0f * i;
        b2Body* roof = rainBox(cases[i].type, b2Vec2(x, 15.5f), cases[i].kind);
        if (cases[i].fixtureRecord) b2SetUserData(roof->GetFixtureList(), &fixtureRecord);
        roofs.push_back(roof);
        // A metre and a half under it, a loose body the drops fall through and push.
        witnesses.push_back(rainBox(kGameObjectDataTypeGround, b2Vec2(x, 12.6f)));
    }
    b2Body* open = rainBox(kGameObjectDataTypeGround, b2Vec2(5 + 6.0f * n, 12.6f));
    rainFrames(3);
    const float openPush = -open->GetLinearVelocity().y;
    ASSERT_GT(openPush, 0) << "the rain has fallen on the open witness";
    for (size_t i = 0; i < n; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        if (c.pushed) {
            EXPECT_LT(roofs[i]->GetLinearVelocity().y, -0.05f) << "beaten down";
        }
        const float under = -witnesses[i]->GetLinearVelocity().y;
        if (c.shelters) {
            EXPECT_LT(under, 0.5f * openPush) << "dry underneath";
        } else {
            EXPECT_GT(under, 0.5f * openPush) << "the drops fall on";
        }
    }
    for (b2Body* b : roofs) b2SetUserData(b->GetFixtureList(), nullptr);
}

TEST_F(RainDropsRulesTest, ABurningDollInTheRainIsPutOutOnce) {
    addDoll();
    ASSERT_FALSE(HasFatalFailure());
    NewGrumbo::setTesterHoldsFlag("Idle", true);
    HXGrumboParticleEffect* effect = grumbo->particleEffect();
    effect->setFireGrumbo(true);
    ASSERT_NE(effect->currentState(), HXGrumboParticleEffect::kStateNone);
    HXRainParticleSystem* drops = rain->rain()->rainSystem();
    rainFrames(3);
    EXPECT_GT(drops->dollHits(), 0u);
    EXPECT_EQ(effect->currentState(), HXGrumboParticleEffect::kStateNone) << "the rain puts him out";
    EXPECT_EQ(drops->extinguished(), 1u) << "once: the next drops find him out";
    NewGrumbo::setTesterHoldsFlag("Idle", false);
}

}  // namespace
