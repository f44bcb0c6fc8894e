// The zombie brawl as the player watches it, read from the frames: the cloud that swells over the
// doll and turns, the torn limbs that pop out of the dust, flash and spin back in, each built as
// a limb; the doll held hard where it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "items/creatures/HXZombie.h"
#include "items/creatures/HXZombieAttackController.h"
#include "tests/items/CreatureShowsSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct ZombieShowsTest : IdleDollTest {
    ZombieShowsTest() : IdleDollTest("Zombies") {}
    Point dust;  // where the brawl began: the doll's trunk as drawn
    // The horde picked and brawling (false when no figure arrived in 12 s).
    bool brawl(Ptr<HXZombie>& horde) {
        auto* c = putControllerOnLayer<HXZombieAttackController>(
            layer.get(), controller, Dictionary::create({{"ControllerClass", Value("HXZombieAttackController")}}).get());
        horde = c ? c->zombak() : nullptr;
        for (int i = 0; horde && i < 12 * 60 && !horde->brawling(); ++i) {
            dust = grumbo->getSpriteForPart(grumbo->body())->position();
            sceneFrame();
        }
        return horde && horde->brawling();
    }
    // The layer's newest child at the z that shows the picture (any picture when null).
    QKSprite* childAt(int z, const char* frame = nullptr) const {
        QKSprite* found = nullptr;
        for (const Ptr<QKNode>& c : layer->children())
            if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && s->zOrder() == z && (!frame || showsFrame(s, frame))) found = s;
        return found;
    }
};

TEST_F(ZombieShowsTest, TheCloudSwellsOverTheDollInHalfASecondAndTurnsThreeQuartersOfATurnASecond) {
    Ptr<HXZombie> horde;
    ASSERT_TRUE(brawl(horde));
    QKSprite* cloud = childAt(601, "fog_clouds.png");
    ASSERT_TRUE(cloud) << "no cloud over the doll";
    EXPECT_NEAR(cloud->position().x, dust.x, 1.5f);
    EXPECT_NEAR(cloud->position().y, dust.y, 1.5f);
    CreatureShowsSampler rec;
    rec.watch("scale", [cloud] { return cloud->scale(); });
    rec.watch("rotation", [cloud] { return cloud->rotation(); });
    rec.sample();
    for (int i = 0; i < 70; ++i) {
        sceneFrame();
        rec.sample();
    }
    for (const std::string& m : showKeyMisses(rec.series("scale"), -1, 1, {showAt(0.5f, 7.0f)}, 0.05f)) ADD_FAILURE() << "the cloud: " << m;
    const std::vector<float>& r = rec.series("rotation");
    EXPECT_NEAR((r[65] - r[5]) / (60 * kDt), -270, 5) << "degrees a second";
    // The doll is held by its trunk, hard and stiff.
    b2MouseJoint* hold = horde->holdJoint();
    ASSERT_TRUE(hold);
    EXPECT_EQ(hold->GetBodyB(), grumbo->body());
    EXPECT_NEAR(hold->GetMaxForce(), 3000000 * grumbo->body()->GetMass(), 1);
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, 20, 0.7f, hold->GetBodyA(), hold->GetBodyB());
    EXPECT_NEAR(hold->GetStiffness(), stiffness, 1e-3f * stiffness) << "20 Hz";
    EXPECT_NEAR(hold->GetDamping(), damping, 1e-3f * damping) << "damping 0.7";
}

TEST_F(ZombieShowsTest, EachBlowThrowsALimbOutOfTheDustThatFlashesSpinsHalfATurnAndGoesBack) {
    Ptr<HXZombie> horde;
    ASSERT_TRUE(brawl(horde));
    const float c = QKDirector::sharedDirector()->contentScaleFactor();
    int pieces = 0;
    for (int blow = 0; blow < 4; ++blow) {
        const unsigned ticks = horde->dustTicks();
        for (int i = 0; i < 60 && horde->dustTicks() == ticks; ++i) sceneFrame();
        ASSERT_GT(horde->dustTicks(), ticks) << "no blow in a second";
        Ptr<QKSprite> piece(childAt(600));
        if (!piece || piece->opacity() != 150) continue;  // the limb already out
        ++pieces;
        // It comes out of the dust at half size and half seen.
        EXPECT_NEAR(piece->position().x, dust.x, 1.5f);
        EXPECT_NEAR(piece->position().y, dust.y, 1.5f);
        EXPECT_FLOAT_EQ(piece->scale(), 0.5f);
        // An arm bends at the elbow and wrist; a leg at the knee and ankle.
        ASSERT_EQ(piece->children().size(), 1u);
        QKNode* middle = piece->children()[0].get();
        ASSERT_EQ(middle->children().size(), 1u);
        QKNode* end = middle->children()[0].get();
        const bool arm = std::fabs(middle->rotation() - 90) < 1e-3f;
        if (arm) {
            EXPECT_NEAR(piece->anchorPoint().x, -0.5f, 1e-4f);
            EXPECT_NEAR(piece->anchorPoint().y, 0.6f, 1e-4f);
            // (turned 60 degrees as made; a limb shown before has turned by half turns since)
            EXPECT_NEAR(std::remainder(piece->rotation() - 60, 180.0f), 0, 1e-3f);
            EXPECT_EQ(middle->zOrder(), -1);
            EXPECT_NEAR(middle->position().x, 55 * c, 1e-3f);
            EXPECT_NEAR(middle->position().y, 13 * c, 1e-3f);
            EXPECT_FLOAT_EQ(end->rotation(), 45);
            EXPECT_EQ(end->zOrder(), -1);
            EXPECT_NEAR(end->position().x, 15 * c, 1e-3f);
            EXPECT_NEAR(end->position().y, 60 * c, 1e-3f);
        } else {
            EXPECT_NEAR(piece->anchorPoint().x, 0.5f, 1e-4f);
            EXPECT_NEAR(piece->anchorPoint().y, 0.7f, 1e-4f);
            EXPECT_FLOAT_EQ(middle->rotation(), 30) << "the knee";
            EXPECT_FLOAT_EQ(end->rotation(), -30) << "the ankle";
            EXPECT_NEAR(middle->anchorPoint().x, 0.1f, 1e-4f);
            EXPECT_NEAR(end->anchorPoint().y, 1.0f, 1e-4f);
        }
        // Its show: it flashes in a tenth, holds, fades in 0.15 s; swells in 0.05 s and shrinks
        // back in 0.45 s; half a turn back over 0.3 s after a tenth; gone after half a second.
        CreatureShowsSampler rec;
        QKSprite* s = piece.get();
        rec.watch("opacity", [s] { return static_cast<float>(s->opacity()); });
        rec.watch("scale", [s] { return s->scale(); });
        rec.watch("rotation", [s] { return s->rotation(); });
        rec.watch("shown", [s] { return s->parent() ? 1.0f : 0.0f; });
        rec.sample();
        for (int i = 0; i < 36; ++i) {
            sceneFrame();
            rec.sample();
        }
        auto expect = [&](const char* reading, const ShowKeys& keys, float tolerance, bool origin = false) {
            for (const std::string& m : showKeyMisses(rec.series(reading), -1, 1, keys, tolerance, origin))
                ADD_FAILURE() << "blow " << blow << ": " << reading << " " << m;
        };
        expect("opacity", {showAt(0.1f, 255), showPause(0.25f), showAt(0.15f, 0)}, 3);
        expect("scale", {showAt(0.05f, 1.0f), showAt(0.45f, 0.5f)}, 0.01f);
        expect("rotation", {showAt(0.1f, 0), showAt(0.3f, -180)}, 0.5f, true);
        expect("shown", {showAt(0.45f, 1), showAt(0.1f, 0)}, 0.01f);
    }
    EXPECT_GT(pieces, 0) << "no limb came out of the dust";
}

}  // namespace
