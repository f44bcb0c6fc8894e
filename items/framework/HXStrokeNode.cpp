/*
 * Turns a path into a triangle strip and draws it. A path is taken into points_, from which a
 * rebuild derives unit segment directions, running lengths and join offsets, and from those two
 * vertices per point. Changes of width, offset, loop or scale store their value and mark the strip
 * stale; the rebuild follows in draw, or at once under a batch. Colours are written separately and
 * survive a rebuild. The path queries read the lengths left by the last rebuild, so they need a
 * path first.
 */
#include "items/framework/HXStrokeNode.h"

#include <cmath>
#include <cstddef>

#include "engine/QKGL.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXBezierCurve.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXStrokeNode, QKTexturedNode);

namespace {
// Limits the join factor 1 / (1 + cos turn). The limit is reached at a turn of about 156 degrees,
// where the offset is about 4.9 half widths; sharper turns then shrink it, down to zero at a full
// reversal.
constexpr float kMaxMitre = 12.0f;

// A quarter turn counterclockwise with y up: (1, 0) becomes (0, 1), so the first vertex of a pair
// lies left of the path's direction.
b2Vec2 perpendicular(const b2Vec2& v) { return b2Vec2(-v.y, v.x); }

// Appending brings the count to n, so that a rebuild can afterwards write the elements by index.
template <class T>
void fill(cppArray<T>& a, unsigned n, const T& value) {
    a.clear();
    for (unsigned i = 0; i < n; ++i) a.append(value);
}
}  // namespace

Ptr<HXStrokeNode> HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount(const std::string& name, unsigned n) {
    auto s = make<HXStrokeNode>();
    return s->initWithTextureNameAndSegmentsCount(name, n) ? s : Ptr<HXStrokeNode>();
}

Ptr<HXStrokeNode> HXStrokeNode::strokeNodeWithTextureAndSegmentsCount(QKTexture2D* texture, unsigned n) {
    auto s = make<HXStrokeNode>();
    return s->initWithTextureAndSegmentsCount(texture, n) ? s : Ptr<HXStrokeNode>();
}

HXStrokeNode::HXStrokeNode() = default;
HXStrokeNode::~HXStrokeNode() = default;

bool HXStrokeNode::initWithTextureNameAndSegmentsCount(const std::string& name, unsigned n) {
    return initWithTextureAndSegmentsCount(QKTextureCache::sharedTextureCache()->addImage(name), n);
}

bool HXStrokeNode::initWithTextureAndSegmentsCount(QKTexture2D* texture, unsigned n) {
    // One segment is the minimum: the rebuild takes indices modulo n - 1, which would be a
    // division by zero for one point.
    if (n < 2) {
        QKLog("stroke node: a stroke needs at least 2 points, not %u", n);
        return false;
    }
    setTexture(texture);
    segmentsCount_ = n;
    // Without a texture the half width is 0 and both vertices of a pair fall on the path.
    halfWidth_ = texture ? texture->contentSize().height / 2 : 0;
    texWidth_ = texture ? texture->contentSize().width : 0;
    texScale_ = 1;
    // v runs across the strip: the picture's top edge on the first vertex of a pair.
    const float top = texture ? texture->maxT() : 0;
    vertices_ = cppArray<qkV3F_C4B_T2F>(2 * n);
    for (unsigned i = 0; i < 2 * n; ++i) {
        qkV3F_C4B_T2F v;
        v.texCoords = {0, (i % 2) ? 0.0f : top};
        vertices_.append(v);
    }
    // Unlike the arrays filled below, points_ stays empty until a path arrives; its count tells
    // the other methods whether there is one.
    points_ = cppArray<b2Vec2>(n);
    pathNormals_ = cppArray<b2Vec2>(n);
    pathLength_ = cppArray<float>(n);
    pathScales_ = cppArray<float>(n);
    normSegmentsVectors_ = cppArray<b2Vec2>(n - 1);
    fill(pathNormals_, n, b2Vec2(0, 0));
    fill(pathLength_, n, 0.0f);
    fill(pathScales_, n, 1.0f);
    fill(normSegmentsVectors_, n - 1, b2Vec2(0, 0));
    setColor(qkColor3B{255, 255, 255});
    setOpacity(255);
    return true;
}

// ---- the strip ------------------------------------------------------------------------------

void HXStrokeNode::updateVertices(const cppArray<b2Vec2>& path) {
    // A refused path leaves the previous strip, its points and the stale mark as they were.
    const unsigned n = segmentsCount_;
    if (n < 2) return;
    if (path.count < n) {
        QKLog("stroke node: a path of %u points for a stroke of %u", path.count, n);
        return;
    }
    vertexesDirty_ = false;
    // Rebuilds for changed parameters pass points_ itself; clearing it first would destroy the
    // path being read.
    if (&path != &points_) {
        points_.clear();
        for (unsigned i = 0; i < n; ++i) points_.append(path[i]);
    }
    const cppArray<b2Vec2>& P = points_;
    pathLength_[0] = 0;
    for (unsigned i = 0; i + 1 < n; ++i) {
        const b2Vec2 s = P[i + 1] - P[i];
        const float len = s.Length();
        // Coincident points keep their near-zero difference instead of being divided by a zero
        // length, and the running length stands still.
        if (len >= b2_epsilon) {
            normSegmentsVectors_[i] = (1.0f / len) * s;
            pathLength_[i + 1] = pathLength_[i] + len;
        } else {
            normSegmentsVectors_[i] = s;
            pathLength_[i + 1] = pathLength_[i];
        }
    }
    const float half = halfWidth_ * texScale_;
    for (unsigned i = 0; i < n; ++i) {
        // The indices wrap as for a closed path whose last point repeats the first. With n = 5,
        // points 0 and 4 both join segments 3 and 0, so the ends get the same offset and meet.
        const b2Vec2& prev = normSegmentsVectors_[i == 0 ? n - 2 : i - 1];
        const b2Vec2& cur = normSegmentsVectors_[i % (n - 1)];
        // The mitre keeps the ribbon's width through a bend. For directions (1, 0) and (0, 1) and
        // a half width of 8, k is 1 and the offset (-8, 8), about 11.3 long; on a straight run k
        // is 0.5 and the offset 8. An exact reversal divides by zero, hence the test for a finite
        // value.
        float k = 1.0f / (1.0f + b2Dot(prev, cur));
        if (!std::isfinite(k)) k = kMaxMitre;
        k = std::fmin(kMaxMitre, std::fmax(0.0f, k));
        pathNormals_[i] = perpendicular((k * half) * (prev + cur));
    }
    // An open path has nothing to join at its ends, so the wrapped offsets are replaced by ones
    // square to the first and last segments.
    if (!looped_) {
        pathNormals_[0] = half * perpendicular(normSegmentsVectors_[0]);
        pathNormals_[n - 1] = half * perpendicular(normSegmentsVectors_[n - 2]);
    }
    // With a texture width of 64 and a scale of 0.5 the picture repeats every 32 points; a point
    // 96 along with offset 16 gets u = 112 / 32 = 3.5. Only u is rewritten here, as v was set at
    // creation.
    const float repeat = texWidth_ * texScale_;
    for (unsigned i = 0; i < n; ++i) {
        const b2Vec2 side = pathScales_[i] * pathNormals_[i];
        const float u = repeat != 0 ? (pathLength_[i] + offset_) / repeat : 0.0f;
        qkV3F_C4B_T2F& a = vertices_[2 * i];
        qkV3F_C4B_T2F& b = vertices_[2 * i + 1];
        a.vertices = {P[i].x + side.x, P[i].y + side.y, 0};
        b.vertices = {P[i].x - side.x, P[i].y - side.y, 0};
        a.texCoords.u = b.texCoords.u = u;
    }
    _setDirty(true);
}

// The samples become the stored path; the control points are not kept, so later rebuilds and
// queries work on the samples.
void HXStrokeNode::updateVerticesBezier(const cppArray<b2Vec2>& controlPoints) {
    cppArray<b2Vec2> samples(segmentsCount_);
    HXBezierCurve(controlPoints).sample(segmentsCount_, samples);
    updateVertices(samples);
}

void HXStrokeNode::markVerticesDirty() {
    vertexesDirty_ = true;
    // A batch reads the vertices without drawing the stroke: they must be current.
    if (usesBatchNode_ && points_.count == segmentsCount_) updateVertices(points_);
}

// ---- parameters -----------------------------------------------------------------------------

void HXStrokeNode::setPathScale(const cppArray<float>& scales) {
    const unsigned n = segmentsCount_;
    const uint32_t c = scales.count;
    // An empty list has no value to spread and leaves the widths alone.
    if (c == 0) return;
    // Three scales on six points are read at 0, 0, 1, 1, 2, 2; a list of n maps one to one. The
    // 64-bit product cannot overflow before the division.
    for (unsigned i = 0; i < n; ++i) pathScales_[i] = scales[static_cast<uint32_t>(uint64_t(i) * c / n)];
    markVerticesDirty();
}

void HXStrokeNode::setPathScaleWithFloatValue(float scale) {
    setPathScale(cppArrayOfFloatWithCountValue(1, scale));
}

cppArray<float> HXStrokeNode::cppArrayOfFloatWithCountValue(unsigned count, float value) {
    cppArray<float> a(count);
    fill(a, count, value);
    return a;
}

void HXStrokeNode::setPathColor(const cppArray<qkColor4B>& colors) {
    // Points beyond a short list keep their colours.
    const uint32_t c = colors.count < segmentsCount_ ? colors.count : segmentsCount_;
    for (uint32_t i = 0; i < c; ++i) vertices_[2 * i].colors = vertices_[2 * i + 1].colors = colors[i];
    usesSingleColor_ = false;
    _setDirty(true);
}

void HXStrokeNode::setOffset(float x) {
    if (x == offset_) return;
    // Truncation drops whole texture widths toward zero: with a width of 64, 150 becomes 22 and
    // -150 becomes -22.
    offset_ = texWidth_ != 0 ? x - texWidth_ * std::trunc(x / texWidth_) : x;
    markVerticesDirty();
}

void HXStrokeNode::setLooped(bool looped) {
    if (looped == looped_) return;
    looped_ = looped;
    markVerticesDirty();
}

void HXStrokeNode::setTexScale(float scale) {
    if (scale == texScale_) return;
    texScale_ = scale;
    markVerticesDirty();
}

// ---- path queries -----------------------------------------------------------------------------

uint32_t HXStrokeNode::indexAtParameter(float t, float& along) const {
    // Callers must rule out an empty path, since n - 1 would wrap. Lengths never decrease, so the
    // scan stops at the first that reaches the target, or at the last point when t is above 1.
    const uint32_t n = points_.count;
    along = t * pathLength_[n - 1];
    uint32_t k = 0;
    while (k + 1 < n && pathLength_[k] < along) ++k;
    return k;
}

Point HXStrokeNode::positionAtParameter(float t) const {
    if (points_.count == 0) return Point();
    float along = 0;
    const uint32_t k = indexAtParameter(t, along);
    if (k == 0) return Point(points_[0].x, points_[0].y);
    const float span = pathLength_[k] - pathLength_[k - 1];
    // With lengths 0, 10, 30 and t = 0.5 the target is 15, k is 2 and f is 5 / 20 = 0.25. A t
    // above 1 runs on past the last point along the final segment, unless that has no length.
    const float f = span > 0 ? (along - pathLength_[k - 1]) / span : 1.0f;
    const b2Vec2 p = points_[k - 1] + f * (points_[k] - points_[k - 1]);
    return Point(p.x, p.y);
}

float HXStrokeNode::angleAtParameter(float t) const {
    if (points_.count == 0) return 0;
    float along = 0;
    const uint32_t k = indexAtParameter(t, along);
    if (k == 0) return 0;
    const b2Vec2 d = points_[k] - points_[k - 1];
    // Zero degrees points down the y axis and a path toward +x gives -90. The angle is that of the
    // whole segment, so it jumps at a join.
    return -57.29578f * std::atan2(d.x, -d.y);
}

// ---- colour -----------------------------------------------------------------------------------

void HXStrokeNode::setColor(qkColor3B color) {
    // Set before the base call, so that a colour update made from there already finds
    // single-colour mode and reaches the vertices.
    usesSingleColor_ = true;
    QKTexturedNode::setColor(color);
}

void HXStrokeNode::setOpacity(uint8_t opacity) {
    usesSingleColor_ = true;
    QKTexturedNode::setOpacity(opacity);
}

void HXStrokeNode::updateVertexDataWithColor(qkColor4B color) {
    QKTexturedNode::updateVertexDataWithColor(color);
    // Colours given per point must not be overwritten by the node's colour.
    if (!usesSingleColor_) return;
    // A batch draws the vertices' own colours: keep them the node's colour.
    for (qkV3F_C4B_T2F& v : vertices_) v.colors = color;
    _setDirty(true);
}

void HXStrokeNode::setVisible(bool v) {
    QKTexturedNode::setVisible(v);
    if (usesBatchNode_) _setDirty(true);
}

// ---- drawing ----------------------------------------------------------------------------------

HXStrokeVertices HXStrokeNode::_getVertices() const { return {vertices_.count, vertices_.max, vertices_.begin()}; }

void HXStrokeNode::draw() {
    if (vertices_.count == 0) return;
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    QKTexture2D::bindTexture(texture_ ? texture_->name() : 0);
    // The rebuild has to come before the draw call, which reads these vertices in place.
    if (vertexesDirty_ && points_.count == segmentsCount_) updateVertices(points_);
    // With the colour array off, one current colour applies to the whole strip and the colour
    // pointer set below is ignored.
    if (usesSingleColor_) {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4ub(resultColor_.r, resultColor_.g, resultColor_.b, resultColor_.a);
    }
    const auto* base = reinterpret_cast<const uint8_t*>(vertices_.begin());
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(qkV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, texCoords));
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices_.count));
    // GL state outlasts this call, so the colour array is switched on again and the current colour
    // returned to white.
    if (usesSingleColor_) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColor4ub(255, 255, 255, 255);
    }
}
