// Skeletal animation per frame: 50 animated nodes of 20 parts each (four limbs of five
// bones on one texture) are advanced by 1/60 s with root motion and posed through
// their blending layers, as the director's visit does before drawing. "blend" mixes two
// animations in each node's layer; "draw" adds the drawing (one batch per node).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/QKAnimatedNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "tests/engine/GLTestContext.h"

namespace {
constexpr int kNodes = 50;
constexpr int kLimbs = 4, kBones = 5;  // 20 parts
constexpr float kDuration = 1.2f;

// Registers one opaque white 16 × 16 texture as "bone.png", the sprite name that makeFile() gives
// every bone.
void makeFrame() {
    std::vector<uint8_t> px(16 * 16 * 4, 255);
    auto t = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(16, 16), true);
    QKTextureCache::sharedTextureCache()->setTextureObjectForKey(t.get(), "AnimBench.png");
    auto frame = QKSpriteFrame::frameWithTextureRect(t.get(), Rect(0, 0, 16, 16));
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrameName(frame.get(), "bone.png");
}

// Every bone swings with the phase; the first bone of the first limb walks forward.
Ptr<QKAnimationFile> makeFile(float swing) {
    // One 60 Hz frame as a fraction of the animation: 1 / (60 × 1.2) = 1/72. Key times run from 0
    // to 1, not in seconds.
    const float step = 1 / (60 * kDuration);
    std::vector<Ptr<QKAnimationDataNode>> limbs;
    for (int limb = 0; limb < kLimbs; ++limb) {
        Ptr<QKAnimationDataNode> child;
        // Runs from the tip to the base, because a data node is given its children when it is
        // made. After the loop, child is bone 0 with the rest of the limb below it.
        for (int bone = kBones - 1; bone >= 0; --bone) {
            auto t = QKAnimatedTransform::transformWithTimeStep(step);
            // The swing grows along the limb: with swing 6, bone 0 turns by 6 and bone 4 by 30.
            const float s = swing * static_cast<float>(bone + 1);
            t->setTransformValueForTimeForKey(-s, 0, "rot");
            t->setTransformValueForTimeForKey(s, 0.5f, "rot");
            // The same value as at time 0, so the swing does not jump when the phase wraps.
            t->setTransformValueForTimeForKey(-s, 1, "rot");
            // Only the base bones are spread out, at 0, 20, 40 and 60 for the four limbs; the
            // others have no sideways offset.
            t->setTransformValueForTimeForKey(bone ? 0.0f : 20.0f * static_cast<float>(limb), 0, "posX");
            t->setTransformValueForTimeForKey(bone ? 28.0f : 40.0f, 0, "posY");
            if (limb == 0 && bone == 0) {
                t->setTransformValueForTimeForKey(100, 1, "posX");
                // The climb of posX from 0 to 100 is the root motion. The flag is set on a mutable
                // copy, which then replaces the channel in the transform.
                auto walk = t->transformValueForKey("posX")->mutableCopy();
                walk->setExcludeLinearComponent(true);
                t->setTransformValueForKey(walk.get(), "posX");
            }
            std::vector<Ptr<QKAnimationDataNode>> kids;
            if (child) kids.push_back(child);
            child = QKAnimationDataNode::dataNodeWithSpriteNameNameChildrenTransform(
                "bone.png", "limb" + std::to_string(limb) + "_" + std::to_string(bone), kids, t.get());
        }
        limbs.push_back(child);
    }
    auto root = QKAnimationDataNode::dataNodeWithSpriteNameNameChildrenTimeStep("", "root", limbs, step);
    // The tree is turned into its property list form and loaded from that, beside the duration.
    auto plist = Dictionary::create();
    plist->setObjectForKey(Value(root->plistRepresentation()), "root");
    plist->setObjectForKey(Value(kDuration), "duration");
    return QKAnimationFile::fileWithPlistRepresentation(plist.get());
}

struct Setup {
    // Declared before the nodes and so destroyed after them: the context outlives all that the
    // destructor body releases.
    GLTestContext gl{480, 320};
    std::vector<Ptr<QKAnimatedNode>> nodes;
    Setup(bool blend) {
        // Without a context the nodes stay empty; the benchmark checks gl.ok() before it calls
        // frame().
        if (!gl.ok()) return;
        QKTexture2D::resetCachedGLValues();
        makeFrame();
        auto walk = makeFile(6), wave = makeFile(-9);
        for (int i = 0; i < kNodes; ++i) {
            auto n = make<QKAnimatedNode>();
            n->initWithAnimationKey(walk.get(), "walk");
            n->addAnimationForKey(wave.get(), "wave");
            // Ten nodes to a row: node 23 stands at column 3, row 2, which is (144, 128).
            n->setPosition(Point(static_cast<float>((i % 10) * 48), static_cast<float>((i / 10) * 64)));
            n->setWeightByAnimationName(1, "walk");
            // The wave is added in both cases and differs only in weight, so the runs without
            // blending still hold and advance two animations.
            n->setWeightByAnimationName(blend ? 1.0f : 0.0f, "wave");
            // Spreads the starting phases evenly, node 25 at 0.5, so that the nodes do not all
            // wrap in the same frame.
            n->setTimeByAnimationNameUpdateLinearTransform(static_cast<float>(i) / kNodes, "walk", false);
            nodes.push_back(n);
        }
    }
    ~Setup() {
        // The nodes go before the caches whose frame and texture they use.
        nodes.clear();
        QKSpriteFrameCache::purgeSharedSpriteFrameCache();
        QKTextureCache::purgeSharedTextureCache();
        QKTexture2D::resetCachedGLValues();
    }
    // One frame: every node's phases move on by 1/60 s (wrapping), then poses or draws.
    void frame(bool draw) {
        const float dt = 1 / (60 * kDuration);
        for (auto& n : nodes) {
            float t = n->timeByAnimationName("walk") + dt;
            // A step across the end is split in two. From 0.995 the phase would reach about 1.009:
            // the walk is first taken to 1 with its linear motion, set back to 0 without it, then
            // moved on to 0.009. Otherwise the jump back would count as motion too.
            if (t > 1) {
                n->setTimeByAnimationNameUpdateLinearTransform(1, "walk", true);
                n->setTimeByAnimationNameUpdateLinearTransform(0, "walk", false);
                t -= 1;
            }
            n->setTimeByAnimationNameUpdateLinearTransform(t, "walk", true);
            // The wave shares the walk's phase, already wrapped, and adds no linear motion.
            n->setTimeByAnimationNameUpdateLinearTransform(t, "wave", false);
            if (draw)
                n->visit();
            else
                n->updateValues();
        }
    }
};

void BM_AnimatedNodes(benchmark::State& state) {
    const bool blend = state.range(0) != 0, draw = state.range(1) != 0;
    Setup s(blend);
    if (!s.gl.ok()) {
        state.SkipWithError(("no GL context: " + s.gl.error()).c_str());
        return;
    }
    for (auto _ : state) {
        if (draw) s.gl.begin();
        s.frame(draw);
        // Waits for the drawing to finish, so that its cost falls within the measured iteration.
        if (draw) glFinish();
        benchmark::ClobberMemory();
    }
    // Each iteration handles 50 × 4 × 5 = 1000 parts; the flag multiplies that by the iterations
    // and divides by the time.
    state.counters["parts/s"] =
        benchmark::Counter(static_cast<double>(kNodes * kLimbs * kBones), benchmark::Counter::kIsIterationInvariantRate);
}
}  // namespace

// The pairs are blend, then draw, and cover all four combinations.
BENCHMARK(BM_AnimatedNodes)->ArgNames({"blend", "draw"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);
