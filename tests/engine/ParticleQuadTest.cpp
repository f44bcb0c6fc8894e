// The quad renderer's geometry and frames: corners, rotation and scales, frame
// aspect and trimming, flips, random frames, and the end frames of "Animated" systems.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/QKParticleSystemPixel.h"
#include "engine/QKParticleSystemQuad.h"
#include "platform/Log.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/ParticleTestSupport.h"

namespace {
// A quad system of n particles of size 10 showing the frames, born at once at the
// origin of the node, in node space, no longer emitting.
Ptr<QKParticleSystemQuad> quadSystem(unsigned n, float life = 10, const std::vector<Ptr<QKSpriteFrame>>& frames = {}) {
    auto s = stillParticleSystem<QKParticleSystemQuad>(n, life, 10, {1, 1, 1, 1});
    // The frames go in before the birth because a particle gets its frame index when it is born:
    // RandomFramesStayForTheWholeLife finds different indices without any update in between.
    s->setSpriteFrames(frames);
    s->emitParticles(n);
    return s;
}

// A frame of no texture (its geometry is what counts here).
Ptr<QKSpriteFrame> frame(Rect rect, Point offset, Size untrimmed) {
    return QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(nullptr, rect, false, offset, untrimmed);
}

// The tolerance of 0.05 leaves room for rounding in turned corners, yet the corners compared here
// lie at least 5 units apart, so a swapped corner still fails. The text names the case in the
// failure message.
void expectVertex(const qkV2F_C4F_T2F& v, Point p, const char* what) {
    EXPECT_NEAR(v.vertices.x, p.x, 0.05) << what;
    EXPECT_NEAR(v.vertices.y, p.y, 0.05) << what;
}
}  // namespace

TEST(ParticleQuadTest, IndicesMakeTwoTrianglesPerSlot) {
    auto s = quadSystem(3);
    const uint16_t* idx = s->indices();
    for (uint16_t i = 0; i < 3; ++i) {
        // A slot owns four consecutive vertices, and its two triangles share the edge between the
        // second and third: slot 1 reads 4, 5, 6 and 7, 6, 5. The casts are needed because 4 * i
        // is an int, which a braced list does not narrow to uint16_t.
        const std::vector<uint16_t> want{static_cast<uint16_t>(4 * i),     static_cast<uint16_t>(4 * i + 1),
                                         static_cast<uint16_t>(4 * i + 2), static_cast<uint16_t>(4 * i + 3),
                                         static_cast<uint16_t>(4 * i + 2), static_cast<uint16_t>(4 * i + 1)};
        EXPECT_EQ(std::vector<uint16_t>(idx + 6 * i, idx + 6 * i + 6), want) << "slot " << i;
    }
}

TEST(ParticleQuadTest, CapacityStopsWhereSixteenBitIndicesEnd) {
    LogCapture log;
    auto s = make<QKParticleSystemQuad>();
    ASSERT_TRUE(s->initWithTotalParticles(20000));
    EXPECT_EQ(s->totalParticles(), QKParticleSystemQuad::kMaxParticles);
    // The fourth index of a group of six is the slot's highest vertex, 4 * slot + 3. For the last
    // slot it must be the greatest 16-bit value: 4 * 16383 + 3 = 65535, which fixes the cap at
    // 16384 slots. One slot more would wrap round to vertex 0.
    EXPECT_EQ(s->indices()[6 * (QKParticleSystemQuad::kMaxParticles - 1) + 3], 65535);
    EXPECT_TRUE(log.contains("20000"));
}

TEST(ParticleQuadTest, EveryKindOfSystemIsCappedLikeTheQuads) {
    auto makeBase = [] { return Ptr<QKParticleSystem>(make<QKParticleSystem>()); };
    auto makePoints = [] { return Ptr<QKParticleSystem>(make<QKParticleSystemPixel>()); };
    // The unary plus turns the two captureless lambdas into plain function pointers of one type.
    // Without it they are two unrelated types, and the braced list has no common element type to
    // loop over.
    for (auto maker : {+makeBase, +makePoints}) {
        for (unsigned asked : {2000000u, QKParticleSystem::kMaxParticles + 1}) {
            // A fresh capture for each number asked, so that a message from the round before
            // cannot satisfy the check below.
            LogCapture log;
            auto s = maker();
            ASSERT_TRUE(s->initWithTotalParticles(asked));
            EXPECT_EQ(s->totalParticles(), QKParticleSystem::kMaxParticles);
            EXPECT_TRUE(log.contains(std::to_string(asked)));
        }
        // The other side of the boundary: a request for exactly the cap is granted in full, where
        // one more is cut back.
        auto s = maker();
        ASSERT_TRUE(s->initWithTotalParticles(QKParticleSystem::kMaxParticles));
        EXPECT_EQ(s->totalParticles(), QKParticleSystem::kMaxParticles) << "the cap itself is kept";
    }
    // A particle file asking for two million gets the cap too.
    auto fromFile = make<QKParticleSystemPixel>();
    ASSERT_TRUE(fromFile->initWithDictionary(Dictionary::create({{"maxParticles", Value(2000000)}}).get()));
    EXPECT_EQ(fromFile->totalParticles(), QKParticleSystem::kMaxParticles);
}

TEST(ParticleQuadTest, CornersFollowSizeRotationAndScales) {
    // The particle is 10 wide and stands at (5, 5), so its upright corners are 5 away on both
    // axes. A clockwise quarter turn takes an offset (x, y) to (y, -x): the bottom left (-5, -5)
    // becomes (-5, 5) and lands on (0, 10). Scales of 2 and 0.5 make it 20 by 5, from -5 to 15 and
    // from 2.5 to 7.5.
    struct Case {
        const char* what;
        float rotation, sx, sy;
        Point bl, br, tl, tr;
    } cases[] = {
        {"upright", 0, 1, 1, {0, 0}, {10, 0}, {0, 10}, {10, 10}},
        {"a quarter turn clockwise", 90, 1, 1, {0, 10}, {0, 0}, {10, 10}, {10, 0}},
        {"scales after the rotation", 0, 2, 0.5f, {-5, 2.5f}, {15, 2.5f}, {-5, 7.5f}, {15, 7.5f}},
    };
    for (const Case& c : cases) {
        auto s = quadSystem(1);
        sQKParticle& p = s->particles()[0];
        // Start and end turn are set alike, so the particle has no turning left to do and the
        // angle of the case is the one drawn.
        p.rotation = p.endRotation = c.rotation;
        p.xScale = c.sx;
        p.yScale = c.sy;
        p.position = Point(5, 5);
        // A step of zero seconds writes the quad from the edited record without using up life or
        // moving the particle.
        s->update(0);
        const qkV2F_C4F_T2F_Quad& q = s->quads()[0];
        expectVertex(q.bl, c.bl, c.what);
        expectVertex(q.br, c.br, c.what);
        expectVertex(q.tl, c.tl, c.what);
        expectVertex(q.tr, c.tr, c.what);
    }
}

TEST(ParticleQuadTest, NoFramesMeansTheWholeTextureAndFlipsMirrorIt) {
    // The second texture coordinate grows downwards, so the bottom left corner reads (0, 1). A
    // flip in x swaps the left and right values and one in y swaps top and bottom; with both, the
    // bottom left reads (1, 0), the corner diagonally opposite.
    struct Case {
        bool flipX, flipY;
        qkTex2F bl, br, tl, tr;
    } cases[] = {
        {false, false, {0, 1}, {1, 1}, {0, 0}, {1, 0}},
        {true, false, {1, 1}, {0, 1}, {1, 0}, {0, 0}},
        {false, true, {0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {true, true, {1, 0}, {0, 0}, {1, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        auto s = quadSystem(1);
        EXPECT_TRUE(s->spriteFrames().empty());
        s->particles()[0].flipX = c.flipX;
        s->particles()[0].flipY = c.flipY;
        s->update(0);
        const qkV2F_C4F_T2F_Quad& q = s->quads()[0];
        EXPECT_EQ(q.bl.texCoords, c.bl) << c.flipX << c.flipY;
        EXPECT_EQ(q.br.texCoords, c.br) << c.flipX << c.flipY;
        EXPECT_EQ(q.tl.texCoords, c.tl) << c.flipX << c.flipY;
        EXPECT_EQ(q.tr.texCoords, c.tr) << c.flipX << c.flipY;
        expectVertex(q.bl, {-5, -5}, "flips do not move the quad");
        expectVertex(q.tr, {5, 5}, "flips do not move the quad");
    }
}

TEST(ParticleQuadTest, ASingleFramesTextureCoordinatesAreInEverySlotAtOnce) {
    GLTestContext gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    auto s = quadSystem(3);
    Ptr<QKTexture2D> sheet = paintedTexture(32, 8, [](int, int) { return qkColor4B{255, 255, 255, 255}; });
    ASSERT_TRUE(sheet);
    auto only = QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(sheet.get(), Rect(8, 0, 8, 8), false, Point(),
                                                                            Size(8, 8));
    // No update runs between this call and the reads below, so setting a single frame must itself
    // write the coordinates into the slots, including those of particles already born.
    s->setSpriteFrames({only});
    const qkTex2FQuad t = only->texQuad();
    for (unsigned i = 0; i < 3; ++i) {
        const qkV2F_C4F_T2F_Quad& q = s->quads()[i];
        EXPECT_EQ(q.bl.texCoords, t.bl) << "slot " << i;
        EXPECT_EQ(q.br.texCoords, t.br) << "slot " << i;
        EXPECT_EQ(q.tl.texCoords, t.tl) << "slot " << i;
        EXPECT_EQ(q.tr.texCoords, t.tr) << "slot " << i;
    }
}

TEST(ParticleQuadTest, FrameGeometryKeepsAspectAndTrim) {
    auto s = quadSystem(1);
    // Geometry is in units of the longer untrimmed side, so that the particle's size can scale it.
    // A 100 by 50 frame spans 1 by 0.5 about the centre. The third keeps 50 by 50 of such a
    // picture, its centre 25 to the right: 25 / 100 = 0.25, give or take 0.25, gives 0 to 0.5.
    s->setSpriteFrames({frame({0, 0, 100, 50}, {}, {100, 50}), frame({0, 0, 50, 100}, {}, {50, 100}),
                        frame({0, 0, 50, 50}, {25, 0}, {100, 50})});
    struct Case {
        unsigned frame;
        Point lowerLeft, upperRight;
    } cases[] = {{0, {-0.5f, -0.25f}, {0.5f, 0.25f}},
                 {1, {-0.25f, -0.5f}, {0.25f, 0.5f}},
                 {2, {0, -0.25f}, {0.5f, 0.25f}}};  // the right half of a wide picture
    for (const Case& c : cases) {
        const qkSpriteFrameCahcedInfo& g = s->cachedInfoForFrame(c.frame);
        EXPECT_NEAR(g.lowerLeft.x, c.lowerLeft.x, 1e-6) << c.frame;
        EXPECT_NEAR(g.lowerLeft.y, c.lowerLeft.y, 1e-6) << c.frame;
        EXPECT_NEAR(g.upperRight.x, c.upperRight.x, 1e-6) << c.frame;
        EXPECT_NEAR(g.upperRight.y, c.upperRight.y, 1e-6) << c.frame;
    }
    s->setSpriteFrames({});
    EXPECT_EQ(s->cachedInfoForFrame(0).upperRight, Point(0.5f, 0.5f)) << "back to the default geometry";
}

TEST(ParticleQuadTest, RandomFramesStayForTheWholeLife) {
    auto s = quadSystem(40, 10,
                        {frame({0, 0, 8, 8}, {}, {8, 8}), frame({8, 0, 8, 8}, {}, {8, 8}),
                         frame({16, 0, 8, 8}, {}, {8, 8}), frame({24, 0, 8, 8}, {}, {8, 8})});
    std::vector<unsigned> frames;
    std::set<unsigned> distinct;
    for (unsigned i = 0; i < 40; ++i) {
        frames.push_back(s->particles()[i].frameIndex);
        distinct.insert(s->particles()[i].frameIndex);
        EXPECT_LT(s->particles()[i].frameIndex, 4u);
    }
    EXPECT_GT(distinct.size(), 1u);
    // Ten steps of 0.5 s make 5 s, half the life of 10 s, so nothing dies. That matters for the
    // comparison by index, as a removal would move another particle into the gap.
    for (int step = 0; step < 10; ++step) s->update(0.5f);
    for (unsigned i = 0; i < 40; ++i) EXPECT_EQ(s->particles()[i].frameIndex, frames[i]) << i;
}

TEST(ParticleQuadTest, AnimatedParticlesPlayTheirEndFramesAfterTheirLife) {
    ParticleFixtureFolder folder;
    LogCapture log;  // no GL here: the embedded picture makes no texture
    auto s = ptr_cast<QKParticleSystemQuad>(QKParticleSystem::systemWithFile("Animated.plist"));
    ASSERT_TRUE(s);
    // A system loaded this way starts out stopped, so it has to be started before an update can
    // give birth.
    s->resetSystem();
    EXPECT_TRUE(s->animated());
    EXPECT_FALSE(s->forcedFadeOut()) << "the file load turned it on; the option turns it off";
    ASSERT_EQ(s->spriteFrames().size(), 3u);

    const float dt = 1 / 60.0f;
    s->update(dt);
    ASSERT_EQ(s->particleCount(), 1u);
    // Stopped after the first birth, so that the frames gathered below come from one particle and
    // the count can reach 0.
    s->stopSystem();
    std::vector<unsigned> shown;
    // The limit of 120 steps, 2 s, ends the loop even if the particle is never removed; the count
    // check after it then fails instead of the test hanging.
    for (int frame = 0; frame < 120 && s->particleCount() > 0; ++frame) {
        const sQKParticle& p = s->particles()[0];
        if (p.timeToLive > 0) {
            EXPECT_EQ(p.frameIndex, 0u) << "frame 0 while alive";
        }
        // A frame is noted only when it differs from the one before, so the list holds the order
        // of the frames and not how many steps each was shown.
        if (shown.empty() || shown.back() != p.frameIndex) shown.push_back(p.frameIndex);
        s->draw();  // drawing lets the kept particle go on to its next frame
        s->update(dt);
    }
    EXPECT_EQ(s->particleCount(), 0u) << "removed after its last frame";
    EXPECT_EQ(shown, (std::vector<unsigned>{0, 1, 2}));
}

TEST(ParticleQuadTest, AnUndrawnAnimatedSystemKeepsItsEndedParticlesFrozen) {
    auto s = quadSystem(1, 0.1f,
                        {frame({0, 0, 8, 8}, {}, {8, 8}), frame({8, 0, 8, 8}, {}, {8, 8}),
                         frame({16, 0, 8, 8}, {}, {8, 8})});
    s->setAnimated(true);
    s->particles()[0].frameIndex = 0;  // born before the option was set
    // Just past the life of 0.1 s. The particle has ended, but its end frames are still to be
    // shown, so it is kept and marked.
    s->update(0.11f);
    ASSERT_EQ(s->particleCount(), 1u);
    const Point at = s->particles()[0].position;
    EXPECT_TRUE(s->particles()[0].keptAlive);
    // Without a draw these 3 s only run the clock further below zero; the frame index and the
    // place stay as they were.
    for (int frame = 0; frame < 30; ++frame) s->update(0.1f);
    EXPECT_EQ(s->particleCount(), 1u);
    EXPECT_EQ(s->particles()[0].frameIndex, 0u);
    EXPECT_EQ(s->particles()[0].position, at);

    s->draw();
    s->update(1 / 60.0f);  // 3 s below zero: the end frames are over in one step
    EXPECT_EQ(s->particles()[0].frameIndex, 2u) << "never beyond the last frame";
    // The last frame is drawn once before the next update removes the particle, so a long gap may
    // skip middle frames but not the last one.
    s->draw();
    s->update(1 / 60.0f);
    EXPECT_EQ(s->particleCount(), 0u);
}

TEST(ParticleQuadTest, ColoursAreTintedByTheAmbientColour) {
    auto s = quadSystem(1);
    // The particle is white, so the results are the ambient factors alone. Green shows the alpha
    // step by itself: 1 × 1 × 0.5 = 0.5.
    s->setAmbientColor({0.5f, 1, 1, 0.5f});
    s->update(0);
    const qkColor4F& c = s->quads()[0].bl.colors;
    EXPECT_FLOAT_EQ(c.r, 0.25f) << "premultiplied: red × ambient red × ambient alpha";
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
}
