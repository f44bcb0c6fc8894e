// The jelly's rules as the player meets them: the doll never falls asleep while a jelly is on
// the stage; a captured doll's parts are pulled to their own places round his trunk; the
// springs stiffen while he is held or the jelly flies fast; a torn-out doll is let back into
// the ring only after the release delay; its knocks sound by how hard it lands; its mesh takes
// its picture from the jelly image's outline.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/NewGrumbo.h"
#include "items/gadgets/HXJelly.h"
#include "items/gadgets/HXJellyController.h"
#include "items/gadgets/HXJellySprite.h"
#include "tests/items/GadgetsRulesTestSupport.h"

namespace {

// The jelly item on the stage with the doll standing on the floor.
struct GadgetsJellyRulesTest : GadgetsStageRulesTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        holdIdle = true;
        openStage("Jelly");
    }
    HXJellyController* jellyItem() {
        return putControllerOnLayer<HXJellyController>(layer.get(), controller, Dictionary::create({}).get());
    }
    // A jelly placed by a tap at the point (metres); the registry holds it.
    HXJelly* place(b2Vec2 at) {
        HXJellyController* c = jellyItem();
        up(down(1, at));
        return c ? c->currentJelly() : nullptr;
    }
    // The doll set in the jelly and held there until every part is welded.
    bool capture(HXJelly* jelly) {
        runScene(0.3f);
        grumbo->resetPositionAtPoint(jelly->center());
        for (int i = 0; i < 120 && jelly->weldCount() < HXJelly::kWelds; ++i) runScene(kDt);
        return jelly->weldCount() == HXJelly::kWelds && HXJelly::jellyState() == HXJelly::kCaptured;
    }
};

// The frequency (Hz) a spring between two dynamic bodies is tuned to, read back from its stiffness.
float gadgetsJellySpringHz(b2DistanceJoint* spring) {
    const float mA = spring->GetBodyA()->GetMass(), mB = spring->GetBodyB()->GetMass();
    const float mass = mA * mB / (mA + mB);
    return std::sqrt(spring->GetStiffness() / mass) / (2 * static_cast<float>(M_PI));
}

TEST_F(GadgetsJellyRulesTest, TheDollCannotFallAsleepWhileAJellyIsOnTheStageAndMayAgainOnceItGoes) {
    HXGrumboActionManager* actions = grumbo->actionManager();
    ASSERT_TRUE(actions);
    constexpr int kSleep = 7, kIdleActions = 8;
    float before[kIdleActions];
    for (int i = 0; i < kIdleActions; ++i) before[i] = actions->inactivityWeight(i);
    ASSERT_GT(before[kSleep], 0) << "he may fall asleep on an empty stage";

    ASSERT_TRUE(place(b2Vec2(16, 12)));
    for (int i = 0; i < kIdleActions; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(actions->inactivityWeight(i), i == kSleep ? 0 : before[i]) << "only his sleep is banned";
    }
    jellyItem()->removeJelly();
    EXPECT_TRUE(registry()->getObjectsKindOf<HXJelly>().empty());
    EXPECT_FLOAT_EQ(actions->inactivityWeight(kSleep), before[kSleep]) << "the ban goes with the jelly";
}

TEST_F(GadgetsJellyRulesTest, ACapturedDollHangsWithEachPartAtItsOwnPlaceRoundHisTrunk) {
    HXJelly* jelly = place(b2Vec2(16, 12));
    ASSERT_TRUE(jelly);
    ASSERT_TRUE(capture(jelly));
    runScene(0.5f);
    // Each part's rest place, in metres from the trunk in the trunk's own turn.
    struct Place {
        const char* part;
        b2Body* body;
        b2Vec2 offset;
    } places[] = {{"left arm", grumbo->leftArm(), {-1.8125f, 1.8125f}},    {"right arm", grumbo->rightArm(), {1.8125f, 1.8125f}},
                  {"left leg", grumbo->leftLeg(), {-1.99375f, -1.99375f}}, {"right leg", grumbo->rightLeg(), {1.99375f, -1.99375f}},
                  {"head", grumbo->head(), {0, 3.9875f}}};
    const b2Body* trunk = grumbo->body();
    for (const Place& p : places) {
        SCOPED_TRACE(p.part);
        ASSERT_TRUE(p.body);
        const b2Vec2 rest = trunk->GetPosition() + b2Mul(b2Rot(trunk->GetAngle()), p.offset);
        EXPECT_LT((p.body->GetPosition() - rest).Length(), 0.6f);
    }
    EXPECT_LT((trunk->GetPosition() - jelly->center()).Length(), 1.5f) << "his trunk at the jelly's middle";
    for (const Ptr<HXJellyBorder>& b : jelly->boarders()) EXPECT_FALSE(b->isContactWithGrumbo());
}

TEST_F(GadgetsJellyRulesTest, TheSpringsStiffenToTenHertzWhileTheDollIsHeldOrTheJellyFliesFast) {
    HXJelly* jelly = place(b2Vec2(16, 12));
    ASSERT_TRUE(jelly);
    runScene(0.3f);
    const float fast = qkContentScaleFactor() == 1 ? 40.0f : 70.0f;
    struct Case {
        float speed, hz;
    } cases[] = {{0, 8}, {fast - 8, 8}, {fast + 8, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The whole jelly thrown sideways, high above the floor, so its springs stay slack.
        jelly->objBody()->SetTransform(b2Vec2(16, 12), 0);
        jelly->objBody()->SetLinearVelocity(b2Vec2(c.speed, 0));
        for (b2Body* b : jelly->bodies()) b->SetLinearVelocity(b2Vec2(c.speed, 0));
        jelly->update(kDt);
        for (b2DistanceJoint* spring : jelly->joints()) {
            ASSERT_TRUE(spring);
            EXPECT_NEAR(gadgetsJellySpringHz(spring), c.hz, 0.05f);
        }
    }
    ASSERT_TRUE(capture(jelly));
    for (b2Body* b : jelly->bodies()) b->SetLinearVelocity(b2Vec2(0, 0));
    jelly->objBody()->SetLinearVelocity(b2Vec2(0, 0));
    jelly->update(kDt);
    b2DistanceJoint* last = jelly->joints().back();
    EXPECT_NEAR(gadgetsJellySpringHz(last), 10, 0.05f) << "held, the last spring too";
    EXPECT_NEAR(gadgetsJellySpringHz(jelly->joints().front()), 10, 0.05f);
}

TEST_F(GadgetsJellyRulesTest, ATornOutDollIsKeptOutOfTheRingForAFifthOfASecond) {
    HXJelly* jelly = place(b2Vec2(16, 12));
    ASSERT_TRUE(jelly);
    ASSERT_TRUE(capture(jelly));
    // A blast tears the trunk out: every weld goes and the jelly counts its release.
    grumbo->body()->ApplyLinearImpulseToCenter(b2Vec2(0, 400000 * grumbo->body()->GetMass()), true);
    int frames = 0;
    for (; frames < 10 && HXJelly::jellyState() != HXJelly::kReleasing; ++frames) runScene(kDt);
    ASSERT_EQ(HXJelly::jellyState(), HXJelly::kReleasing);
    EXPECT_EQ(jelly->weldCount(), 0u);
    auto contactsOn = [&] {
        for (const Ptr<HXJellyBorder>& b : jelly->boarders())
            if (!b->isContactWithGrumbo()) return false;
        return true;
    };
    // 0.2 s of frames: still shut at 10 of them, open again by 14.
    for (int i = 0; i < 10; ++i) runScene(kDt);
    EXPECT_FALSE(contactsOn()) << "still releasing after a sixth of a second";
    for (int i = 0; i < 4; ++i) runScene(kDt);
    EXPECT_TRUE(contactsOn()) << "free again, the ring meets him once more";
}

TEST_F(GadgetsJellyRulesTest, AKnockSoundsFromTwentyFiveMetresASecondAndIsFullFromSeventyFive) {
    HXJelly* jelly = place(b2Vec2(grumbo->body()->GetPosition().x > 16 ? 9 : 23, 12));
    ASSERT_TRUE(jelly);
    runScene(0.3f);
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    audio->setSoundIsPlayng(true);
    struct Case {
        float speed;
    } cases[] = {{10}, {50}, {100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        audio->update(1);  // any earlier knock's window gone
        ASSERT_FALSE(audio->windowForSound(HXJelly::kHitSound));
        // The whole jelly thrown down from where it was placed.
        const b2Vec2 shift = b2Vec2(jelly->objBody()->GetPosition().x, 12) - jelly->objBody()->GetPosition();
        for (b2Body* b : jelly->bodies()) {
            b->SetTransform(b->GetPosition() + shift, b->GetAngle());
            b->SetLinearVelocity(b2Vec2(0, -c.speed));
        }
        jelly->objBody()->SetTransform(jelly->objBody()->GetPosition() + shift, jelly->objBody()->GetAngle());
        jelly->objBody()->SetLinearVelocity(b2Vec2(0, -c.speed));
        float speed = c.speed;
        HXSoundObject* knock = nullptr;
        for (int i = 0; i < 120 && !knock; ++i) {
            speed = jelly->objBody()->GetLinearVelocity().Length();
            runScene(kDt);
            knock = audio->windowForSound(HXJelly::kHitSound);
        }
        ASSERT_TRUE(knock && knock->source());
        EXPECT_NEAR(knock->source()->gain(), std::clamp((speed - 25) / 50, 0.0f, 1.0f), 0.06f);
        EXPECT_NEAR(knock->duration(), 0.25f, 1e-3f) << "heard at most once in a quarter second";
        runScene(1.0f);
    }
}

TEST_F(GadgetsJellyRulesTest, TheMeshTakesItsPictureFromTheOutlineOfTheJellyImage) {
    HXJelly* jelly = place(b2Vec2(16, 12));
    ASSERT_TRUE(jelly && jelly->jellySprite());
    runScene(kDt);
    HXJellySprite* sprite = jelly->jellySprite();
    ASSERT_TRUE(sprite->texture());
    // The outline, in pixels of the large jelly image from its lower left corner.
    const Point outline[18] = {{-0.5f, 52.0f},       {9.1f, 99.2f},        {24.478f, 145.075f}, {51.0f, 201.5f},    {73.6f, 235.7f},
                               {114.0f, 236.0f},     {161.475f, 236.801f}, {215.475f, 236.801f}, {251.993f, 237.0f}, {278.0f, 203.0f},
                               {302.687f, 151.642f}, {321.202f, 99.179f},  {330.993f, 46.612f}, {321.687f, 18.216f}, {250.418f, 1.933f},
                               {160.388f, 0.201f},   {70.739f, 2.925f},    {8.0f, 16.0f}};
    const qkV3F_C4B_T2F_Quad& q = sprite->quad();
    const float half = qkContentScaleFactor() / 2;
    const float W = static_cast<float>(sprite->texture()->pixelsWide()), H = static_cast<float>(sprite->texture()->pixelsHigh());
    const auto uv = sprite->textureCoordinates();
    EXPECT_NEAR(uv[0].x, (q.bl.texCoords.u + q.tr.texCoords.u) / 2, 1e-5f) << "the middle of its picture";
    EXPECT_NEAR(uv[0].y, (q.bl.texCoords.v + q.tr.texCoords.v) / 2, 1e-5f);
    ASSERT_FALSE(sprite->textureRectRotated()) << "the jelly's sheet keeps it upright";
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(uv[i + 1].x, q.bl.texCoords.u + outline[i].x * half / W, 1e-5f);
        EXPECT_NEAR(uv[i + 1].y, q.bl.texCoords.v - outline[i].y * half / H, 1e-5f);
    }
    EXPECT_EQ(uv[19].x, uv[1].x);
    EXPECT_EQ(uv[19].y, uv[1].y);
}

}  // namespace
