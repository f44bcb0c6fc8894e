// A GL buffer object (vertices or indices) that belongs to the context it was made
// in: it is made on first use with a current context, deleted only while that
// context is current, and made anew when another context is current (the old name
// means nothing there). Without a current context every call does nothing.
#pragma once

#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>

class GLContext;

class QKGLBuffer {
public:
    // GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
    explicit QKGLBuffer(GLenum target) : target_(target) {}
    ~QKGLBuffer() { reset(); }
    QKGLBuffer(const QKGLBuffer&) = delete;
    QKGLBuffer& operator=(const QKGLBuffer&) = delete;

    // True when the buffer exists in the current context (its storage is what was last
    // set there). A buffer of another context is forgotten, so the caller uploads again.
    bool isValid();
    // Binds the buffer (made when missing) and gives it storage of that size, filled from
    // data (or undefined when data is null). Stays bound. False without a context.
    bool setData(const void* data, size_t bytes, GLenum usage);
    // Binds the valid buffer and writes part of it. False when it is not valid or the
    // range lies outside its storage.
    bool setSubData(size_t offset, const void* data, size_t bytes);
    // Binds the valid buffer; false (and nothing bound) otherwise.
    bool bind();
    void unbind() const;
    // Deletes the buffer (when its context is current) and forgets it.
    void reset();

    GLuint name() const { return name_; }
    size_t size() const { return size_; }

private:
    GLenum target_;
    GLuint name_ = 0;
    size_t size_ = 0;
    GLContext* context_ = nullptr;
};

// The indices of quads drawn as triangles: for quad i, 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1
// (its corners bl, br, tl, tr: the triangles bl-br-tl and tr-tl-br). `out` holds 6 per quad.
void qkFillQuadIndices(uint16_t* out, unsigned quads);
