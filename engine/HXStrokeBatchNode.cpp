/*
 * Packs the vertices of the visible strokes into one buffer in child order and draws them with a
 * single strip call. Adding, removing or reordering a child only marks where the buffer stops
 * matching the list, through a stroke's dirty flag or rewriteFrom_; the next draw takes the lowest
 * mark and writes everything from there to the end. Any change to the child list therefore has to
 * leave a mark. The storage grows when the strokes outgrow it and is filled afresh after the GL
 * context is lost.
 */
#include "engine/HXStrokeBatchNode.h"

#include <algorithm>
#include <cstddef>

#include "engine/QKGL.h"
#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXStrokeBatchNode, QKTexturedNode);

namespace {
// Vertices a stroke takes in the batch: its own and the two that join it to its neighbours.
unsigned slotsOf(const HXStrokeVertices& v) { return v.count ? v.count + 2 : 0; }

// Runs the given initialiser on a new batch and hands back an empty pointer when it answers false.
template <class F>
Ptr<HXStrokeBatchNode> makeBatch(F&& init) {
    auto b = make<HXStrokeBatchNode>();
    return init(*b) ? b : Ptr<HXStrokeBatchNode>();
}
}  // namespace

Ptr<HXStrokeBatchNode> HXStrokeBatchNode::strokeBatchNodeWithPointsCapacity(unsigned points) {
    return makeBatch([&](HXStrokeBatchNode& b) { return b.initWithPointsCapacity(points); });
}
Ptr<HXStrokeBatchNode> HXStrokeBatchNode::strokeBatchNodeWithTexturePointsCapacity(QKTexture2D* t, unsigned points) {
    return makeBatch([&](HXStrokeBatchNode& b) { return b.initWithTexturePointsCapacity(t, points); });
}
Ptr<HXStrokeBatchNode> HXStrokeBatchNode::strokeBatchNodeWithTextureNamePointsCapacity(const std::string& name,
                                                                                      unsigned points) {
    return makeBatch([&](HXStrokeBatchNode& b) { return b.initWithTextureNamePointsCapacity(name, points); });
}

HXStrokeBatchNode::HXStrokeBatchNode() = default;
HXStrokeBatchNode::~HXStrokeBatchNode() {
    // A stroke held elsewhere can outlive the batch, so its flag is cleared here; otherwise it
    // would go on counting as batched.
    for (auto& c : children_)
        if (HXStrokeBatchChild* s = strokeOf(c.get())) s->_setUsesBatchNode(false);
    vbo_.reset();
}

bool HXStrokeBatchNode::init() {
    QKLog("stroke batch: a batch needs a capacity; use initWithPointsCapacity");
    return false;
}

bool HXStrokeBatchNode::initWithPointsCapacity(unsigned points) {
    // The two joining vertices per stroke are not counted in, so this is only a starting size: 100
    // points give 200 vertices, while two strokes of 100 vertices each need 204 and make the
    // update enlarge the buffer.
    setVertexCapacityBindBuffer(points * 2, true);
    return true;
}

bool HXStrokeBatchNode::initWithTexturePointsCapacity(QKTexture2D* texture, unsigned points) {
    if (!initWithPointsCapacity(points)) return false;
    setTexture(texture);
    return true;
}

bool HXStrokeBatchNode::initWithTextureNamePointsCapacity(const std::string& name, unsigned points) {
    return initWithTexturePointsCapacity(QKTextureCache::sharedTextureCache()->addImage(name), points);
}

// ---- children ---------------------------------------------------------------------------------

long HXStrokeBatchNode::indexOfChild(const QKNode* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<long>(i);
    return -1;
}

QKNode* HXStrokeBatchNode::addChildZTag(QKNode* child, int z, int tag) {
    HXStrokeBatchChild* stroke = strokeOf(child);
    if (!stroke) {
        if (child) QKLog("stroke batch: %s is not a stroke node", child->description().c_str());
        // A refused child is not attached, and a null one is refused without a log line.
        return this;
    }
    stroke->_setUsesBatchNode(true);
    // The new stroke has no place in the buffer yet; the mark makes the update write it and shift
    // the strokes behind it.
    stroke->_setDirty(true);
    return QKTexturedNode::addChildZTag(child, z, tag);
}

void HXStrokeBatchNode::removeChildCleanup(QKNode* child, bool cleanup) {
    // The index is looked up first because the base call takes the child off the list, and the
    // flag is cleared before that call because it may release the child.
    const long index = indexOfChild(child);
    if (index < 0) {
        QKTexturedNode::removeChildCleanup(child, cleanup);
        return;
    }
    if (HXStrokeBatchChild* s = strokeOf(child)) s->_setUsesBatchNode(false);
    QKTexturedNode::removeChildCleanup(child, cleanup);
    const auto i = static_cast<size_t>(index);
    if (i < children_.size()) {
        if (HXStrokeBatchChild* s = strokeOf(children_[i].get())) s->_setDirty(true);
    }
    // With strokes of 6 and 8 slots, removing the second leaves 1 here: the update finds offset 6
    // and nothing to write, and cuts the drawn count from 14 to 6.
    rewriteFrom_ = std::min(rewriteFrom_, i);
}

void HXStrokeBatchNode::reorderChildZ(QKNode* child, int z) {
    if (!child || child->zOrder() == z) {
        QKTexturedNode::reorderChildZ(child, z);
        return;
    }
    const long before = indexOfChild(child);
    QKTexturedNode::reorderChildZ(child, z);
    const long after = indexOfChild(child);
    if (before < 0 || after < 0) return;
    // A move from index 4 to 1, or from 1 to 4, shifts only strokes 1 to 4, so it is enough to
    // mark whichever stroke now stands at the lower index.
    if (HXStrokeBatchChild* s = strokeOf(children_[static_cast<size_t>(std::min(before, after))].get()))
        s->_setDirty(true);
}

void HXStrokeBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    // The flags are cleared while the list still holds the strokes.
    for (auto& c : children_)
        if (HXStrokeBatchChild* s = strokeOf(c.get())) s->_setUsesBatchNode(false);
    QKTexturedNode::removeAllChildrenWithCleanup(cleanup);
    currentVertexCount_ = 0;
    rewriteFrom_ = 0;
}

void HXStrokeBatchNode::setOpacity(uint8_t opacity) {
    // Nothing in the class sets this back to false, so one call of setOpacity or setColor puts the
    // strokes' own vertex colours out of use for good.
    usesSingleColor_ = true;
    QKTexturedNode::setOpacity(opacity);
}

void HXStrokeBatchNode::setColor(qkColor3B color) {
    usesSingleColor_ = true;
    QKTexturedNode::setColor(color);
}

// ---- the vertex buffer -------------------------------------------------------------------------

void HXStrokeBatchNode::setVertexCapacityBindBuffer(unsigned vertices, bool bindBuffer) {
    // The storage goes up bound either way: a buffer takes its storage while bound.
    (void)bindBuffer;
    currentVertexCapacity_ = vertices;
    // A null pointer reserves storage without filling it: the old contents are gone, and the
    // strokes have to be written again.
    if (vbo_.setData(nullptr, size_t(vertices) * sizeof(qkV3F_C4B_T2F), GL_STATIC_DRAW)) vbo_.unbind();
}

// Works in two passes: the first finds the lowest changed index and the room needed, the second
// skips over the strokes before that index and gathers the rest for one write. When nothing
// changed it returns early, with the buffer and the drawn count as they were.
void HXStrokeBatchNode::_actualyUpdateVBO() {
    lastWrittenVertex_ = lastWrittenCount_ = 0;
    unsigned needed = 0;
    size_t first = rewriteFrom_;
    rewriteFrom_ = SIZE_MAX;
    for (size_t i = 0; i < children_.size(); ++i) {
        HXStrokeBatchChild* s = strokeOf(children_[i].get());
        if (!s) continue;
        if (children_[i]->visible()) needed += slotsOf(s->_getVertices());
        // Hidden strokes count here too: one that was just hidden no longer takes slots, so those
        // behind it must move up.
        if (s->_getDirty()) {
            s->_setDirty(false);
            first = std::min(first, i);
        }
    }
    const bool lost = !vbo_.isValid();  // a new context holds none of what was written
    if (lost) first = 0;
    if (first == SIZE_MAX) return;
    if (currentVertexCapacity_ < needed || lost) {
        // The capacity never shrinks here, and because new storage starts without contents the
        // write begins again at the first stroke.
        setVertexCapacityBindBuffer(std::max(currentVertexCapacity_, needed), true);
        first = 0;
    }
    unsigned offset = 0;
    scratch_.clear();
    for (size_t i = 0; i < children_.size(); ++i) {
        HXStrokeBatchChild* s = strokeOf(children_[i].get());
        if (!s || !children_[i]->visible()) continue;
        const HXStrokeVertices v = s->_getVertices();
        if (i < first) {
            // Strokes before the first changed one still lie where they were written, so only
            // their slots are added up.
            offset += slotsOf(v);
            continue;
        }
        if (!v.count || !v.vertices) continue;
        // The repeated ends make the triangles between two strokes empty. Strokes of 4 and 6
        // vertices fill slots 0 to 5 and 6 to 13.
        scratch_.push_back(v.vertices[0]);
        scratch_.insert(scratch_.end(), v.vertices, v.vertices + v.count);
        scratch_.push_back(v.vertices[v.count - 1]);
    }
    vbo_.setSubData(size_t(offset) * sizeof(qkV3F_C4B_T2F), scratch_.data(), scratch_.size() * sizeof(qkV3F_C4B_T2F));
    currentVertexCount_ = offset + static_cast<unsigned>(scratch_.size());
    lastWrittenVertex_ = offset;
    lastWrittenCount_ = static_cast<unsigned>(scratch_.size());
}

void HXStrokeBatchNode::draw() {
    if (children_.empty()) return;
    // Leaving before the update keeps the dirty marks, so the changes are written once a context
    // is current.
    if (!qkGLContextIsCurrent()) return;
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    QKTexture2D::bindTexture(texture_ ? texture_->name() : 0);
    _actualyUpdateVBO();
    // The buffer is bound only after the update, which leaves it unbound when it renews the
    // storage.
    if (currentVertexCount_ < 2 || !vbo_.bind()) {
        vbo_.unbind();
        return;
    }
    if (usesSingleColor_) {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4ub(resultColor_.r, resultColor_.g, resultColor_.b, resultColor_.a);
    }
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    // Offsets into the bound buffer.
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexPointer(3, GL_FLOAT, stride, at(offsetof(qkV3F_C4B_T2F, vertices)));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, at(offsetof(qkV3F_C4B_T2F, colors)));
    glTexCoordPointer(2, GL_FLOAT, stride, at(offsetof(qkV3F_C4B_T2F, texCoords)));
    // Slot 0 repeats the first vertex with no earlier stroke to join, so drawing starts at 1: with
    // 14 filled slots, the 13 vertices 1 to 13 are drawn.
    qkDrawArrays(GL_TRIANGLE_STRIP, 1, static_cast<GLsizei>(currentVertexCount_ - 1));
    // Client state outlasts this call, so the colour array is switched on again for whatever draws
    // next; a buffer left bound would likewise turn later array pointers into offsets.
    if (usesSingleColor_) glEnableClientState(GL_COLOR_ARRAY);
    vbo_.unbind();
}
