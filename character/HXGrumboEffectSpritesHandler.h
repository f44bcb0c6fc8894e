// Builds the sprite of a named look effect ("Burn", "Freeze", "Plasma", "Gasoline" ...)
// for one of the character's parts, from "GrumboEffectSprites.plist". An effect is
// either ready-drawn frames per part and look ("parts"), or a tiled texture laid over
// the part's current frame inside the part's outline ("tiledTextureName"), drawn into
// the part's placeholder region of the character's own sprite sheet: every sprite of
// that placeholder frame then shows the new look. The drawing is redone only when the
// part's frame changed since the placeholder was last drawn.
#pragma once

#include <map>
#include <string>

#include "platform/Object.h"
#include "platform/Value.h"

class NewGrumbo;
class HXCutableSprite;
class QKRenderTexture;
class QKTexture2D;
class b2Body;

class HXGrumboEffectSpritesHandler : public Object {
public:
    static constexpr const char* kEffectSpritesFile = "GrumboEffectSprites.plist";

    HXGrumboEffectSpritesHandler();
    ~HXGrumboEffectSpritesHandler() override;

    // Reads the list and opens the character's sheet (the trunk sprite's texture) for
    // drawing; false without a character.
    bool initWithGrumbo(NewGrumbo* grumbo);
    // The same with a list other than the file's (null: none).
    bool initWithGrumboList(NewGrumbo* grumbo, Dictionary* list);
    // A new sprite of the named effect for the part; null (one log line) when the effect,
    // the part or its art is unknown.
    Ptr<HXCutableSprite> createSpriteByEffectNameForGrumboPart(const std::string& effectName, b2Body* part);
    // A texture holding that sprite frame alone (made once, kept); null for an unknown frame.
    QKTexture2D* textureForFrameName(const std::string& frameName);

    // The render texture over the character's sheet (made on first need; null without
    // frame buffers).
    QKRenderTexture* effectRenderTexture();
    // The part frame last drawn into the placeholder ("" when none).
    std::string drawedFrameForPlaceholder(const std::string& placeholderFrame) const;
    // How many times a placeholder was drawn (tests and the dump).
    unsigned placeholderDrawsCount() const { return placeholderDraws_; }

private:
    bool drawTiledEffectIntoPlaceholder(Dictionary* effect, const std::string& placeholder,
                                        const std::string& partFrame);

    WeakPtr<NewGrumbo> grumbo_;
    Ptr<Dictionary> spritesDictionary_;
    Ptr<QKRenderTexture> effectRenderTexture_;
    bool renderTextureFailed_ = false;
    std::map<std::string, std::string> drawedFramesDictionary_;
    std::map<std::string, Ptr<QKTexture2D>> grumboPartsCopies_;
    unsigned placeholderDraws_ = 0;
};
