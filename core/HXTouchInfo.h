// The per-touch record of the object a touch created or drags: the object, held,
// and the point (in points) where the touch began.
#pragma once

#include "engine/cppAutoPointer.h"
#include "platform/Geometry.h"

template <class T>
class HXTouchInfo
    : public cppAutoPointer<T, cppAutoPointerPolicies::PolicyRetain, cppAutoPointerPolicies::PolicyObjcEquality> {
    using Base = cppAutoPointer<T, cppAutoPointerPolicies::PolicyRetain, cppAutoPointerPolicies::PolicyObjcEquality>;

public:
    Point location;

    HXTouchInfo() = default;
    HXTouchInfo(T object, Point where) : Base(object), location(where) {}
};
