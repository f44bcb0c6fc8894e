/*
 * Keeps textures under their names so that a repeated request gets the one already made. A
 * synchronous load runs lookup, creation and storing in one call. A background load splits the
 * work: names are resolved on the calling thread, files are decoded on a detached thread, and
 * textures are made, stored and announced on the main queue. The shared cache is created on demand
 * and dropped by the purge hooks, so a pointer to it should not be kept across a purge.
 */
#include "engine/QKTextureCache.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "engine/QKDirector.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

namespace {
Ptr<QKTextureCache> gSharedTextureCache;

// The bool exists only so that its initialiser runs at program start and registers both hooks,
// before any cache is made.
const bool gTextureCacheHooksRegistered = [] {
    QKDirector::addEndPurgeHook([] { QKTextureCache::purgeSharedTextureCache(); });
    QKDirector::addCachedDataPurgeHook([] { QKTextureCache::purgeSharedTextureCache(); });
    return true;
}();

// One file of a background load: found and configured on the main thread, decoded on the loader's.
struct PendingImage {
    std::string name;
    std::string path;
    QKTextureSettings settings;
    QKImage image;
    bool decoded = false;
};

// A request without a target or selector finishes silently; its textures are still cached.
void runCallback(QKAsyncObject* request) {
    if (request->target() && request->selector()) (request->target()->*(request->selector()))(request->userObject());
}
}  // namespace

QKTextureCache* QKTextureCache::sharedTextureCache() {
    if (!gSharedTextureCache) gSharedTextureCache = make<QKTextureCache>();
    return gSharedTextureCache.get();
}

void QKTextureCache::purgeSharedTextureCache() { gSharedTextureCache = nullptr; }

QKTextureCache::QKTextureCache() : textures_(make<QKDictionaryReverse>(10)) {}

// Failures are not remembered, so a name that failed is tried again on the next call. The local
// handle ends on return, and the raw pointer then relies on the cache's hold; a caller that needs
// the texture beyond a purge or removal must keep its own Ptr.
QKTexture2D* QKTextureCache::addImage(const std::string& name) {
    if (QKTexture2D* t = textureForKey(name)) return t;
    if (name.empty()) {
        QKLog("addImage: no image name");
        return nullptr;
    }
    Ptr<QKTexture2D> t = QKTexture2D::textureWithFileName(name);
    if (!t) return nullptr;
    textures_->setObjectForKey(t.get(), name);
    return t.get();
}

// When the key is taken, the stored texture is returned and the image is ignored. With an empty
// key nothing is stored, which is why a handle is returned: the caller's may be the only hold.
Ptr<QKTexture2D> QKTextureCache::addCGImageForKey(const QKImage* image, const std::string& key) {
    if (!key.empty()) {
        if (QKTexture2D* t = textureForKey(key)) return Ptr<QKTexture2D>(t);
    }
    Ptr<QKTexture2D> t = QKTexture2D::textureWithCGImage(image);
    if (t && !key.empty()) textures_->setObjectForKey(t.get(), key);
    return t;
}

void QKTextureCache::setTextureObjectForKey(QKTexture2D* texture, const std::string& key) {
    textures_->setObjectForKey(texture, key);
}

bool QKTextureCache::containsTextureForKey(const std::string& key) const { return textureForKey(key) != nullptr; }

// The cast is unchecked, so nothing but QKTexture2D objects may be put into textures_.
QKTexture2D* QKTextureCache::textureForKey(const std::string& key) const {
    return static_cast<QKTexture2D*>(textures_->objectForKey(key));
}

std::string QKTextureCache::keyForTexture(const QKTexture2D* texture) const {
    return texture ? textures_->keyForObject(texture) : std::string();
}

void QKTextureCache::removeAllTextures() { textures_->removeAllObjects(); }

void QKTextureCache::removeTexture(QKTexture2D* texture) {
    if (texture) textures_->removeObject(texture);
}

void QKTextureCache::removeTextureForKey(const std::string& key) {
    if (!key.empty()) textures_->removeObjectForKey(key);
}

void QKTextureCache::removeUnusedTextures() {
    for (const std::string& key : textures_->allKeys()) {
        QKTexture2D* t = textureForKey(key);
        // A count of 1 is the cache's own hold. A texture that a sprite or atlas also holds counts
        // 2 or more and stays.
        if (t && t->retainCount() == 1) textures_->removeObjectForKey(key);
    }
}

// ---- background loads -------------------------------------------------------------------

void QKTextureCache::addImageAsyncTargetSelector(const std::string& name, Object* target, SEL_CallFuncO selector) {
    addImagesAsyncTargetSelectorWithObject({name}, target, selector, nullptr);
}

void QKTextureCache::addImageAsyncTargetSelectorWithObject(const std::string& name, Object* target,
                                                           SEL_CallFuncO selector, Object* object) {
    addImagesAsyncTargetSelectorWithObject({name}, target, selector, object);
}

void QKTextureCache::addImagesAsyncTargetSelector(const std::vector<std::string>& names, Object* target,
                                                  SEL_CallFuncO selector) {
    addImagesAsyncTargetSelectorWithObject(names, target, selector, nullptr);
}

// The other background loads end up here. The callback comes once per request, not per name, and
// also when some or all files failed; the target has to look at the result or the cache to learn
// what loaded.
void QKTextureCache::addImagesAsyncTargetSelectorWithObject(const std::vector<std::string>& names, Object* target,
                                                            SEL_CallFuncO selector, Object* object) {
    auto request = make<QKAsyncObject>();
    request->setSelector(selector);
    request->setTarget(target);
    request->setUserObject(object);
    request->setNames(names);

    // Settings and paths are looked up here, on the calling thread (the property-list
    // cache is the main thread's); the loader only reads and decodes files.
    auto pending = std::make_shared<std::vector<PendingImage>>();
    for (const std::string& name : names) {
        if (QKTexture2D* t = textureForKey(name)) {
            request->result()[name] = t;
            continue;
        }
        // A repeated name is decoded once: for a, b, a with b cached already, only a single a is
        // left to load.
        if (std::any_of(pending->begin(), pending->end(), [&](const PendingImage& p) { return p.name == name; }))
            continue;
        PendingImage p;
        p.name = name;
        p.path = qkImagePathForFile(name);
        if (p.path.empty()) continue;  // logged; the callback still comes
        p.settings = qkTextureSettingsForFile(name);
        pending->push_back(std::move(p));
    }
    // With nothing to decode, the callback runs before this method returns, so the caller must be
    // ready for it at that point.
    if (pending->empty()) {
        runCallback(request.get());
        return;
    }
    // Both handles are moved into the thread, and the lambda is mutable so that it can move them
    // on. The list is touched by one thread at a time: filled before the start, decoded here, then
    // read on the main queue.
    std::thread([request = std::move(request), pending = std::move(pending)]() mutable {
        for (PendingImage& p : *pending) p.decoded = qkLoadImageFile(p.path, p.image);
        // The request moves to the main thread whole: its target and textures are let go of
        // there, never by this thread as it ends.
        MainQueue::async([request = std::move(request), pending = std::move(pending)] {
            for (PendingImage& p : *pending) {
                if (!p.decoded) continue;
                auto t = make<QKTexture2D>();
                // The GL texture is made here and not on the loader, since GL calls need the
                // context current on their thread. A picture that fails gets no entry in the
                // result.
                if (t->initWithDecodedFile(&p.image, p.settings)) request->result()[p.name] = t;
            }
            // The cache may have been purged meanwhile: the shared one of now takes them.
            QKTextureCache* cache = sharedTextureCache();
            // Textures found in the cache at the start are stored again too, which restores them
            // after a purge. This precedes the callback, so the selector can already fetch them by
            // name.
            for (auto& [name, texture] : request->result()) cache->setTextureObjectForKey(texture.get(), name);
            runCallback(request.get());
        });
    }).detach();
}

std::string QKTextureCache::description() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "<%s = %08lX | num of textures =  %li>\n", className().c_str(),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)), static_cast<long>(count()));
    std::string out = buf;
    for (const std::string& key : textures_->allKeys()) {  // sorted
        QKTexture2D* t = textureForKey(key);
        std::snprintf(buf, sizeof buf, " | name = %lu | retainCount = %lu>\n", static_cast<unsigned long>(t->name()),
                      static_cast<unsigned long>(t->retainCount()));
        // The key is appended to the string and not formatted into buf, so a long name is not cut
        // off.
        out += "<" + key + buf;
    }
    return out;
}
