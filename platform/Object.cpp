/*
 * Carries out the lifetime rules behind Ptr and WeakPtr. The release that takes the last use marks
 * the weak control block dead and then deletes the object, whose destructor gives up its own share
 * of the block. Autoreleased objects wait in a stack of pools kept per thread, so a drain releases
 * only what its own thread added.
 */
#include "platform/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

Object::~Object() {
    if (WeakControl* w = weak_.load(std::memory_order_acquire)) {
        // Repeats the step in release for objects destroyed without it, such as one on the stack.
        w->alive_.store(false, std::memory_order_release);
        w->releaseRef();
    }
}

void Object::release() {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Weak holders see the object gone before its destructors run: code they call while it
        // is being taken apart must never be handed the half-destroyed object.
        if (WeakControl* w = weak_.load(std::memory_order_acquire)) w->alive_.store(false, std::memory_order_release);
        delete this;
    }
}

Object* Object::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

WeakControl* Object::weakControl() const {
    WeakControl* w = weak_.load(std::memory_order_acquire);
    if (w) return w;
    auto* fresh = new WeakControl();
    // When two threads race here, the loser's w is loaded with the winner's block, so it deletes
    // its own and both share one.
    if (weak_.compare_exchange_strong(w, fresh, std::memory_order_acq_rel)) return fresh;
    delete fresh;
    return w;
}

std::string demangledTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && out) ? out.get() : mangled;
    // Drop namespaces and template arguments: the game's class names stand alone.
    if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    // Done after the template cut: "a::List<b::Item>" becomes "a::List", then "List"; the other
    // order would leave "Item>".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string Object::className() const { return demangledTypeName(typeid(*this).name()); }

std::string Object::description() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, " = %08lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
    return "<" + className() + buf + ">";
}

// ---- autorelease pools ----------------------------------------------------

namespace {
struct PoolStack {
    // One base pool exists from the start, so back() is valid without a push.
    std::vector<std::vector<Object*>> pools{1};
};
PoolStack& poolStack() {
    thread_local PoolStack stack;
    return stack;
}
void drainPool(std::vector<Object*>& pool) {
    // Releasing may autorelease more objects into this same pool: loop until empty.
    while (!pool.empty()) {
        std::vector<Object*> batch;
        batch.swap(pool);
        for (Object* o : batch) o->release();
    }
}
}  // namespace

void AutoreleasePool::add(Object* o) {
    if (o) poolStack().pools.back().push_back(o);
}

void AutoreleasePool::drain() { drainPool(poolStack().pools.back()); }

void AutoreleasePool::push() { poolStack().pools.emplace_back(); }

void AutoreleasePool::pop() {
    auto& s = poolStack();
    // The base pool is drained but never removed, even by an unmatched pop.
    if (s.pools.size() <= 1) {
        drainPool(s.pools.back());
        return;
    }
    std::vector<Object*> top = std::move(s.pools.back());
    // Removed before draining, so anything autoreleased by these releases lands in the enclosing
    // pool and waits for its drain.
    s.pools.pop_back();
    drainPool(top);
}

size_t AutoreleasePool::pendingCount() { return poolStack().pools.back().size(); }
