// An array of quads over one texture, drawn with one indexed draw call. The index
// pattern is fixed (quad i: 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1) and lives in a GL index
// buffer; the quads are drawn from client memory, or from a GL vertex buffer that
// receives only the range of quads changed since the last upload.
//
// Indices are 16-bit, so an atlas holds at most kQKTextureAtlasMaxQuads quads: it
// refuses to grow beyond that (and when memory runs out), keeping what it holds.
#pragma once

#include <GLES/gl.h>

#include <string>

#include "engine/QKTexture2D.h"
#include "engine/QKVertex.h"
#include "platform/GLContext.h"
#include "platform/Object.h"

constexpr unsigned kQKTextureAtlasMaxQuads = 65536 / 4;

struct qkRange {
    unsigned location = 0;
    unsigned length = 0;
    constexpr bool operator==(const qkRange& o) const { return location == o.location && length == o.length; }
};
// (i, 1) for an empty range, else the union of the range and (i, 1).
qkRange qkRangeAddIndex(qkRange range, unsigned i);

class QKTextureAtlas : public Object {
public:
    static Ptr<QKTextureAtlas> textureAtlasWithFileCapacity(const std::string& file, unsigned capacity);
    static Ptr<QKTextureAtlas> textureAtlasWithTextureCapacity(QKTexture2D* texture, unsigned capacity);

    QKTextureAtlas() = default;
    ~QKTextureAtlas() override;
    QKTextureAtlas(const QKTextureAtlas&) = delete;
    QKTextureAtlas& operator=(const QKTextureAtlas&) = delete;

    bool initWithFileCapacity(const std::string& file, unsigned capacity);
    bool initWithTextureCapacity(QKTexture2D* texture, unsigned capacity);

    // Each answers false (logged, nothing changed) for an index outside the atlas or,
    // for the insertion, a full atlas.
    bool updateQuadAtIndex(const qkV3F_C4B_T2F_Quad& quad, unsigned i);
    bool insertQuadAtIndex(const qkV3F_C4B_T2F_Quad& quad, unsigned i);
    bool insertQuadFromIndexAtIndex(unsigned from, unsigned to);
    bool removeQuadAtIndex(unsigned i);
    void removeAllQuads();
    // False when the capacity cannot be had; the atlas then keeps its quads and capacity.
    bool resizeCapacity(unsigned n);

    void setUsesVBO(bool on);
    bool usesVBO() const { return usesVBO_; }

    void drawQuads() { drawNumberOfQuads(totalQuads_); }
    void drawNumberOfQuads(unsigned n);

    void addIndexToDirtyRange(unsigned i) { dirtyRange_ = qkRangeAddIndex(dirtyRange_, i); }
    void zeroDirtyRange() { dirtyRange_.length = 0; }
    const qkRange& dirtyRange() const { return dirtyRange_; }
    void updateVBO();
    void initIndices();

    unsigned totalQuads() const { return totalQuads_; }
    unsigned capacity() const { return capacity_; }
    QKTexture2D* texture() const { return texture_.get(); }
    void setTexture(QKTexture2D* t) { texture_ = t; }
    qkV3F_C4B_T2F_Quad* quads() { return quads_; }
    const qkV3F_C4B_T2F_Quad* quads() const { return quads_; }
    // Copies n quads (at most the capacity) into the atlas; they become the quads in use.
    void setQuads(const qkV3F_C4B_T2F_Quad* quads, unsigned n);
    const GLushort* indices() const { return indices_; }

    std::string description() const override;

private:
    bool ownsGLObjects() const;
    void adoptCurrentContext();
    void deleteBuffer(GLuint& buffer);

    unsigned totalQuads_ = 0;
    unsigned capacity_ = 0;
    qkV3F_C4B_T2F_Quad* quads_ = nullptr;
    GLushort* indices_ = nullptr;
    Ptr<QKTexture2D> texture_;
    bool usesVBO_ = false;
    GLuint vbo_ = 0;
    qkRange dirtyRange_;
    GLuint ibo_ = 0;
    GLContext* context_ = nullptr;  // the context of the GL buffers
};
