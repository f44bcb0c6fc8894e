// Visiting a scene of 5,000 nodes on an off-screen GL surface: the transforms and the
// draw calls of one frame. The scene is 50 groups of 99 small colour layers under
// one root: 5,000 nodes below the root.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/QKColorLayer.h"
#include "tests/engine/GLTestContext.h"

namespace {
constexpr int kGroups = 50;
constexpr int kPerGroup = 99;

struct Scene {
    Ptr<QKNode> root = QKNode::node();
    std::vector<QKNode*> nodes;  // every node below the root

    Scene() {
        for (int g = 0; g < kGroups; ++g) {
            auto group = QKNode::node();
            group->setPosition(Point(static_cast<float>(g % 10) * 48, static_cast<float>(g / 10) * 64));
            root->addChild(group);
            nodes.push_back(group);
            for (int i = 0; i < kPerGroup; ++i) {
                auto l = QKColorLayer::layerWithColorWidthHeight(
                    {static_cast<uint8_t>(i * 2), static_cast<uint8_t>(g * 5), 128, 200}, 4, 4);
                l->setIsRelativeAnchorPoint(true);
                l->setPosition(Point(static_cast<float>(i % 11) * 4, static_cast<float>(i / 11) * 6));
                l->setRotation(static_cast<float>(i));
                group->addChildZ(l, i % 3 - 1);
                nodes.push_back(l);
            }
        }
    }
};

void runVisits(benchmark::State& state, bool moving) {
    GLTestContext gl(480, 320);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    Scene scene;
    float angle = 0;
    for (auto _ : state) {
        if (moving) {
            angle += 1;
            for (QKNode* n : scene.nodes) n->setRotation(angle);
        }
        gl.begin();
        scene.root->visit();
        glFinish();
    }
    state.counters["nodes"] = static_cast<double>(scene.nodes.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.nodes.size()));
}

// The transforms are cached: the cost of walking and drawing.
void BM_VisitStillScene(benchmark::State& state) { runVisits(state, false); }
// Every node turns each frame: every transform is rebuilt.
void BM_VisitMovingScene(benchmark::State& state) { runVisits(state, true); }

// The walk and the transforms without GL drawing (the draw calls dominate the above).
void BM_TransformsOnly(benchmark::State& state) {
    Scene scene;
    float angle = 0;
    for (auto _ : state) {
        angle += 1;
        for (QKNode* n : scene.nodes) n->setRotation(angle);
        float sum = 0;
        for (QKNode* n : scene.nodes) sum += n->nodeToParentTransform().tx;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.nodes.size()));
}
}  // namespace

BENCHMARK(BM_VisitStillScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisitMovingScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformsOnly)->Unit(benchmark::kMicrosecond);
