/*
 * Draws particles as GL points instead of textured quads. Each call of the position hook writes
 * one point into the slot that particleIdx_ names, and draw sends the first particleIdx_ points,
 * so that counter is both the write position during an update and the draw count afterwards.
 */
#include "engine/QKParticleSystemPixel.h"

#include <cstddef>
#include <new>

#include "engine/QKGL.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(QKParticleSystemPixel, QKParticleSystem);

bool QKParticleSystemPixel::initWithTotalParticles(unsigned n) {
    if (!QKParticleSystem::initWithTotalParticles(n)) return false;  // caps the capacity
    n = totalParticles_;
    vertices_.reset(new (std::nothrow) qkPointSprite[n ? n : 1]());
    if (!vertices_) {
        QKLog("particle system: no memory for the points of %u particles", n);
        return false;
    }
    return true;
}

void QKParticleSystemPixel::updateQuadWithParticleNewPositionNewRotation(sQKParticle* p, Point position, float) {
    if (particleIdx_ >= totalParticles_) return;  // called outside an update's loop
    qkPointSprite& v = vertices_[particleIdx_];
    v.x = position.x;
    v.y = position.y;
    v.color = p->color;
    v.size = p->size;
}

void QKParticleSystemPixel::draw() {
    if (particleIdx_ == 0 || !qkGLContextIsCurrent()) return;
    // Points carry no texture coordinates, so texturing goes off and the point-size array on. The
    // end of draw undoes both, because other draws, such as that of QKParticleSystemQuad, set
    // their pointers without enabling the arrays.
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
    const auto* base = reinterpret_cast<const uint8_t*>(vertices_.get());
    constexpr GLsizei stride = sizeof(qkPointSprite);
    glVertexPointer(2, GL_FLOAT, stride, base + offsetof(qkPointSprite, x));
    glColorPointer(4, GL_FLOAT, stride, base + offsetof(qkPointSprite, color));
    glPointSizePointerOES(GL_FLOAT, stride, base + offsetof(qkPointSprite, size));
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    qkDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(particleIdx_));
    glDisableClientState(GL_POINT_SIZE_ARRAY_OES);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}
