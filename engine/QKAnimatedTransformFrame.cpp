/*
 * Reads, writes, copies and edits a single key frame of a curve. Both property-list forms end in
 * the same three points and pass one finiteness check, while writing uses the packed floats alone.
 * Copies between the immutable and mutable kinds go through that packed form. The mutable setters
 * keep the handles consistent with the handle mode whenever the key point or a handle moves.
 */
#include "engine/QKAnimatedTransformFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {
constexpr size_t kFloatArrayBytes = 6 * sizeof(float);

// False for NaN as well as for either infinity.
bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

bool QKAnimatedTransformFrame::initWithValueAtTime(float value, float time) {
    type_ = 2;
    // The point is (time, value), the reverse of the argument order. With both handles on the key
    // point the mirror rule of type 2 already holds, as twice the point minus itself is the point.
    value_ = left_ = right_ = Point(time, value);
    return true;
}

Ptr<QKAnimatedTransformFrame> QKAnimatedTransformFrame::transformFrameWithValueAtTime(float value, float time) {
    auto f = make<QKAnimatedTransformFrame>();
    f->initWithValueAtTime(value, time);
    return f;
}

bool QKAnimatedTransformFrame::initWithPlistRepresentation(const Dictionary* plist) {
    if (!plist) {
        QKLog("animation key frame: not a dictionary");
        return false;
    }
    // A larger number is brought down to 2, so a stored 7 loads as mirrored; a missing type loads
    // as 0.
    type_ = static_cast<int>(std::min<unsigned long>(plist->unsignedIntegerValueForKeyDefaultValue("type", 0), 2));
    const Value& floats = plist->objectForKey("floatArray");
    // The packed floats win when both forms are present, and the strings are then not read.
    if (!floats.isNull()) {
        const Data* data = floats.data();
        // Extra bytes after the first six floats are accepted and ignored.
        if (!data || data->length() < kFloatArrayBytes) {
            QKLog("animation key frame: \"floatArray\" holds %zu bytes, not 24", data ? data->length() : size_t(0));
            return false;
        }
        float f[6];
        // Copying the bytes avoids reading floats through a pointer that may not be aligned for
        // them.
        std::memcpy(f, data->bytes().data(), kFloatArrayBytes);
        value_ = Point(f[0], f[1]);
        left_ = Point(f[2], f[3]);
        right_ = Point(f[4], f[5]);
    } else {
        value_ = pointFromString(plist->stringValueForKeyDefaultValue("value", ""));
        left_ = pointFromString(plist->stringValueForKeyDefaultValue("leftControlPoint", ""));
        right_ = pointFromString(plist->stringValueForKeyDefaultValue("rightControlPoint", ""));
    }
    // Checked after either form. Channels sort and search frames by time, and a NaN time would
    // break the ordering those comparisons rely on.
    if (!finite(value_) || !finite(left_) || !finite(right_)) {
        QKLog("animation key frame: a number is not finite");
        return false;
    }
    return true;
}

Ptr<QKAnimatedTransformFrame> QKAnimatedTransformFrame::transformFrameWithPlistRepresentation(
    const Dictionary* plist) {
    auto f = make<QKAnimatedTransformFrame>();
    return f->initWithPlistRepresentation(plist) ? f : nullptr;
}

Ptr<Dictionary> QKAnimatedTransformFrame::plistRepresentation() const {
    // The order must match the reads in initWithPlistRepresentation: key point, left handle, right
    // handle.
    const float f[6] = {value_.x, value_.y, left_.x, left_.y, right_.x, right_.y};
    std::vector<uint8_t> bytes(kFloatArrayBytes);
    std::memcpy(bytes.data(), f, kFloatArrayBytes);
    auto d = Dictionary::create();
    d->setObjectForKey(Value(static_cast<unsigned>(type_)), "type");
    d->setObjectForKey(Value(Data::create(std::move(bytes))), "floatArray");
    return d;
}

bool QKAnimatedTransformFrame::isEqual(const QKAnimatedTransformFrame* o) const {
    if (!o) return false;
    if (type_ != o->type_ || value_ != o->value_ || left_ != o->left_) return false;
    return type_ == 2 || right_ == o->right_;
}

// Boxes the key point and both handles. A bezier segment lies within the hull of its four control
// points, so the boxes of its two end frames together enclose it. Key (0.5, 2) with handles (0.4,
// 1) and (0.6, 3) gives origin (0.4, 1) and size (0.2, 2).
Rect QKAnimatedTransformFrame::AABB() const {
    const float x0 = std::min({value_.x, left_.x, right_.x}), x1 = std::max({value_.x, left_.x, right_.x});
    const float y0 = std::min({value_.y, left_.y, right_.y}), y1 = std::max({value_.y, left_.y, right_.y});
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Ptr<QKAnimatedTransformFrame> QKAnimatedTransformFrame::frameByApplyingFloatModifier(const QKFloatModifier& f) const {
    // The work is done on a mutable copy and frozen again by copy, so this frame keeps its values.
    auto m = mutableCopy();
    m->applyFloatModifier(f);
    return m->copy();
}

Ptr<QKAnimatedTransformFrame> QKAnimatedTransformFrame::frameByModifyingTimeWithFactor(float factor) const {
    auto m = mutableCopy();
    // A key time of 0.8 with factor 1.5 lands at 1.2, so the answer is null.
    if (!m->modifyTimeWithFactor(factor)) return nullptr;
    return m->copy();
}

Ptr<QKAnimatedTransformFrame> QKAnimatedTransformFrame::copy() const {
    // An immutable frame has no setters, so sharing it stands in for a copy; the const_cast only
    // fits the return type.
    if (!isMutable()) return Ptr<QKAnimatedTransformFrame>(const_cast<QKAnimatedTransformFrame*>(this));
    auto plist = plistRepresentation();
    return transformFrameWithPlistRepresentation(plist.get());
}

Ptr<QKMutableAnimatedTransformFrame> QKAnimatedTransformFrame::mutableCopy() const {
    auto m = make<QKMutableAnimatedTransformFrame>();
    auto plist = plistRepresentation();
    m->initWithPlistRepresentation(plist.get());
    return m;
}

// ---- mutable ------------------------------------------------------------------------------

void QKMutableAnimatedTransformFrame::setType(int type) {
    type_ = type;
    // With the handles of two neighbours on their key points, the bezier between them is a
    // straight line.
    if (type == 0) left_ = right_ = value_;
}

void QKMutableAnimatedTransformFrame::setValue(Point v) {
    // The offset is taken before value_ is overwritten. Moving the key from (0.2, 1) to (0.3, 4)
    // carries a left handle at (0.1, 1) to (0.2, 4), so the handle shape and any mirroring
    // survive.
    const Point d = v - value_;
    value_ = v;
    left_ += d;
    right_ += d;
}

void QKMutableAnimatedTransformFrame::setLeftControlPoint(Point p) {
    if (type_ == 0) return;
    left_ = p;
    // Reflection through the key point: key (0.5, 1) and left handle (0.4, 0) put the right handle
    // at (0.6, 2).
    if (type_ == 2) right_ = value_ * 2 - p;
}

void QKMutableAnimatedTransformFrame::setRightControlPoint(Point p) {
    if (type_ == 0) return;
    right_ = p;
    if (type_ == 2) left_ = value_ * 2 - p;
}

// The times are scaled even when the answer is false, so a caller that gets false must discard or
// replace the frame. Handles may pass 1 without affecting the answer.
bool QKMutableAnimatedTransformFrame::modifyTimeWithFactor(float factor) {
    value_.x *= factor;
    left_.x *= factor;
    right_.x *= factor;
    return value_.x <= 1;
}

// Each y is mapped on its own. An affine f, such as a scale plus an offset, keeps mirrored handles
// mirrored.
void QKMutableAnimatedTransformFrame::applyFloatModifier(const QKFloatModifier& f) {
    value_.y = f(value_.y);
    left_.y = f(left_.y);
    right_.y = f(right_.y);
}
