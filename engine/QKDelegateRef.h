// A delegate that is not owned: a counted object is forgotten when it goes, so the
// holder sees "no delegate" rather than a dangling pointer. Other delegates (plain
// interfaces) must be cleared by their owner.
#pragma once

#include "platform/Object.h"

template <class T>
class QKDelegateRef {
public:
    void set(T* d) {
        ptr_ = d;
        Object* o = dynamic_cast<Object*>(d);
        object_ = o;
        isObject_ = o != nullptr;
    }
    T* get() const { return (isObject_ && object_.expired()) ? nullptr : ptr_; }

private:
    T* ptr_ = nullptr;
    WeakPtr<Object> object_;
    bool isObject_ = false;
};
