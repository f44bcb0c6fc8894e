// The root of every shared, counted object of the game: an intrusive reference
// count (retain, release, autorelease into the per-frame pool), strong handles
// (Ptr) and zeroing weak handles (WeakPtr) for holders that do not own.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class Object;

// Shared between an object and its weak handles; outlives the object while any
// weak handle still points at it, and tells them the object is gone.
class WeakControl {
public:
    bool alive() const { return alive_.load(std::memory_order_acquire); }

private:
    friend class Object;
    template <class T> friend class WeakPtr;
    void addRef() { refs_.fetch_add(1, std::memory_order_relaxed); }
    void releaseRef() {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    std::atomic<bool> alive_{true};
    std::atomic<int> refs_{1};
};

class Object {
public:
    Object() = default;
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // Adds one to the use count and answers the object itself.
    Object* retain() {
        refs_.fetch_add(1, std::memory_order_relaxed);
        return this;
    }
    // Adds one to the use count unless the object is already being destroyed (count 0);
    // answers whether it did. Weak handles lock through it.
    bool tryRetain() {
        int n = refs_.load(std::memory_order_relaxed);
        while (n > 0)
            if (refs_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel, std::memory_order_relaxed)) return true;
        return false;
    }
    // Takes one from the use count; the object is destroyed when it reaches 0.
    void release();
    // Hands one use to the current autorelease pool, which releases it when drained.
    Object* autorelease();
    // The current use count.
    int retainCount() const { return refs_.load(std::memory_order_relaxed); }

    // The class name as the game names classes ("QKNode"), for logs and state dumps.
    virtual std::string className() const;
    virtual std::string description() const;

    WeakControl* weakControl() const;

private:
    std::atomic<int> refs_{1};
    mutable std::atomic<WeakControl*> weak_{nullptr};
};

// A strong, intrusive handle. Construction from a raw pointer retains; adopt()
// takes over a use the caller already holds (a freshly made object).
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& o) : Ptr(o.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(Ptr<U>&& o) noexcept : p_(o.detach()) {}
    ~Ptr() { reset(); }

    Ptr& operator=(const Ptr& o) {
        Ptr(o).swap(*this);
        return *this;
    }
    Ptr& operator=(Ptr&& o) noexcept {
        Ptr(std::move(o)).swap(*this);
        return *this;
    }
    Ptr& operator=(T* p) {
        Ptr(p).swap(*this);
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr& operator=(const Ptr<U>& o) {
        Ptr(o).swap(*this);
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr& operator=(Ptr<U>&& o) noexcept {
        Ptr(std::move(o)).swap(*this);
        return *this;
    }
    Ptr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    static Ptr adopt(T* p) {
        Ptr r;
        r.p_ = p;
        return r;
    }
    T* detach() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    void reset() {
        if (p_) {
            T* p = p_;
            p_ = nullptr;
            p->release();
        }
    }
    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

// Makes a new object held by the returned handle (use count 1).
template <class T, class... A>
Ptr<T> make(A&&... args) {
    return Ptr<T>::adopt(new T(std::forward<A>(args)...));
}

// The object when its initialisation went well (ok), else null: the answer of a class-side factory.
template <class T>
Ptr<T> initializedOrNull(Ptr<T> object, bool ok) {
    return ok ? object : Ptr<T>();
}

// Casts a handle down the class tree; null when the object is of another kind.
template <class T, class U>
Ptr<T> ptr_cast(const Ptr<U>& p) {
    return Ptr<T>(dynamic_cast<T*>(p.get()));
}

// A zeroing weak handle: get() answers null once the object is destroyed.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* p) { assign(p); }
    WeakPtr(const Ptr<T>& p) { assign(p.get()); }
    WeakPtr(const WeakPtr& o) { copyFrom(o); }
    WeakPtr& operator=(const WeakPtr& o) {
        if (this != &o) {
            clear();
            copyFrom(o);
        }
        return *this;
    }
    WeakPtr& operator=(T* p) {
        clear();
        assign(p);
        return *this;
    }
    WeakPtr& operator=(const Ptr<T>& p) { return *this = p.get(); }
    ~WeakPtr() { clear(); }

    T* get() const { return (ctl_ && ctl_->alive()) ? p_ : nullptr; }
    // A strong handle, or null when the object is gone or already being destroyed (a
    // lock taken from inside its destructor never brings it back).
    Ptr<T> lock() const {
        T* p = get();
        return (p && const_cast<Object*>(static_cast<const Object*>(p))->tryRetain()) ? Ptr<T>::adopt(p) : Ptr<T>();
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }
    void clear() {
        if (ctl_) ctl_->releaseRef();
        ctl_ = nullptr;
        p_ = nullptr;
    }

private:
    void assign(T* p) {
        if (!p) return;
        p_ = p;
        ctl_ = static_cast<const Object*>(p)->weakControl();
        ctl_->addRef();
    }
    void copyFrom(const WeakPtr& o) {
        p_ = o.p_;
        ctl_ = o.ctl_;
        if (ctl_) ctl_->addRef();
    }
    T* p_ = nullptr;
    WeakControl* ctl_ = nullptr;
};

// The pool of autoreleased objects; the frame loop drains it once per frame.
// Pools nest: a pushed pool takes the autoreleases until it is popped.
class AutoreleasePool {
public:
    static void add(Object* o);
    static void drain();  // releases what the innermost pool holds
    static void push();
    static void pop();    // drains and removes the innermost pushed pool
    static size_t pendingCount();
};

// Scoped nested pool, for tests and for work done outside the frame loop.
class ScopedAutoreleasePool {
public:
    ScopedAutoreleasePool() { AutoreleasePool::push(); }
    ~ScopedAutoreleasePool() { AutoreleasePool::pop(); }
    ScopedAutoreleasePool(const ScopedAutoreleasePool&) = delete;
    ScopedAutoreleasePool& operator=(const ScopedAutoreleasePool&) = delete;
};

// Strips the C++ decoration off a type name ("QKNode" from typeid).
std::string demangledTypeName(const char* mangled);
