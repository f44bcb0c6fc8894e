// One texture per image file for the whole game, keyed by the file name as the
// caller gave it. The cache can tell the key of any texture it holds, so sprite
// frames hold their texture by name and the cache may drop textures that nothing
// else holds; the next request loads them again.
//
// Images can also be loaded in the background: the files are read and decoded on a
// thread of their own, the textures are made on the main thread when the request
// comes back (so every GL call stays on the main context), then the callback runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/QKDictionaryReverse.h"
#include "engine/QKTexture2D.h"
#include "platform/Object.h"
#include "platform/Selector.h"

// The record of one background load.
class QKAsyncObject : public Object {
public:
    SEL_CallFuncO selector() const { return selector_; }
    void setSelector(SEL_CallFuncO s) { selector_ = s; }
    Object* target() const { return target_.get(); }
    void setTarget(Object* t) { target_ = t; }
    Object* userObject() const { return userObject_.get(); }
    void setUserObject(Object* o) { userObject_ = o; }
    const std::vector<std::string>& names() const { return names_; }
    void setNames(std::vector<std::string> n) { names_ = std::move(n); }
    std::map<std::string, Ptr<QKTexture2D>>& result() { return result_; }

private:
    SEL_CallFuncO selector_ = nullptr;
    Ptr<Object> target_;
    Ptr<Object> userObject_;
    std::vector<std::string> names_;
    std::map<std::string, Ptr<QKTexture2D>> result_;
};

class QKTextureCache : public Object {
public:
    static QKTextureCache* sharedTextureCache();
    // Releases the shared cache (and every texture only it held); the next use makes a new one.
    static void purgeSharedTextureCache();

    QKTextureCache();

    // The cached texture, or one made from the file and cached; null (logged) when the
    // file cannot be loaded, and nothing is cached then.
    QKTexture2D* addImage(const std::string& name);
    // The cached texture of the key, or one made from the image (cached when there is a key).
    Ptr<QKTexture2D> addCGImageForKey(const QKImage* image, const std::string& key);
    void setTextureObjectForKey(QKTexture2D* texture, const std::string& key);
    bool containsTextureForKey(const std::string& key) const;
    QKTexture2D* textureForKey(const std::string& key) const;
    // The key of a cached texture; "" when the texture is not cached.
    std::string keyForTexture(const QKTexture2D* texture) const;
    size_t count() const { return textures_->count(); }

    void removeAllTextures();
    void removeTexture(QKTexture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture that only the cache holds.
    void removeUnusedTextures();

    // Background loads; the selector gets the user object once every name is cached (or
    // failed). When every name is cached already it runs at once, before the call returns.
    void addImageAsyncTargetSelector(const std::string& name, Object* target, SEL_CallFuncO selector);
    void addImageAsyncTargetSelectorWithObject(const std::string& name, Object* target, SEL_CallFuncO selector,
                                               Object* object);
    void addImagesAsyncTargetSelector(const std::vector<std::string>& names, Object* target,
                                      SEL_CallFuncO selector);
    void addImagesAsyncTargetSelectorWithObject(const std::vector<std::string>& names, Object* target,
                                                SEL_CallFuncO selector, Object* object);

    std::string description() const override;

private:
    Ptr<QKDictionaryReverse> textures_;
};
