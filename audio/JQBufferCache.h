// Buffers by sound file name, loaded once and shared. Past its capacity the cache
// lets go of up to two buffers that nobody else holds before it stores a new one;
// when every buffer is held elsewhere it grows instead.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "audio/JQBuffer.h"
#include "audio/JQPurgeable.h"
#include "platform/Selector.h"

class JQBufferCache : public Object, public JQPurgeable {
public:
    static constexpr unsigned kDefaultCapacity = 64;

    explicit JQBufferCache(unsigned capacity = kDefaultCapacity);
    ~JQBufferCache() override;

    // The cached buffer, else a new one from the file (null when the file gives none;
    // nothing is stored then, so the next request tries again).
    JQBuffer* bufferForFile(const std::string& name);
    bool bufferContainsSoundByKey(const std::string& name) const { return buffers_.count(name) != 0; }
    void addBufferForName(JQBuffer* buffer, const std::string& name);
    void ensureCapasity();
    void purgeUnusedSounds() override;

    unsigned capacity() const { return capacity_; }
    size_t count() const { return buffers_.size(); }

    // Loads a buffer on a background thread and stores it on the main thread, then
    // calls back (also when the load failed). Answers false, and never calls back,
    // when the name is already cached.
    using Callback = std::function<void()>;
    bool preloadSoundForFileWithCallBackInvocation(const std::string& name, Callback callback);
    bool preloadSoundForFileWithCallBackTargetSelector(const std::string& name, Object* target, SEL_CallFunc sel);
    bool preloadSoundForFileWithCallBackTargetSelectorObject(const std::string& name, Object* target,
                                                             SEL_CallFuncO sel, Object* object);

private:
    void loadingFinished(const std::string& name, Ptr<JQBuffer> buffer, const Callback& callback);
    std::map<std::string, Ptr<JQBuffer>> buffers_;
    unsigned capacity_;
};
