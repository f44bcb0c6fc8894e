// The nesting doll's dance as the player watches it, read from the frames: standing on the floor
// it squashes and leans one way and the other, then squashes, hops and wobbles through its eight
// turns; it hangs by its foot in its own container, a heavy, slow-turning body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXMatreshka.h"
#include "tests/items/CreatureShowsSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct MatreshkaShowsTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "MonkeyBomb");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Matreshka.plist", "Matreshka.png");
        addDoll();
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    // The chain's definition of doll n (1 to 10).
    const Dictionary* dollDefinition(unsigned n) {
        const Dictionary* d = def("MatreshkaDefinition");
        for (unsigned i = 1; i < n && d; ++i) d = d->dictionaryForKey("NextMatreshka");
        return d;
    }
};

TEST_F(MatreshkaShowsTest, OnTheFloorItShakesLeansHopsAndWobblesOnItsBeat) {
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    Ptr<HXMatreshka> doll = objectWith<HXMatreshka>(dollDefinition(2), b2Vec2(trunk.x - 10, 5));
    ASSERT_TRUE(doll);
    registry()->addNewObject(doll.get());
    // Its body and picture.
    b2Body* body = doll->objBody();
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 1.6f);
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 5.0f);
    QKSprite* s = doll->matreshkaSprite();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->parent(), doll->container());
    EXPECT_EQ(doll->container()->zOrder(), 600);
    EXPECT_NEAR(s->anchorPoint().x, 0.5f, 1e-4f);
    EXPECT_NEAR(s->anchorPoint().y, 0, 1e-4f);
    EXPECT_NEAR(s->position().y, -s->contentSize().height / 2, 1e-3f);
    CreatureShowsSampler rec;
    rec.watch("scaleX", [s] { return s->scaleX(); });
    rec.watch("scaleY", [s] { return s->scaleY(); });
    rec.watch("skew", [s] { return s->skewX(); });
    rec.watch("rotation", [s] { return s->rotation(); });
    int shake = -1;
    for (int i = 0; i < 3 * 60 && shake < 0; ++i) {
        const unsigned shakes = doll->shakes();
        runScene(kDt);
        rec.sample();
        if (doll->shakes() > shakes) shake = rec.frames() - 1;
    }
    ASSERT_GE(shake, 0) << "it never shook";
    for (int i = 0; i < 110; ++i) {
        runScene(kDt);
        rec.sample();
    }
    const float lean = 0.08f * HXPTMRatio;
    auto expect = [&](const char* reading, const ShowKeys& keys, float tolerance) {
        for (const std::string& m : showKeyMisses(rec.series(reading), shake, 1, keys, tolerance)) ADD_FAILURE() << reading << " " << m;
    };
    // Squash, lean left, squash, lean right, squash, upright; then the hop's squash and its wobble.
    const ShowKeys squashes = {showAt(0.1f, 1.1f), showAt(0.3f, 1), showAt(0.1f, 1.1f), showAt(0.3f, 1), showAt(0.1f, 1.1f), showAt(0.15f, 1),
                               showAt(0.1f, 1.1f), showAt(0.1f, 1)};
    expect("scaleX", squashes, 0.005f);
    ShowKeys flat = squashes;
    for (ShowKey& k : flat)
        if (k.v > 1) k.v = k.high = 0.9f;
    expect("scaleY", flat, 0.005f);
    expect("skew", {showPause(0.1f), showAt(0.3f, -lean), showPause(0.1f), showAt(0.3f, lean), showPause(0.1f), showAt(0.15f, 0)}, 0.01f);
    ShowKeys wobble = {showPause(1.05f + 0.1f)};
    for (float a : {4.0f, -4.0f, 7.0f, -7.0f, 10.0f, -10.0f, 13.0f, 0.0f}) wobble.push_back(showAt(0.05f, a));
    expect("rotation", wobble, 0.3f);
    EXPECT_GE(doll->jumps(), 1u) << "the hop";
}

}  // namespace
