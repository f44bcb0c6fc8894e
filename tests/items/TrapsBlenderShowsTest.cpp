// The blender as the player meets it: the jar's walls, foot and lid it is built of, its pictures
// and its button where and over what they are drawn, the lit button fading in and out, the
// spray's eight paths, and the loaded run's clock (the lid, the damping, the stop at 7 s, the
// jar let through from 8 s to 13 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXBlender.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

// A box fixture's half extents, centre and turn, read from its first edge and its corners.
struct BlenderBox {
    float hx, hy, angle;
    b2Vec2 centre;
    static BlenderBox of(const b2Fixture* f) {
        const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
        b2Vec2 c(0, 0);
        for (int i = 0; i < p->m_count; ++i) c += p->m_vertices[i];
        c *= 1.0f / static_cast<float>(p->m_count);
        const b2Vec2 e1 = p->m_vertices[1] - p->m_vertices[0], e2 = p->m_vertices[2] - p->m_vertices[1];
        return {e1.Length() / 2, e2.Length() / 2, std::atan2(e1.y, e1.x), c};
    }
};

struct BlenderShowsTest : BlenderOnFieldTest {
    // A frame, and the sounds it started played on.
    void frame() {
        BlenderOnFieldTest::frame();
        HXAudioPlayer::sharedPlayer()->update(kDt);
    }
    QKSprite* spriteIn(QKNode* in, const char* picture) {
        for (const Ptr<QKNode>& c : in->children())
            if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && showsFrame(s, picture)) return s;
        return nullptr;
    }
    void loadDoll() {
        const b2Vec2 c = blender->objBody()->GetWorldPoint(b2Vec2(0, 5));
        grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* part) { part->SetTransform(c, 0); });
    }
};

struct BlenderBoxWanted {
    const char* what;
    float hx, hy, x, y, angle;
};

void expectBlenderBoxes(b2Body* body, const std::vector<BlenderBoxWanted>& boxes) {
    int count = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
    EXPECT_EQ(count, static_cast<int>(boxes.size()));
    for (const BlenderBoxWanted& want : boxes) {
        SCOPED_TRACE(want.what);
        const b2Fixture* found = nullptr;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const BlenderBox b = BlenderBox::of(f);
            if (std::fabs(b.centre.x - want.x) < 1e-3f && std::fabs(b.centre.y - want.y) < 1e-3f) found = f;
        }
        ASSERT_TRUE(found);
        const BlenderBox b = BlenderBox::of(found);
        // The first edge may run along either side of the box.
        const bool along = std::fabs(b.hx - want.hx) < 1e-3f;
        EXPECT_NEAR(along ? b.hx : b.hy, want.hx, 1e-3f);
        EXPECT_NEAR(along ? b.hy : b.hx, want.hy, 1e-3f);
        float turn = b.angle - (along ? 0.0f : b2_pi / 2);
        while (turn > b2_pi / 2) turn -= b2_pi;
        while (turn < -b2_pi / 2) turn += b2_pi;
        EXPECT_NEAR(turn, want.angle, 1e-3f);
        EXPECT_FLOAT_EQ(found->GetShape()->m_radius, 0.01f);
        EXPECT_FLOAT_EQ(found->GetDensity(), 100);
        EXPECT_FLOAT_EQ(found->GetFriction(), 0.2f);
        EXPECT_FLOAT_EQ(found->GetRestitution(), 0);
        EXPECT_FALSE(found->IsSensor());
    }
}

TEST_F(BlenderShowsTest, ItsFootWallsAndJarAreTheBodyAndItsPicturesAndButtonLieOverIt) {
    place();
    b2Body* body = blender->objBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FALSE(body->IsSleepingAllowed());
    expectBlenderBoxes(body, {{"foot", 3, 1.5f, 0, 0, 0},
                              {"wall on the left", 1, 4, -3.2f, 4.7f, 0.20944f},
                              {"wall on the right", 0.5f, 5.6f, 2.6f, 4.1f, -0.174533f},
                              {"jar", 3, 4.3f, 0, 5.6f, 0}});
    const float s = qkContentScaleFactor();
    QKSprite* root = spriteIn(layer.get(), "Warhead.png");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->zOrder(), 674);
    EXPECT_NEAR(root->anchorPoint().x, 0, 1e-4f);
    EXPECT_NEAR(root->anchorPoint().y, 0, 1e-4f);
    QKSprite* jar = spriteIn(root, "Blender.png");
    ASSERT_TRUE(jar);
    EXPECT_EQ(jar->zOrder(), 10);
    EXPECT_NEAR(jar->anchorPoint().x, 0.55f, 1e-4f);
    EXPECT_NEAR(jar->anchorPoint().y, 0.15f, 1e-4f);
    QKSprite* lit = spriteIn(jar, "BlenderButton.png");
    ASSERT_TRUE(lit);
    EXPECT_NEAR(lit->position().x, 74 * s, 0.5f);
    EXPECT_NEAR(lit->position().y, 30 * s, 0.5f);
    EXPECT_EQ(lit->opacity(), 0) << "off";
    QKNode* button = blender->menuButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->parent(), layer.get());
    EXPECT_EQ(button->zOrder(), 88);
    EXPECT_EQ(button->tag(), 190);
}

TEST_F(BlenderShowsTest, TheLoadedRunLightsTheButtonLidsTheJarSpraysEightPathsAndLetsTheDollOutFromEightSeconds) {
    addDoll();
    place();
    loadDoll();
    QKSprite* root = spriteIn(layer.get(), "Warhead.png");
    QKSprite* lit = spriteIn(spriteIn(root, "Blender.png"), "BlenderButton.png");
    ASSERT_TRUE(lit);
    blender->fire();
    ASSERT_TRUE(blender->grumboIsLoaded());
    ShowRecorder rec(layer.get());
    std::vector<std::pair<float, bool>> lid, contact;
    std::vector<std::pair<float, float>> damping;
    std::vector<b2Vec2> sprayStarts;
    size_t pairsSeen = 0;
    float eighthAt = -1;
    for (int i = 0; i < 60 * 14; ++i) {
        loadDoll();
        frame();
        rec.sample();
        lid.emplace_back(rec.now(), blender->hasUpperFixture());
        contact.emplace_back(rec.now(), blender->contactEnable());
        damping.emplace_back(rec.now(), blender->objBody()->GetLinearDamping());
        // Each new spray starts at the start of its path, in the root's space (points).
        if (blender->pairCount() > pairsSeen) {
            pairsSeen = blender->pairCount();
            QKNode* newest = nullptr;
            for (const Ptr<QKNode>& c : root->children())
                if (!dynamic_cast<QKSprite*>(c.get())) newest = c.get();
            ASSERT_TRUE(newest);
            sprayStarts.emplace_back(newest->position().x, newest->position().y);
            if (pairsSeen == 8) eighthAt = rec.now();
        }
    }
    const float f = rec.frameTime();
    auto at = [](const auto& v, float t) {
        for (const auto& [s, x] : v)
            if (s >= t - 1e-4f) return x;
        return v.back().second;
    };
    // The lit button fades in in 0.3 s, stays lit and fades out from 7.1 s in 0.3 s.
    const ShowTrack* light = rec.trackOf(lit);
    ASSERT_TRUE(light);
    EXPECT_NEAR(light->firstTime([](const DrawnSample& d) { return d.opacity >= 250; }), 0.3f + f, 2 * f);
    EXPECT_GE(light->at(3).opacity, 250);
    EXPECT_GE(light->at(7.05f).opacity, 250);
    EXPECT_NEAR(light->lastTime([](const DrawnSample& d) { return d.opacity > 0; }), 7.1f + 0.3f, 3 * f);
    // The lid is on from the tap until 0.1 s after the stop at 7 s; the damping holds it still meanwhile.
    EXPECT_TRUE(at(lid, 0.1f));
    EXPECT_TRUE(at(lid, 7.05f));
    EXPECT_FALSE(at(lid, 7.1f + 3 * f));
    EXPECT_FLOAT_EQ(at(damping, 1), 2);
    EXPECT_FLOAT_EQ(blender->objBody()->GetAngularDamping(), 0);
    EXPECT_FLOAT_EQ(at(damping, 7 + 2 * f), 0);
    // The spray: eight emitters, one every 0.1 s, each from its path's start.
    ASSERT_EQ(sprayStarts.size(), 8u);
    EXPECT_NEAR(eighthAt, 0.8f, 2 * f);
    const float u = qkContentScaleFactor() / 2;
    const b2Vec2 starts[8] = {{-60 * u, 150 * u}, {-50 * u, 60 * u}, {70 * u, 240 * u}, {60 * u, 150 * u},
                              {0, 60 * u},        {-50 * u, 60 * u}, {-50 * u, 60 * u}, {-50 * u, 60 * u}};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(sprayStarts[k].x, starts[k].x, 0.5f);
        EXPECT_NEAR(sprayStarts[k].y, starts[k].y, 0.5f);
    }
    EXPECT_EQ(blender->emitterCount(), 0u) << "stopped with the run";
    // The jar lets the doll through from 8 s to 13 s after the tap.
    EXPECT_TRUE(at(contact, 7.9f));
    EXPECT_FALSE(at(contact, 8.0f + 2 * f));
    EXPECT_FALSE(at(contact, 12.9f));
    EXPECT_TRUE(at(contact, 13.0f + 2 * f));
    EXPECT_TRUE(blender->buttonAvaliable());
}

TEST_F(BlenderShowsTest, AnEmptyTapBlinksTheButtonInHalfASecondAndOutInAnother) {
    addDoll();
    grumbo->resetPositionAtPoint(b2Vec2(HXWorldSize.x - 4, 5));  // far from the jar
    place(b2Vec2(6, 3.5f));
    QKSprite* lit = spriteIn(spriteIn(spriteIn(layer.get(), "Warhead.png"), "Blender.png"), "BlenderButton.png");
    ASSERT_TRUE(lit);
    blender->fire();
    ShowRecorder rec(layer.get());
    for (int i = 0; i < 60 * 2.3f; ++i) frame(), rec.sample();
    const float f = rec.frameTime();
    const ShowTrack* light = rec.trackOf(lit);
    ASSERT_TRUE(light);
    EXPECT_NEAR(light->firstTime([](const DrawnSample& d) { return d.opacity >= 250; }), 0.5f + f, 2 * f);
    EXPECT_NEAR(light->lastTime([](const DrawnSample& d) { return d.opacity > 0; }), 1.0f, 2 * f);
    EXPECT_FALSE(blender->hasUpperFixture()) << "no lid on an empty jar";
    EXPECT_TRUE(blender->buttonAvaliable());
}

}  // namespace
