// 2,000 sprites from one sheet on the phone's surface (480 x 320), one frame each
// iteration: through one sprite batch node, as 2,000 sprites drawing themselves, and
// as a bare glDrawElements of the same 2,000 quads. The batch should cost at most 1.3
// times the bare draw. The "moving" cases turn every sprite each frame, so every quad
// is rebuilt.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <vector>

#include "engine/QKGL.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "tests/engine/GLTestContext.h"

namespace {
constexpr int kSprites = 2000;
constexpr int kFrames = 4;

// A 64 x 64 sheet of four 16 x 16 frames (each a coloured disc on transparency),
// cached as "BenchSheet.png" with its frames "bench0.png" ... "bench3.png".
void makeSheet() {
    std::vector<uint8_t> px(64 * 64 * 4, 0);
    for (int f = 0; f < kFrames; ++f) {
        const int ox = (f % 2) * 32, oy = (f / 2) * 32;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const int dx = x - 8, dy = y - 8;
                if (dx * dx + dy * dy > 56) continue;
                uint8_t* p = px.data() + ((oy + y) * 64 + ox + x) * 4;
                p[0] = static_cast<uint8_t>(60 * f + 60);
                p[1] = static_cast<uint8_t>(200 - 40 * f);
                p[2] = 120;
                p[3] = 255;
            }
        }
    }
    auto t = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(64, 64), true);
    QKTextureCache::sharedTextureCache()->setTextureObjectForKey(t.get(), "BenchSheet.png");
    for (int f = 0; f < kFrames; ++f) {
        auto frame = QKSpriteFrame::frameWithTextureRect(t.get(), Rect((f % 2) * 32.f, (f / 2) * 32.f, 16, 16));
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrameName(frame.get(), "bench" + std::to_string(f) + ".png");
    }
}

// The sprites, spread over the surface, each with its own frame, turn and scale.
std::vector<Ptr<QKSprite>> makeSprites() {
    std::vector<Ptr<QKSprite>> sprites;
    for (int i = 0; i < kSprites; ++i) {
        auto s = QKSprite::spriteWithSpriteFrameName("bench" + std::to_string(i % kFrames) + ".png");
        s->setPosition(Point(static_cast<float>((i * 37) % 480), static_cast<float>((i * 53) % 320)));
        s->setRotation(static_cast<float>(i % 360));
        s->setScale(1.0f + static_cast<float>(i % 3) * 0.25f);
        sprites.push_back(s);
    }
    return sprites;
}

struct Setup {
    GLTestContext gl{480, 320};
    std::vector<Ptr<QKSprite>> sprites;
    Setup() {
        if (!gl.ok()) return;
        QKTexture2D::resetCachedGLValues();
        makeSheet();
        sprites = makeSprites();
    }
    ~Setup() {
        sprites.clear();
        QKSpriteFrameCache::purgeSharedSpriteFrameCache();
        QKTextureCache::purgeSharedTextureCache();
        QKTexture2D::resetCachedGLValues();
    }
};

void turn(std::vector<Ptr<QKSprite>>& sprites, float& angle) {
    angle += 1;
    for (auto& s : sprites) s->setRotation(angle);
}

// One frame per iteration of the sprites under a batch node or a plain node.
void runFrames(benchmark::State& state, bool batched, bool moving) {
    Setup setup;
    if (!setup.gl.ok()) return state.SkipWithError(setup.gl.error().c_str());
    Ptr<QKNode> root = batched ? Ptr<QKNode>(QKSpriteBatchNode::batchNodeWithFile("BenchSheet.png")) : QKNode::node();
    for (auto& s : setup.sprites) root->addChild(s.get());
    float angle = 0;
    uint64_t calls = 0;
    for (auto _ : state) {
        if (moving) turn(setup.sprites, angle);
        setup.gl.begin();
        qkGLResetDrawCallCount();
        root->visit();
        calls = qkGLDrawCallCount();
        glFinish();
    }
    state.counters["drawCalls"] = static_cast<double>(calls);
}

void BM_SpritesBatchNode(benchmark::State& state) { runFrames(state, true, false); }
void BM_SpritesSingle(benchmark::State& state) { runFrames(state, false, false); }

// The same quads as the batch draws, by hand: one texture, client arrays, one call.
void BM_SpritesBareDrawElements(benchmark::State& state) {
    Setup setup;
    if (!setup.gl.ok()) return state.SkipWithError(setup.gl.error().c_str());
    auto batch = QKSpriteBatchNode::batchNodeWithFile("BenchSheet.png");
    for (auto& s : setup.sprites) batch->addChild(s.get());
    setup.gl.begin();
    batch->visit();  // lays the quads out once
    const QKTextureAtlas* atlas = batch->textureAtlas();
    const std::vector<qkV3F_C4B_T2F_Quad> quads(atlas->quads(), atlas->quads() + atlas->totalQuads());
    std::vector<GLushort> indices;
    for (GLushort i = 0; i < quads.size(); ++i) {
        const GLushort v = static_cast<GLushort>(i * 4);
        indices.insert(indices.end(), {v, static_cast<GLushort>(v + 1), static_cast<GLushort>(v + 2),
                                       static_cast<GLushort>(v + 3), static_cast<GLushort>(v + 2),
                                       static_cast<GLushort>(v + 1)});
    }
    const GLuint texture = atlas->texture()->name();
    const auto* base = reinterpret_cast<const uint8_t*>(quads.data());
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    for (auto _ : state) {
        setup.gl.begin();
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, texture);
        glVertexPointer(3, GL_FLOAT, stride, base);
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + 12);
        glTexCoordPointer(2, GL_FLOAT, stride, base + 16);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        glFinish();
    }
    QKTexture2D::resetCachedGLValues();  // the binds above went around the record
    qkResetBlendFunc();
}

void BM_SpritesBatchNodeMoving(benchmark::State& state) { runFrames(state, true, true); }
void BM_SpritesSingleMoving(benchmark::State& state) { runFrames(state, false, true); }
}  // namespace

BENCHMARK(BM_SpritesBatchNode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesSingle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesBareDrawElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesBatchNodeMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesSingleMoving)->Unit(benchmark::kMillisecond);
