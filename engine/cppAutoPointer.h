// An owning pointer whose release rule is a policy: retain/release for counted
// objects, a private copy, plain delete for records made with new, or the object
// registry's farewell before the release. Equality is a second policy.
#pragma once

#include <type_traits>
#include <utility>

namespace cppAutoPointerPolicies {

// Retains what it takes, releases what it lets go.
struct PolicyRetain {
    static constexpr bool copyable = true;
    template <class P> static P take(P p) {
        if (p) p->retain();
        return p;
    }
    template <class P> static void letGo(P p) {
        if (p) p->release();
    }
};

// Keeps a copy of its own (the object's copy(), answered as a new counted
// object) and releases the copy.
struct PolicyObjcCopy {
    static constexpr bool copyable = true;
    template <class P> static P take(P p) {
        if (!p) return p;
        auto c = p->copy();
        if constexpr (std::is_pointer_v<decltype(c)>) {
            return static_cast<P>(c);
        } else {
            return static_cast<P>(c.detach());
        }
    }
    template <class P> static void letGo(P p) {
        if (p) p->release();
    }
};

// A plain record allocated with new: deleted when let go. Such a pointer has one
// owner, so the holder cannot be copied (only moved).
struct PolicyDelete {
    static constexpr bool copyable = false;
    template <class P> static P take(P p) { return p; }
    template <class P> static void letGo(P p) { delete p; }
};

// A registry object: retained; when let go it first hears objectWillRemoveFromCache.
struct PolicyGameObject {
    static constexpr bool copyable = true;
    template <class P> static P take(P p) {
        if (p) p->retain();
        return p;
    }
    template <class P> static void letGo(P p) {
        if (!p) return;
        p->objectWillRemoveFromCache();
        p->release();
    }
};

// Equal when the objects say so (isEqual, else ==, else identity).
struct PolicyObjcEquality {
    template <class P> static bool equal(P a, P b) {
        if (a == b) return true;
        if (!a || !b) return false;
        if constexpr (requires { a->isEqual(b); }) {
            return a->isEqual(b);
        } else if constexpr (requires { *a == *b; }) {
            return *a == *b;
        } else {
            return false;
        }
    }
};

// Equal when the pointers are.
struct PolicyPointerEquality {
    template <class P> static bool equal(P a, P b) { return a == b; }
};

}  // namespace cppAutoPointerPolicies

template <class T, class OwnershipPolicy = cppAutoPointerPolicies::PolicyRetain,
          class EqualityPolicy = cppAutoPointerPolicies::PolicyPointerEquality>
class cppAutoPointer {
    static_assert(std::is_pointer_v<T>, "cppAutoPointer holds a pointer type");

public:
    T m_object = nullptr;

    cppAutoPointer() = default;
    cppAutoPointer(T p) : m_object(OwnershipPolicy::take(p)) {}
    cppAutoPointer(const cppAutoPointer& o) : m_object(OwnershipPolicy::take(o.m_object)) {
        static_assert(OwnershipPolicy::copyable, "a deleting pointer has one owner: move it instead");
    }
    cppAutoPointer(cppAutoPointer&& o) noexcept : m_object(o.m_object) { o.m_object = nullptr; }
    virtual ~cppAutoPointer() { reset(); }

    cppAutoPointer& operator=(const cppAutoPointer& o) {
        static_assert(OwnershipPolicy::copyable, "a deleting pointer has one owner: move it instead");
        assign(o.m_object);
        return *this;
    }
    cppAutoPointer& operator=(cppAutoPointer&& o) noexcept {
        if (this != &o) {
            T old = m_object;
            m_object = o.m_object;
            o.m_object = nullptr;
            OwnershipPolicy::letGo(old);
        }
        return *this;
    }
    cppAutoPointer& operator=(T p) {
        assign(p);
        return *this;
    }

    // Lets the object go under the policy; m_object is null afterwards (also while
    // the policy's farewell runs, so the object never sees itself still held).
    void reset() {
        T old = m_object;
        m_object = nullptr;
        OwnershipPolicy::letGo(old);
    }

    T get() const { return m_object; }
    T operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    bool operator==(const cppAutoPointer& o) const { return EqualityPolicy::equal(m_object, o.m_object); }
    bool operator==(T p) const { return EqualityPolicy::equal(m_object, p); }

private:
    // Takes the new pointer first, then lets the old one go (self-assignment safe).
    void assign(T p) {
        if (p == m_object && !OwnershipPolicy::copyable) return;  // already ours alone
        T taken = OwnershipPolicy::take(p);
        T old = m_object;
        m_object = taken;
        OwnershipPolicy::letGo(old);
    }
};
