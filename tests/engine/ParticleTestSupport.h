// What the particle, mesh, stretchable-sprite and stroke-batch tests share: the
// fixture folder as the resource folder, a system that records what its renderer hook
// is handed, and textures painted pixel by pixel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/QKFileUtils.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKTexture2D.h"

// An RGBA8 texture of w × h pixels (x from the left, y from the top row) with a current
// GL context; the pixels count as premultiplied (paint opaque ones).
inline Ptr<QKTexture2D> paintedTexture(int w, int h, const std::function<qkColor4B(int x, int y)>& paint) {
    std::vector<qkColor4B> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = paint(x, y);
    return QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888,
                                        Size(static_cast<float>(w), static_cast<float>(h)), true);
}

// A system of class S for n particles of one life, size and colour that keep their size
// and rotation, in node space, not emitting by itself (the caller emits them).
template <class S>
Ptr<S> stillParticleSystem(unsigned n, float life, float size, qkColor4F color) {
    auto s = make<S>();
    s->initWithTotalParticles(n);
    s->setLife(life);
    s->setStartColor(color);
    s->setEndColor(color);
    s->setStartSize(size);
    s->setEndSize(kQKParticleStartSizeEqualToEndSize);
    s->setEndSpin(kQKParticleStartSpinEqualToEndSpin);
    s->setPositionType(kQKPositionTypeRelative);
    s->stopSystem();
    return s;
}

// Makes tests/engine/data/particles the resource folder while it lives.
class ParticleFixtureFolder {
public:
    ParticleFixtureFolder() : previous_(QKBundle::resourceDirectory()) {
        QKBundle::setResourceDirectory(GRUMBO_TEST_DATA "/particles");
    }
    ~ParticleFixtureFolder() { QKBundle::setResourceDirectory(previous_); }

private:
    std::string previous_;
};

// A system whose hook keeps the drawing position and rotation of each particle.
class RecordingParticleSystem : public QKParticleSystem {
public:
    struct Drawn {
        Point position;
        float rotation;
    };
    static Ptr<RecordingParticleSystem> withCapacity(unsigned n) {
        auto s = make<RecordingParticleSystem>();
        s->initWithTotalParticles(n);
        return s;
    }
    void updateQuadWithParticleNewPositionNewRotation(sQKParticle*, Point p, float r) override {
        drawn.push_back({p, r});
    }
    void update(float dt) override {
        drawn.clear();
        QKParticleSystem::update(dt);
    }
    std::vector<Drawn> drawn;
};
