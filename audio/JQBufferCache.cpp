/*
 * Hands out sound buffers by file name and fills its map either at once or through a worker
 * thread. The worker only loads; loadingFinished stores the result on the main thread, so the map
 * needs no lock as long as other callers stay there too. Both paths make room before they store,
 * so a new buffer is never the one evicted. A retain count of 1 means that only the map still
 * holds a buffer.
 */
#include "audio/JQBufferCache.h"

#include <thread>
#include <vector>

#include "audio/JQDirector.h"
#include "platform/MainQueue.h"

JQBufferCache::JQBufferCache(unsigned capacity) : capacity_(capacity) {
    JQDirector::sharedDirector()->addBufferCache(this);
}

JQBufferCache::~JQBufferCache() { JQDirector::sharedDirector()->removeBufferCache(this); }

// The answer is a bare pointer whose only sure owner is the map. A caller that keeps it must take
// its own hold, or a later store or purge may drop the buffer.
JQBuffer* JQBufferCache::bufferForFile(const std::string& name) {
    auto it = buffers_.find(name);
    if (it != buffers_.end()) return it->second.get();
    Ptr<JQBuffer> buffer = JQBuffer::bufferWithFileName(name);
    if (!buffer) return nullptr;
    addBufferForName(buffer, name);
    return buffer.get();
}

void JQBufferCache::addBufferForName(JQBuffer* buffer, const std::string& name) {
    if (!buffer) return;
    ensureCapasity();
    buffers_[name] = buffer;
}

void JQBufferCache::ensureCapasity() {
    if (buffers_.size() < capacity_) return;
    // Names are gathered first because erasing inside the loop would invalidate its iterator. With
    // capacity 64 and 64 entries, one unheld buffer is enough (63 < 64); with 66 entries the loop
    // ends at two, leaving 64.
    std::vector<std::string> marked;
    for (const auto& [name, buffer] : buffers_) {
        if (buffer->retainCount() == 1) marked.push_back(name);
        if (buffers_.size() - marked.size() < capacity_ || marked.size() > 1) break;
    }
    for (const std::string& name : marked) buffers_.erase(name);
}

void JQBufferCache::purgeUnusedSounds() {
    for (auto it = buffers_.begin(); it != buffers_.end();)
        it = it->second->retainCount() == 1 ? buffers_.erase(it) : std::next(it);
}

bool JQBufferCache::preloadSoundForFileWithCallBackInvocation(const std::string& name, Callback callback) {
    // Only stored buffers count here: a second request made while the first is still loading also
    // answers true, loads again and replaces the entry.
    if (bufferContainsSoundByKey(name)) return false;
    Ptr<JQBufferCache> self(this);
    std::thread([self = std::move(self), name, callback = std::move(callback)]() mutable {
        Ptr<JQBuffer> buffer = JQBuffer::bufferWithFileName(name);
        // The cache, the buffer and the callback's target move to the main thread whole, and are
        // let go of there, never by this thread as it ends.
        MainQueue::async([self = std::move(self), name, buffer = std::move(buffer), callback = std::move(callback)]() {
            self->loadingFinished(name, buffer, callback);
        });
    }).detach();
    return true;
}

bool JQBufferCache::preloadSoundForFileWithCallBackTargetSelector(const std::string& name, Object* target,
                                                                  SEL_CallFunc sel) {
    // The hold keeps the target alive until the load has ended, however long that takes.
    Ptr<Object> held(target);
    return preloadSoundForFileWithCallBackInvocation(name, [held, sel]() {
        if (held && sel) (held.get()->*sel)();
    });
}

bool JQBufferCache::preloadSoundForFileWithCallBackTargetSelectorObject(const std::string& name, Object* target,
                                                                        SEL_CallFuncO sel, Object* object) {
    Ptr<Object> held(target), argument(object);
    return preloadSoundForFileWithCallBackInvocation(name, [held, sel, argument]() {
        if (held && sel) (held.get()->*sel)(argument.get());
    });
}

void JQBufferCache::loadingFinished(const std::string& name, Ptr<JQBuffer> buffer, const Callback& callback) {
    if (buffer) {
        ensureCapasity();
        buffers_[name] = buffer;
    }
    if (callback) callback();
}
