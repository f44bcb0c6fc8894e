/*
 * Keeps two parallel vertex arrays: base records in fractions of the sprite's quad, and the drawn
 * copies handed to GL. An edit changes a base record and then recomputes that vertex's drawn copy.
 * When the sprite's quad, texture rectangle or colour changes, the override lets QKSprite update
 * its own state first and then recomputes the matching attribute for the whole mesh. draw() sends
 * the drawn array through one index buffer, and a second time on another texture unit when there
 * is a specular map.
 */
#include "engine/QKWiredSprite.h"

#include <cstddef>

#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexParams.h"
#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(QKWiredSprite, QKSprite);

namespace {
// Read at draw time, so a new shift shows at the next draw without any vertex being rebuilt.
Point gSpecularShift;

// Turns a failed init into a null pointer, so callers of the factories need one null check and do
// not receive a half-initialised sprite.
template <class F>
Ptr<QKWiredSprite> makeWired(F&& init) {
    auto s = make<QKWiredSprite>();
    return init(*s) ? s : Ptr<QKWiredSprite>();
}

// Multiplies two channels with 255 standing for one. The product is formed in int, so it does not
// overflow, and the division truncates: 200 and 128 give 25600 / 255 = 100, while 255 leaves the
// other factor unchanged.
uint8_t scaled(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }
}  // namespace

Ptr<QKWiredSprite> QKWiredSprite::spriteWithFile(const std::string& file) {
    return makeWired([&](QKWiredSprite& s) { return s.initWithFile(file); });
}
Ptr<QKWiredSprite> QKWiredSprite::spriteWithTexture(QKTexture2D* texture) {
    return makeWired([&](QKWiredSprite& s) { return s.initWithTexture(texture); });
}
Ptr<QKWiredSprite> QKWiredSprite::spriteWithSpriteFrameName(const std::string& name) {
    return makeWired([&](QKWiredSprite& s) { return s.initWithSpriteFrameName(name); });
}

QKWiredSprite::QKWiredSprite() = default;
QKWiredSprite::~QKWiredSprite() { releaseWireData(); }

void QKWiredSprite::setSpecularShift(Point shift) { gSpecularShift = shift; }
Point QKWiredSprite::specularShift() { return gSpecularShift; }

// ---- the mesh ---------------------------------------------------------------------------------

void QKWiredSprite::generateWireFrameWithWidthHeight(unsigned w, unsigned h) {
    // Computed in 64 bits so a huge w or h cannot wrap round to a small count. The limit admits
    // indices 0 to 65535: 255 x 255 cells make exactly 65536 vertices and pass, 256 x 255 make
    // 65792 and are refused. A refusal returns before anything is touched, so an earlier mesh
    // stays.
    const unsigned long long vertices = (w + 1ull) * (h + 1ull);
    if (w == 0 || h == 0 || vertices > 65536) {
        QKLog("mesh sprite: a mesh of %u x %u cells cannot be drawn", w, h);
        return;
    }
    vertexCount_ = static_cast<unsigned>(vertices);
    // Every base record starts anew, so generating again discards earlier moves, z values and
    // vertex colours.
    wireFrameBase_.assign(vertexCount_, qkV3F_C4B_T2F{});
    wireFrame_.assign(vertexCount_, qkV3F_C4B_T2F{});
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (unsigned i = 0; i <= h; ++i) {
        for (unsigned k = 0; k <= w; ++k) {
            qkV3F_C4B_T2F& b = wireFrameBase_[i * (w + 1) + k];
            const float x = static_cast<float>(k) / fw, y = static_cast<float>(i) / fh;
            b.vertices = {x, y, 0};
            b.colors = {255, 255, 255, 255};
            // In a rotated frame the picture's width runs along the texture's v axis, so the
            // fractions are swapped: the bottom-right vertex (1, 0) takes texture fraction (0, 1).
            b.texCoords = rectRotated_ ? qkTex2F{y, x} : qkTex2F{x, y};
        }
    }
    // One strip over all rows, upper vertex first; two repeated indices join two rows.
    wireIndices_.clear();
    // Two indices per vertex column in each row, plus two per join: 2 x 2 cells need 2 * 3 * 2 + 2
    // = 14.
    wireIndices_.reserve(2 * (w + 1) * h + 2 * (h - 1));
    for (unsigned i = 0; i < h; ++i) {
        if (i > 0) {
            // Repeats the previous row's last index and the coming row's first one, which gives
            // triangles of no area between the rows. With 2 x 2 cells the strip is 3 0 4 1 5 2,
            // then 2 6, then 6 3 7 4 8 5. The join adds an even number of indices, so the winding
            // of the next row is unchanged.
            wireIndices_.push_back(static_cast<uint16_t>(i * (w + 1) - 1));
            wireIndices_.push_back(static_cast<uint16_t>((i + 1) * (w + 1)));
        }
        for (unsigned k = 0; k <= w; ++k) {
            wireIndices_.push_back(static_cast<uint16_t>((i + 1) * (w + 1) + k));
            wireIndices_.push_back(static_cast<uint16_t>(i * (w + 1) + k));
        }
    }
    indexCount_ = static_cast<unsigned>(wireIndices_.size());
    // The buffer is unbound after the upload because, while one is bound, GL reads index pointers
    // given by other drawing code as offsets into it. If the upload fails, draw() tries it again.
    if (ibo_.setData(wireIndices_.data(), wireIndices_.size() * sizeof(uint16_t), GL_STATIC_DRAW)) ibo_.unbind();
    updateWireFrameVertices();
    updateWireFrameTexCoords();
    updateWireFrameColors();
}

// The public editing calls pass through here, while the update...AtIndex methods index the arrays
// unchecked. Without a mesh the count is 0, so every index is refused.
bool QKWiredSprite::validVertex(unsigned n, const char* what) const {
    if (n < vertexCount_) return true;
    QKLog("mesh sprite: %s of vertex %u, the mesh has %u", what, n, vertexCount_);
    return false;
}

void QKWiredSprite::moveVertexAtIndexByByZOrder(unsigned n, Point d, float dz) {
    if (!validVertex(n, "move")) return;
    qkV3F_C4B_T2F& b = wireFrameBase_[n];
    // Turns points into a fraction of the content size: 10 points on a sprite 100 wide add 0.1. An
    // axis of size zero is left alone, which avoids a division by zero.
    if (contentSize_.width != 0) b.vertices.x += d.x / contentSize_.width;
    if (contentSize_.height != 0) b.vertices.y += d.y / contentSize_.height;
    b.vertices.z += dz;
    updateVertexPositionAtIndex(n);
}

void QKWiredSprite::setToVertexAtIndexZOrder(unsigned n, float z) {
    if (!validVertex(n, "z")) return;
    wireFrameBase_[n].vertices.z = z;
    updateVertexPositionAtIndex(n);
}

void QKWiredSprite::setColorForVertexAtIndex(qkColor4B color, unsigned n) {
    if (!validVertex(n, "colour")) return;
    wireFrameBase_[n].colors = color;
    updateVertexColorAtIndex(n);
}

Point QKWiredSprite::positionOfVertexAtIndex(unsigned n) const {
    if (!validVertex(n, "position")) return Point();
    const qkVertex3F& b = wireFrameBase_[n].vertices;
    return Point(contentSize_.width * b.x, contentSize_.height * b.y);
}

std::vector<qkVertex3F> QKWiredSprite::updateStartVertex() const {
    const qkVertex3F& bl = quad_.bl.vertices;
    const qkVertex3F& tr = quad_.tr.vertices;
    const float depth = 13 * qkContentScaleFactor();
    std::vector<qkVertex3F> rest(vertexCount_);
    for (unsigned n = 0; n < vertexCount_; ++n) {
        const qkVertex3F& b = wireFrameBase_[n].vertices;
        // Subtracting a half moves the origin to the quad's middle: on a quad 40 wide, base x 0.25
        // gives -10.
        rest[n] = {(tr.x - bl.x) * (b.x - 0.5f), (tr.y - bl.y) * (b.y - 0.5f), depth};
    }
    return rest;
}

void QKWiredSprite::updateVertexPositionAtIndexWithShiftAndZOrder(unsigned n, Point shift, int z) {
    if (!validVertex(n, "shift")) return;
    const qkVertex3F& bl = quad_.bl.vertices;
    const qkVertex3F& tr = quad_.tr.vertices;
    const qkVertex3F& b = wireFrameBase_[n].vertices;
    // Writes the drawn copy alone, so the base record still holds the rest place for the next call
    // to start from.
    wireFrame_[n].vertices = {bl.x + (tr.x - bl.x) * b.x + shift.x, bl.y + (tr.y - bl.y) * b.y + shift.y,
                              static_cast<float>(z)};
}

// ---- drawn vertices ----------------------------------------------------------------------------

void QKWiredSprite::updateVertexPositionAtIndex(unsigned n) {
    const qkVertex3F& bl = quad_.bl.vertices;
    const qkVertex3F& tr = quad_.tr.vertices;
    const qkVertex3F& b = wireFrameBase_[n].vertices;
    // Interpolates between two opposite corners, which is enough because the quad is taken as an
    // upright rectangle. A quad from x 10 to 50 puts base x 0.25 at 20. The z is taken over
    // unscaled.
    wireFrame_[n].vertices = {bl.x + b.x * (tr.x - bl.x), bl.y + b.y * (tr.y - bl.y), b.z};
}

void QKWiredSprite::updateVertexTexCoordAtIndex(unsigned n) {
    const qkTex2F& bl = quad_.bl.texCoords;
    const qkTex2F& tr = quad_.tr.texCoords;
    const qkTex2F& b = wireFrameBase_[n].texCoords;
    // Also works when tr is smaller than bl, as in a mirrored frame: the interpolation then simply
    // runs backwards.
    wireFrame_[n].texCoords = {bl.u + (tr.u - bl.u) * b.u, bl.v + (tr.v - bl.v) * b.v};
}

void QKWiredSprite::updateVertexColorAtIndex(unsigned n) {
    const qkColor4B& b = wireFrameBase_[n].colors;
    const qkColor4B& c = resultColor_;
    qkColor4B out{scaled(b.r, c.r), scaled(b.g, c.g), scaled(b.b, c.b), scaled(b.a, c.a)};
    // With premultiplied colours the vertex's own alpha has to go into red, green and blue too. A
    // white vertex of alpha 128 under an opaque white sprite becomes 128 in all four channels.
    if (colorsPlemultiplied()) {
        out.r = scaled(out.r, b.a);
        out.g = scaled(out.g, b.a);
        out.b = scaled(out.b, b.a);
    }
    wireFrame_[n].colors = out;
}

void QKWiredSprite::updateWireFrameVertices() {
    for (unsigned n = 0; n < vertexCount_; ++n) updateVertexPositionAtIndex(n);
}

void QKWiredSprite::updateWireFrameTexCoords() {
    for (unsigned n = 0; n < vertexCount_; ++n) updateVertexTexCoordAtIndex(n);
}

void QKWiredSprite::updateWireFrameColors() {
    for (unsigned n = 0; n < vertexCount_; ++n) updateVertexColorAtIndex(n);
}

void QKWiredSprite::releaseWireData() {
    wireFrameBase_.clear();
    wireFrame_.clear();
    wireIndices_.clear();
    // Zero counts send draw() back to the plain quad and make validVertex() refuse every index.
    vertexCount_ = indexCount_ = 0;
    ibo_.reset();
}

// ---- sprite operations ---------------------------------------------------------------------------

void QKWiredSprite::useSelfRender() {
    // The base call comes first because the mesh positions are derived from quad_. With no mesh
    // the rebuild loops run zero times, so these overrides can be called before one is generated.
    QKSprite::useSelfRender();
    updateWireFrameVertices();
}

void QKWiredSprite::setTextureRectRotatedUntrimmedSize(const Rect& rect, bool rotated, Size untrimmedSize) {
    QKSprite::setTextureRectRotatedUntrimmedSize(rect, rotated, untrimmedSize);
    updateWireFrameVertices();
}

void QKWiredSprite::updateTextureCoords(const Rect& rect) {
    QKSprite::updateTextureCoords(rect);
    updateWireFrameTexCoords();
}

void QKWiredSprite::updateVertexDataWithColor(qkColor4B color) {
    QKSprite::updateVertexDataWithColor(color);
    updateWireFrameColors();
}

// ---- drawing -----------------------------------------------------------------------------------

void QKWiredSprite::draw() {
    if (vertexCount_ == 0 || usesBatchNode_) {
        QKSprite::draw();
        return;
    }
    if (!qkGLContextIsCurrent()) return;
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    QKTexture2D::bindTexture(texture_ ? texture_->name() : 0);
    // These are client memory addresses: no array buffer may be bound here, and wireFrame_ must
    // not be resized before the last draw call below.
    const auto* base = reinterpret_cast<const uint8_t*>(wireFrame_.data());
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, texCoords));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(qkV3F_C4B_T2F, colors));
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, vertices));
    // When the buffer cannot be bound, the indices are uploaded again from the kept copy. The null
    // index pointer in the draw calls means byte 0 of this bound buffer.
    if (!ibo_.bind() && !ibo_.setData(wireIndices_.data(), wireIndices_.size() * sizeof(uint16_t), GL_STATIC_DRAW))
        return;
    const auto count = static_cast<GLsizei>(indexCount_);
    qkDrawElements(GL_TRIANGLE_STRIP, count, GL_UNSIGNED_SHORT, nullptr);

    const int unit = QKTexture2D::currentTextureUnit();
    if (specularMap_) QKTexture2D::pushTextureUnit();
    // The second pass runs only if the push really moved to another unit. Otherwise the settings
    // below would hit the unit that holds the sprite's own texture.
    if (specularMap_ && QKTexture2D::currentTextureUnit() != unit) {
        qkApplyBlendType(QKBlendAdditive, colorsPlemultiplied());
        // The map's colour weighted by the vertex alpha.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_ALPHA);
        specularMap_->bind();
        // Each vertex's position is its map coordinate, carried to world space and into the map.
        glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, vertices));
        AffineTransform toTexture = spriteToTextureTransform();
        // The shift is in the transform's input units, so it is scaled before being added to the
        // translation: with a = 1/256, a shift of 64 moves the map by a quarter of its width.
        toTexture.tx += toTexture.a * gSpecularShift.x;
        toTexture.ty += toTexture.d * gSpecularShift.y;
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        qkGLMultAffineTransform(nodeToWorldTransform().concat(toTexture));
        qkDrawElements(GL_TRIANGLE_STRIP, count, GL_UNSIGNED_SHORT, nullptr);
        glPopMatrix();
        // The matrix mode and the unit's environment settings go back to what later drawing
        // expects, before the unit is popped.
        glMatrixMode(GL_MODELVIEW);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
        QKTexture2D::popTextureUnit();
    }
    ibo_.unbind();
}
