/*
 * Keeps one GL buffer name together with the context it was made in and the byte size of its
 * storage. The setters and bind go through isValid, which drops a name from another context, so
 * setData has to run again before setSubData or bind can succeed there.
 */
#include "engine/QKGLBuffer.h"

#include "engine/QKGL.h"

bool QKGLBuffer::isValid() {
    if (!name_) return false;
    if (context_ == GLContext::current() && qkGLContextIsCurrent()) return true;
    // Made in a context that is gone or not current: the name is not ours here.
    name_ = 0;
    size_ = 0;
    context_ = nullptr;
    return false;
}

bool QKGLBuffer::setData(const void* data, size_t bytes, GLenum usage) {
    if (!qkGLContextIsCurrent()) return false;
    if (!isValid()) {
        // isValid has zeroed a stale name by now, so a new one is made and tied to the current
        // context.
        glGenBuffers(1, &name_);
        context_ = GLContext::current();
    }
    glBindBuffer(target_, name_);
    glBufferData(target_, static_cast<GLsizeiptr>(bytes), data, usage);
    size_ = bytes;
    return true;
}

bool QKGLBuffer::setSubData(size_t offset, const void* data, size_t bytes) {
    if (!isValid() || offset + bytes > size_) return false;
    glBindBuffer(target_, name_);
    // An empty write inside the range succeeds and still leaves the buffer bound.
    if (bytes) glBufferSubData(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    return true;
}

bool QKGLBuffer::bind() {
    if (!isValid()) return false;
    glBindBuffer(target_, name_);
    return true;
}

void QKGLBuffer::unbind() const {
    if (qkGLContextIsCurrent()) glBindBuffer(target_, 0);
}

void QKGLBuffer::reset() {
    // In another context the same number could belong to a different buffer, so the name is then
    // only forgotten.
    if (name_ && context_ == GLContext::current() && qkGLContextIsCurrent()) glDeleteBuffers(1, &name_);
    name_ = 0;
    size_ = 0;
    context_ = nullptr;
}

// Quad 1 gives 4, 5, 6 and 7, 6, 5. Sixteen-bit indices reach as far as quad 16383, whose last
// corner is 16383 × 4 + 3 = 65535.
void qkFillQuadIndices(uint16_t* out, unsigned quads) {
    for (unsigned i = 0; i < quads; ++i) {
        const auto v = static_cast<uint16_t>(i * 4);
        uint16_t* idx = out + size_t(i) * 6;
        idx[0] = v;
        idx[1] = static_cast<uint16_t>(v + 1);
        idx[2] = static_cast<uint16_t>(v + 2);
        idx[3] = static_cast<uint16_t>(v + 3);
        idx[4] = static_cast<uint16_t>(v + 2);
        idx[5] = static_cast<uint16_t>(v + 1);
    }
}
