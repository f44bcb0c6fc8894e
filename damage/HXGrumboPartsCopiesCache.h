// Off-screen copies (render textures) of the pictures of the character's parts, with or
// without the part's own body sprite and the costume piece worn on it (the placeholder
// child tagged 77). Keys: the part's symbolic name with both layers, name + "_body"
// with the body only, name + "_wardrobe" with the costume only. Copies are redrawn only
// when asked.
#pragma once

#include <map>
#include <string>

#include "platform/Object.h"

class NewGrumbo;
class QKRenderTexture;
class QKTexture2D;

class HXGrumboPartsCopiesCache : public Object {
public:
    HXGrumboPartsCopiesCache();
    ~HXGrumboPartsCopiesCache() override;

    // The character is not owned (it owns the cache).
    bool initWithGrumbo(NewGrumbo* grumbo);

    static std::string keyForPartNameIncludingBodySpriteIncludingWardrobeSprite(const std::string& name, bool body,
                                                                                bool wardrobe);
    // (Re)draws the copy and stores it; null for an unknown part (logged).
    QKRenderTexture* renderTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(const std::string& name,
                                                                                         bool body, bool wardrobe);
    QKRenderTexture* renderTextureForPartName(const std::string& name) {
        return renderTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(name, true, true);
    }
    // The stored copy's texture, drawing it first when missing.
    QKTexture2D* maskedTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(const std::string& name, bool body,
                                                                                    bool wardrobe);
    // Clears the stored copy to transparent; nothing when there is none.
    void clearTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(const std::string& name, bool body,
                                                                           bool wardrobe);
    // The stored copy under a key, or null.
    QKRenderTexture* storedCopyForKey(const std::string& key) const;
    size_t copiesCount() const { return copies_.size(); }

private:
    WeakPtr<NewGrumbo> grumbo_;
    std::map<std::string, Ptr<QKRenderTexture>> copies_;
};
