// 20 Verlet ropes of 30 points each, pinned between fixed ends that sway, solved and
// drawn as stroke ribbons every iteration on the phone's surface (480 x 320): one
// update (integration, 10 constraint passes at most, ribbon rebuild) and one draw of
// every rope. A second case draws the same ropes through one stroke batch.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <cmath>
#include <vector>

#include "engine/HXWorldGlobals.h"
#include "engine/HXStrokeBatchNode.h"
#include "engine/QKGL.h"
#include "items/framework/HXVerletNode.h"
#include "tests/engine/GLTestContext.h"

namespace {
constexpr int kRopes = 20;
constexpr unsigned kPoints = 30;

Ptr<QKTexture2D> ropeTexture() {
    std::vector<uint8_t> px(16 * 8 * 4, 0);
    for (int i = 0; i < 16 * 8; ++i) {
        uint8_t* p = px.data() + i * 4;
        const bool edge = i / 16 == 0 || i / 16 == 7;
        p[0] = edge ? 26 : 201;
        p[1] = edge ? 26 : 147;
        p[2] = edge ? 26 : 82;
        p[3] = 255;
    }
    return QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(16, 8), true);
}

struct Ropes {
    std::vector<Ptr<HXVerletNode>> nodes;
    std::vector<HXVerletNodeConfig*> ends;
    explicit Ropes(QKTexture2D* texture) {
        for (int i = 0; i < kRopes; ++i) {
            const float x = 1 + 1.5f * static_cast<float>(i);
            auto n = make<HXVerletNode>();
            n->initWithConfigPointsCountSegmentsCountAndLengthTextureGravity(
                HXVerletNodeConfigPoints(b2Vec2(x, 18), b2Vec2(x + 1, 4)), kPoints, kPoints, 16, texture,
                b2Vec2(0, -30));
            n->setDamping(0.5f);
            ends.push_back(n->config());
            nodes.push_back(n);
        }
    }
    void step(int frame) {
        const float sway = std::sin(static_cast<float>(frame) * 0.05f);
        for (size_t i = 0; i < nodes.size(); ++i) {
            const float x = 1 + 1.5f * static_cast<float>(i);
            ends[i]->setAnchorB(b2Vec2(x + 1 + 2 * sway, 4));
            nodes[i]->update(1 / 60.0f);
        }
    }
};

// Frames of the ropes drawn by draw, on the phone's surface.
template <class Draw>
void runFrames(benchmark::State& state, bool batched, Draw draw) {
    GLTestContext gl(480, 320);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    HXPTMRatio = 15;
    auto texture = ropeTexture();
    Ropes ropes(texture.get());
    Ptr<HXStrokeBatchNode> batch;
    if (batched) {
        batch = HXStrokeBatchNode::strokeBatchNodeWithTexturePointsCapacity(texture.get(), kRopes * kPoints);
        for (auto& n : ropes.nodes) batch->addChild(n.get());
    }
    int frame = 0;
    for (auto _ : state) {
        gl.begin();
        ropes.step(frame++);
        draw(ropes, batch.get());
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kRopes);
}

void BM_VerletRopes(benchmark::State& state) {
    runFrames(state, false, [](Ropes& ropes, HXStrokeBatchNode*) {
        for (auto& n : ropes.nodes) n->visit();
    });
}
BENCHMARK(BM_VerletRopes)->Unit(benchmark::kMicrosecond);

void BM_VerletRopesBatched(benchmark::State& state) {
    runFrames(state, true, [](Ropes&, HXStrokeBatchNode* batch) { batch->visit(); });
}
BENCHMARK(BM_VerletRopesBatched)->Unit(benchmark::kMicrosecond);
}  // namespace
