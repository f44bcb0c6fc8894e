/*
 * Turns particles into coloured, textured quads in client memory and draws them through one index
 * buffer. Textures and frames are set through setSpriteFrames, which picks the texture and caches
 * each frame's geometry; an update then writes one quad per particle into slot particleIdx_, and
 * draw sends them together. initWithTotalParticles has to come first, since it allocates the quads
 * that the other steps write to. In an animated system removeParticleAtIndex keeps expired
 * particles until their last frame, stepping them at most once between two draws.
 */
#include "engine/QKParticleSystemQuad.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "engine/QKFastTrig.h"
#include "engine/QKGL.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

GRUMBO_REGISTER_CLASS(QKParticleSystemQuad, QKParticleSystem);

namespace {
// The whole texture, v growing downwards, and corners ±0.5.
const qkSpriteFrameCahcedInfo kDefaultGeometry{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {-0.5f, -0.5f}, {0.5f, 0.5f}};
}  // namespace

QKParticleSystemQuad::QKParticleSystemQuad() = default;

QKParticleSystemQuad::~QKParticleSystemQuad() {
    spriteFrames_.clear();
    indexesID_.reset();
}

bool QKParticleSystemQuad::initWithTotalParticles(unsigned n) {
    if (!QKParticleSystem::initWithTotalParticles(n)) return false;  // caps the capacity
    n = totalParticles_;
    // Even a capacity of zero gets one slot, so a null array below can only mean a failed
    // allocation.
    const size_t slots = n ? n : 1;
    quads_.reset(new (std::nothrow) qkV2F_C4F_T2F_Quad[slots]());
    indices_.reset(new (std::nothrow) uint16_t[slots * 6]());
    if (!quads_ || !indices_) {
        quads_.reset();
        indices_.reset();
        QKLog("particle system: no memory for the quads of %u particles", n);
        return false;
    }
    initIndices();
    return true;
}

void QKParticleSystemQuad::initIndices() {
    // Indices are 16 bits wide, so the capacity must stay within 16384 quads: the highest index is
    // then 4 × 16383 + 3 = 65535.
    qkFillQuadIndices(indices_.get(), totalParticles_);
    indexesID_.reset();
    // Made now when a context is current, else on the first draw.
    if (indexesID_.setData(indices_.get(), sizeof(uint16_t) * 6 * totalParticles_, GL_STATIC_DRAW))
        indexesID_.unbind();
}

void QKParticleSystemQuad::setValuesFromDictionary(const Dictionary* d) {
    // The base goes first because frame dictionaries are cut from texture_ and scaled by
    // deviceFactor_ as they stand when the entries are read.
    QKParticleSystem::setValuesFromDictionary(d);
    if (!d) return;
    if (d->stringValueForKeyDefaultValue("framesOption", "") == "Animated") {
        animated_ = true;
        forcedFadeOut_ = false;
    }
    const Value& frames = d->objectForKey("spriteFrame");
    if (const Array* a = frames.array()) setDisplayFrameNames(a);
    else if (frames.isString()) setDisplayFrameNamed(frames);
}

// ---- texture and frames --------------------------------------------------------------------------

void QKParticleSystemQuad::setTexture(QKTexture2D* texture) {
    if (!texture) {
        setSpriteFrames({});
        return;
    }
    setTextureWithRect(texture, Rect(Point(), texture->contentSize()));
}

void QKParticleSystemQuad::setTextureWithRect(QKTexture2D* texture, const Rect& rect) {
    // The new frame lives in a temporary Ptr until this call returns; setDisplayFrame wraps it in
    // a Ptr of its own before then.
    setDisplayFrame(QKSpriteFrame::frameWithTextureRect(texture, rect).get());
}

void QKParticleSystemQuad::setDisplayFrame(QKSpriteFrame* frame) {
    if (!frame) {
        QKLog("particle system: no frame to show");
        return;
    }
    setSpriteFrames({Ptr<QKSpriteFrame>(frame)});
}

void QKParticleSystemQuad::setDisplayFrameNamed(const Value& entry) {
    auto one = Array::create({entry});
    setDisplayFrameNames(one.get());
}

// Collects the usable entries, then replaces the whole frame list at once. Dictionary entries
// share the texture_ present on entry, since it changes only in setSpriteFrames at the end. If no
// entry is usable, the list becomes empty and the system loses its texture as well.
void QKParticleSystemQuad::setDisplayFrameNames(const Array* entries) {
    std::vector<Ptr<QKSpriteFrame>> frames;
    const float f = deviceFactor_;
    for (const Value& e : entries ? entries->items() : std::vector<Value>{}) {
        if (const Dictionary* d = e.dictionary()) {
            const Rect r = rectFromString(d->stringValueForKeyDefaultValue("rect", ""));
            const Rect rect(r.origin * f, r.size * f);
            const Point offset = pointFromString(d->stringValueForKeyDefaultValue("offset", "")) * f;
            Size source = sizeFromString(d->stringValueForKeyDefaultValue("sourceSize", "")) * f;
            // Without a source size the frame counts as untrimmed: a 40×20 rect is then its own
            // original size.
            if (source == Size()) source = rect.size;
            frames.push_back(QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(
                texture_.get(), rect, d->boolValueForKeyDefaultValue("rotated", false), offset, source));
        } else if (e.isString()) {
            if (QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(e.str()))
                frames.push_back(Ptr<QKSpriteFrame>(frame));
        } else {
            QKLog("particle system: a sprite frame entry is neither a dictionary nor a name");
        }
    }
    setSpriteFrames(frames);
}

void QKParticleSystemQuad::setSpriteFrames(const std::vector<Ptr<QKSpriteFrame>>& frames) {
    spriteFrames_.clear();
    for (const auto& f : frames)
        if (f) spriteFrames_.push_back(f);
    // The geometry cache must be rebuilt before prebuildTexCoords, which reads it. draw binds only
    // texture_, the first frame's, so the other frames have to lie on that same texture.
    if (!spriteFrames_.empty()) {
        texture_ = spriteFrames_.front()->texture();
        updateSpriteFramesCachedInfo();
        prebuildTexCoords();
        resetFrameIndex();
    } else {
        texture_ = nullptr;
        updateSpriteFramesCachedInfo();
    }
}

void QKParticleSystemQuad::updateSpriteFramesCachedInfo() {
    spriteFramesCachedInfo_.clear();
    for (const auto& frame : spriteFrames_) {
        qkSpriteFrameCahcedInfo info = kDefaultGeometry;
        info.texQuad = frame->texQuad();
        const Rect rr = frame->relativeRect();
        const float ow = frame->originalSize().width, oh = frame->originalSize().height;
        // Corners are divided by the longer side, so that side spans the particle size and the
        // shape is kept. A 64×32 frame with a relative rect of (0, 0, 1, 1) gets the corners
        // (-0.5, -0.25) and (0.5, 0.25). A size of zero keeps the default ±0.5 instead of dividing
        // by zero.
        const float m = std::max(ow, oh);
        if (m > 0) {
            info.lowerLeft = Point((rr.origin.x - 0.5f) * ow / m, (rr.origin.y - 0.5f) * oh / m);
            info.upperRight = Point((rr.origin.x + rr.size.width - 0.5f) * ow / m,
                                    (rr.origin.y + rr.size.height - 0.5f) * oh / m);
        }
        spriteFramesCachedInfo_.push_back(info);
    }
}

void QKParticleSystemQuad::prebuildTexCoords() {
    // Only a single frame can be written ahead, since with several each particle has its own. The
    // update writes the coordinates again, with the particle's flips.
    if (spriteFrames_.size() != 1 || spriteFramesCachedInfo_.empty()) return;
    const qkTex2FQuad& t = spriteFramesCachedInfo_.front().texQuad;
    for (unsigned i = 0; i < totalParticles_; ++i) {
        qkV2F_C4F_T2F_Quad& q = quads_[i];
        q.tl.texCoords = t.tl;
        q.bl.texCoords = t.bl;
        q.tr.texCoords = t.tr;
        q.br.texCoords = t.br;
    }
}

void QKParticleSystemQuad::resetFrameIndex() {
    const auto count = static_cast<unsigned>(spriteFrames_.size());
    if (count < 2) return;
    for (unsigned i = 0; i < particleCount_; ++i)
        if (particles_[i].frameIndex >= count) particles_[i].frameIndex = Random::next32() % count;
}

const qkSpriteFrameCahcedInfo& QKParticleSystemQuad::cachedInfoForFrame(unsigned frameIndex) const {
    const size_t n = spriteFramesCachedInfo_.size();
    if (n == 0) return kDefaultGeometry;
    // With one frame any index means 0; with more, an index past the end is held to the last, so
    // index 7 of 4 frames gives frame 3.
    return spriteFramesCachedInfo_[std::min<size_t>(n > 1 ? frameIndex : 0, n - 1)];
}

// ---- particles --------------------------------------------------------------------------------

void QKParticleSystemQuad::initParticle(sQKParticle* p) {
    QKParticleSystem::initParticle(p);
    const auto count = static_cast<unsigned>(spriteFrames_.size());
    // Animated particles start at frame 0, because removeParticleAtIndex steps them forward from
    // there.
    p->frameIndex = (count >= 2 && !animated_) ? Random::next32() % count : 0;
}

void QKParticleSystemQuad::removeParticleAtIndex(unsigned index) {
    if (index >= particleCount_) return;
    sQKParticle& p = particles_[index];
    // Without frames this wraps to the largest unsigned value, so the test below asks for an empty
    // list before it compares.
    const auto last = static_cast<unsigned>(spriteFrames_.size()) - 1;
    if (!animated_ || spriteFrames_.empty() || p.frameIndex >= last) {
        QKParticleSystem::removeParticleAtIndex(index);
        return;
    }
    // The end frames: one per 1/24 s below zero; the particle stays, frozen, for this frame.
    p.timeToLive = std::min(0.0f, p.timeToLive);
    if (!p.keptAlive) {
        // Whole frame times past zero become frame steps and the remainder is carried over. At
        // -0.1 s, n is 2, the time becomes about -0.0167 s and frame 0 moves on to 2. keptAlive
        // then blocks a further step until draw clears it.
        const auto n = static_cast<unsigned>(-p.timeToLive / kQKParticleEndFrameTime);
        p.timeToLive += static_cast<float>(n) * kQKParticleEndFrameTime;
        p.frameIndex = std::min(p.frameIndex + n, last);  // a long step lands on the last frame
        p.keptAlive = true;
    }
}

void QKParticleSystemQuad::updateQuadWithParticleNewPositionNewRotation(sQKParticle* p, Point P, float rho) {
    if (particleIdx_ >= totalParticles_) return;  // called outside an update's loop
    qkV2F_C4F_T2F_Quad& q = quads_[particleIdx_];
    const qkColor4F& A = totalAmbientColor_;
    // The ambient alpha enters the colour channels only when colours are premultiplied: red 1 with
    // ambient red 0.5 and alpha 0.5 gives 0.25, otherwise 0.5. The particle's own alpha is not
    // multiplied into its colour here.
    const float alphaFactor = colorsPlemultiplied() ? A.a : 1;
    const qkColor4F c{p->color.r * A.r * alphaFactor, p->color.g * A.g * alphaFactor, p->color.b * A.b * alphaFactor,
                      p->color.a * A.a};
    q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;

    const qkSpriteFrameCahcedInfo& g = cachedInfoForFrame(p->frameIndex);
    qkSetParticleQuadTexCoords(q, g.texQuad, p->flipX, p->flipY);

    float k = p->size, s = 0;
    if (rho != 0) {
        // Degrees become radians, negated so that a positive rotation turns clockwise with y
        // upwards. At 90 degrees and size 10, k is about 0 and s about -10, which takes the corner
        // (0.5, 0.5) to (5, -5).
        const float theta = -rho * 0.017453292f;
        k = qkFastCos(theta) * p->size;
        s = qkFastSin(theta) * p->size;
    }
    const float x1 = g.lowerLeft.x, y1 = g.lowerLeft.y, x2 = g.upperRight.x, y2 = g.upperRight.y;
    const float sx = p->xScale, sy = p->yScale;
    // The scales act after the rotation, along the axes of the position and not those of the
    // turned quad.
    q.bl.vertices = {P.x + sx * (k * x1 - s * y1), P.y + sy * (s * x1 + k * y1)};
    q.br.vertices = {P.x + sx * (k * x2 - s * y1), P.y + sy * (s * x2 + k * y1)};
    q.tl.vertices = {P.x + sx * (k * x1 - s * y2), P.y + sy * (s * x1 + k * y2)};
    q.tr.vertices = {P.x + sx * (k * x2 - s * y2), P.y + sy * (s * x2 + k * y2)};
}

// ---- drawing ----------------------------------------------------------------------------------

void QKParticleSystemQuad::draw() {
    if (particleIdx_ == 0) return;
    // Cleared before the context test, so animated particles can go on stepping through their
    // frames while there is no context to draw in.
    for (unsigned i = 0; i < particleCount_; ++i) particles_[i].keptAlive = false;
    // Only the quads the last update wrote (particles added since have none yet).
    const unsigned count = std::min(particleIdx_, particleCount_);
    if (count == 0 || !qkGLContextIsCurrent()) return;
    QKTexture2D::bindTexture(texture_ ? texture_->name() : 0);
    const auto* base = reinterpret_cast<const uint8_t*>(quads_.get());
    constexpr GLsizei stride = sizeof(qkV2F_C4F_T2F);
    // These pointers are addresses in client memory, which GL takes as such only while no array
    // buffer is bound.
    glVertexPointer(2, GL_FLOAT, stride, base + offsetof(qkV2F_C4F_T2F, vertices));
    glColorPointer(4, GL_FLOAT, stride, base + offsetof(qkV2F_C4F_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV2F_C4F_T2F, texCoords));
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    if (!indexesID_.bind()) {
        // First draw, or a new context: the indices go up again.
        if (!indexesID_.setData(indices_.get(), sizeof(uint16_t) * 6 * totalParticles_, GL_STATIC_DRAW)) return;
    }
    // Null is an offset of zero into the bound index buffer. Unbinding it afterwards keeps later
    // draws with client-side indices from having their pointers read as offsets.
    qkDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
    indexesID_.unbind();
}
