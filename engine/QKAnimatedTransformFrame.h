// One key frame of an animated channel: a key point (x the phase, y the value) and two
// absolute bezier handles, the left one shaping the segment that ends here, the right
// one the segment that starts here. Handle modes: 0 none (both handles on the key
// point), 1 independent, 2 mirrored (the right handle is the left one reflected
// through the key point).
//
// QKAnimatedTransformFrame is immutable and shared on copy; QKMutableAnimatedTransformFrame
// adds the setters that authoring uses. Copies go through the property-list form.
#pragma once

#include <functional>

#include "platform/Geometry.h"
#include "platform/Value.h"

class QKMutableAnimatedTransformFrame;

using QKFloatModifier = std::function<float(float)>;

class QKAnimatedTransformFrame : public Object {
public:
    QKAnimatedTransformFrame() = default;
    // Type 2, the key point (time, value), both handles on it.
    bool initWithValueAtTime(float value, float time);
    static Ptr<QKAnimatedTransformFrame> transformFrameWithValueAtTime(float value, float time);

    // "type" and "floatArray" (six little-endian floats: key time, key value, left handle
    // time and value, right handle time and value), or the point strings "value",
    // "leftControlPoint" and "rightControlPoint". False, with a log line, for a short
    // "floatArray" or numbers that are not finite.
    bool initWithPlistRepresentation(const Dictionary* plist);
    static Ptr<QKAnimatedTransformFrame> transformFrameWithPlistRepresentation(const Dictionary* plist);
    Ptr<Dictionary> plistRepresentation() const;

    int type() const { return type_; }
    Point value() const { return value_; }
    Point leftControlPoint() const { return left_; }
    Point rightControlPoint() const { return right_; }

    // Same type, key point and left handle, and (unless mirrored) the same right handle.
    bool isEqual(const QKAnimatedTransformFrame* other) const;
    Rect AABB() const;
    // Values of the key point and both handles mapped; times unchanged.
    Ptr<QKAnimatedTransformFrame> frameByApplyingFloatModifier(const QKFloatModifier& f) const;
    // Times multiplied; null when the key time lands beyond 1.
    Ptr<QKAnimatedTransformFrame> frameByModifyingTimeWithFactor(float factor) const;

    virtual bool isMutable() const { return false; }
    // This frame when immutable, else an immutable frame with equal contents.
    Ptr<QKAnimatedTransformFrame> copy() const;
    Ptr<QKMutableAnimatedTransformFrame> mutableCopy() const;

protected:
    int type_ = 0;
    Point value_, left_, right_;
};

class QKMutableAnimatedTransformFrame : public QKAnimatedTransformFrame {
public:
    bool isMutable() const override { return true; }
    // Type 0 also moves both handles onto the key point.
    void setType(int type);
    // Moves the key point and both handles by the same offset.
    void setValue(Point value);
    // Ignored for type 0; type 2 mirrors the other handle.
    void setLeftControlPoint(Point p);
    void setRightControlPoint(Point p);
    // Answers whether the new key time is at most 1.
    bool modifyTimeWithFactor(float factor);
    void applyFloatModifier(const QKFloatModifier& f);
};
