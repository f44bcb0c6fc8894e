// Acid on the doll: the drop counts at which parts melt and what each costs, the
// rebuild 4 s after the last drop, the weakest devices that only smoke; and the melting
// copies: nine bodies on springs that pass through everything but their own floor
// (centred across the world), sink at most three bodies, fade after landing and go
// early on an item change or the recycle bin; a melting copy of any sprite.
#include <gtest/gtest.h>

#include <algorithm>

#include "character/HXShadow.h"
#include "core/GameObjectData.h"
#include "core/HXGameObject.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXAcidEffect.h"
#include "damage/HXMeltedBody.h"
#include "damage/HXMeltedGrumboPart.h"
#include "damage/HXVertexSprite.h"
#include "engine/QKSprite.h"
#include "platform/Device.h"
#include "platform/NotificationCenter.h"
#include "tests/character/CharacterTestSupport.h"
#include "ui/HXMenuLayer.h"

namespace {
// Pours acid on a doll standing on a stage and follows what melts. Some tests count drops through
// the acid effect and read the melted parts, health and flags; others make melting copies directly
// and step frames until they land, fade and leave. Copies own bodies in the shared world and are
// listed outside the fixture. TearDown therefore sends the item-change notification, which removes
// copies that have not finished, before the base takes the stage down.
struct AcidTest : CharacterTest {
    HXAcidEffect* acid() const { return grumbo->acidEffect(); }
    // Adds drops one by one, so a count is reached exactly and never jumped over.
    void drops(int n) {
        for (int i = 0; i < n; ++i) acid()->addAcid();
    }
    // Looks for the part's body in the effect's list; the match is by pointer.
    bool melted(tGrumboPart p) const {
        const auto& m = acid()->meltedParts();
        return std::find(m.begin(), m.end(), part(p)) != m.end();
    }
    static size_t copies() { return HXMeltedGrumboPart::liveParts().size(); }
    void TearDown() override {
        NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification);
        CharacterTest::TearDown();
    }
};

// Counts the calls, so a test can tell "not yet" from "once" and from "twice". It is an Object so
// that a Ptr can own it.
struct Remembering : Object, HXMeltedGrumboPartDelegate {
    int finished = 0;
    void meltFinished() override { ++finished; }
};
}  // namespace

TEST_F(AcidTest, DropsMeltTheArmsTheHeadAndTheRestAtTheirCountsAndEveryHundredthCosts) {
    // At content scale 2 the counts are three times those at scale 1, for example 450 and 1350.
    EXPECT_EQ(HXAcidEffect::thresholdsForContentScale(1), (std::array<int, 4>{450, 600, 1200, 2000}));
    EXPECT_EQ(HXAcidEffect::thresholdsForContentScale(2), (std::array<int, 4>{1350, 1800, 3600, 6000}));
    // The counts below are those of scale 1; at another scale they would mean nothing, so the test
    // stops here.
    ASSERT_EQ(qkContentScaleFactor(), 1.0f) << "the stage is a content scale 1 view";

    const float health = grumbo->health();
    // The 99th drop is still free and the 100th takes 0.1.
    drops(99);
    EXPECT_FLOAT_EQ(grumbo->health(), health);
    drops(1);
    EXPECT_FLOAT_EQ(grumbo->health(), health - 0.1f);

    struct Step {
        // The total to reach, not the number of drops to add; the list beside it is also the whole
        // set melted by then.
        int upTo;
        std::vector<tGrumboPart> meltedNow;
    };
    // Pairs such as 449 and 450, or 1199 and 1200, pin a count to the exact drop.
    for (const Step& s : {Step{449, {}}, Step{450, {kGrumboPartLeftArm}}, Step{600, {kGrumboPartLeftArm, kGrumboPartRightArm}},
                          Step{1199, {kGrumboPartLeftArm, kGrumboPartRightArm}},
                          Step{1200, {kGrumboPartLeftArm, kGrumboPartRightArm, kGrumboPartHead}}}) {
        // 100 drops have fallen already, so the first step adds 349 and the second just 1.
        drops(s.upTo - acid()->acidAmount());
        EXPECT_EQ(acid()->meltedParts().size(), s.meltedNow.size()) << s.upTo;
        EXPECT_EQ(copies(), s.meltedNow.size()) << s.upTo;
        for (tGrumboPart p : s.meltedNow) {
            EXPECT_TRUE(melted(p)) << s.upTo << " part " << p;
            EXPECT_TRUE(grumbo->isJointDestroyedForPart(part(p))) << "melted parts are torn off";
        }
    }
    EXPECT_TRUE(acid()->isHeadMelted());
    EXPECT_FALSE(acid()->isBodyMelted());
    // Losing the arms and head does not take the doll off screen; the flag waits for the body.
    EXPECT_FALSE(raised(kHXFlagOutOfScreen));

    // The last count melts the rest: the doll is gone but for its copies, silent, off screen.
    drops(2000 - acid()->acidAmount());
    // The last count melts the three remaining parts together, from 3 to 6.
    EXPECT_EQ(acid()->meltedParts().size(), 6u);
    EXPECT_TRUE(acid()->isBodyMelted());
    EXPECT_TRUE(raised(kHXFlagOutOfScreen));
    EXPECT_TRUE(raised(kHXFlagDisableSpeech));
    EXPECT_TRUE(grumbo->grumboShadow()->shadowIsInvisible()) << "the shadow goes at once";
    EXPECT_EQ(grumbo->grumboShadow()->sprite()->opacity(), 0);
    // 2000 drops hold 20 full hundreds, 2 health in all. The wider tolerance leaves room for
    // rounding in repeated float subtraction.
    EXPECT_NEAR(grumbo->health(), health - 20 * 0.1f, 0.01f);
}

TEST_F(AcidTest, TheDollIsRebuiltFourSecondsAfterTheLastDropPastTheFirstCount) {
    drops(449);
    EXPECT_FALSE(acid()->isRestorePending()) << "below the first count nothing waits";
    drops(1551);  // 2000: all melted
    ASSERT_TRUE(acid()->isRestorePending());
    wait(3.0f);
    acid()->addAcid();  // one more drop postpones it by another 4 s
    // Now 6 s after the big pour but 3 s after the late drop. Without the postponement the doll
    // would have been whole since 4 s; with it the rebuild falls at 7 s, inside the next wait.
    wait(3.0f);
    EXPECT_TRUE(acid()->hasMeltedParts());
    EXPECT_TRUE(raised(kHXFlagOutOfScreen));
    wait(1.2f);
    EXPECT_FALSE(acid()->hasMeltedParts());
    EXPECT_EQ(acid()->acidAmount(), 0);
    EXPECT_FALSE(raised(kHXFlagOutOfScreen));
    EXPECT_FALSE(raised(kHXFlagDisableSpeech));
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
    // Melting hid the parts' own pictures, so the rebuild has to show them again.
    for (int p = 0; p < kGrumboPartsCount; ++p) EXPECT_TRUE(grumbo->getSpriteForPart(part(p))->visible()) << p;
}

TEST_F(AcidTest, TheWeakestDevicesOnlySmoke) {
    const DeviceProfile saved = DeviceProfile::current();
    DeviceProfile weak = saved;
    weak.modelIdentifier = "iPhone1,1";
    DeviceProfile::setCurrent(weak);
    // The device object is reset after a change of profile, here and at the end, so that it
    // follows the new one.
    QKDevice::resetCurrentDevice();
    // 500 is past the first count of 450. The amount stays 0, so on this device the drops are not
    // even counted.
    drops(500);
    EXPECT_EQ(acid()->acidAmount(), 0);
    EXPECT_FALSE(acid()->hasMeltedParts());
    EXPECT_EQ(grumbo->particleEffect()->currentState(), HXGrumboParticleEffect::kStateSmoking);
    // The profile is shared with later tests. The checks above are EXPECTs, which do not leave the
    // function, so this is reached even when one fails.
    DeviceProfile::setCurrent(saved);
    QKDevice::resetCurrentDevice();
}

TEST_F(AcidTest, AMeltingCopyIsNineBodiesOnSpringsOverItsOwnFloorCentredAcrossTheWorld) {
    b2Body* arm = part(kGrumboPartRightArm);
    // Copied before the melting, to compare the copy's start with where the arm was.
    const b2Vec2 armAt = arm->GetPosition();
    Ptr<HXMeltedGrumboPart> copy = HXMeltedGrumboPart::meltPartWithSmoke(arm, true);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(melted(kGrumboPartRightArm));
    EXPECT_FALSE(grumbo->getSpriteForPart(arm)->visible()) << "the copy stands in for the part's picture";
    EXPECT_EQ(copy->parent(), layer.get());
    ASSERT_TRUE(copy->partParticleSystem()) << "MeltedSmoke.plist";
    // The eight outline bodies; the main body in the middle is the ninth and is kept apart.
    ASSERT_EQ(copy->bodies().size(), 8u);
    ASSERT_TRUE(copy->mainBody());
    EXPECT_NEAR(copy->mainBody()->GetPosition().x, armAt.x, 1e-4f);

    // The springs: a ring and eight spokes, springs (not rods) at their made length.
    int ring = 0, spokes = 0;
    for (b2Body* b : copy->bodies()) {
        EXPECT_FLOAT_EQ(b->GetFixtureList()->GetShape()->m_radius, 0.1f);
        // An outline body has one spoke to the middle and two springs to its neighbours. Over
        // eight bodies that gives 8 spokes and 16 ring ends, which is 8 ring springs. The middle
        // body is not walked, so spokes are counted once.
        for (b2JointEdge* e = b->GetJointList(); e; e = e->next) {
            // An unchecked cast: it holds as long as distance joints are the one kind attached to
            // these bodies.
            auto* spring = static_cast<b2DistanceJoint*>(e->joint);
            EXPECT_GT(spring->GetStiffness(), 0.0f);
            EXPECT_NEAR(spring->GetLength(), (spring->GetAnchorA() - spring->GetAnchorB()).Length(), 1e-3f);
            (e->other == copy->mainBody() ? spokes : ring) += 1;
        }
    }
    EXPECT_EQ(spokes, 8);
    EXPECT_EQ(ring, 16) << "each ring spring seen from both ends";

    // The floor: its top at 0.8 m, centred at half the world's width.
    b2Body* floor = copy->floorForMelt();
    ASSERT_TRUE(floor);
    EXPECT_EQ(HXBodyData(floor)->type, kGameObjectDataTypeMeltFloor);
    b2AABB box;
    // Starts inside out, so the first Combine takes over that child's box whole.
    box.lowerBound.Set(1e9f, 1e9f);
    box.upperBound.Set(-1e9f, -1e9f);
    // A shape may consist of several children and ComputeAABB handles one at a time, so their
    // boxes are joined.
    for (int c = 0; c < floor->GetFixtureList()->GetShape()->GetChildCount(); ++c) {
        b2AABB b;
        floor->GetFixtureList()->GetShape()->ComputeAABB(&b, floor->GetTransform(), c);
        box.Combine(b);
    }
    EXPECT_NEAR(box.upperBound.y, 0.8f, 0.02f);
    EXPECT_NEAR((box.lowerBound.x + box.upperBound.x) / 2, HXWorldSize.x / 2, 0.02f);
    // Twice the world's width around its middle: the floor reaches half a world beyond either
    // side.
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2 * HXWorldSize.x, 0.05f);
}

TEST_F(AcidTest, AMeltingCopySinksThroughTheGroundSettlesOnItsFloorFadesAndGoes) {
    auto delegate = make<Remembering>();
    Ptr<HXMeltedGrumboPart> copy = HXMeltedGrumboPart::meltPartWithSmoke(part(kGrumboPartLeftLeg), false);
    ASSERT_TRUE(copy);
    copy->setDelegate(delegate.get());
    HXVertexSprite* picture = copy->partSprite();
    ASSERT_TRUE(picture);
    // The centre, eight outline points and the first outline point again, which makes 10.
    EXPECT_EQ(picture->vertices().size(), 10u);
    frames(1);
    EXPECT_TRUE(picture->visible());
    EXPECT_EQ(picture->vertices()[9], picture->vertices()[1]) << "the fan closes on its first outline point";

    // -1 means not landed yet. The loop gives up after 240 frames, so a copy that never lands
    // fails the test instead of hanging it.
    int settled = -1;
    for (int f = 0; f < 240 && settled < 0; ++f) {
        frames(1);
        if (copy->isFadingStarted()) settled = f;
    }
    ASSERT_GE(settled, 0) << "the copy reached its floor";
    const float ground = HXGroundHeight();
    EXPECT_LT(copy->mainBody()->GetPosition().y, ground) << "it passed through the stage's ground";
    frames(30);
    EXPECT_LE(copy->bottomBodies().size(), 3u);
    EXPECT_GE(copy->bottomBodies().size(), 1u);
    // In Box2D a mask of 0 accepts no category, so these bodies drop through the copy's floor too.
    for (b2Body* b : copy->bottomBodies()) EXPECT_EQ(b->GetFixtureList()->GetFilterData().maskBits, 0);

    // 1 s later it fades over 0.4 s and is gone, bodies and all.
    b2World* world = physics->world();
    const int32 bodiesBefore = world->GetBodyCount();
    // 60 frames of waiting, 24 of fading and 6 to spare, less the 30 already run since landing.
    frames(60 + 24 + 6 - 30);
    EXPECT_EQ(copy->parent(), nullptr);
    // Eight outline bodies, the middle one and the floor.
    EXPECT_EQ(world->GetBodyCount(), bodiesBefore - 10);
    EXPECT_FALSE(copy->mainBody());
    // The copy has left the stage, but the test's own Ptr keeps the object alive, so the delegate
    // has heard nothing. Dropping that last reference is what makes the call.
    EXPECT_EQ(delegate->finished, 0);
    copy = nullptr;
    EXPECT_EQ(delegate->finished, 1) << "the delegate hears the end when the copy goes";
}

TEST_F(AcidTest, AnItemChangeOrTheRecycleBinTakesACopyAwayBeforeItLands) {
    b2World* world = physics->world();
    const int32 bodies = world->GetBodyCount();
    Ptr<HXMeltedGrumboPart> first = HXMeltedGrumboPart::meltPartWithSmoke(part(kGrumboPartHead), true);
    ASSERT_TRUE(first);
    EXPECT_EQ(world->GetBodyCount(), bodies + 10);
    frames(2);
    NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification);
    // Checked without another frame: the notification does its work before it returns.
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(world->GetBodyCount(), bodies);

    Ptr<HXMeltedGrumboPart> second = HXMeltedGrumboPart::meltPartWithSmoke(part(kGrumboPartRightLeg), false);
    ASSERT_TRUE(second);
    frames(2);
    NotificationCenter::defaultCenter().postNotificationName(HXMenuLayer::kTrashDidUsedNotification);
    // Unlike the item change, the bin splits the removal: physics first, the node once its flight
    // is over, within 25 frames.
    EXPECT_EQ(world->GetBodyCount(), bodies) << "the bodies go at once";
    EXPECT_EQ(second->parent(), layer.get()) << "the picture still flies to the bin";
    frames(25);
    EXPECT_EQ(second->parent(), nullptr);

    // Not a part of the character: nothing melts.
    EXPECT_FALSE(HXMeltedGrumboPart::meltPartWithSmoke(physics->groundBody(), false));
    EXPECT_FALSE(HXMeltedGrumboPart::meltPartWithSmoke(nullptr, false));
}

TEST_F(AcidTest, AMeltingCopyOfASpriteRestsOnAHigherFloorWithoutSinking) {
    Ptr<QKSprite> shell = QKSprite::spriteWithSpriteFrameName("Grumbo_Body.png");
    ASSERT_TRUE(shell);
    shell->setPosition(Point{240, 200});
    layer->addChildZ(shell.get(), 300);
    Ptr<HXMeltedBody> melt = HXMeltedBody::meltedBodyWithSprite(shell.get());
    ASSERT_TRUE(melt);
    EXPECT_FALSE(shell->visible());
    // Set before the first frame, so it is in force when the copy lands.
    melt->setConstrainBottomBodiesFromFalling(true);
    // At 15 points a metre the sprite's (240, 200) is (16, 13.33) m.
    EXPECT_NEAR(melt->mainBody()->GetPosition().x, 240 / HXPTMRatio, 1e-3f);
    EXPECT_NEAR(melt->mainBody()->GetPosition().y, 200 / HXPTMRatio, 1e-3f);
    ASSERT_EQ(melt->bodies().size(), 8u);
    EXPECT_FALSE(melt->partParticleSystem());
    for (int f = 0; f < 200 && !melt->isFadingStarted(); ++f) frames(1);
    ASSERT_TRUE(melt->isFadingStarted());
    frames(20);
    EXPECT_TRUE(melt->bottomBodies().empty()) << "a constrained copy keeps all its bodies";
    EXPECT_GT(melt->mainBody()->GetPosition().y, 1.6f);
    EXPECT_FALSE(HXMeltedBody::meltedBodyWithSprite(nullptr));
    // The copy is still fading when the test ends, so it and the hidden sprite are taken off by
    // hand.
    melt->removeMeltedPart();
    shell->removeFromParentAndCleanup(true);
}

TEST_F(AcidTest, TheFanMapsTheOutlineOntoTheTextureRectangleFollowingFlips) {
    Ptr<QKSprite> source = QKSprite::spriteWithSpriteFrameName("Grumbo_Body.png");
    ASSERT_TRUE(source);
    // A flip swaps the sprite's texture corners, so the expected values are read from its quad
    // each time instead of being written out.
    for (bool flipped : {false, true}) {
        source->setFlipY(flipped);
        Ptr<HXVertexSprite> fan = HXVertexSprite::spriteWithSprite(source.get());
        ASSERT_TRUE(fan);
        const Size s = fan->contentSize();
        // Content scale 1: texture points are doubled points.
        fan->setTextureCoordinates({Point{0, 0}, Point{2 * s.width, 0}, Point{2 * s.width, 2 * s.height}});
        // Three outline points, plus the centre in front and the first point repeated at the end.
        EXPECT_EQ(fan->vertices().size(), 5u);
        const auto tex = fan->fanTextureCoordinates();
        ASSERT_EQ(tex.size(), 5u);
        const qkV3F_C4B_T2F_Quad& q = source->quad();
        EXPECT_NEAR(tex[1].u, q.bl.texCoords.u, 1e-5f) << flipped;
        EXPECT_NEAR(tex[1].v, q.bl.texCoords.v, 1e-5f) << flipped;
        EXPECT_NEAR(tex[2].u, q.br.texCoords.u, 1e-5f) << flipped;
        EXPECT_NEAR(tex[3].v, q.tr.texCoords.v, 1e-5f) << flipped;
        EXPECT_NEAR(tex[0].u, (q.bl.texCoords.u + q.br.texCoords.u) / 2, 1e-5f) << "the centre";
        EXPECT_EQ(tex[4], tex[1]);
        fan->setVertexAtIndex(Point{1, 1}, 99);  // past the end: ignored
    }
}
