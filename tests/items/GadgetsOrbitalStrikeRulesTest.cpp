// The orbital strike's rules as the player meets them, from a tap on the stage: where the six
// aiming beams stand, how wide and how deep each is drawn by its side of the ring while it
// spirals, their flashes and burns at the feet of their columns, when the aiming and targeting
// loops sound, the pen walls round the doll, what the main beam pays and burns for the parts it
// covers, the order it cuts them off in, and its splash, flares, halo and column as it strikes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXShakeObject.h"
#include "items/gadgets/HXMainOrbitalStrikeBeam.h"
#include "items/gadgets/HXMinorOrbitalStrikeBeam.h"
#include "items/gadgets/HXOrbitalStrike.h"
#include "items/gadgets/HXOrbitalStrikeController.h"
#include "tests/items/GadgetsRulesTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct GadgetsOrbitalStrikeRulesTest : GadgetsDisasterRulesTest {
    HXOrbitalStrikeController* strikes = nullptr;

    void SetUp() override {
        GadgetsDisasterRulesTest::SetUp();
        if (HasFatalFailure()) return;
        HXAudioPlayer::sharedPlayer()->setSoundIsPlayng(true);
        run(0.5f);
        strikes = putControllerOnLayer<HXOrbitalStrikeController>(
            layer.get(), controller, Dictionary::create({{"InfoDictionary", Value("OrbitalStrikeBeam")}}).get());
    }
    void run(float seconds) { frames(std::max(1, static_cast<int>(std::lround(seconds * 60)))); }
    // The strike a tap at the column x (metres) brings, once it is made.
    HXOrbitalStrike* strikeAt(float x) {
        if (!strikes) return nullptr;
        up(down(1, b2Vec2(x, 18)));
        for (int i = 0; i < 30 && !strikes->orbitalBeam(); ++i) run(kDt);
        return strikes->orbitalBeam();
    }
    void runUntilAge(HXOrbitalStrike* s, double age) {
        while (s->age() < age) run(kDt);
    }
};

// How wide an aiming beam dx points from the column is drawn: wider in front of the column,
// narrower behind it, the most at the column itself.
float gadgetsStrikeWidth(float dx, bool behind) {
    return 1 + (behind ? -1 : 1) * 0.3f * (1 - std::fabs(dx) / (10 * HXPTMRatio));
}

TEST_F(GadgetsOrbitalStrikeRulesTest, SixAimingBeamsStandOnTheFlatRingEachDrawnByItsSideAsTheySpiral) {
    // Tapped away from the doll, so that he walks and nothing else happens meanwhile.
    HXOrbitalStrike* s = strikeAt(grumbo->body()->GetPosition().x > 16 ? 6 : 26);
    ASSERT_TRUE(s);
    const Point centre = s->beamsCenter();
    const int front = s->maxZOrder();
    run(0.15f);  // past their 0.1 s swell
    const float angles[6] = {135, 75, 15, -45, -105, -165};
    ASSERT_EQ(s->minorBeams().size(), 6u);
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(angles[j]);
        const HXMinorOrbitalStrikeBeam* b = s->minorBeams()[j].get();
        const float a = angles[j] * static_cast<float>(M_PI) / 180;
        EXPECT_NEAR(b->position().x, centre.x + 10 * std::cos(a) * HXPTMRatio, 1);
        EXPECT_NEAR(b->position().y, centre.y + 1.5f * std::sin(a) * HXPTMRatio, 1);
        const bool behind = angles[j] > 0;
        EXPECT_EQ(b->zOrder(), behind ? HXOrbitalStrike::kMinZOrder : front);
        EXPECT_EQ(b->zOrder(), behind ? 100 : 500);
        EXPECT_NEAR(b->scaleX(), gadgetsStrikeWidth(b->position().x - centre.x, behind), 1e-3f);
        EXPECT_NEAR(b->scaleY(), 1, 1e-3f);
    }
    // The spiral starts 2.8 s in (1.1 s, then the back-off of 0.9 s, 0.35 s and 0.45 s); from
    // then on every frame thins the beams by 0.996 and sets each one's depth by its side.
    runUntilAge(s, 2.6);
    EXPECT_FALSE(s->spiralMoovementIsActive());
    EXPECT_FLOAT_EQ(s->minorBeamsScaleDecreaseCoeff(), 1);
    runUntilAge(s, 3.8);
    ASSERT_TRUE(s->spiralMoovementIsActive());
    const double frames = (s->age() - 2.803) * 60;
    EXPECT_LE(s->minorBeamsScaleDecreaseCoeff(), std::pow(0.996, frames - 2));
    EXPECT_GE(s->minorBeamsScaleDecreaseCoeff(), std::pow(0.996, frames + 2));
    const float coeff = s->minorBeamsScaleDecreaseCoeff() / 0.996f;  // the one the last frame drew with
    int behindCount = 0;
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        const HXMinorOrbitalStrikeBeam* b = s->minorBeams()[j].get();
        const bool behind = b->position().y > centre.y;
        behindCount += behind;
        EXPECT_EQ(b->zOrder(), behind ? 100 : front);
        EXPECT_NEAR(b->scaleX(), coeff * gadgetsStrikeWidth(b->position().x - centre.x, behind), 0.01f);
    }
    EXPECT_GT(behindCount, 0);
    EXPECT_LT(behindCount, 6);
    runUntilAge(s, 4.6);
    EXPECT_FALSE(s->spiralMoovementIsActive()) << "the spiral ends 4.53 s in";
}

TEST_F(GadgetsOrbitalStrikeRulesTest, TheAimingLoopGivesWayToTheTargetingLoopWhichGivesWayToTheMainBeam) {
    HXOrbitalStrike* s = strikeAt(grumbo->body()->GetPosition().x > 16 ? 6 : 26);
    ASSERT_TRUE(s);
    struct Moment {
        double age;
        bool aiming, targeting;
        size_t aimingBeams;
        bool mainBeam;
    } moments[] = {{0.05, false, false, 6, false}, {0.15, true, false, 6, false}, {5.12, true, false, 6, false},
                   {5.24, false, true, 6, false},  {5.37, false, true, 6, false}, {5.49, false, false, 6, false},
                   {6.37, false, false, 6, false}, {6.49, false, false, 0, true}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.age);
        runUntilAge(s, m.age);
        EXPECT_EQ(s->aimingSoundOn(), m.aiming);
        EXPECT_EQ(s->targetingSoundOn(), m.targeting);
        EXPECT_EQ(s->minorBeams().size(), m.aimingBeams);
        EXPECT_EQ(s->mainBeam() != nullptr, m.mainBeam);
    }
}

TEST_F(GadgetsOrbitalStrikeRulesTest, TwoGroundWallsPenTheDollFourMetresEitherSideOnceHeStandsUnderTheColumn) {
    const float x = grumbo->body()->GetPosition().x;
    HXOrbitalStrike* s = strikeAt(x);
    ASSERT_TRUE(s);
    run(kDt);
    ASSERT_EQ(s->walls().count, 2u);
    EXPECT_TRUE(grumbo->isFlagRaised("DisableAccelerometr"));
    const float offsets[2] = {5, -5};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(offsets[i]);
        b2Body* wall = s->walls()[i];
        EXPECT_EQ(wall->GetType(), b2_staticBody);
        EXPECT_NEAR(wall->GetPosition().x, x + offsets[i], 0.1f);
        EXPECT_FLOAT_EQ(wall->GetPosition().y, 0);
        ASSERT_TRUE(HXBodyData(wall));
        EXPECT_EQ(HXBodyData(wall)->type, kGameObjectDataTypeGround);
        b2Fixture* f = wall->GetFixtureList();
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->GetNext());
        const b2AABB box = f->GetAABB(0);
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2, 0.05f);
        EXPECT_NEAR(box.lowerBound.y, 0, 0.05f);
        EXPECT_NEAR(box.upperBound.y, 20, 0.05f);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.3f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 10);
        EXPECT_FALSE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, 1);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        const EdgeFixtureData* edge = HXEdgeData(f);
        ASSERT_TRUE(edge);
        EXPECT_STREQ(edge->name, "topEdge");
        EXPECT_EQ(edge->side, 2);
    }
}

TEST_F(GadgetsOrbitalStrikeRulesTest, TheMainBeamPaysASixthOfItsBucksForEachPartItCoversBurnsHeadAndArmsAndCutsInOrder) {
    HXOrbitalStrike* s = strikeAt(grumbo->body()->GetPosition().x);
    ASSERT_TRUE(s);
    for (int i = 0; i < 9 * 60 && !(s->mainBeam() && s->mainBeam()->beamSprite()); ++i) run(kDt);
    HXMainOrbitalStrikeBeam* beam = s->mainBeam();
    ASSERT_TRUE(beam && beam->beamSprite());
    runUntilAge(s, 6.6);  // past its flash
    // The parts the column covers this frame (the legs are never tested): trunk, head, right
    // arm, left arm.
    const float width = beam->beamSprite()->contentSize().width;
    auto covered = [&] {
        int n = 0;
        for (b2Body* part : {grumbo->body(), grumbo->head(), grumbo->rightArm(), grumbo->leftArm()}) {
            const float r = part->GetFixtureList()->GetShape()->m_radius;
            if (std::fabs(beam->position().x - part->GetPosition().x * HXPTMRatio) < (r * HXPTMRatio + width) * 0.5f) ++n;
        }
        return n;
    };
    // Bucks over half a second, counted from the parts covered as each frame ends.
    const float money = 1.2f;  // the strike's definition
    float owed = 0;
    const float paid = gadgetsRulesEarnings();
    for (int i = 0; i < 30; ++i) {
        run(kDt);
        owed += covered() * money / 6;
    }
    ASSERT_GT(owed, 0) << "the doll stands in the column";
    // (His burning pays a little of its own: a frame's worth of the beam's pay covers it.)
    EXPECT_NEAR(gadgetsRulesEarnings() - paid, owed, 4 * money / 6 + 1e-3f);
    // His left arm held under the column, the last part the beam tests: it pays and burns too.
    owed = 0;
    const float paidBefore = gadgetsRulesEarnings();
    int leftArmCovered = 0;
    for (int i = 0; i < 10; ++i) {
        const float shift = beam->position().x / HXPTMRatio - grumbo->leftArm()->GetPosition().x;
        grumbo->setNewPosition(grumbo->body()->GetPosition() + b2Vec2(shift, 0));
        run(kDt);
        owed += covered() * money / 6;
        const b2Body* arm = grumbo->leftArm();
        if (std::fabs(beam->position().x - arm->GetPosition().x * HXPTMRatio) <
            (arm->GetFixtureList()->GetShape()->m_radius * HXPTMRatio + width) * 0.5f)
            ++leftArmCovered;
    }
    ASSERT_GT(leftArmCovered, 5);
    EXPECT_NEAR(gadgetsRulesEarnings() - paidBefore, owed, 4 * money / 6 + 1e-3f);
    EXPECT_EQ(beam->hittedParts()[3], 1) << "the left arm burns";
    // Head and arms each burn once while covered; the trunk never.
    EXPECT_EQ(beam->hittedParts()[0], 0);
    EXPECT_EQ(beam->burns(), static_cast<size_t>(beam->hittedParts()[1] + beam->hittedParts()[2] + beam->hittedParts()[3]));
    EXPECT_GE(beam->burns(), 1u);
    // The glow under him blinks every 0.1 s at a scale of 7 to 9.
    QKSprite* glow = beam->underGrumboGlowSprite();
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->parent(), layer.get());
    EXPECT_EQ(glow->zOrder(), 700);
    int flips = 0;
    bool shown = glow->visible();
    for (int i = 0; i < 60; ++i) {
        run(kDt);
        if (glow->visible() != shown) ++flips;
        shown = glow->visible();
        EXPECT_GE(glow->scale(), 7);
        EXPECT_LE(glow->scale(), 9);
    }
    EXPECT_GE(flips, 9);
    EXPECT_LE(flips, 11);
    // Four seconds after the flash (6.51 s), five cuts 0.1 s apart: head, left arm, right arm,
    // the trunk (whose own joint flag says nothing), both legs.
    struct Cut {
        double age;
        std::vector<b2Body*> off;
    } cuts[] = {{10.46, {}},
                {10.56, {grumbo->head()}},
                {10.66, {grumbo->head(), grumbo->leftArm()}},
                {10.76, {grumbo->head(), grumbo->leftArm(), grumbo->rightArm()}},
                {10.86, {grumbo->head(), grumbo->leftArm(), grumbo->rightArm(), grumbo->body()}},
                {10.96, {grumbo->head(), grumbo->leftArm(), grumbo->rightArm(), grumbo->body(), grumbo->leftLeg(), grumbo->rightLeg()}}};
    const std::vector<b2Body*> parts = {grumbo->head(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(), grumbo->rightLeg()};
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.age);
        runUntilAge(s, c.age);
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(i);
            const bool off = std::find(c.off.begin(), c.off.end(), parts[i]) != c.off.end();
            EXPECT_EQ(grumbo->isJointDestroyedForPart(parts[i]), off);
        }
    }
}

TEST_F(GadgetsOrbitalStrikeRulesTest, TheMainBeamFlashesItsSplashThenSwellsItsCoreAndPulsesItsHaloAndColumnWhileTheStageShakes) {
    HXOrbitalStrike* s = strikeAt(grumbo->body()->GetPosition().x > 16 ? 6 : 26);
    ASSERT_TRUE(s);
    while (!s->mainBeam() && s->age() < 7) run(kDt);
    HXMainOrbitalStrikeBeam* beam = s->mainBeam();
    ASSERT_TRUE(beam && beam->beamSprite());
    ShowRecorder rec(beam);
    std::vector<Ptr<HXShakeObject>> shakes;  // held, so that no new one takes a gone one's place
    int shakesStarted = 0;
    for (int i = 0; i < 100; ++i) {
        run(kDt);
        rec.sample();
        for (const auto& shake : layer->shakeObjects())
            if (std::find(shakes.begin(), shakes.end(), shake) == shakes.end()) {
                shakes.push_back(shake);
                if (rec.now() > 0.3f && rec.now() <= 1.3f) ++shakesStarted;
            }
    }
    auto find = [&](const std::function<bool(const ShowTrack&)>& p) -> const ShowTrack* {
        for (const ShowTrack& t : rec.all())
            if (!t.empty() && p(t)) return &t;
        return nullptr;
    };
    const float f = rec.frameTime();
    // The splash: a pink flare at the column's foot swells from 5 to 50 in 0.04 s and is gone by 0.08 s.
    const ShowTrack* splash = find([](const ShowTrack& t) {
        return t.first().z == 10 && t.first().color.g == 128 && t.first().picture.find("blast_FX") == std::string::npos;
    });
    ASSERT_TRUE(splash);
    const float widest = splash->range(ShowTrack::scaleOf).second;
    EXPECT_GE(widest, 40) << "its largest frame falls short of the peak by under a frame's swell";
    EXPECT_LE(widest, 50 + 1e-3f);
    EXPECT_NEAR(splash->firstTime([&](const DrawnSample& d) { return d.scaleX >= widest - 1e-3f; }), 0.04f, 1.5f * f);
    EXPECT_LE(splash->lastShown(), 0.08f + 1.5f * f);
    // The flash 0.08 s after the beam: the core flare swells to 0.8 in 0.4 s and 1.0 in 0.05 s
    // more, then pulses between 0.85 and 1.15.
    const ShowTrack* core = rec.track("SatelliteStrike_blast_FX_2.png");
    ASSERT_TRUE(core);
    const float flash = core->first().time;  // its first frame shows it at no size yet
    EXPECT_NEAR(flash, 0.08f, 1.5f * f);
    EXPECT_NEAR(core->at(flash + 0.4f).scaleX, 0.8f, 0.03f);
    EXPECT_NEAR(core->at(flash + 0.45f).scaleX, 1.0f, 0.03f);
    EXPECT_NEAR(core->range(ShowTrack::scaleOf, flash + 0.5f, flash + 1.55f).first, 0.85f, 0.02f);
    EXPECT_NEAR(core->range(ShowTrack::scaleOf, flash + 0.5f, flash + 1.55f).second, 1.15f, 0.02f);
    EXPECT_NEAR(core->at(flash + 0.45f + 0.3f).scaleX, 0.85f, 0.02f) << "0.3 s each way";
    // The halo behind it pulses between 7 and 5, the column between 1 and 1.05 wide.
    const ShowTrack* halo = find([](const ShowTrack& t) { return t.first().z == 9 && t.first().color.g == 128; });
    ASSERT_TRUE(halo);
    EXPECT_NEAR(halo->range(ShowTrack::scaleOf).first, 5, 0.05f);
    EXPECT_NEAR(halo->range(ShowTrack::scaleOf).second, 7, 0.05f);
    EXPECT_NEAR(halo->at(flash + 0.3f).scaleX, 5, 0.1f);
    const ShowTrack* column = rec.trackOf(beam->beamSprite());
    ASSERT_TRUE(column);
    EXPECT_NEAR(column->range(ShowTrack::scaleOf, flash + 0.1f, flash + 1.5f).first, 1, 0.01f);
    EXPECT_NEAR(column->range(ShowTrack::scaleOf, flash + 0.1f, flash + 1.5f).second, 1.05f, 0.01f);
    EXPECT_NEAR(column->at(flash + 0.4f).scaleX, 1.05f, 0.01f);
    // A new shake every 0.2 s.
    EXPECT_NEAR(shakesStarted, 5, 1);
}

TEST_F(GadgetsOrbitalStrikeRulesTest, EachAimingBeamFlashesAtTheFootOfItsColumnAndItsBurnStopsAsItFades) {
    HXOrbitalStrike* s = strikeAt(grumbo->body()->GetPosition().x > 16 ? 6 : 26);
    ASSERT_TRUE(s);
    runUntilAge(s, 0.15);
    ASSERT_EQ(s->minorBeams().size(), 6u);
    const float H = HXWorldSize.y;
    for (size_t j = 0; j < s->minorBeams().size(); ++j) {
        SCOPED_TRACE(j);
        HXMinorOrbitalStrikeBeam* b = s->minorBeams()[j].get();
        QKSprite* flash = b->muzzleSprite();
        ASSERT_TRUE(flash);
        EXPECT_NEAR(flash->position().x, 0, 1e-3f);
        EXPECT_NEAR(flash->position().y, -(H + 1.3f) * HXPTMRatio, 0.5f) << "0.7 m above the screen's foot under the ring's middle";
        EXPECT_FLOAT_EQ(flash->rotation(), -90);
        EXPECT_FLOAT_EQ(flash->anchorPoint().x, 0);
        EXPECT_FLOAT_EQ(flash->anchorPoint().y, 0.5f);
        EXPECT_EQ(flash->zOrder(), 5);
        QKParticleSystem* burn = b->burnSystem();
        ASSERT_TRUE(burn);
        EXPECT_NEAR(burn->position().y, -H * HXPTMRatio, 0.5f) << "1.3 m above its flash";
        EXPECT_TRUE(burn->active());
    }
    // A new flash picture every frame, from the three of the aiming beams.
    QKSprite* flash = s->minorBeams().back()->muzzleSprite();
    ShowRecorder rec(flash);
    std::set<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        run(kDt);
        rec.sample();
        shown.insert(rec.pictureOf(flash));
    }
    for (const std::string& p : shown) EXPECT_EQ(p.rfind("SatelliteStrike_TARGET_muzzleflash_", 0), 0u) << p;
    EXPECT_GE(shown.size(), 2u);
    // The burns go as the beams start to fade, 4.53 s in.
    runUntilAge(s, 4.45);
    for (const auto& b : s->minorBeams()) EXPECT_TRUE(b->burnSystem());
    runUntilAge(s, 4.62);
    for (const auto& b : s->minorBeams()) EXPECT_FALSE(b->burnSystem()) << "stopped with the first step of the fade";
}

}  // namespace
