// Many stroke nodes (textured ribbons along a path) that share one texture, drawn as
// one triangle strip from one vertex buffer. Consecutive strokes are joined by
// repeating each stroke's first and last vertex (empty triangles); only the part of
// the buffer from the first changed stroke onward is written again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/QKGLBuffer.h"
#include "engine/QKTexturedNode.h"
#include "engine/QKVertex.h"

// A stroke's vertices in strip order.
struct HXStrokeVertices {
    unsigned count = 0;
    unsigned capacity = 0;
    const qkV3F_C4B_T2F* vertices = nullptr;
};

// What a stroke node offers a stroke batch (HXStrokeNode adopts it). The stroke sets its
// dirty flag whenever its vertices change and, while batched, when its visibility changes.
class HXStrokeBatchChild {
public:
    virtual ~HXStrokeBatchChild() = default;
    void _setUsesBatchNode(bool b) { usesBatchNode_ = b; }
    bool usesBatchNode() const { return usesBatchNode_; }
    void _setDirty(bool d) { dirty_ = d; }
    bool _getDirty() const { return dirty_; }
    virtual HXStrokeVertices _getVertices() const = 0;

protected:
    bool usesBatchNode_ = false;
    bool dirty_ = false;
};

class HXStrokeBatchNode : public QKTexturedNode {
public:
    static Ptr<HXStrokeBatchNode> strokeBatchNodeWithPointsCapacity(unsigned points);
    static Ptr<HXStrokeBatchNode> strokeBatchNodeWithTexturePointsCapacity(QKTexture2D* texture, unsigned points);
    static Ptr<HXStrokeBatchNode> strokeBatchNodeWithTextureNamePointsCapacity(const std::string& name,
                                                                              unsigned points);
    HXStrokeBatchNode();
    ~HXStrokeBatchNode() override;

    // Refused (a batch needs a capacity): logs and answers false.
    bool init();
    // Room for two vertices per path point.
    bool initWithPointsCapacity(unsigned points);
    bool initWithTexturePointsCapacity(QKTexture2D* texture, unsigned points);
    bool initWithTextureNamePointsCapacity(const std::string& name, unsigned points);

    // Only stroke nodes (HXStrokeBatchChild) are taken; others are refused (logged).
    QKNode* addChildZTag(QKNode* child, int z, int tag) override;
    void removeChildCleanup(QKNode* child, bool cleanup) override;
    void reorderChildZ(QKNode* child, int z) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // From then on every stroke is drawn in the batch's own colour.
    void setOpacity(uint8_t opacity) override;
    void setColor(qkColor3B color) override;
    bool usesSingleColor() const { return usesSingleColor_; }

    // New storage for that many vertices (binding the buffer first when asked).
    void setVertexCapacityBindBuffer(unsigned vertices, bool bindBuffer);
    // Writes the strokes from the first changed one onward into the buffer.
    void _actualyUpdateVBO();
    void draw() override;
    // The batch draws its strokes itself; they are not visited one by one.
    void drawSelfWithChildren() override { draw(); }

    unsigned currentVertexCapacity() const { return currentVertexCapacity_; }
    unsigned currentVertexCount() const { return currentVertexCount_; }
    // The vertices the last update wrote: the first and how many (0 when none).
    unsigned lastWrittenVertex() const { return lastWrittenVertex_; }
    unsigned lastWrittenCount() const { return lastWrittenCount_; }

private:
    static HXStrokeBatchChild* strokeOf(QKNode* node) { return dynamic_cast<HXStrokeBatchChild*>(node); }
    long indexOfChild(const QKNode* child) const;

    QKGLBuffer vbo_{GL_ARRAY_BUFFER};
    unsigned currentVertexCapacity_ = 0;
    unsigned currentVertexCount_ = 0;
    bool usesSingleColor_ = false;
    // Strokes from this index on must be written again (a removal at the end leaves no
    // stroke to mark); none while it is past the last child.
    size_t rewriteFrom_ = SIZE_MAX;
    unsigned lastWrittenVertex_ = 0, lastWrittenCount_ = 0;
    std::vector<qkV3F_C4B_T2F> scratch_;
};
