// The meat grinder as the player meets it: its picture, drawer, bolt and screw where and over
// what they are drawn, its column and hopper walls, the doll seized into the hopper, the
// strands pushed out, the head shrinking from the eighth turn, the tears only before it, and
// its ride back out when another item is chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "character/HXGrumboFace.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXMeatGrinder.h"
#include "items/traps/HXMincer.h"
#include "tests/items/GrinderTestSupport.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct GrinderShowsTest : TrapsFieldTest {
    Ptr<HXMeatGrinder> grinder;
    void SetUp() override {
        TrapsFieldTest::SetUp();
        if (HasFatalFailure()) return;
        openField("MeatGrinder");
        addDoll();
        grumbo->setNewPosition(b2Vec2(HXWorldSize.x - 3, 5));
    }
    void TearDown() override {
        if (grinder) grinder->objectWillRemoveFromCache();
        grinder = nullptr;
        TrapsFieldTest::TearDown();
    }
    void frame() {
        physics->step(kDt, 10, 3);
        grinder->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    void bringIn() {
        grinder = objectWith<HXMeatGrinder>(nullptr, b2Vec2(0, 0));
        ASSERT_TRUE(grinder);
    }
    // Brought in, stood, and the doll's trunk dropped into its hopper.
    void seize() {
        bringIn();
        for (int i = 0; i < 60 && grinder->state() != HXMeatGrinder::kWaiting; ++i) frame();
        ASSERT_EQ(grinder->state(), HXMeatGrinder::kWaiting);
        ASSERT_NO_FATAL_FAILURE(dropIntoHopper(*grumbo, *grinder, kDt));
    }
    static float screenWidthPoints() { return QKDirector::sharedDirector()->winSize().width; }
};

TEST_F(GrinderShowsTest, ItsPicturesAndBodiesAreWhereTheyBelong) {
    bringIn();
    const float P = HXPTMRatio, c = qkContentScaleFactor();
    QKSprite* sprite = grinder->grinderSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->parent(), layer.get());
    EXPECT_EQ(sprite->zOrder(), 650);
    EXPECT_NEAR(sprite->anchorPoint().x, 0.8f, 1e-4f);
    EXPECT_NEAR(sprite->anchorPoint().y, 0, 1e-4f);
    bool drawer = false;
    for (const Ptr<QKNode>& n : layer->children()) drawer |= n->zOrder() == 640 && !dynamic_cast<QKSprite*>(n.get());
    EXPECT_TRUE(drawer) << "drawn again just behind it";
    // The bolt and the screw in its window, from its anchor point.
    const float ax = 0.8f * sprite->contentSize().width;
    QKSprite* bolt = nullptr;
    for (const Ptr<QKNode>& n : sprite->children())
        if (auto* s = dynamic_cast<QKSprite*>(n.get()); s && showsFrame(s, "MeatGrinder_GRINDER_bolt.png")) bolt = s;
    ASSERT_TRUE(bolt);
    EXPECT_EQ(bolt->zOrder(), 2) << "over the screw";
    EXPECT_NEAR(bolt->anchorPoint().x, 1, 1e-4f);
    EXPECT_NEAR(bolt->anchorPoint().y, 0.5f, 1e-4f);
    EXPECT_NEAR(bolt->position().x, ax - 10.5f * c, 0.5f);
    EXPECT_NEAR(bolt->position().y, 75 * c, 0.5f);
    QKNode* screw = grinder->screwBolt();
    ASSERT_TRUE(screw);
    EXPECT_EQ(screw->parent(), sprite);
    EXPECT_EQ(screw->zOrder(), 1);
    EXPECT_NEAR(screw->position().x, ax - 5.5f * c, 0.5f);
    EXPECT_NEAR(screw->position().y, 75 * c, 0.5f);
    // The bodies: the grinder where it comes from, its column 3.6 m right and 7.5 m up.
    b2Body* body = grinder->objBody();
    b2Body* column = grinder->substrateBody();
    ASSERT_TRUE(body && column);
    EXPECT_EQ(body->GetType(), b2_kinematicBody);
    EXPECT_NEAR(body->GetPosition().x, -180 * c / P, 1e-3f);
    EXPECT_NEAR(body->GetPosition().y, 1.6f, 1e-3f);
    EXPECT_EQ(column->GetType(), b2_kinematicBody);
    EXPECT_TRUE(column->IsFixedRotation());
    EXPECT_NEAR(column->GetPosition().x - body->GetPosition().x, 3.6f, 1e-3f);
    EXPECT_NEAR(column->GetPosition().y - body->GetPosition().y, 7.5f, 1e-3f);
    const b2Fixture* f = column->GetFixtureList();
    ASSERT_TRUE(f);
    const TrapsBox box = TrapsBox::of(f);
    EXPECT_NEAR(box.hx, 2.15f, 1e-4f);
    EXPECT_NEAR(box.hy, 6.2f, 1e-4f);
    EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 1);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
    EXPECT_FLOAT_EQ(f->GetDensity(), 100);
}

TEST_F(GrinderShowsTest, SeizedTheDollHangsInTheWalledHopperAndGroundHisHeadShrinksFromTheEighthTurn) {
    seize();
    const float P = HXPTMRatio;
    const float x0 = 0.35f * screenWidthPoints() / P;
    // Every part put at the hopper's middle, the legs hidden and tied to the column.
    b2Body* column = grinder->substrateBody();
    for (b2Body* leg : {grumbo->leftLeg(), grumbo->rightLeg()}) {
        EXPECT_FALSE(grumbo->getSpriteForPart(leg)->visible());
        b2Joint* tie = nullptr;
        for (b2JointEdge* e = leg->GetJointList(); e; e = e->next)
            if (e->other == column) tie = e->joint;
        ASSERT_TRUE(tie);
        EXPECT_EQ(tie->GetType(), e_distanceJoint);
        EXPECT_TRUE(tie->GetCollideConnected());
    }
    EXPECT_NEAR(grumbo->head()->GetPosition().x, x0 + 3.5f, 0.5f);
    EXPECT_NEAR(grumbo->head()->GetPosition().y, 10.1f, 0.5f);
    // The hopper's walls, one each side, the whole height.
    const float wallXs[] = {x0 - 0.5f, x0 + 7.5f};
    for (float x : wallXs) {
        SCOPED_TRACE(x);
        b2Body* wall = nullptr;
        for (b2Body* b = physics->world()->GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_staticBody && std::fabs(b->GetPosition().x - x) < 1e-3f && std::fabs(b->GetPosition().y - HXWorldCenter.y) < 1e-3f)
                wall = b;
        ASSERT_TRUE(wall);
        const b2Fixture* f = wall->GetFixtureList();
        ASSERT_TRUE(f);
        const TrapsBox box = TrapsBox::of(f);
        EXPECT_NEAR(box.hx, 0.5f, 1e-3f);
        EXPECT_NEAR(box.hy, HXWorldCenter.y, 1e-3f);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0);
        EXPECT_FLOAT_EQ(f->GetDensity(), 0);
    }
    // The first turn pushes out seven strands, drawn behind the grinder, falling to the floor.
    grinder->setLenghtHandleAddAngle(30);
    ASSERT_EQ(grinder->strandCount(), 7u);
    for (const auto& [i, strand] : grinder->strands()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strand->parent(), layer.get());
        EXPECT_EQ(strand->zOrder(), 600);
    }
    // Before the eighth turn he cries when the crank is taken; the head keeps its size.
    QKSprite* head = grumbo->getSpriteForPart(grumbo->head());
    const float full = head->scale();
    HXGrumboFace* face = grumbo->face();
    ASSERT_TRUE(face);
    grinder->setLenghtHandleAddAngle(2880 - 30);
    grinder->update(kDt);
    EXPECT_NEAR(head->scale(), full, 1e-3f);
    face->stopCrying();
    for (int i = 0; i < 120 && face->cryParticleCount() > 0; ++i) frame();
    grinder->startGrumboCrying();
    EXPECT_TRUE(face->isCrying()) << "at the eighth turn still";
    grinder->stopGrumboCrying();
    // From the eighth turn to the sixteenth the head shrinks to half, in step with the turns;
    // the trunk and arms are gone and the trunk is tied to the column.
    for (int i = 0; i < 120 && face->cryParticleCount() > 0; ++i) frame();
    grinder->setLenghtHandleAddAngle(1440);
    grinder->update(kDt);
    EXPECT_NEAR(head->scale(), 0.75f * full, 0.01f);
    for (b2Body* part : {grumbo->body(), grumbo->leftArm(), grumbo->rightArm()}) EXPECT_FALSE(grumbo->getSpriteForPart(part)->visible());
    bool trunkTied = false;
    for (b2JointEdge* e = grumbo->body()->GetJointList(); e; e = e->next) trunkTied |= e->other == column;
    EXPECT_TRUE(trunkTied);
    grinder->startGrumboCrying();
    EXPECT_FALSE(face->isCrying()) << "past the eighth turn no more tears";
    grinder->stopGrumboCrying();
    grinder->setLenghtHandleAddAngle(1440 - 60);
    grinder->update(kDt);
    EXPECT_NEAR(head->scale(), 0.5f * full + 0.5f * full * 60 / 2880, 0.01f);
}

TEST_F(GrinderShowsTest, ChosenAwayItRidesBackOutInSevenTenthsAndGoes) {
    bringIn();
    for (int i = 0; i < 60; ++i) frame();
    ASSERT_EQ(grinder->state(), HXMeatGrinder::kWaiting);
    QKSprite* sprite = grinder->grinderSprite();
    Ptr<QKSprite> keep(sprite);
    grinder->objectWillRemoveFromCache();
    EXPECT_EQ(grinder->state(), HXMeatGrinder::kLeaving);
    ShowRecorder rec(layer.get());
    float goneAt = -1;
    for (int i = 0; i < 60; ++i) {
        frame();
        rec.sample();
        EXPECT_NEAR(grinder->objBody()->GetPosition().x * HXPTMRatio, sprite->position().x, 1) << "its body rides with it";
        if (goneAt < 0 && !isSelectorRun(grinder.get(), callfunc_selector(HXMeatGrinder::hideFinished))) goneAt = rec.now();
    }
    const float f = rec.frameTime();
    const ShowTrack* t = rec.trackOf(sprite);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->changeSpan(ShowTrack::xOf).end, 0.7f, 2 * f);
    EXPECT_NEAR(sprite->position().x, -180 * qkContentScaleFactor(), 1);
    EXPECT_NEAR(sprite->position().y, 1.6f * HXPTMRatio, 1);
    EXPECT_NEAR(goneAt, 0.75f + f, 2 * f);
    grinder = nullptr;
}

}  // namespace
