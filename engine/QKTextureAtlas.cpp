/*
 * Edits are made in a client-memory array of quads and widen a single dirty range; GL sees them
 * when a draw uploads that range or reads the array itself. The index data depends on the capacity
 * alone, so it is rebuilt on a resize or a context change, not on an edit. Buffer names count only
 * in the context they were made in: a draw first checks this, then remakes the index buffer and,
 * if wanted, the vertex buffer. Code that writes through quads() has to mark the indices it
 * touched, or the vertex buffer keeps the old data.
 */
#include "engine/QKTextureAtlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/QKGL.h"
#include "engine/QKGLBuffer.h"
#include "engine/QKTextureCache.h"
#include "platform/Log.h"

// Location means nothing while the length is 0, so clearing the length alone empties a range. The
// union also takes in the gap: {3, 2} with index 7 gives start 3 and end max(5, 8) = 8, so {3, 5}.
qkRange qkRangeAddIndex(qkRange r, unsigned i) {
    if (r.length == 0) return {i, 1};
    const unsigned start = std::min(r.location, i);
    const unsigned end = std::max(r.location + r.length, i + 1);
    return {start, end - start};
}

Ptr<QKTextureAtlas> QKTextureAtlas::textureAtlasWithFileCapacity(const std::string& file, unsigned capacity) {
    auto a = make<QKTextureAtlas>();
    return a->initWithFileCapacity(file, capacity) ? a : Ptr<QKTextureAtlas>();
}

Ptr<QKTextureAtlas> QKTextureAtlas::textureAtlasWithTextureCapacity(QKTexture2D* texture, unsigned capacity) {
    auto a = make<QKTextureAtlas>();
    return a->initWithTextureCapacity(texture, capacity) ? a : Ptr<QKTextureAtlas>();
}

QKTextureAtlas::~QKTextureAtlas() {
    std::free(quads_);
    std::free(indices_);
    deleteBuffer(vbo_);
    deleteBuffer(ibo_);
}

// Deleting a buffer name is right only in the context that made it; elsewhere the same number may
// belong to another object.
bool QKTextureAtlas::ownsGLObjects() const {
    return context_ && context_ == GLContext::current() && qkGLContextIsCurrent();
}

void QKTextureAtlas::adoptCurrentContext() {
    // Names made in another (or a lost) context mean nothing in this one.
    if (context_ == GLContext::current()) return;
    // The old names are dropped, not deleted, because a glDeleteBuffers here would act on the new
    // context. Zero makes the callers generate fresh ones.
    ibo_ = vbo_ = 0;
    context_ = GLContext::current();
}

// Clears the caller's name even when nothing could be deleted, so a stale name is not used again.
void QKTextureAtlas::deleteBuffer(GLuint& buffer) {
    if (buffer && ownsGLObjects()) glDeleteBuffers(1, &buffer);
    buffer = 0;
}

bool QKTextureAtlas::initWithFileCapacity(const std::string& file, unsigned capacity) {
    QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(file);
    if (!t) return false;  // logged by the loader
    return initWithTextureCapacity(t, capacity);
}

bool QKTextureAtlas::initWithTextureCapacity(QKTexture2D* texture, unsigned capacity) {
    if (quads_ || indices_) {
        QKLog("texture atlas is made already");
        return false;
    }
    // The limit is 16384 quads of four vertices, whose last vertex is 65535, the largest GLushort.
    if (capacity > kQKTextureAtlasMaxQuads) {
        QKLog("texture atlas of %u quads exceeds the %u that 16-bit indices reach", capacity, kQKTextureAtlasMaxQuads);
        return false;
    }
    texture_ = texture;
    totalQuads_ = 0;
    // Capacity 0 is allowed and leaves both arrays null; resizeCapacity can grow such an atlas
    // later, since realloc of null allocates.
    if (capacity) {
        quads_ = static_cast<qkV3F_C4B_T2F_Quad*>(std::calloc(capacity, sizeof(qkV3F_C4B_T2F_Quad)));
        indices_ = static_cast<GLushort*>(std::calloc(static_cast<size_t>(capacity) * 6, sizeof(GLushort)));
        if (!quads_ || !indices_) {
            QKLog("no memory for a texture atlas of %u quads", capacity);
            std::free(quads_);
            std::free(indices_);
            quads_ = nullptr;
            indices_ = nullptr;
            return false;
        }
    }
    capacity_ = capacity;
    initIndices();
    return true;
}

void QKTextureAtlas::initIndices() {
    qkFillQuadIndices(indices_, capacity_);
    if (!qkGLContextIsCurrent()) return;  // drawn from client memory until a context exists
    adoptCurrentContext();
    // An existing name is kept and glBufferData gives it new storage, so a resize needs no second
    // index buffer.
    if (!ibo_) glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_) * 6 * sizeof(GLushort), indices_,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// The index is checked against the capacity, not the quads in use. With 3 quads, writing index 5
// raises the total to 6, and slots 3 and 4 are then drawn with what they hold.
bool QKTextureAtlas::updateQuadAtIndex(const qkV3F_C4B_T2F_Quad& quad, unsigned i) {
    if (i >= capacity_) {
        QKLog("texture atlas: quad %u is outside its %u quads", i, capacity_);
        return false;
    }
    quads_[i] = quad;
    totalQuads_ = std::max(totalQuads_, i + 1);
    addIndexToDirtyRange(i);
    return true;
}

bool QKTextureAtlas::insertQuadAtIndex(const qkV3F_C4B_T2F_Quad& quad, unsigned i) {
    if (totalQuads_ >= capacity_) {
        QKLog("texture atlas full (%u quads): quad not inserted", capacity_);
        return false;
    }
    // Inserting at the total itself appends and moves nothing; anything higher would leave a gap.
    if (i > totalQuads_) {
        QKLog("texture atlas: cannot insert at %u behind its %u quads", i, totalQuads_);
        return false;
    }
    std::memmove(quads_ + i + 1, quads_ + i, (totalQuads_ - i) * sizeof(qkV3F_C4B_T2F_Quad));
    ++totalQuads_;
    quads_[i] = quad;
    addIndexToDirtyRange(i);
    // Each quad behind the insertion point moved, so the range must reach the new end. Inserting
    // at 1 among 4 quads shifts 1..3 to 2..4 and marks 1 to 4.
    addIndexToDirtyRange(totalQuads_ - 1);
    return true;
}

// Moves one quad and closes up behind it, keeping the order of the others. From 1 to 3, quads 2
// and 3 slide down to 1 and 2 before the saved quad is written to 3. Marking both ends covers the
// slots between them.
bool QKTextureAtlas::insertQuadFromIndexAtIndex(unsigned from, unsigned to) {
    if (from == to) return true;
    if (from >= totalQuads_ || to >= totalQuads_) {
        QKLog("texture atlas: cannot move quad %u to %u among %u quads", from, to, totalQuads_);
        return false;
    }
    const qkV3F_C4B_T2F_Quad moved = quads_[from];
    if (from < to) std::memmove(quads_ + from, quads_ + from + 1, (to - from) * sizeof(qkV3F_C4B_T2F_Quad));
    else std::memmove(quads_ + to + 1, quads_ + to, (from - to) * sizeof(qkV3F_C4B_T2F_Quad));
    quads_[to] = moved;
    addIndexToDirtyRange(from);
    addIndexToDirtyRange(to);
    return true;
}

bool QKTextureAtlas::removeQuadAtIndex(unsigned i) {
    if (i >= totalQuads_) {
        QKLog("texture atlas: no quad %u among %u quads", i, totalQuads_);
        return false;
    }
    std::memmove(quads_ + i, quads_ + i + 1, (totalQuads_ - i - 1) * sizeof(qkV3F_C4B_T2F_Quad));
    --totalQuads_;
    addIndexToDirtyRange(i);
    // The quads behind the gap moved down one slot. Removing 1 of 5 leaves 4 and marks 1 to 3;
    // when the last quad goes, the total is 0 and there is no end to mark.
    if (totalQuads_) addIndexToDirtyRange(totalQuads_ - 1);
    return true;
}

void QKTextureAtlas::removeAllQuads() {
    totalQuads_ = 0;
    zeroDirtyRange();
}

bool QKTextureAtlas::resizeCapacity(unsigned n) {
    if (n == capacity_) return true;
    if (n > kQKTextureAtlasMaxQuads) {
        QKLog("texture atlas cannot grow to %u quads: 16-bit indices reach %u", n, kQKTextureAtlasMaxQuads);
        return false;
    }
    if (n == 0) {
        std::free(quads_);
        std::free(indices_);
        quads_ = nullptr;
        indices_ = nullptr;
    } else {
        // Reallocated one after the other: a failure leaves the atlas as it was.
        auto* q = static_cast<qkV3F_C4B_T2F_Quad*>(std::realloc(quads_, n * sizeof(qkV3F_C4B_T2F_Quad)));
        if (!q) {
            QKLog("no memory to resize the texture atlas to %u quads", n);
            return false;
        }
        quads_ = q;
        auto* idx = static_cast<GLushort*>(std::realloc(indices_, static_cast<size_t>(n) * 6 * sizeof(GLushort)));
        if (!idx) {
            QKLog("no memory to resize the texture atlas to %u quads", n);
            return false;  // the larger quad array is harmless; the capacity stays
        }
        indices_ = idx;
        // realloc leaves the added slots undefined. They are zeroed as calloc does at the start,
        // because an update at a high index can bring skipped slots into use.
        if (n > capacity_) std::memset(static_cast<void*>(quads_ + capacity_), 0, (n - capacity_) * sizeof(qkV3F_C4B_T2F_Quad));
    }
    totalQuads_ = std::min(totalQuads_, n);
    capacity_ = n;
    // The dirty range must not reach past the new end: {10, 10} cut to a capacity of 15 becomes
    // {10, 5}, and a range starting at 15 or later becomes empty.
    if (dirtyRange_.length && dirtyRange_.location + dirtyRange_.length > n) {
        dirtyRange_.length = dirtyRange_.location < n ? n - dirtyRange_.location : 0;
    }
    initIndices();
    // glBufferSubData cannot enlarge a buffer, so the vertex buffer is deleted and made again at
    // the new capacity. Both calls are needed, as setUsesVBO ignores a value that is set already.
    if (usesVBO_) {
        setUsesVBO(false);
        setUsesVBO(true);
    }
    return true;
}

// A null source copies nothing but still sets the number of quads in use, for a caller that filled
// quads() itself.
void QKTextureAtlas::setQuads(const qkV3F_C4B_T2F_Quad* quads, unsigned n) {
    n = std::min(n, capacity_);
    if (quads && n) std::memcpy(quads_, quads, n * sizeof(qkV3F_C4B_T2F_Quad));
    totalQuads_ = n;
    dirtyRange_ = n ? qkRange{0, n} : qkRange{};
}

void QKTextureAtlas::setUsesVBO(bool on) {
    if (on == usesVBO_) return;
    usesVBO_ = on;
    if (!on) {
        deleteBuffer(vbo_);
        return;
    }
    if (!qkGLContextIsCurrent()) return;  // made at the first draw
    adoptCurrentContext();
    if (!vbo_) glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Uploads the whole capacity, not just the quads in use, so later partial uploads have storage
    // to write to. That covers pending changes too, hence the cleared range.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_) * sizeof(qkV3F_C4B_T2F_Quad), quads_,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    zeroDirtyRange();
}

// Writes to whatever is bound to GL_ARRAY_BUFFER, so vbo_ must be bound before the call.
void QKTextureAtlas::updateVBO() {
    if (!dirtyRange_.length || !vbo_) return;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(dirtyRange_.location * sizeof(qkV3F_C4B_T2F_Quad)),
                    static_cast<GLsizeiptr>(dirtyRange_.length * sizeof(qkV3F_C4B_T2F_Quad)),
                    quads_ + dirtyRange_.location);
    dirtyRange_.length = 0;
}

void QKTextureAtlas::drawNumberOfQuads(unsigned n) {
    n = std::min(n, capacity_);
    if (!n || !quads_) return;
    // This comes before the vertex buffer check: after a context change initIndices zeroes vbo_ as
    // well, and that is what makes the next step rebuild it.
    if (!ownsGLObjects() || !ibo_) initIndices();
    if (usesVBO_ && !vbo_) {
        // The flag is cleared first because setUsesVBO(true) would otherwise return at once.
        usesVBO_ = false;
        setUsesVBO(true);
    }
    QKTexture2D::bindTexture(texture_ ? texture_->name() : 0);
    const bool fromBuffer = usesVBO_ && vbo_;
    // Offsets into the vertex buffer, or addresses in the quad array.
    const uintptr_t base = fromBuffer ? 0 : reinterpret_cast<uintptr_t>(quads_);
    // The gl*Pointer calls below take the buffer bound at that moment, so binding has to come
    // first; with none bound they read base as a client address.
    if (fromBuffer) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        updateVBO();
    }
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(base + offsetof(qkV3F_C4B_T2F, colors)));
    glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(base + offsetof(qkV3F_C4B_T2F, texCoords)));
    glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(base + offsetof(qkV3F_C4B_T2F, vertices)));
    if (ibo_) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // With an index buffer bound, the null pointer is offset 0 into it, not a missing array.
        qkDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
        qkDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, indices_);
    }
    // Left bound, the buffer would turn later client-memory pointers into offsets.
    if (fromBuffer) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

std::string QKTextureAtlas::description() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "<%s = %08lX | totalQuads =  %li>", className().c_str(),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)), static_cast<long>(totalQuads_));
    return buf;
}
