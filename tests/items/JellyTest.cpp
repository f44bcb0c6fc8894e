// The jelly: placing one (clamped, one at a time), its ring of springs and hinges and the mesh
// that follows it, capturing the doll pushed into it and letting him go under a hard pull,
// the drag limits, shots that shake the border (and those fired too near that do not), and
// the item switch that keeps it for the guns and explosives.
#include <gtest/gtest.h>

#include <cmath>

#include "character/NewGrumbo.h"
#include "items/gadgets/HXJelly.h"
#include "items/gadgets/HXJellyController.h"
#include "items/weapons/HXPhysBullet.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct JellyTest : CatalogueItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(50.0);
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::setShared(clock);
        loadCatalogue("HXShapes", "Jelly");
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        addDoll();
        registry()->characters().push_back(grumbo);
        layer->onEnter();
        runScene(1.0f);
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        registry()->characters().clear();
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        layer->onExit();
        Clock::setShared(nullptr);
        CatalogueItemsTest::TearDown();
    }
    HXJellyController* jellyItem() {
        return putControllerOnLayer<HXJellyController>(layer.get(), controller, Dictionary::create({}).get());
    }
    // A jelly placed by a tap at the point (metres).
    Ptr<HXJelly> place(b2Vec2 at) {
        HXJellyController* c = jellyItem();
        up(down(1, at));
        return Ptr<HXJelly>(c->currentJelly());
    }
};

TEST_F(JellyTest, ATapPlacesOneClampedJellyOfEighteenSpringsAndHingesWhoseMeshFollowsTheRing) {
    Ptr<HXJelly> jelly = place(b2Vec2(1, 30));
    ASSERT_TRUE(jelly);
    EXPECT_NEAR(jelly->objBody()->GetPosition().x, 5, 1e-3);
    EXPECT_NEAR(jelly->objBody()->GetPosition().y, 18, 1e-3);
    EXPECT_EQ(jelly->objBody()->GetMass() > 0, true);
    ASSERT_EQ(jelly->bodies().size(), 18u);
    ASSERT_EQ(jelly->joints().size(), 18u);
    ASSERT_EQ(jelly->revolute().size(), 18u);
    for (unsigned i = 0; i < 18; ++i) {
        const float r = jelly->bodies()[i]->GetFixtureList()->GetShape()->m_radius;
        EXPECT_FLOAT_EQ(r, i == 15 ? 1.5f : (i == 14 || i == 16) ? 1.3f : 1.2f) << i;
        b2RevoluteJoint* h = jelly->revolute()[i];
        EXPECT_EQ(h->GetBodyA(), jelly->bodies()[i]);
        EXPECT_EQ(h->GetBodyB(), jelly->bodies()[(i + 1) % 18]);
        EXPECT_NEAR(h->GetUpperLimit() - h->GetReferenceAngle(), 0.0872665f, 1e-5);
        EXPECT_EQ(jelly->joints()[i]->GetBodyA(), jelly->objBody());
    }
    // A second tap makes nothing.
    up(down(2, b2Vec2(20, 10)));
    EXPECT_EQ(registry()->getObjectsKindOf<HXJelly>().size(), 1u);
    runScene(0.5f);
    // The mesh: the outline 1.4 m beyond each border, the centre the mean, the fan closed.
    HXJellySprite* s = jelly->jellySprite();
    ASSERT_TRUE(s);
    const auto& v = s->vertices();
    EXPECT_FLOAT_EQ(v[19].x, v[1].x);
    EXPECT_FLOAT_EQ(v[19].y, v[1].y);
    const b2Vec2 C = jelly->objBody()->GetWorldCenter();
    const b2Vec2 d = jelly->bodies()[3]->GetWorldCenter() - C;
    const Size half(s->contentSize().width / 2, s->contentSize().height / 2);
    EXPECT_NEAR(v[4].x - half.width, (d.x + 1.4f * d.x / d.Length()) * HXPTMRatio, 0.5f);
    EXPECT_NEAR(v[4].y - half.height, (d.y + 1.4f * d.y / d.Length()) * HXPTMRatio, 0.5f);
    EXPECT_NEAR((v[0].x - half.width) / HXPTMRatio + C.x, jelly->center().x, 1e-3);
    const auto uv = s->textureCoordinates();
    EXPECT_FLOAT_EQ(uv[19].x, uv[1].x);
    EXPECT_FLOAT_EQ(s->rotation(), 0);
    // The springs held the ring: nothing near the drag limits.
    EXPECT_LT(jelly->maxStretch(), HXJelly::kBorderStretch);
}

TEST_F(JellyTest, TheDollPushedInIsCapturedWholeAndAHardPullLetsHimGo) {
    Ptr<HXJelly> jelly = place(b2Vec2(16, 12));
    ASSERT_TRUE(jelly);
    runScene(0.3f);
    EXPECT_EQ(HXJelly::jellyState(), HXJelly::kReleasing);  // nothing asked for: releasing, then free
    grumbo->resetPositionAtPoint(jelly->center());
    for (int i = 0; i < 120 && jelly->weldCount() < 6; ++i) runScene(kDt);
    EXPECT_EQ(jelly->weldCount(), 6u);
    EXPECT_EQ(HXJelly::jellyState(), HXJelly::kCaptured);
    for (const Ptr<HXJellyBorder>& b : jelly->boarders()) EXPECT_FALSE(b->isContactWithGrumbo());
    // A blast: the trunk torn hard away breaks the weld beyond 60000, and every weld goes.
    grumbo->body()->ApplyLinearImpulseToCenter(b2Vec2(0, 400000 * grumbo->body()->GetMass()), true);
    runScene(3 * kDt);
    EXPECT_EQ(jelly->weldCount(), 0u);
    EXPECT_EQ(HXJelly::jellyState(), HXJelly::kReleasing);
}

TEST_F(JellyTest, ADragTooFarIsLetGoAndTheItemSwitchKeepsTheJellyOnlyForItsList) {
    Ptr<HXJelly> jelly = place(b2Vec2(16, 12));
    ASSERT_TRUE(jelly);
    runScene(0.2f);
    HXJellyBorder* border = jelly->boarders()[5].get();
    const b2Vec2 at = border->objBody()->GetPosition();
    // A border dragged 12 m away is let go once its spring stretches beyond 3 m.
    auto t = down(1, at);
    layer->attachObjectToTouch(border, t.get());
    ASSERT_TRUE(border->mj());
    border->moveAttachPointTo(at + b2Vec2(12, 0));
    for (int i = 0; i < 60 && border->mj(); ++i) runScene(kDt);
    EXPECT_FALSE(border->mj());
    up(t);
    const std::string tnt = "HXTNTController", skate = "HXScateController";
    jelly->controllerWillChangeTo(&tnt);
    EXPECT_TRUE(registry()->isRegistered(jelly.get()));
    jelly->controllerWillChangeTo(&skate);
    EXPECT_FALSE(registry()->isRegistered(jelly.get()));
}

TEST_F(JellyTest, AShotFromAfarShakesTheBorderButOneFiredWithinTwoMetresDoesNot) {
    Ptr<HXJelly> jelly = place(b2Vec2(16, 12));
    ASSERT_TRUE(jelly);
    runScene(0.3f);
    struct Case { float from; bool shakes; } cases[] = {{0.5f, false}, {8.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        HXJellyBorder* border = jelly->boarders()[12].get();  // the right-hand edge
        const unsigned before = border->shakes();
        const b2Vec2 b = border->objBody()->GetPosition();
        auto bullet = make<HXPhysBullet>();
        ASSERT_TRUE(bullet->initPatronAtPositionWithDirectionGunData(
            b + b2Vec2(c.from + 1.3f, 0), b2Vec2(-1, 0),
            PistolPhysBulletData(Dictionary::create({{"mass", Value(0.1)}, {"impulse", Value(0.0008)}}).get(), "G")));
        for (int i = 0; i < 20; ++i) runScene(kDt);
        EXPECT_EQ(border->shakes() > before, c.shakes);
    }
}

}  // namespace
