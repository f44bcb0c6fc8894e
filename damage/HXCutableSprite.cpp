/*
 * Draws a part sprite clipped to a four-cornered region, described by the corner offsets in
 * quadOffsets_. Lines become offsets in setOffsetsForLine (one cut) or setOffsetsBetween4Lines (a
 * whole piece), and cutSprite turns the offsets into texture coordinates and, outside a batch,
 * vertices. In a batch the vertices come later, from updateVerticesForTransformAndVertexZ. Both
 * paths take their corners from clippedCorners, so picture and shape shrink together. Whoever
 * changes quadOffsets_ directly must call cutSprite afterwards.
 */
#include "damage/HXCutableSprite.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureAtlas.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXCutableSprite, QKSprite);

namespace {
// Where the line crosses the supporting line of the edge from a to b.
Point crossingOnEdge(const b2Line& line, Point a, Point b) {
    Point d = b - a;
    const float len = d.length();
    if (len >= b2_epsilon) d = d / len;
    const float denom = line.normal.x * d.x + line.normal.y * d.y;
    if (denom == 0) return a;  // parallel: no crossing; keep the corner
    // Moving t along d changes the line's value by t * denom, so this t brings it to zero. With
    // normal (1, 0), offset -3 and an edge from (-5, 5) to (5, 5): the value at a is -8, denom is
    // 1, t is 8 and the crossing is (3, 5).
    const float t = -HXLineSide(line, a) / denom;
    return a + d * t;
}

// The point where two lines meet (a zero determinant gives the origin).
Point intersection(const b2Line& p, const b2Line& q) {
    const float det = p.normal.x * q.normal.y - p.normal.y * q.normal.x;
    if (det == 0) return Point();
    return Point((-p.offset * q.normal.y + q.offset * p.normal.y) / det,
                 (-q.offset * p.normal.x + p.offset * q.normal.x) / det);
}
}  // namespace

b2Line HXLineThroughPoints(Point a, Point b) {
    b2Line line;
    // The direction turned a quarter to the left. From (0, 0) to (0, 10) the normal becomes (-1,
    // 0) with offset 0, so points with negative x are on the removed side.
    b2Vec2 n(-(b.y - a.y), b.x - a.x);
    const float len = n.Length();
    if (len >= b2_epsilon) n *= 1.0f / len;
    line.normal = n;
    line.offset = -(n.x * a.x + n.y * a.y);
    return line;
}

std::vector<HXCutableSprite*> HXCutableChildrenOf(const QKNode* sprite) {
    std::vector<HXCutableSprite*> out;
    if (!sprite) return out;
    for (const Ptr<QKNode>& c : sprite->children()) {
        const QKNode* child = c.get();
        // An exact type comparison, where dynamic_cast would also let subclasses through.
        if (child && typeid(*child) == typeid(HXCutableSprite)) out.push_back(static_cast<HXCutableSprite*>(c.get()));
    }
    return out;
}

_RelativeQuadOffsets HXOffsetsFromCornerCoordinates(const _RelativeQuadOffsets& c) {
    _RelativeQuadOffsets o;
    o.tr = Point(1 - c.tr.x, 1 - c.tr.y);
    o.tl = Point(c.tl.x, 1 - c.tl.y);
    o.br = Point(1 - c.br.x, c.br.y);
    o.bl = Point(c.bl.x, c.bl.y);
    return o;
}

Ptr<HXCutableSprite> HXCutableSprite::spriteWithSpriteFrameName(const std::string& name) {
    QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    if (!frame) return nullptr;  // the frame cache logs the name
    return spriteWithSpriteFrame(frame);
}

Ptr<HXCutableSprite> HXCutableSprite::spriteWithSpriteFrame(QKSpriteFrame* frame) {
    auto s = make<HXCutableSprite>();
    if (!s->initWithSpriteFrame(frame)) return nullptr;
    return s;
}

bool HXCutableSprite::init() {
    quadOffsets_ = {};
    return initWithTextureRect(nullptr, Rect());
}

bool HXCutableSprite::isCut() const { return !(quadOffsets_ == _RelativeQuadOffsets{}); }

void HXCutableSprite::setQuadOffsets(const _RelativeQuadOffsets& offsets) {
    // The offsets are absolute: they replace the earlier ones, and cutSprite starts again from the
    // whole rectangle, so repeated calls do not add up.
    quadOffsets_ = offsets;
    cutSprite();
}

void HXCutableSprite::resetCutting() { setQuadOffsets({}); }

_RelativeQuadOffsets HXCutableSprite::cornerCoordinates() const {
    // The mapping is its own inverse.
    return HXOffsetsFromCornerCoordinates(quadOffsets_);
}

void HXCutableSprite::clippedCorners(Point out[4], float x1, float y1, float w, float h) const {
    const _RelativeQuadOffsets c = cornerCoordinates();
    auto at = [&](Point uv) { return Point(x1 + uv.x * w, y1 + uv.y * h); };
    out[0] = at(c.bl);
    out[1] = at(c.tl);
    out[2] = at(c.tr);
    out[3] = at(c.br);
}

void HXCutableSprite::cutSprite() {
    // Texture coordinates from the full rectangle, then each corner moved inward.
    QKSprite::updateTextureCoords(rect_);
    // A copy, because tex still reads the full corners while quad_ is being overwritten below.
    const qkV3F_C4B_T2F_Quad full = quad_;
    // The texture coordinates of a point (u, v) of the rectangle, bilinear over the
    // full quad's corners: this holds for rotated and flipped frames alike.
    auto tex = [&](Point uv) {
        const float u = uv.x, v = uv.y;
        qkTex2F t;
        // Each corner is weighted by its closeness to (u, v). On the bottom edge (v = 0) with bl
        // at 0.2 and br at 0.6, u = 0.75 gives 0.25 * 0.2 + 0.75 * 0.6 = 0.5.
        t.u = (1 - u) * (1 - v) * full.bl.texCoords.u + u * (1 - v) * full.br.texCoords.u +
              (1 - u) * v * full.tl.texCoords.u + u * v * full.tr.texCoords.u;
        t.v = (1 - u) * (1 - v) * full.bl.texCoords.v + u * (1 - v) * full.br.texCoords.v +
              (1 - u) * v * full.tl.texCoords.v + u * v * full.tr.texCoords.v;
        return t;
    };
    const _RelativeQuadOffsets c = cornerCoordinates();
    quad_.bl.texCoords = tex(c.bl);
    quad_.tl.texCoords = tex(c.tl);
    quad_.tr.texCoords = tex(c.tr);
    quad_.br.texCoords = tex(c.br);
    // In a batch the vertices also depend on the sprite's transform, so here the sprite is only
    // marked for an update.
    if (usesBatchNode_) {
        markBatchDirty();
        dirty_ = true;
        return;
    }
    Point p[4];
    clippedCorners(p, offsetPosition_.x, offsetPosition_.y, rect_.size.width, rect_.size.height);
    quad_.bl.vertices = {p[0].x, p[0].y, 0};
    quad_.tl.vertices = {p[1].x, p[1].y, 0};
    quad_.tr.vertices = {p[2].x, p[2].y, 0};
    quad_.br.vertices = {p[3].x, p[3].y, 0};
}

void HXCutableSprite::setTextureRectRotatedUntrimmedSize(const Rect& rect, bool rotated, Size untrimmedSize) {
    QKSprite::setTextureRectRotatedUntrimmedSize(rect, rotated, untrimmedSize);
    // The clipping has to follow the base call, which sets up the new rectangle; the offsets are
    // fractions, so they fit a rectangle of another size unchanged.
    if (isCut()) cutSprite();
}

void HXCutableSprite::updateVerticesForTransformAndVertexZ(const AffineTransform& m, float z) {
    float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    if (!isRelativeAnchorPoint_) {
        x1 -= anchorPointInPixels_.x;
        y1 -= anchorPointInPixels_.y;
    }
    Point p[4];
    clippedCorners(p, x1, y1, rect_.size.width, rect_.size.height);
    // Applies the affine transform to a corner that is already clipped, so a cut sprite turns and
    // moves like a whole one.
    auto corner = [&](Point q) { return qkVertex3F{cut(m.a * q.x + m.c * q.y + m.tx), cut(m.b * q.x + m.d * q.y + m.ty), z}; };
    quad_.bl.vertices = corner(p[0]);
    quad_.tl.vertices = corner(p[1]);
    quad_.tr.vertices = corner(p[2]);
    quad_.br.vertices = corner(p[3]);
}

void HXCutableSprite::setOffsetsForLine(const b2Line& line) {
    const float w = rect_.size.width, h = rect_.size.height;
    const Point o = rectCentre();
    // The texture rectangle around its centre, measured from the middle of the frame.
    const Point BL(o.x - w / 2, o.y - h / 2), TL(o.x - w / 2, o.y + h / 2), TR(o.x + w / 2, o.y + h / 2),
        BR(o.x + w / 2, o.y - h / 2);
    const Point corners[4] = {BL, TL, TR, BR};
    // Indices are gathered in ascending order, BL 0, TL 1, TR 2, BR 3, so a removed pair has first
    // < second and the four cases below cover the adjacent pairs.
    int removed[4];
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (HXLineSide(line, corners[i]) >= 0) removed[n++] = i;
    if (n <= 1) return;
    if (n == 4) {
        finalCut();
        cutSprite();
        return;
    }
    if (n == 3) {
        // With three corners removed the offsets stay as they were and are merely applied again.
        cutSprite();
        return;
    }
    if (w == 0 || h == 0) return;
    const int first = removed[0], second = removed[1];
    auto& q = quadOffsets_;
    if (first == 2 && second == 3) {  // TR, BR: the right side goes
        // The kept and removed corners lie at opposite ends of the top and bottom edges, so both
        // crossings fall on those edges. With w = 10, the centre at 0 and xt = 3, tr.x becomes 1 -
        // (5 + 3) / 10 = 0.2. Only the x of the right corners is written; cuts from the other
        // sides keep their values.
        const float xt = crossingOnEdge(line, TL, TR).x, xb = crossingOnEdge(line, BL, BR).x;
        q.tr.x = 1 - (w / 2 + xt - o.x) / w;
        q.br.x = 1 - (w / 2 + xb - o.x) / w;
    } else if (first == 1 && second == 2) {  // TL, TR: the top goes
        const float yr = crossingOnEdge(line, BR, TR).y, yl = crossingOnEdge(line, BL, TL).y;
        q.tr.y = 1 - (h / 2 + yr - o.y) / h;
        q.tl.y = 1 - (h / 2 + yl - o.y) / h;
    } else if (first == 0 && second == 1) {  // BL, TL: the left side goes
        const float xt = crossingOnEdge(line, TL, TR).x, xb = crossingOnEdge(line, BL, BR).x;
        q.tl.x = (w / 2 + xt - o.x) / w;
        q.bl.x = (w / 2 + xb - o.x) / w;
    } else if (first == 0 && second == 3) {  // BL, BR: the bottom goes
        const float yr = crossingOnEdge(line, BR, TR).y, yl = crossingOnEdge(line, BL, TL).y;
        q.br.y = (h / 2 + yr - o.y) / h;
        q.bl.y = (h / 2 + yl - o.y) / h;
    }
    // Two opposite corners cannot lie alone on one side of a line.
    cutSprite();
}

void HXCutableSprite::setOffsetsBetween4Lines(const cppArray<b2Line>& lines) {
    if (lines.count < 4) {
        QKLog("cutable sprite: a piece needs four lines, %u given", lines.count);
        return;
    }
    // The order of the array is fixed; lines after the fourth are ignored.
    const b2Line &left = lines.arr[0], &right = lines.arr[1], &top = lines.arr[2], &bottom = lines.arr[3];
    // A crossing outside the texture rectangle is clamped to its border, so a piece reaching past
    // the picture ends at the picture's edge.
    const Point TR = convertPointToTextureCoordinates(intersection(right, top));
    const Point TL = convertPointToTextureCoordinates(intersection(left, top));
    const Point BR = convertPointToTextureCoordinates(intersection(right, bottom));
    const Point BL = convertPointToTextureCoordinates(intersection(left, bottom));
    _RelativeQuadOffsets o;
    o.tr = Point(1 - TR.x, 1 - TR.y);
    o.tl = Point(TL.x, 1 - TL.y);
    o.br = Point(1 - BR.x, BR.y);
    o.bl = Point(BL.x, BL.y);
    setQuadOffsets(o);
}

Point HXCutableSprite::convertPointToTextureCoordinates(Point p) const {
    const float w = rect_.size.width, h = rect_.size.height;
    if (w == 0 || h == 0) return Point();
    const Point o = rectCentre();
    // With w = 10 and the centre at 0, x = 3 gives 0.8, while x = 8 gives 1.3 and is clamped to 1.
    return Point(std::clamp((p.x - o.x + w / 2) / w, 0.0f, 1.0f), std::clamp((p.y - o.y + h / 2) / h, 0.0f, 1.0f));
}

Point HXCutableSprite::rectCentre() const {
    // For a trimmed frame 20 wide whose rectangle is 10 wide at offset 2, x is 2 + 5 - 10 = -3:
    // the picture's centre lies 3 points left of the frame's middle.
    return Point(offsetPosition_.x + rect_.size.width / 2 - contentSize_.width / 2,
                 offsetPosition_.y + rect_.size.height / 2 - contentSize_.height / 2);
}

void HXCutableSprite::setCenteredAnchorPoint() {
    const _RelativeQuadOffsets c = cornerCoordinates();
    const float minX = std::min({c.tr.x, c.tl.x, c.br.x, c.bl.x}), maxX = std::max({c.tr.x, c.tl.x, c.br.x, c.bl.x});
    const float minY = std::min({c.tr.y, c.tl.y, c.br.y, c.bl.y}), maxY = std::max({c.tr.y, c.tl.y, c.br.y, c.bl.y});
    // If tr.x and br.x are 0.5, the corners span u from 0 to 0.5 and the anchor's x is 0.25.
    setAnchorPoint(Point((minX + maxX) / 2, (minY + maxY) / 2));
}

void HXCutableSprite::finalCut() {
    for (Point* p : {&quadOffsets_.tr, &quadOffsets_.tl, &quadOffsets_.br, &quadOffsets_.bl}) {
        // An offset of 0.2 becomes 1 and one of 0.005 stays. Once both right corners have x offset
        // 1 and the left ones 0, they meet the left side and nothing is left to draw. The caller
        // applies the result with cutSprite.
        if (p->x > 0.01f) p->x = 1;
        if (p->y > 0.01f) p->y = 1;
    }
}

std::string HXCutableSprite::description() const {
    char buf[160];
    const auto& q = quadOffsets_;
    std::snprintf(buf, sizeof buf, "<HXCutableSprite tag %d offsets tr(%.3g,%.3g) tl(%.3g,%.3g) br(%.3g,%.3g) bl(%.3g,%.3g)>",
                  tag(), q.tr.x, q.tr.y, q.tl.x, q.tl.y, q.br.x, q.br.y, q.bl.x, q.bl.y);
    return buf;
}
