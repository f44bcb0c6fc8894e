// Particle systems as pixels: systems from particle files (with embedded pictures)
// drawn into a 64 × 64 off-screen surface and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKParticleSystemPixel.h"
#include "engine/QKParticleSystemQuad.h"
#include "engine/QKTextureCache.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/ParticleTestSupport.h"
#include "tests/engine/TextureTestSupport.h"

namespace {
// The test pictures' colours.
using texturetest::kRed;
using texturetest::kGreen;
using texturetest::kBlue;
// What an untouched pixel of the cleared surface reads as.
constexpr qkColor4B kBlack{0, 0, 0, 255};

// Gives null when the file cannot be loaded, so callers assert on the result before they use it.
Ptr<QKParticleSystemQuad> quadFromFile(const std::string& file) {
    auto s = make<QKParticleSystemQuad>();
    return s->initWithFile(file) ? s : Ptr<QKParticleSystemQuad>();
}

class ParticleDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test draws without a
        // context.
        ASSERT_TRUE(gl.ok()) << gl.error();
        QKTextureCache::purgeSharedTextureCache();  // textures of other contexts mean nothing here
        // The fixture files are written for scale-2 screens: here every length is halved.
        ASSERT_EQ(qkContentScaleFactor(), 1.0f);
    }
    // Runs while the context member still exists, so the cached textures are released before their
    // context goes.
    void TearDown() override { QKTextureCache::purgeSharedTextureCache(); }
    // Clears the surface, draws the tree and returns the pixels whose channels are within 8 of the
    // colour, which allows for rounding in blending and filtering.
    GLTestContext::Region drawn(QKNode* root, qkColor4B c) {
        gl.begin();
        root->visit();
        return gl.regionOf(c, 8);
    }

    // Declared first and so destroyed last: the node tree and the pool, which may hold textures
    // and buffers, go before the context.
    GLTestContext gl;
    ParticleFixtureFolder folder;
    ScopedAutoreleasePool pool;
    Ptr<QKNode> root = QKNode::node();
};

// Compares with the same tolerance of 8 and leaves alpha out. The channels are widened to int, so
// a difference below zero does not wrap round.
bool sameColor(qkColor4B a, qkColor4B b) {
    auto near = [](int x, int y) { return x - y <= 8 && y - x <= 8; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}
}  // namespace

TEST_F(ParticleDrawTest, ASystemFromAFileIsDrawnAtItsPlace) {
    auto s = quadFromFile("Spot.plist");
    ASSERT_TRUE(s);
    ASSERT_NE(s->texture(), nullptr) << "the embedded picture";
    EXPECT_EQ(QKTextureCache::sharedTextureCache()->keyForTexture(s->texture()), "ParticleSpot.png");
    EXPECT_EQ(s->position(), Point(32, 32)) << "the source position, halved";
    root->addChild(s);
    s->update(1 / 60.0f);
    const Rect spot(28, 28, 8, 8);  // a size of 16 halved, centred on the emitter
    EXPECT_EQ(drawn(root, kRed).box(), spot);
    // An 8 by 8 box with all 64 pixels matching means a solid square; the box alone would also fit
    // a hollow one.
    EXPECT_EQ(drawn(root, kRed).count, 64);

    // One long step of 50 seconds: the particle has to survive it and neither grow nor shrink.
    s->update(50);
    EXPECT_EQ(drawn(root, kRed).box(), spot) << "\"finishParticleSize\" -1 keeps the size on scale-1 screens";

    s->setPosition(Point(48, 16));
    s->update(1 / 60.0f);
    EXPECT_EQ(drawn(root, kRed).box(), spot) << "free particles stay where they were born";

    auto attached = quadFromFile("Spot.plist");
    // Set before the first update, so the particle is born attached to its emitter.
    attached->setPositionType(kQKPositionTypeRelative);
    // The first system has to leave the tree, or its red square would widen the box measured
    // below.
    root->removeAllChildrenWithCleanup(true);
    root->addChild(attached);
    attached->update(1 / 60.0f);
    attached->setPosition(Point(48, 16));
    attached->update(1 / 60.0f);
    // The square follows the emitter: 48 - 4 = 44 and 16 - 4 = 12.
    EXPECT_EQ(drawn(root, kRed).box(), Rect(44, 12, 8, 8)) << "attached particles move with the emitter";
}

TEST_F(ParticleDrawTest, AllParticlesOfASystemTakeOneDrawCall) {
    auto s = stillParticleSystem<QKParticleSystemQuad>(200, 5, 4, {0, 1, 0, 1});
    // Particles spread up to 20 points each way, and each is 4 wide, so the box can be at most 2 *
    // 20 + 4 = 44 across.
    s->setPosVar(Point(20, 20));
    s->setPosition(Point(32, 32));
    s->emitParticles(200);
    root->addChild(s);
    s->update(1 / 60.0f);
    gl.begin();
    // Reset after the surface is cleared, so only the drawing of the tree is counted.
    qkGLResetDrawCallCount();
    root->visit();
    EXPECT_EQ(qkGLDrawCallCount(), 1u);
    const GLTestContext::Region r = gl.regionOf(kGreen, 8);
    // One particle covers 16 pixels, so more than 400 takes over 25 particles' worth of separate
    // area; a draw call that lost most of them would fall short.
    EXPECT_GT(r.count, 400);
    EXPECT_LE(r.box().size.width, 44);
}

TEST_F(ParticleDrawTest, AnAnimatedSystemChangesFrames) {
    auto s = quadFromFile("Animated.plist");
    ASSERT_TRUE(s);
    ASSERT_NE(s->texture(), nullptr);
    ASSERT_EQ(s->spriteFrames().size(), 3u);
    root->addChild(s);
    std::vector<qkColor4B> seen;
    // Ninety steps are 1.5 seconds, long enough for the particle to pass through its three frames
    // and die.
    for (int frame = 0; frame < 90; ++frame) {
        s->update(1 / 60.0f);
        // The first update has to come before the stop, because it is what emits the particle;
        // stopping afterwards prevents further ones from hiding its end.
        if (frame == 0) s->stopSystem();  // one particle, followed to its end
        gl.begin();
        root->visit();
        const qkColor4B c = gl.pixel(32, 32);
        // A colour is kept only when it differs from the last one, so the list holds the sequence
        // of frames and not how long each was shown.
        if (seen.empty() || !sameColor(seen.back(), c)) seen.push_back(c);
    }
    ASSERT_EQ(seen.size(), 4u) << "red, green, blue, then nothing";
    EXPECT_TRUE(sameColor(seen[0], kRed));
    EXPECT_TRUE(sameColor(seen[1], kGreen));
    EXPECT_TRUE(sameColor(seen[2], kBlue));
    EXPECT_TRUE(sameColor(seen[3], kBlack));
    EXPECT_EQ(s->particleCount(), 0u);
}

TEST_F(ParticleDrawTest, CorruptEmbeddedPicturesGiveALogLineAndNoTexture) {
    {
        // The capture lives in its own block, so its lines cannot satisfy the checks further down.
        LogCapture log;
        auto s = quadFromFile("CorruptTexture.plist");
        ASSERT_TRUE(s);
        EXPECT_EQ(s->texture(), nullptr);
        EXPECT_TRUE(log.contains("ParticleCorrupt.png")) << log.text();
        EXPECT_TRUE(log.contains("corrupt")) << log.text();
        root->addChild(s);
        s->resetSystem();
        s->update(1 / 60.0f);
        drawn(root, kRed);  // draws untextured, no crash
    }
    const std::string notAnImage = "no picture in here, only text";
    struct Case {
        std::string data;
        // A part of the message expected for this kind of damage. Each stage of reading reports in
        // its own words, so the text shows where the picture was refused.
        const char* logged;
    } cases[] = {
        {"%%% not base64 %%%", "not base64"},
        {base64Encode(reinterpret_cast<const uint8_t*>(notAnImage.data()), notAnImage.size()), "not an image"},
        {"H4sI", "corrupt"},  // a gzip header and no more
        // A PNG header claiming 8192 by 16384 pixels: refused from the header, never decoded.
        {"iVBORw0KGgoAAAANSUhEUgAAIAAAAEAACAYAAAAAAAAAAAAAAElFTkQAAAAA", "more than the"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto dict = Dictionary::create({{"maxParticles", 2},
                                        {"textureFileName", "Embedded.png"},
                                        {"textureImageData", c.data}});
        auto s = make<QKParticleSystemQuad>();
        // A bad picture does not fail the system: it is still set up and merely has no texture.
        ASSERT_TRUE(s->initWithDictionary(dict.get()));
        EXPECT_EQ(s->texture(), nullptr) << c.logged;
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        // A failed picture must not take up its key, or a later lookup under that name would find
        // an entry with nothing usable behind it.
        EXPECT_FALSE(QKTextureCache::sharedTextureCache()->containsTextureForKey("Embedded.png"));
    }
    // A particle file's picture with no name of its own is named by the file that holds it.
    LogCapture log;
    EXPECT_TRUE(quadFromFile("NamelessPicture.plist"));
    EXPECT_TRUE(log.contains("embedded in NamelessPicture.plist")) << log.text();
    EXPECT_FALSE(log.contains("(unnamed)")) << log.text();
}

TEST_F(ParticleDrawTest, PointParticlesAreDrawnAsPoints) {
    auto s = stillParticleSystem<QKParticleSystemPixel>(1, 5, 6, {0, 0, 1, 1});
    s->setPosition(Point(20, 40));
    s->emitParticles(1);
    root->addChild(s);
    s->update(1 / 60.0f);
    const GLTestContext::Region r = drawn(root, kBlue);
    // A size of 6 centred on (20, 40) starts 3 to the left and 3 below, at (17, 37).
    EXPECT_EQ(r.box(), Rect(17, 37, 6, 6));
}

// The game's removal puff from the built resource folder: a burst of clouds around the
// place where an object went, gone within the second.
TEST(ParticleResourceTest, TheRemovalPuffBurstsAroundItsPlace) {
    GLTestContext gl(128, 128);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ScopedAutoreleasePool pool;
    // The resource folder is one setting for the whole process, so the old value is kept and put
    // back at the end for the tests that follow.
    const std::string previous = QKBundle::resourceDirectory();
    QKBundle::setResourceDirectory(GRUMBO_RESOURCES);
    QKTextureCache::purgeSharedTextureCache();
    {
        // Made inside a block so that the system and its tree are released before the texture
        // cache is purged and the context ends.
        auto s = ptr_cast<QKParticleSystemQuad>(QKParticleSystem::systemWithFile("ObjectsRemoveEmitter.plist"));
        ASSERT_TRUE(s) << "built into " GRUMBO_RESOURCES " by the resource build";
        EXPECT_FALSE(s->active()) << "made stopped, started where an object is removed";
        ASSERT_NE(s->texture(), nullptr);
        EXPECT_EQ(QKTextureCache::sharedTextureCache()->keyForTexture(s->texture()), "ObjectsRemovePuff.png");
        auto root = QKNode::node();
        root->addChild(s);
        s->setPosition(Point(64, 64));
        // Starts the stopped system; the first step then has to emit the full number.
        s->resetSystem();
        s->update(1 / 60.0f);
        EXPECT_EQ(s->particleCount(), s->totalParticles()) << "all at once";
        // Seven steps in all, about 0.12 s, give the clouds time to spread while they are still
        // visible.
        for (int i = 0; i < 6; ++i) s->update(1 / 60.0f);
        gl.begin({0, 0, 0, 255});
        root->visit();
        const GLTestContext::Region cloud = gl.regionOf({0, 0, 0, 255}, 4);
        // The clouds have no single colour to search for, so the background is counted and taken
        // from the 128 * 128 = 16384 pixels.
        const int covered = gl.width() * gl.height() - cloud.count;
        EXPECT_GT(covered, 300) << "the clouds cover the place";
        EXPECT_NE(gl.pixel(64, 64), (qkColor4B{0, 0, 0, 255}));
        EXPECT_EQ(gl.pixel(2, 2), (qkColor4B{0, 0, 0, 255})) << "and stay around it";
        // This makes 67 steps, about 1.1 s since the start; by then the particles are gone and the
        // system has stopped by itself.
        for (int i = 0; i < 60; ++i) s->update(1 / 60.0f);
        EXPECT_EQ(s->particleCount(), 0u);
        EXPECT_FALSE(s->active());
    }
    QKTextureCache::purgeSharedTextureCache();
    QKBundle::setResourceDirectory(previous);
}
