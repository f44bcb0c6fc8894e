// A quad particle system of 2,000 particles on an off-screen GL surface: one frame's
// update (birth of the ones that died, motion, colour, size, rotation and the quad of
// each) and its draw. The system refills to its capacity of 2,000 at the start of
// every update; the few dozen that die during the frame's step are not drawn.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/QKParticleSystemQuad.h"
#include "platform/Clock.h"
#include "tests/engine/GLTestContext.h"

namespace {
constexpr unsigned kParticles = 2000;
constexpr float kFrame = 1 / 60.0f;

Ptr<QKParticleSystemQuad> makeSystem() {
    auto s = make<QKParticleSystemQuad>();
    s->initWithTotalParticles(kParticles);
    std::vector<qkColor4B> white(64, qkColor4B{255, 255, 255, 255});
    s->setTexture(QKTexture2D::textureWithData(white.data(), kQKTexture2DPixelFormat_RGBA8888, Size(8, 8), true));
    s->setDuration(kQKParticleDurationInfinity);
    s->setOneTimeEmission(true);
    s->setEmissionRate(kParticles);
    s->setLife(1);
    s->setLifeVar(0.2f);
    s->setPosition(Point(240, 160));
    s->setPosVar(Point(20, 20));
    s->setAngle(90);
    s->setAngleVar(60);
    s->setSpeed(120);
    s->setSpeedVar(30);
    s->setGravity(Point(0, -100));
    s->setRadialAccel(10);
    s->setStartSize(12);
    s->setStartSizeVar(4);
    s->setEndSize(4);
    s->setStartSpin(0);
    s->setStartSpinVar(180);
    s->setEndSpin(360);
    s->setStartColor({1, 0.8f, 0.3f, 1});
    s->setEndColor({0.6f, 0.1f, 0, 0});
    s->setForcedFadeOut(true);
    return s;
}

void run(benchmark::State& state, bool draw) {
    GLTestContext gl(480, 320);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    Random::seed(1);
    Ptr<QKNode> root = QKNode::node();
    Ptr<QKParticleSystemQuad> s = makeSystem();
    root->addChild(s);
    for (int i = 0; i < 120; ++i) s->update(kFrame);  // two seconds: the steady state
    for (auto _ : state) {
        s->update(kFrame);
        if (draw) {
            gl.begin();
            root->visit();
            glFinish();
        }
    }
    state.counters["particles"] = static_cast<double>(s->particleCount());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s->particleCount()));
}

void BM_ParticlesUpdateAndDraw2000(benchmark::State& state) { run(state, true); }
void BM_ParticlesUpdate2000(benchmark::State& state) { run(state, false); }
}  // namespace

BENCHMARK(BM_ParticlesUpdateAndDraw2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesUpdate2000)->Unit(benchmark::kMicrosecond);
