// The cymbal monkey's body and its shows as the player watches them, read from the frames: where
// each part sits, the arms' clash cycle, the nodding head and chattering jaw, the flash and glance
// at each clash, the kick of the feet at each hop and the pose before the blast.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "items/creatures/HXMonkeyBomb.h"
#include "tests/items/CreatureShowsSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Each test builds one monkey with makeMonkey, runs the scene with frames and then reads the
// recorded series. One sample is taken after each scene step, so an index into a series is a frame
// number: index 0 is the state after the first step, and rec.frames() - 1 is the latest one.
struct MonkeyBombShowsTest : CatalogueItemsTest {
    Ptr<HXMonkeyBomb> monkey;
    CreatureShowsSampler rec;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // checked here before the layer is used.
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "MonkeyBomb");
        addDoll();
        layer->onEnter();
    }
    void TearDown() override {
        // The fixture's hold on the monkey goes before the layer exits. The sampler's lambdas keep
        // raw sprite pointers, so nothing may be sampled after this.
        monkey = nullptr;
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    // A monkey with a long fuse (or the given one) at the place, its parts watched in metres.
    void makeMonkey(float fuse = 60, b2Vec2 at = {6, 6}) {
        // The default fuse of 60 s far outlasts the 2.1 s that the clash test runs, so the pose
        // before the blast can't mix with the shows being measured.
        monkey = objectWith<HXMonkeyBomb>(defWith("MonkeyBombDefinition", {{"ExplosionDelay", Value(fuse)}}).get(), at);
        ASSERT_TRUE(monkey);
        registry()->addNewObject(monkey.get());
        // Nine parts with five readings each give 45 series, named like "leftHand.x" or
        // "jaw.rotation". The tests look them up by these strings, so a renamed part must be
        // renamed there too.
        const std::pair<const char*, QKSprite*> parts[] = {{"leftHand", monkey->leftHand()}, {"rightHand", monkey->rightHand()},
                                                           {"head", monkey->head()},         {"jaw", monkey->jaw()},
                                                           {"leftEye", monkey->leftEye()},   {"rightEye", monkey->rightEye()},
                                                           {"leftLeg", monkey->leftLeg()},   {"rightLeg", monkey->rightLeg()},
                                                           {"flash", monkey->plateFX()}};
        for (const auto& [name, s] : parts) {
            // A plain copy of the pointer, because a structured binding can't be captured by a
            // lambda in C++17.
            QKSprite* sprite = s;
            rec.watch(std::string(name) + ".x", [sprite] { return sprite->position().x / HXPTMRatio; });
            rec.watch(std::string(name) + ".y", [sprite] { return sprite->position().y / HXPTMRatio; });
            rec.watch(std::string(name) + ".rotation", [sprite] { return sprite->rotation(); });
            rec.watch(std::string(name) + ".scale", [sprite] { return sprite->scale(); });
            rec.watch(std::string(name) + ".opacity", [sprite] { return static_cast<float>(sprite->opacity()); });
        }
    }
    void frames(float seconds) {
        // Rounded, not cut off: 2.1 s must give 126 frames even if the float product falls a
        // little short of it. The loops below pass kDt to advance a single frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            runScene(kDt);
            rec.sample();
        }
    }
    void expectKeys(const char* what, int start, const char* reading, const ShowKeys& keys, float tolerance, bool origin = false) {
        // Each miss is a non-fatal failure, so one run reports all the keys that are off. Callers
        // that pass origin give keys as offsets from rest, such as -0.2 for the jaw; the others
        // give absolute values.
        for (const std::string& m : showKeyMisses(rec.series(reading), start, 1, keys, tolerance, origin)) ADD_FAILURE() << what << ": " << reading << " " << m;
    }
};

// The parts are compared before any frame has run, since the shows start moving them at once.
TEST_F(MonkeyBombShowsTest, ItsPartsSitWhereTheyBelong) {
    ASSERT_NO_FATAL_FAILURE(makeMonkey());
    QKSprite* main = monkey->sprite();
    // Parts on the body are placed from the body's anchor point, while the jaw and eyes are
    // children of the head and are placed from the head's.
    const Point a = main->anchorPointInPixels(), h = monkey->head()->anchorPointInPixels();
    // The offset is in metres, the base in pixels and the anchor a fraction of the part's own
    // size. The left arm is thus expected at a.x - 0.575 * HXPTMRatio.
    struct Part {
        const char* what;
        QKSprite* sprite;
        QKNode* parent;
        const char* frame;
        int z;
        Point offset, base, anchor;
        float rotation;
        bool flipped;
    };
    const Point mid(0.5f, 0.5f);
    const Part parts[] = {
        {"left arm", monkey->leftHand(), main, "MonkeyBomb_arm.png", 3, Point(-0.575f, -1.3f), a, mid, 0, false},
        {"right arm", monkey->rightHand(), main, "MonkeyBomb_arm.png", 3, Point(0.775f, -1.3f), a, mid, 0, true},
        {"left foot", monkey->leftLeg(), main, "MonkeyBomb_R-foot.png", 3, Point(-1.45f, -2.55f), a, Point(0.3f, 0.7f), 0, false},
        {"right foot", monkey->rightLeg(), main, "MonkeyBomb_L-foot.png", 3, Point(1.67f, -2.65f), a, Point(0.7f, 0.7f), 0, false},
        {"head", monkey->head(), main, "MonkeyBomb_head.png", 2, Point(0, 0.4f), a, Point(0.5f, 0.1f), -10, false},
        {"jaw", monkey->jaw(), monkey->head(), "MonkeyBomb_jaw.png", -1, Point(0, -0.25f), h, mid, 0, false},
        {"left eye", monkey->leftEye(), monkey->head(), "MonkeyBomb_eye.png", 0, Point(-0.57f, 0.95f), h, Point(0.25f, 0.5f), 0, false},
        {"right eye", monkey->rightEye(), monkey->head(), "MonkeyBomb_eye.png", 0, Point(0.308f, 0.957f), h, Point(0.25f, 0.5f), 0, false},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.what);
        // Fatal, because the checks below dereference the sprite.
        ASSERT_TRUE(p.sprite);
        EXPECT_EQ(p.sprite->parent(), p.parent);
        EXPECT_TRUE(showsFrame(p.sprite, p.frame));
        EXPECT_EQ(p.sprite->zOrder(), p.z);
        EXPECT_NEAR(p.sprite->position().x, p.base.x + p.offset.x * HXPTMRatio, 0.01f);
        EXPECT_NEAR(p.sprite->position().y, p.base.y + p.offset.y * HXPTMRatio, 0.01f);
        EXPECT_NEAR(p.sprite->anchorPoint().x, p.anchor.x, 1e-4f);
        EXPECT_NEAR(p.sprite->anchorPoint().y, p.anchor.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.sprite->rotation(), p.rotation);
        EXPECT_EQ(p.sprite->flipX(), p.flipped);
    }
    EXPECT_EQ(monkey->plateFX()->opacity(), 0) << "the flash waits unseen";
    EXPECT_EQ(monkey->plateFX()->zOrder(), 800);
    // The flash follows the body, a little right of and below its middle.
    frames(0.1f);
    EXPECT_NEAR(monkey->plateFX()->position().x, main->position().x + 0.1f * HXPTMRatio, 0.01f);
    EXPECT_NEAR(monkey->plateFX()->position().y, main->position().y - 0.9f * HXPTMRatio, 0.01f);
}

TEST_F(MonkeyBombShowsTest, ItClashesItsCymbalsNodsAndChattersEachOnItsBeat) {
    ASSERT_NO_FATAL_FAILURE(makeMonkey());
    // Reach of the arms in metres: the keys below are multiples of these, so the widest point is
    // 1.3 * 0.72 = 0.936 m and the highest 0.6 * 0.4 = 0.24 m.
    const float x = 0.72f, y = 0.4f;
    // The arms' cycle, counted from their rest: out and up, a wait, a quick clash; twice round.
    const ShowKeys leftX = showTimes(2, {showAt(0.15f, -0.5f * x), showAt(0.15f, -1.0f * x), showAt(0.12f, -1.3f * x), showPause(0.3f),
                                         showAt(0.03f, -1.2f * x), showAt(0.03f, -0.9f * x), showAt(0.03f, 0)});
    ShowKeys rightX = leftX;
    // The right arm mirrors the left, so -0.36 becomes 0.36. Both v and high are turned over, or
    // the key would hold two different signs.
    for (ShowKey& k : rightX) k.v = k.high = -k.v;
    // Same durations as the sideways keys, 0.81 s a round. The height is back at rest after 0.78
    // s, one key before the arms meet.
    const ShowKeys armY = showTimes(2, {showAt(0.15f, 0.2f * y), showAt(0.15f, 0.6f * y), showAt(0.12f, 0.45f * y), showPause(0.3f),
                                        showAt(0.03f, 0.15f * y), showAt(0.03f, 0), showAt(0.03f, 0)});
    // One recording serves all the checks below; it must cover the longest, two nods of 1 s each.
    frames(2.1f);
    // Start -1 is the moment before the first recorded frame, when the parts are still at rest.
    expectKeys("the clash", -1, "leftHand.x", leftX, 0.005f, true);
    expectKeys("the clash", -1, "rightHand.x", rightX, 0.005f, true);
    expectKeys("the clash", -1, "leftHand.y", armY, 0.005f, true);
    expectKeys("the clash", -1, "rightHand.y", armY, 0.005f, true);
    // The head nods 20 degrees each way in half a second; the jaw drops 20 cm and shuts.
    expectKeys("the nod", -1, "head.rotation", showTimes(2, {showAt(0.5f, 10), showAt(0.5f, -10)}), 0.2f);
    expectKeys("the chatter", -1, "jaw.y", showTimes(3, {showAt(0.2f, -0.2f), showPause(0.1f), showAt(0.2f, 0), showPause(0.1f)}), 0.003f, true);
    // At each clash the flash shows and grows to five times in 0.2 s while it fades, and both eyes
    // glance 10 cm to one side in 0.1 s, the other side at the next clash.
    const int clash = static_cast<int>(std::lround(0.81f * 60)) - 1;
    expectKeys("the flash", clash, "flash.opacity", {showAt(0, 255), showAt(0.2f, 0)}, 3);
    expectKeys("the flash", clash, "flash.scale", {showAt(0, 0.1f), showAt(0.2f, 5)}, 0.02f);
    const float leftEye = monkey->leftEyeCenter().x / HXPTMRatio, rightEye = monkey->rightEyeCenter().x / HXPTMRatio;
    // The glance takes 0.1 s and the pause 0.71 s, together one arm round of 0.81 s, so the second
    // glance starts on the next clash.
    expectKeys("the glance", clash, "leftEye.x", {showAt(0.1f, leftEye - 0.1f), showPause(0.71f), showAt(0.1f, leftEye + 0.1f)}, 0.003f);
    expectKeys("the glance", clash, "rightEye.x", {showAt(0.1f, rightEye - 0.1f), showPause(0.71f), showAt(0.1f, rightEye + 0.1f)}, 0.003f);
}

TEST_F(MonkeyBombShowsTest, EachHopKicksTheFeetOutAndBackAndTheLastMomentStrikesAPose) {
    ASSERT_NO_FATAL_FAILURE(makeMonkey(3, b2Vec2(6, 3)));
    int hop = -1;
    for (int i = 0; i < 3 * 60 && hop < 0; ++i) {
        // Stepping one frame at a time and comparing the counter pins down the exact sample in
        // which the hop began.
        const unsigned hops = monkey->hops();
        frames(kDt);
        if (monkey->hops() > hops) hop = rec.frames() - 1;
    }
    ASSERT_GE(hop, 0) << "it never hopped";
    // The kick lasts 0.2 + 0.35 = 0.55 s, so 0.6 s records all of it.
    frames(0.6f);
    expectKeys("the hop", hop, "leftLeg.rotation", {showAt(0.2f, 60), showAt(0.35f, 0)}, 0.3f);
    expectKeys("the hop", hop, "rightLeg.rotation", {showAt(0.2f, -60), showAt(0.35f, 0)}, 0.3f);
    // 0.4 s before the blast the arms spread, the jaw drops and the eyes bulge, in 0.2 s.
    while (!monkey->isPreExplodeState() && rec.frames() < 3 * 60) frames(kDt);
    // The loop also gives up at 180 frames in all, so the state has to be checked before the last
    // sample is taken as the start of the pose.
    ASSERT_TRUE(monkey->isPreExplodeState());
    const int pose = rec.frames() - 1;
    // Long enough for the 0.2 s move, yet short of the blast.
    frames(0.3f);
    const Point a = monkey->sprite()->anchorPointInPixels(), h = monkey->head()->anchorPointInPixels();
    // Each arm moves out 1.116 m from its rest: 0.575 to 1.691 on the left, 0.775 to 1.891 on the
    // right.
    expectKeys("the pose", pose, "leftHand.x", {showAt(0.2f, a.x / HXPTMRatio - 1.691f)}, 0.003f);
    expectKeys("the pose", pose, "rightHand.x", {showAt(0.2f, a.x / HXPTMRatio + 1.891f)}, 0.003f);
    expectKeys("the pose", pose, "leftHand.y", {showAt(0.2f, a.y / HXPTMRatio - 1.36f)}, 0.003f);
    expectKeys("the pose", pose, "jaw.y", {showAt(0.2f, h.y / HXPTMRatio - 0.65f)}, 0.003f);
    expectKeys("the pose", pose, "leftEye.scale", {showAt(0.2f, 1.2f)}, 0.002f);
    expectKeys("the pose", pose, "rightEye.scale", {showAt(0.2f, 1.2f)}, 0.002f);
}

}  // namespace
