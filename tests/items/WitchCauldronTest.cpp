// The witch cauldron of the Halloween pack: its ray (rows, texture step, eased edges,
// fade, the rising points), the frog (joints, blink, the banned idle action), the
// skeleton (bone table, drop positions, the top edge) and the cauldron itself (states,
// pull circle, 3 m capture, outcomes, another item in each state).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpriteReplacer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKAnimate.h"
#include "engine/QKAnimation.h"
#include "packs/halloween/HXCauldronRay.h"
#include "packs/halloween/HXWitchCauldron.h"
#include "packs/halloween/HXWitchCauldronBones.h"
#include "packs/halloween/HXWitchCauldronController.h"
#include "packs/halloween/HXWitchCauldronFrog.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// ---- the ray ------------------------------------------------------------------------------

struct CauldronRayTest : ItemsTest {
    Ptr<HXCauldronRay> ray;
    void SetUp() override {
        ItemsTest::SetUp();
        ray = make<HXCauldronRay>();
        // The ray borrows a texture from the shared cache, so the base SetUp has to run first. The
        // 30 by 20 rect is only a starting quad; the tests get their strip from buildStrip.
        QKTexture2D* brick = QKTextureCache::sharedTextureCache()->textureForKey("TestBrick.png");
        ASSERT_TRUE(ray->initWithTextureRect(brick, Rect(0, 0, 30, 20)));
    }
    // Straight edges: left points at x = 0, right points at x = 0, 3 m apart from -3 m.
    void straightEdges(float leftX = 0) {
        // The y formula is the one a new ray is expected to use, so only x changes: it takes out
        // the random sideways offsets that would blur the exact checks below.
        for (int k = 0; k < HXCauldronRay::kPoints; ++k) {
            ray->leftPoints()[k] = Point(leftX, (-3 + 3.0f * k) * HXPTMRatio);
            ray->rightPoints()[k] = Point(0, (-3 + 3.0f * k) * HXPTMRatio);
        }
    }
    // The buffers are static, shared by all rays, so these readers show whatever strip was built
    // last and mean nothing before buildStrip. Each row Q owns two vertices: 2 * Q on the left
    // edge and 2 * Q + 1 on the right. Colours take four floats a vertex, positions two.
    float alpha(int vertex) const { return HXCauldronRay::colourBuffer()[4 * vertex + 3]; }
    float vx(int vertex) const { return HXCauldronRay::vertexBuffer()[2 * vertex]; }
    float vy(int vertex) const { return HXCauldronRay::vertexBuffer()[2 * vertex + 1]; }
};

TEST_F(CauldronRayTest, ItStartsWithBothEdgesOnTheSameOffsetsThreeMetresApartFromMinusThree) {
    const float P = HXPTMRatio;
    for (int k = 0; k < HXCauldronRay::kPoints; ++k) {
        EXPECT_FLOAT_EQ(ray->leftPoints()[k].y, (-3 + 3.0f * k) * P) << k;
        // Exact equality, not a tolerance: a left and a right point of the same index must share
        // one sideways offset, which may be at most a quarter of a metre either way.
        EXPECT_EQ(ray->leftPoints()[k].x, ray->rightPoints()[k].x) << k;
        EXPECT_LE(std::fabs(ray->leftPoints()[k].x), 0.25f * P) << k;
    }
    EXPECT_EQ(ray->dy(), 0);
}

TEST_F(CauldronRayTest, TheStripHasThirtyRowsUpToOneRowBelowTheTopWithItsTextureStep) {
    straightEdges();
    ray->setDy(0.25f);
    const float H = 600, texH = 128;
    ray->buildStrip(H, texH);
    // With these numbers h = 600 / 30 = 20 points and t = (600 / 128 * 0.33) / 30 = 0.0515625. So
    // v is 30 * t + 0.25, about 1.797, at row 0 and falls to about 0.302 at row 29.
    const float h = H / 30, t = (H / texH * 0.33f) / 30;
    const qkV3F_C4B_T2F_Quad& q = ray->quad();
    struct Row {
        int Q;
    } rows[] = {{0}, {1}, {15}, {29}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Q);
        const float v = t * static_cast<float>(30 - r.Q) + 0.25f;
        EXPECT_NEAR(ray->texCoords()[2 * r.Q].x, 0, 1e-6);
        EXPECT_NEAR(ray->texCoords()[2 * r.Q + 1].x, 1, 1e-6);
        EXPECT_NEAR(ray->texCoords()[2 * r.Q].y, v, 1e-5);
        // Heights and edges are compared relative to the quad's own corners, because the control
        // points are offsets added to the sprite's bottom left and bottom right, not positions in
        // the strip.
        EXPECT_NEAR(vy(2 * r.Q), q.bl.vertices.y + r.Q * h, 1e-3);
        EXPECT_NEAR(vy(2 * r.Q + 1), q.br.vertices.y + r.Q * h, 1e-3);
        EXPECT_NEAR(vx(2 * r.Q), q.bl.vertices.x, 1e-3);
        EXPECT_NEAR(vx(2 * r.Q + 1), q.br.vertices.x, 1e-3);
    }
    EXPECT_NEAR(vy(59), q.br.vertices.y + H - h, 1e-3) << "the top row is one row height below H";
    EXPECT_GT(ray->texCoords()[0].y, 1) << "v runs past 1: the texture repeats";
}

// Between two control points the x offset follows sin(u * pi / 2), with u the share of the height
// climbed. Row 1 is a third of the way from 0 m to 3 m, so it is already 10 * sin(30 degrees) = 5
// points out, where a straight line would give 3.33.
TEST_F(CauldronRayTest, TheEdgesEaseOutBetweenTheirControlPoints) {
    const float P = HXPTMRatio;
    straightEdges();
    // The left edge swings 10 points out between the points at 0 m and 3 m.
    ray->leftPoints()[2] = Point(10, 3 * P);
    const float H = 30 * P;  // 1 m a row
    ray->buildStrip(H, 64);
    // Subtracting the quad corner leaves the bare edge offset, which is what the expected values
    // are written in.
    const float x0 = ray->quad().bl.vertices.x;
    struct Case {
        int Q;
        float want;
    } cases[] = {{0, 0}, {1, 10 * std::sin(1.0f / 3 * 3.14159265f / 2)}, {2, 10 * std::sin(2.0f / 3 * 3.14159265f / 2)},
                 {3, 10}, {4, 10 * (1 - std::sin(1.0f / 3 * 3.14159265f / 2)) + 0}};
    // Row 4 lies between the points at 3 m (10) and 6 m (0): 10 + (0 - 10) sin(u pi / 2).
    cases[4].want = 10 - 10 * std::sin(1.0f / 3 * 3.14159265f / 2);
    // Row 3 sits exactly on the control point and must give its full 10. Row 4 starts the next
    // segment, which eases from 10 back towards 0 and stands at 5 after a third of it.
    for (const Case& c : cases) EXPECT_NEAR(vx(2 * c.Q) - x0, c.want, 1e-3) << c.Q;
    EXPECT_NEAR(vx(2 * 1 + 1), ray->quad().br.vertices.x, 1e-3) << "the right edge keeps its own points";
}

TEST_F(CauldronRayTest, RowsAboveTheLastPointUseTheSegmentBetweenPointsThirteenAndFourteen) {
    const float P = HXPTMRatio;
    straightEdges();
    ray->leftPoints()[13] = Point(0, 0);
    ray->leftPoints()[14] = Point(20, P);  // every row is above point 14
    // The other points are parked about 100 m below the strip, still in rising order, so no row
    // can fall in a segment between them.
    for (int k = 0; k < 13; ++k) ray->leftPoints()[k] = Point(0, -100.0f * P + k);
    // 60 m over 30 rows makes 2 m a row, which puts row 29 at 58 m. Point 13 is at 0 m and point
    // 14 at 1 m, so u is 58 there. The sine is then sin(29 pi) = 0 and the edge is back at x0;
    // holding u at 1 would give 20 instead.
    ray->buildStrip(60 * P, 64);
    const float x0 = ray->quad().bl.vertices.x;
    // Row 29 at 58 m: u = 58, past the segment; the index stays on 13..14.
    EXPECT_NEAR(vx(58) - x0, 20 * std::sin(58 * 3.14159265f / 2), 1e-2);
}

// Opacity works as a switch: 254 hides the ray as fully as 0 does, and needToFade cannot bring it
// back at 200. When it is 255 and fading, the alpha falls from 1 at row 0 to 1/30 at row 29, so
// the top row is faint but not quite zero.
TEST_F(CauldronRayTest, OnlyFullOpacityShowsAndAFadingRayRunsFromOneToAThirtieth) {
    straightEdges();
    struct Case {
        uint8_t opacity;
        bool fade;
        float bottom, top;
    } cases[] = {{255, false, 1, 1}, {254, false, 0, 0}, {0, false, 0, 0}, {255, true, 1, 1.0f / 30}, {200, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.opacity) << " fade " << c.fade);
        ray->setOpacity(c.opacity);
        ray->setNeedToFade(c.fade);
        ray->buildStrip(300, 64);
        EXPECT_FLOAT_EQ(alpha(0), c.bottom);
        EXPECT_FLOAT_EQ(alpha(1), c.bottom);
        EXPECT_FLOAT_EQ(alpha(58), c.top);
        EXPECT_FLOAT_EQ(alpha(59), c.top);
        // Red must equal alpha also in the hidden cases, where both are 0; a white left at 1 with
        // alpha 0 would still add light under premultiplied blending.
        const float* rgba = HXCauldronRay::colourBuffer();
        EXPECT_FLOAT_EQ(rgba[0], rgba[3]) << "premultiplied white";
    }
}

TEST_F(CauldronRayTest, EachDrawTheTextureScrollsAndThePointsRiseAndShift) {
    const float P = HXPTMRatio;
    // The left edge is put at x = 1 so that a point from before the shift can be told by its x
    // from one made by advance.
    straightEdges(1);
    // Each call adds 0.1 to dy and lifts the points by 0.5 m. Point 0 goes from -3 m to exactly 0
    // m in six calls and to 0.5 m in the seventh, which is what sets off the shift.
    for (int i = 0; i < 9; ++i) ray->advance();
    EXPECT_NEAR(ray->dy(), 0.9f, 1e-5);
    ray->advance();
    EXPECT_EQ(ray->dy(), 0) << "back to 0 on reaching 1";
    // Ten draws: 5 m risen; point 0 went above 0 at the seventh and the array shifted once.
    EXPECT_NEAR(ray->leftPoints()[1].y, (-3 + 5) * P, 1e-3) << "the old point 0, risen";
    EXPECT_EQ(ray->leftPoints()[1].x, 1);
    EXPECT_NEAR(ray->leftPoints()[0].y, (-3 + 1.5f) * P, 1e-3) << "the new point made at -3 m, risen three times";
    // The old point 13 started at -3 + 3 * 13 = 36 m and now stands at index 14, 5 m higher at 41
    // m. The former point 14 has no slot left.
    EXPECT_NEAR(ray->leftPoints()[14].y, (-3 + 3 * 13 + 5) * P, 1e-3) << "the last point dropped";
    EXPECT_LE(std::fabs(ray->leftPoints()[0].x), 0.25f * P);
    EXPECT_NEAR(ray->rightPoints()[1].y, ray->leftPoints()[1].y, 1e-3) << "the right edge rises alike";
}

// ---- the doll on the stage with the cauldron's frames -------------------------------------

struct CauldronTest : CatalogueDollTest {
    void SetUp() override {
        setUpWithSheet("WitchCauldron");
        // A failed ASSERT inside setUpWithSheet returns only from that function, so the failure
        // has to be looked for here before the shapes are loaded on a half-built stage.
        if (HasFatalFailure()) return;
        const Value shapes = plist::readFile(GRUMBO_RESOURCES "/PEGarvu.plist");
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(shapes.dictionary(), "PEGarvu"));
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Nuclear.plist", "Nuclear.png");
    }
    // The test keeps its own reference beside the registry's, so a cauldron can still be
    // questioned after the registry has let it go.
    Ptr<HXWitchCauldron> cauldron;
    void TearDown() override {
        // The cauldron is dropped before the base class takes down the stage it was put on.
        cauldron = nullptr;
        CatalogueDollTest::TearDown();
    }
    void makeCauldron() {
        // The pot does not stay at the point passed in: it rides to x = 10 at its rest height, so
        // tests take positions from pot() and not from this point.
        cauldron = make<HXWitchCauldron>();
        ASSERT_TRUE(cauldron->initWithDictionaryPosition(def("WitchCauldronDefinition"), b2Vec2(20, 8)));
        registry()->addNewObject(cauldron.get());
    }
    // The doll's trunk put at a point, everything still.
    void putDoll(b2Vec2 at) {
        // A running idle action could move the parts again after the reset, so it is stopped
        // first. The velocities are cleared last, because speed left from before would carry the
        // doll off the chosen point.
        if (HXGrumboActionManager* m = grumbo->actionManager()) m->stopCurrentAction();
        grumbo->resetPositionAtPoint(at);
        grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) { p->SetLinearVelocity(b2Vec2(0, 0)); });
    }
    b2Vec2 pot() const { return cauldron->cauldronBody()->GetPosition(); }
    bool dollShown() const { return grumbo->getSpriteForPart(grumbo->body())->visible(); }
    // Arrived and lit, then the doll dropped into the pot: swallowed.
    void catchDoll() {
        // 1.2 s covers both the ride in, over by 0.75 s, and the fire at 1.0 s. The doll then sits
        // 1 m from the pot, well inside the 3 m capture, so a single step is enough. Times in the
        // later tests count from that step.
        makeCauldron();
        runScene(1.2f);
        ASSERT_EQ(cauldron->currentState(), HXWitchCauldron::kWaiting);
        putDoll(pot() + b2Vec2(0, 1));
        runScene(kDt);
        ASSERT_EQ(cauldron->currentState(), HXWitchCauldron::kSwallowing);
    }
};

// ---- the frog ------------------------------------------------------------------------------

TEST_F(CauldronTest, TheFrogJointsHeadAndLegsCloserAndBlinksAHundredAndSevenFrames) {
    auto frog = make<HXWitchCauldronFrog>();
    ASSERT_TRUE(frog->initWithGrumbo(grumbo.get()));
    const float s = NewGrumbo::kJointAnchorScale;
    struct Case {
        tGrumboPart part;
        int which;
        b2Vec2 body, limb;
    } cases[] = {
        {kGrumboPartHead, 0, b2Vec2(-0.345f, 0.5f), b2Vec2(-0.345f, -0.125f)},
        {kGrumboPartHead, 1, b2Vec2(0.345f, 0.5f), b2Vec2(0.345f, -0.125f)},
        {kGrumboPartLeftLeg, 0, b2Vec2(-0.36875f, -0.35f), b2Vec2(0.15625f, 0.15625f)},
        {kGrumboPartLeftLeg, 1, b2Vec2(-0.43125f, -0.4125f), b2Vec2(0.1875f, 0.1875f)},
        {kGrumboPartRightLeg, 0, b2Vec2(0.36875f, -0.35f), b2Vec2(-0.15625f, 0.15625f)},
        {kGrumboPartRightLeg, 1, b2Vec2(0.43125f, -0.4125f), b2Vec2(-0.1875f, 0.1875f)},
    };
    // Head and legs each hang on two distance joints. The anchors are multiplied by the doll's
    // joint scale, while the joint length is compared unscaled.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part << "/" << c.which);
        b2DistanceJoint* j = grumbo->partJoint(c.part, c.which);
        ASSERT_TRUE(j);
        EXPECT_NEAR(j->GetLocalAnchorA().x, c.body.x * s, 1e-4);
        EXPECT_NEAR(j->GetLocalAnchorA().y, c.body.y * s, 1e-4);
        EXPECT_NEAR(j->GetLocalAnchorB().x, c.limb.x * s, 1e-4);
        EXPECT_NEAR(j->GetLocalAnchorB().y, c.limb.y * s, 1e-4);
        EXPECT_NEAR(j->GetLength(), 0.15625f, 1e-4);
    }
    EXPECT_EQ(grumbo->spriteReplacer()->getCurrentSpriteKeyForPart(grumbo->head()), "Frog");
    // A weight of 0 means the idle action cannot be drawn while the doll is a frog.
    EXPECT_EQ(grumbo->actionManager()->inactivityWeight(HXWitchCauldronFrog::kBannedAction), 0) << "action 7 banned";
    QKSprite* eyes = grumbo->face()->eyes();
    auto* blink = dynamic_cast<QKRepeatForever*>(eyes->getActionByTag(HXWitchCauldronFrog::kBlinkTag));
    ASSERT_TRUE(blink);
    auto* animate = dynamic_cast<QKAnimate*>(blink->innerAction());
    ASSERT_TRUE(animate);
    // At 0.05 s a frame, 107 frames are 7 for the 0.35 s blink and 100 for the 5 s with open eyes,
    // 5.35 s in one round of the endless action.
    EXPECT_EQ(animate->animation()->frames().size(), 107u);
    EXPECT_NEAR(animate->duration(), 107 * 0.05f, 1e-4) << "0.35 s blink and 5 s open";
    EXPECT_EQ(animate->animation()->name(), "frogBlinkAnimation");

    // Action 6 serves as a control: its weight must be the same after the frog has gone, so
    // lifting the ban may touch only the banned action.
    const float before = grumbo->actionManager()->inactivityWeight(6);
    NSObjectScheduling::unscheduleAllSelectors(frog.get());  // as the cauldron lets it go
    // Dropping the frog is what undoes the costume; no separate restore call is made. The checks
    // after it cover each thing changed above: sprites, blink, ban and joints, with the head
    // anchor back at 1.0 from the frog's 0.5.
    frog = nullptr;
    EXPECT_EQ(grumbo->spriteReplacer()->getCurrentSpriteKeyForPart(grumbo->head()), "Defaults");
    EXPECT_EQ(eyes->getActionByTag(HXWitchCauldronFrog::kBlinkTag), nullptr);
    EXPECT_GT(grumbo->actionManager()->inactivityWeight(HXWitchCauldronFrog::kBannedAction), 0) << "action 7 back";
    EXPECT_EQ(grumbo->actionManager()->inactivityWeight(6), before);
    b2DistanceJoint* head = grumbo->partJoint(kGrumboPartHead, 0);
    ASSERT_TRUE(head);
    EXPECT_NEAR(head->GetLocalAnchorA().y, 1.0f * s, 1e-4) << "the doll's own head joint";
    EXPECT_TRUE(grumbo->partJoint(kGrumboPartRightArm, 0)) << "arms jointed again";
}

TEST_F(CauldronTest, AFrogWithoutADollIsInertAndAFrogTearsTheArmsOff) {
    auto none = make<HXWitchCauldronFrog>();
    // Starting without a doll still counts as success, so every later call has to cope with a null
    // doll, and so does the release below. The croak counter stays at 0 although a sound was asked
    // for.
    EXPECT_TRUE(none->initWithGrumbo(nullptr));
    none->hideArms();
    none->setFrogEyes(true);
    none->playRandomFrogSound(3);
    EXPECT_EQ(none->croaks(), 0u);
    none = nullptr;
    auto frog = make<HXWitchCauldronFrog>();
    frog->initWithGrumbo(grumbo.get());
    frog->hideArms();
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->rightArm()));
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->leftArm()));
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(grumbo->head()));
}

// ---- the skeleton --------------------------------------------------------------------------

TEST_F(CauldronTest, TheSixBonesTakeTheSixDropPositionsOnceEach) {
    auto bones = make<HXWitchCauldronBones>();
    ASSERT_TRUE(bones->init());
    EXPECT_NEAR(grumbo->body()->GetPosition().y, -200, 3) << "the doll waits far below the stage";
    // Taken by value on purpose: preparePositionToBoneParts empties the holder's own list, and
    // this copy is compared with the places the bones ended up in.
    const std::vector<float> positions = bones->positions();
    ASSERT_EQ(positions.size(), 6u);
    const float P = HXPTMRatio;
    // Positions are kept in metres and the ranges are in points, hence the factor P. The first
    // lies in 20 to 130; the other five lie in bands 40 wide and 90 apart, 480 to 520, 570 to 610
    // and so on up to 840 to 880. The bands do not overlap.
    EXPECT_GE(positions[0] * P, 20 - 1e-3);
    EXPECT_LT(positions[0] * P, 130 + 1e-3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(positions[i + 1] * P, 480 + 90 * i - 1e-3) << i;
        EXPECT_LT(positions[i + 1] * P, 520 + 90 * i + 1e-3) << i;
    }
    // The loop runs one past the table's last index, 5, to show that an out-of-range number is
    // ignored instead of reading beyond the table.
    for (int n = 0; n <= 6; ++n) bones->createAndThrowBoneWithNumber(Dictionary::create({{"number", Value(n)}}).get());
    ASSERT_EQ(bones->bones().size(), 6u) << "number 6 makes no bone";
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        const HXWitchCauldronBones::BoneKind& k = HXWitchCauldronBones::kBoneTable[n];
        HXWitchCauldronBone* bone = bones->bones()[n].get();
        EXPECT_EQ(bone->sprite()->flipX(), k.flipX);
        b2Body* body = bone->objBody();
        EXPECT_EQ(body->GetGravityScale(), 0) << "thrown in a straight line";
        EXPECT_GT(body->GetLinearVelocity().y, 0);
        int fixtures = 0;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext(), ++fixtures) {
            const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
            EXPECT_FLOAT_EQ(c->m_radius, k.size);
            // A bone is two circles set off centre by 0.7 of their radius. The small bones (size
            // 0.4) are offset 0.28 along x; the two large ones are offset along y, 0.63 for size
            // 0.9 and 0.77 for size 1.1.
            EXPECT_NEAR(std::fabs(k.size < 0.5f ? c->m_p.x : c->m_p.y), 0.7f * k.size, 1e-5);
            EXPECT_FLOAT_EQ(f->GetDensity(), 70);
        }
        EXPECT_EQ(fixtures, 2);
    }
    const struct {
        int n;
        const char* frame;
        bool flip;
        float size;
    } table[] = {{0, "SkeletonBurn2.png", false, 0.9f}, {1, "SkeletonBurn1.png", false, 1.1f}, {2, "SkeletonBurn3.png", true, 0.4f},
                 {3, "SkeletonBurn3.png", false, 0.4f}, {4, "SkeletonBurn4.png", true, 0.4f}, {5, "SkeletonBurn4.png", false, 0.4f}};
    for (const auto& row : table) {
        EXPECT_STREQ(HXWitchCauldronBones::kBoneTable[row.n].frame, row.frame);
        EXPECT_EQ(HXWitchCauldronBones::kBoneTable[row.n].flipX, row.flip);
        EXPECT_EQ(HXWitchCauldronBones::kBoneTable[row.n].size, row.size);
    }
    bones->preparePositionToBoneParts();
    // Which bone gets which place is left open, so the places are compared as a sorted collection.
    // A multiset keeps duplicates, so two bones in one place would show up as a mismatch.
    std::multiset<float> taken;
    for (const auto& bone : bones->bones()) {
        EXPECT_FLOAT_EQ(bone->objBody()->GetPosition().y, 31);
        EXPECT_EQ(bone->objBody()->GetLinearVelocity(), b2Vec2(0, 0));
        taken.insert(bone->objBody()->GetPosition().x);
    }
    EXPECT_EQ(taken, std::multiset<float>(positions.begin(), positions.end()));
    EXPECT_TRUE(bones->positions().empty());
    bones = nullptr;
    EXPECT_TRUE(registry()->gameObjects().empty()) << "letting the holder go takes the bones";
}

TEST_F(CauldronTest, ADroppedBonePassesTheTopEdgeThenCollidesAndCracksOnHardHits) {
    auto bones = make<HXWitchCauldronBones>();
    ASSERT_TRUE(bones->init());
    bones->createAndThrowBoneWithNumber(Dictionary::create({{"number", Value(1)}}).get());
    ASSERT_EQ(bones->bones().size(), 1u);
    HXWitchCauldronBone* bone = bones->bones()[0].get();
    runScene(1.0f);
    EXPECT_GT(bone->objBody()->GetPosition().y, HXWorldSize.y) << "flew up through the top edge";
    // This moves the bone to 31 m and takes away its upward speed, but it has no gravity yet;
    // without dropBone it would hang there.
    bones->preparePositionToBoneParts();
    bones->dropBone(bone);
    EXPECT_EQ(bone->objBody()->GetGravityScale(), 1);
    // Collisions are asked for at the drop but held back until the bone is below 21 m. Switched on
    // at 31 m, they would leave it lying on top of the stage's upper edge.
    EXPECT_TRUE(bone->collisionRequest());
    EXPECT_FALSE(bone->collisionEnabled());
    runScene(2.0f);
    EXPECT_TRUE(bone->collisionEnabled()) << "below 21 m";
    EXPECT_LT(bone->objBody()->GetPosition().y, 5) << "fell through the top edge onto the floor";
    EXPECT_GT(bone->objBody()->GetPosition().y, 0);
    EXPECT_GE(bone->cracks(), 1u) << "it hit the floor at over 25 m/s";
}

// ---- the cauldron --------------------------------------------------------------------------

TEST_F(CauldronTest, ItRidesInLightsItsFireAndWaits) {
    makeCauldron();
    EXPECT_EQ(cauldron->currentState(), HXWitchCauldron::kArriving);
    EXPECT_FALSE(cauldron->fireSystem());
    // The stop and the fire are separate moments: at 0.75 s the pot is in place and waiting, but
    // nothing burns. The next 0.35 s brings the clock to 1.1 s, just past the lighting.
    runScene(0.75f);
    EXPECT_EQ(cauldron->currentState(), HXWitchCauldron::kWaiting);
    EXPECT_NEAR(pot().x, 10, 1e-3);
    EXPECT_NEAR(pot().y, cauldron->restHeight(), 1e-3);
    EXPECT_NEAR(cauldron->cauldronCircleBody()->GetPosition().y, pot().y + 0.4f, 1e-3);
    EXPECT_FALSE(cauldron->fireSystem());
    runScene(0.35f);
    EXPECT_TRUE(cauldron->fireSystem()) << "lit at 1.0 s";
    EXPECT_TRUE(cauldron->steamSystem());
    EXPECT_TRUE(cauldron->bubbleSystem());
    EXPECT_EQ(cauldron->getItemID(), "WitchCauldron");
    EXPECT_FALSE(cauldron->shouldRemoveOnOverload(""));
    EXPECT_FALSE(cauldron->queryTouchPoint(pot()));
}

TEST_F(CauldronTest, OnlyTheCircleFiveMetresAbovePullsAndOnlyThreeMetresCaptures) {
    makeCauldron();
    runScene(1.2f);
    // Offsets are from the pot, while the pull circle is centred 5 m above it. (5, 2) is therefore
    // about 5.8 m from the centre although it is nearer the pot, and (0, 8.6) is 3.6 m away. The
    // cases at 3.4 and 3.6 m close in on the edge of the circle.
    struct Case {
        const char* what;
        b2Vec2 offset;
        bool pulled;
    } cases[] = {{"over the pot", b2Vec2(0, 5), true}, {"3.4 m off the circle", b2Vec2(3.4f, 5), true},
                 {"beside the pot", b2Vec2(5, 2), false}, {"3.6 m off the circle", b2Vec2(0, 8.6f), false}};
    // One step from the same start with and without the pull.
    auto stepFrom = [&](b2Vec2 at, bool pull) {
        putDoll(at);
        // The pull is called by hand and only the physics is stepped, so the cauldron's own update
        // cannot add a second pull or capture the doll in between.
        if (pull) cauldron->pullGrumbo();
        physics->step(kDt, 10, 3);
        return grumbo->body()->GetLinearVelocity();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const b2Vec2 free = stepFrom(pot() + c.offset, false);
        // Taking away the free step cancels gravity and the joints' own motion and leaves the
        // speed the pull gave. The check below asks for over 0.5 m/s of it along the line to the
        // pot.
        const b2Vec2 pulled = stepFrom(pot() + c.offset, true) - free;
        if (c.pulled) {
            EXPECT_GT(b2Dot(pulled, -c.offset), 0.5f * c.offset.Length()) << "pulled toward the pot";
        } else {
            EXPECT_NEAR(pulled.Length(), 0, 0.05f);
        }
    }
    struct Capture {
        float distance;
        // The miss has to come first, since a capture ends the waiting state that the other case
        // needs.
        bool swallowed;
    } captures[] = {{3.1f, false}, {2.9f, true}};
    for (const Capture& c : captures) {
        SCOPED_TRACE(c.distance);
        putDoll(pot() + b2Vec2(c.distance, 0));
        // Sets the trunk itself to the exact distance. With update called directly and no physics
        // step, it is still there when the distance is measured.
        grumbo->body()->SetTransform(pot() + b2Vec2(c.distance, 0), 0);
        cauldron->update(kDt);
        EXPECT_EQ(cauldron->currentState() == HXWitchCauldron::kSwallowing, c.swallowed);
    }
    EXPECT_FALSE(dollShown());
    EXPECT_TRUE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_TRUE(grumbo->isFlagRaised("DisableSpeech"));
    EXPECT_FALSE(grumbo->isTakeable());
    EXPECT_EQ(cauldron->flyingParts(), 6u) << "a copy of every part flies in";
    runScene(0.3f);
    EXPECT_EQ(cauldron->flyingParts(), 0u);
}

TEST_F(CauldronTest, AKnockedOutDollAlwaysComesOutASkeletonAndAWakeOneEitherWay) {
    std::set<std::string> awake;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        for (bool knocked : {true, false}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " knocked " << knocked);
            catchDoll();
            // The knock-out comes after the catch but before the outcome is drawn, and 30 s keeps
            // it in force through the draw.
            if (knocked) grumbo->knockOut(30);
            // Seeded only now, so random numbers used while the cauldron arrived cannot shift the
            // draw. Eight seeds must give an awake doll both outcomes at least once.
            Random::seed(seed);
            runScene(0.3f);
            ASSERT_TRUE(cauldron->currentState() == HXWitchCauldron::kFrog || cauldron->currentState() == HXWitchCauldron::kSkeleton);
            if (knocked) {
                EXPECT_EQ(cauldron->outcome(), "skeleton");
            } else {
                awake.insert(cauldron->outcome());
            }
            // Clears the stage for the next round: the leaving cauldron gets 0.7 s, the registry
            // is emptied, and the doll is woken so a knock-out does not leak into the awake case.
            cauldron->objectWillRemoveFromCache();
            runScene(0.7f);
            registry()->removeAllObjects();
            cauldron = nullptr;
            grumbo->wakeUp();
        }
    }
    EXPECT_EQ(awake, (std::set<std::string>{"frog", "skeleton"}));
}

TEST_F(CauldronTest, TheSkeletonTimeline) {
    // An awake doll (he is paid for) whose draw comes out a skeleton.
    long money = 0;
    // Looks for a seed that gives a skeleton instead of fixing one, so a change in how random
    // numbers are used does not break the test. The money is read again for each try, after the
    // catch and before the payment.
    for (uint64_t seed = 1; seed < 40; ++seed) {
        catchDoll();
        money = HXGlobalStatistic::sharedStatistic()->money();
        Random::seed(seed);
        runScene(0.3f);
        if (cauldron->outcome() == "skeleton") break;
        cauldron->objectWillRemoveFromCache();
        runScene(0.7f);
        registry()->removeAllObjects();
        cauldron = nullptr;
    }
    ASSERT_TRUE(cauldron && cauldron->outcome() == "skeleton");
    EXPECT_EQ(cauldron->currentState(), HXWitchCauldron::kSkeleton);
    EXPECT_NEAR(grumbo->body()->GetPosition().y, -200, 3);
    // With the 0.3 s from the loop this is t + 1.7 s, just before the ray. Most steps below stop
    // shortly before or after an event in the same way, so a shifted delay fails at its own line.
    runScene(1.4f);
    EXPECT_FALSE(cauldron->raySprite());
    runScene(0.1f);  // t + 1.8 s
    ASSERT_TRUE(cauldron->raySprite()) << "the ray at t + 1.75 s";
    // The state is back to waiting long before the doll is: he stays hidden until t + 11.75 s. The
    // state alone does not tell that a catch is over.
    EXPECT_EQ(cauldron->currentState(), HXWitchCauldron::kWaiting);
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money() - money, HXWitchCauldron::kPayment);
    EXPECT_TRUE(cauldron->raySprite()->parent());
    EXPECT_EQ(cauldron->raySprite()->zOrder(), 200);
    ASSERT_TRUE(cauldron->bones());
    // t + 4.2 s: the holder exists already, but it makes its bones only when they are thrown.
    runScene(2.4f);
    EXPECT_TRUE(cauldron->bones()->bones().empty());
    runScene(0.2f);  // t + 4.4 s
    EXPECT_FALSE(cauldron->bones()->bones().empty()) << "thrown from t + 4.25 s";
    runScene(2.5f);  // t + 6.9 s
    ASSERT_TRUE(cauldron->raySprite());
    EXPECT_TRUE(cauldron->raySprite()->needToFade()) << "shrinking away from t + 6.75 s";
    runScene(0.2f);  // t + 7.1 s
    EXPECT_FALSE(cauldron->raySprite()) << "gone at t + 7.0 s";
    EXPECT_TRUE(cauldron->steamSystem()) << "ready again";
    EXPECT_FALSE(dollShown());
    runScene(4.7f);  // t + 11.8 s
    EXPECT_TRUE(dollShown()) << "back at t + 11.75 s";
    EXPECT_TRUE(grumbo->isTakeable());
    EXPECT_FALSE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_FALSE(cauldron->bones());
    EXPECT_NEAR(grumbo->body()->GetPosition().x, 24, 1.5f);
    EXPECT_EQ(cauldron->currentState(), HXWitchCauldron::kWaiting);
}

TEST_F(CauldronTest, TheFrogJumpsOutArmlessAndTheCauldronLeaves) {
    for (uint64_t seed = 1; seed < 40; ++seed) {
        catchDoll();
        Random::seed(seed);
        runScene(0.3f);
        if (cauldron->outcome() == "frog") break;
        cauldron->objectWillRemoveFromCache();
        runScene(0.7f);
        registry()->removeAllObjects();
        cauldron = nullptr;
    }
    ASSERT_TRUE(cauldron && cauldron->outcome() == "frog");
    ASSERT_TRUE(cauldron->frog());
    EXPECT_EQ(grumbo->spriteReplacer()->getCurrentSpriteKeyForPart(grumbo->body()), "Frog");
    // The frog is let out with the fire still on stage: idle at t + 1.8 s, leaving by t + 2.0 s
    // and off the stage by t + 2.7 s.
    runScene(1.5f);  // t + 1.8 s
    EXPECT_EQ(cauldron->currentState(), HXWitchCauldron::kIdle);
    EXPECT_TRUE(dollShown());
    EXPECT_TRUE(grumbo->isTakeable());
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->rightArm())) << "armless";
    EXPECT_GT(grumbo->body()->GetLinearVelocity().y, 0) << "jumps out";
    runScene(0.2f);
    EXPECT_EQ(cauldron->currentState(), HXWitchCauldron::kLeaving);
    runScene(0.7f);
    EXPECT_TRUE(cauldron->cauldronRemoved());
    // The cauldron object outlives its pot because it owns the frog; if it went with the pot, the
    // doll would turn back at once.
    EXPECT_TRUE(cauldron->frog()) << "still a frog until the cauldron goes";
    cauldron->objectWillRemoveFromCache();  // another item
    EXPECT_FALSE(cauldron->frog());
    EXPECT_EQ(grumbo->spriteReplacer()->getCurrentSpriteKeyForPart(grumbo->body()), "Defaults");
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(grumbo->rightArm()));
    runScene(0.1f);
    EXPECT_TRUE(registry()->gameObjects().empty()) << "gone after 0.05 s without a second ride";
}

TEST_F(CauldronTest, AnotherItemInEachStateBringsTheDollBackSafely) {
    struct Case {
        const char* what;
        float after;  // seconds after the catch (negative: before any catch)
    } cases[] = {{"arriving", -1.0f}, {"swallowing", 0.1f}, {"boiling outcome", 1.0f}, {"ray", 2.5f}, {"bones falling", 6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grumbo->knockOut(0.1f);
        if (c.after < 0) {
            makeCauldron();
            runScene(0.2f);
        } else {
            catchDoll();
            runScene(c.after);
        }
        cauldron->objectWillRemoveFromCache();
        // Checked before any further step: the doll must be shown, takeable and free of flags when
        // objectWillRemoveFromCache returns, since the next item may use him at once.
        EXPECT_TRUE(dollShown());
        EXPECT_TRUE(grumbo->isTakeable());
        EXPECT_FALSE(grumbo->isFlagRaised("OutOfScreen"));
        EXPECT_FALSE(grumbo->isFlagRaised("Idle"));
        EXPECT_NEAR(grumbo->body()->GetPosition().x, 24, 1.5f);
        EXPECT_FALSE(cauldron->frog());
        EXPECT_FALSE(cauldron->bones());
        runScene(1.0f);
        EXPECT_TRUE(registry()->gameObjects().empty());
        // The registry has dropped the cauldron by now, so this asks through the test's own
        // reference whether the ray went too and was not left on the layer.
        EXPECT_FALSE(cauldron->raySprite());
        cauldron = nullptr;
        grumbo->wakeUp();
    }
}

TEST_F(CauldronTest, WithoutItsEffectFilesOrRayPictureTheCauldronStillWorks) {
    QKBundle::setResourceDirectory(data.path());  // no particle files here
    // Files read during SetUp could still be served from the cache, which would hide that the
    // directory no longer has them.
    QKFileCache::sharedFileCache()->removeAllObjects();
    grumbo->knockOut(0.1f);
    catchDoll();
    runScene(2.0f);
    // Either result is accepted, but a ray that was made must also be on the stage; one without a
    // parent would be half set up.
    EXPECT_TRUE(cauldron->raySprite() == nullptr || cauldron->raySprite()->parent());
    cauldron->objectWillRemoveFromCache();
    runScene(1.0f);
    EXPECT_TRUE(dollShown());
}

TEST_F(CauldronTest, TheControllerRegistersItsCauldronAndMovesTheResetPoint) {
    const Value all = plist::readFile(GRUMBO_RESOURCES "/ControllersDescription.plist");
    const Dictionary* d = all.dictionary() ? all.dictionary()->dictionaryForKey("WitchCauldron") : nullptr;
    ASSERT_TRUE(d);
    HXWitchCauldronController* c = putControllerOnLayer<HXWitchCauldronController>(layer, controller, Dictionary::create(d->map()).get());
    ASSERT_TRUE(c);
    const b2Vec2 centre = grumbo->recycleAppearPoint();
    // Without a cauldron the reset must leave the doll's appear point alone. Once one exists, the
    // point moves for the length of the reset only, and gameDidResetObjects puts the old one back,
    // so the two calls belong together.
    c->gameWillResetObjects();
    EXPECT_EQ(grumbo->recycleAppearPoint(), centre) << "no cauldron yet";
    auto t = down(1, b2Vec2(20, 10));
    up(t);
    ASSERT_TRUE(c->cauldron());
    // The cauldron must be in the registry exactly once; a second entry would have it updated
    // twice in each step.
    EXPECT_EQ(registry()->gameObjects().size(), 1u) << "registered once, by the controller";
    c->gameWillResetObjects();
    EXPECT_EQ(grumbo->recycleAppearPoint(), b2Vec2(22, 12));
    c->gameDidResetObjects();
    EXPECT_EQ(grumbo->recycleAppearPoint(), centre);
}

}  // namespace
