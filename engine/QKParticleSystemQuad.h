// The renderer of every particle system of the game: each particle is a textured,
// coloured quad, all drawn in one indexed draw call. Particles can show sprite frames
// of the system's texture, given as frame dictionaries in the particle file: one frame
// picked at random at birth, or, with the "Animated" option, frame 0 while alive and
// the remaining frames one per 1/24 s after the life has run out.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/QKGLBuffer.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKVertex.h"

struct qkVertex2F {
    float x = 0, y = 0;
};

// One particle vertex: position, float colour, texture coordinate (32 bytes).
struct qkV2F_C4F_T2F {
    qkVertex2F vertices;
    qkColor4F colors;
    qkTex2F texCoords;
};

// The four corners of a particle: bottom-left, bottom-right, top-left, top-right.
struct qkV2F_C4F_T2F_Quad {
    qkV2F_C4F_T2F bl, br, tl, tr;
};

// A frame's geometry, computed once per frame: its texture coordinates (tl, bl, tr,
// br) and the corners of its opaque rectangle in units of the particle size, relative
// to the particle centre.
struct qkSpriteFrameCahcedInfo {
    qkTex2FQuad texQuad;
    Point lowerLeft;
    Point upperRight;
};

static_assert(sizeof(qkV2F_C4F_T2F) == 32, "GL stride of a particle vertex");

// Writes a frame's texture coordinates into a particle's quad, mirrored for its flips.
inline void qkSetParticleQuadTexCoords(qkV2F_C4F_T2F_Quad& q, const qkTex2FQuad& t, bool flipX, bool flipY) {
    q.tl.texCoords = t.tl;
    q.bl.texCoords = t.bl;
    q.tr.texCoords = t.tr;
    q.br.texCoords = t.br;
    if (flipX) {
        std::swap(q.bl.texCoords.u, q.br.texCoords.u);
        std::swap(q.tl.texCoords.u, q.tr.texCoords.u);
    }
    if (flipY) {
        std::swap(q.bl.texCoords.v, q.tl.texCoords.v);
        std::swap(q.br.texCoords.v, q.tr.texCoords.v);
    }
}

// How long each end frame of an animated system shows, in seconds (1/24 s).
constexpr float kQKParticleEndFrameTime = 0.041666668f;

class QKParticleSystemQuad : public QKParticleSystem {
public:
    QKParticleSystemQuad();
    ~QKParticleSystemQuad() override;

    // The emitter's init, then the quads and the six indices of every slot.
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    // For slot i: 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1; uploaded once into an index buffer.
    void initIndices();
    // The emitter's keys, then "framesOption" and "spriteFrame".
    void setValuesFromDictionary(const Dictionary* dict) override;

    // ---- texture and frames ------------------------------------------------------------------
    // The whole texture as the one frame (no texture: no frames).
    void setTexture(QKTexture2D* texture) override;
    void setTextureWithRect(QKTexture2D* texture, const Rect& rect);
    void setDisplayFrame(QKSpriteFrame* frame);
    // setDisplayFrameNames with the one entry.
    void setDisplayFrameNamed(const Value& entry);
    // One frame per entry: a frame dictionary ("rect", "sourceSize", "offset", "rotated";
    // pixels of the current texture, times deviceFactor) makes a frame of the current
    // texture; a string names a frame of the sprite-frame cache. Other entries are skipped.
    void setDisplayFrameNames(const Array* entries);
    // Keeps a copy; the texture becomes the first frame's (none without frames).
    void setSpriteFrames(const std::vector<Ptr<QKSpriteFrame>>& frames);
    const std::vector<Ptr<QKSpriteFrame>>& spriteFrames() const { return spriteFrames_; }
    void updateSpriteFramesCachedInfo();
    void prebuildTexCoords();
    // Live particles whose frame is beyond the last get a random one.
    void resetFrameIndex();
    bool animated() const { return animated_; }
    void setAnimated(bool a) { animated_ = a; }

    // ---- particles and drawing -----------------------------------------------------------------
    void initParticle(sQKParticle* particle) override;
    void removeParticleAtIndex(unsigned index) override;
    void updateQuadWithParticleNewPositionNewRotation(sQKParticle* particle, Point newPosition,
                                                      float newRotation) override;
    void postStep() override {}
    void draw() override;

    const qkV2F_C4F_T2F_Quad* quads() const { return quads_.get(); }
    const uint16_t* indices() const { return indices_.get(); }
    // The geometry the particles of a frame use (the default one without frames).
    const qkSpriteFrameCahcedInfo& cachedInfoForFrame(unsigned frameIndex) const;


private:
    std::unique_ptr<qkV2F_C4F_T2F_Quad[]> quads_;
    std::unique_ptr<uint16_t[]> indices_;
    QKGLBuffer indexesID_{GL_ELEMENT_ARRAY_BUFFER};
    std::vector<Ptr<QKSpriteFrame>> spriteFrames_;
    std::vector<qkSpriteFrameCahcedInfo> spriteFramesCachedInfo_;
    bool animated_ = false;
};
