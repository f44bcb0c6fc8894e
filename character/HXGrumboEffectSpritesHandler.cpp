/*
 * Makes the sprites that lay a named effect over a part of the doll, with
 * createSpriteByEffectNameForGrumboPart as the way in. An effect either lists ready-drawn frames
 * by part and look, or names a tile texture. In the second case the tiles are drawn over a copy of
 * the part's picture into a placeholder area of the doll's own sheet, and the sprite shows that
 * area. Part copies and the last drawing in each placeholder are remembered, so drawing is
 * repeated only when the part's frame changes. What cannot be made comes back as null.
 */
#include "character/HXGrumboEffectSpritesHandler.h"

#include <cmath>

#include "character/HXGrumboSpriteReplacer.h"
#include "character/NewGrumbo.h"
#include "damage/HXCutableSprite.h"
#include "engine/QKBlend.h"
#include "engine/QKFileUtils.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXMaskedSprite.h"
#include "platform/Log.h"

namespace {
QKSpriteFrame* cachedFrame(const std::string& name) {
    return name.empty() ? nullptr : QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
}

Ptr<HXCutableSprite> cutableSpriteOfFrame(const std::string& frameName) {
    QKSpriteFrame* frame = cachedFrame(frameName);
    if (!frame) {
        qkLogMissingResource(frameName);
        return nullptr;
    }
    return HXCutableSprite::spriteWithSpriteFrame(frame);
}

std::string stringAt(Dictionary* dict, const std::string& key) {
    // A null dictionary gives an empty string, so callers can chain lookups and test just the end
    // result.
    return dict ? dict->stringValueForKeyDefaultValue(key, "") : std::string();
}
}  // namespace

HXGrumboEffectSpritesHandler::HXGrumboEffectSpritesHandler() = default;
HXGrumboEffectSpritesHandler::~HXGrumboEffectSpritesHandler() = default;

bool HXGrumboEffectSpritesHandler::initWithGrumbo(NewGrumbo* grumbo) {
    Ptr<Dictionary> list = QKFileCache::dictionaryWithFileShared(kEffectSpritesFile);
    // A missing list is logged but does not fail the init; the handler then works with no effects.
    if (!list) QKLog("HXGrumboEffectSpritesHandler: %s is missing or not a dictionary; no effect sprites", kEffectSpritesFile);
    return initWithGrumboList(grumbo, list.get());
}

bool HXGrumboEffectSpritesHandler::initWithGrumboList(NewGrumbo* grumbo, Dictionary* list) {
    if (!grumbo) {
        QKLog("HXGrumboEffectSpritesHandler: no character");
        return false;
    }
    grumbo_ = grumbo;
    // An empty dictionary stands in for a missing one, so later lookups need no null check.
    spritesDictionary_ = list ? Ptr<Dictionary>(list) : Dictionary::create();
    // Forgetting what was drawn makes each placeholder be drawn afresh on its next use.
    drawedFramesDictionary_.clear();
    return true;
}

QKRenderTexture* HXGrumboEffectSpritesHandler::effectRenderTexture() {
    // Made on first need. A failure is remembered too, so it is neither tried nor logged again
    // with every effect.
    if (effectRenderTexture_ || renderTextureFailed_) return effectRenderTexture_.get();
    NewGrumbo* g = grumbo_.get();
    QKSprite* trunk = g ? g->getSpriteForPartName("GrumboBody") : nullptr;
    QKTexture2D* sheet = trunk ? trunk->texture() : nullptr;
    // The target wraps the very texture the trunk is drawn from, so what is drawn into a
    // placeholder can be shown as a frame of that sheet.
    if (sheet) effectRenderTexture_ = QKRenderTexture::renderTextureWithTexture(sheet);
    if (!effectRenderTexture_) {
        renderTextureFailed_ = true;
        QKLog("HXGrumboEffectSpritesHandler: the character's sheet cannot be drawn into; tiled effects are not shown");
    }
    return effectRenderTexture_.get();
}

std::string HXGrumboEffectSpritesHandler::drawedFrameForPlaceholder(const std::string& placeholderFrame) const {
    auto it = drawedFramesDictionary_.find(placeholderFrame);
    return it == drawedFramesDictionary_.end() ? std::string() : it->second;
}

// Gives a separate copy of the part's picture, made once per frame name. The frame may lie on the
// sheet that is about to be drawn into, and reading a texture while rendering to it has no defined
// result.
QKTexture2D* HXGrumboEffectSpritesHandler::textureForFrameName(const std::string& frameName) {
    auto it = grumboPartsCopies_.find(frameName);
    if (it != grumboPartsCopies_.end()) return it->second.get();
    QKSpriteFrame* frame = cachedFrame(frameName);
    if (!frame) {
        qkLogMissingResource(frameName);
        return nullptr;
    }
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrame(frame);
    if (!sprite) return nullptr;
    // With the anchor in the corner, the picture fills the copy exactly from its origin.
    sprite->setAnchorPoint(Point(0, 0));
    const Size size = sprite->contentSize();
    auto copy = QKRenderTexture::renderTextureWithWidthHeightHasPremultipliedAlpha(
        static_cast<unsigned>(size.width), static_cast<unsigned>(size.height), true);
    if (!copy) return nullptr;
    copy->begin();
    sprite->visit();
    copy->end();
    QKTexture2D* texture = copy->texture();
    grumboPartsCopies_[frameName] = texture;
    return texture;
}

bool HXGrumboEffectSpritesHandler::drawTiledEffectIntoPlaceholder(Dictionary* effect, const std::string& placeholder,
                                                                  const std::string& partFrame) {
    QKSpriteFrame* area = cachedFrame(placeholder);
    if (!area) {
        qkLogMissingResource(placeholder);
        return false;
    }
    QKRenderTexture* target = effectRenderTexture();
    // Fetched before the target is begun, because making a copy runs a begin and end of its own.
    QKTexture2D* part = textureForFrameName(partFrame);
    if (!target || !part) return false;
    const std::string tileFile = stringAt(effect, "tiledTextureName");
    Ptr<HXMaskedSprite> tiles = HXMaskedSprite::spriteWithFile(tileFile);
    if (!tiles) {
        qkLogMissingResource(tileFile);
        return false;
    }

    // The area's own coordinates: its centre is half its (unturned) rectangle.
    const Point centre(std::floor(area->rect().size.width / 2), std::floor(area->rect().size.height / 2));
    // Only the placeholder's area is cleared; the rest of the sheet holds pictures still in use.
    target->clearFrame(qkColor4F{0, 0, 0, 0}, area);
    target->beginForFrame(area);

    Ptr<QKSprite> copy = QKSprite::spriteWithTexture(part);
    // Both layers are drawn at whole pixels round the same centre, so the mask and the picture
    // under it line up.
    copy->setIsRenderInSubPixel(false);
    copy->setPosition(centre);
    copy->visit();

    tiles->setIsRenderInSubPixel(false);
    tiles->setPosition(centre);
    // The part's copy is also the mask, so the tiles show only where the part has a picture.
    tiles->setMask(copy.get());
    // The tiles take the size and the turn of the copy, so both layers cover the same pixels.
    tiles->setTextureRectRotated(Rect(Point(0, 0), copy->contentSize()), copy->textureRectRotated());
    // Multiplying tints the part drawn beneath, so its shading shows through; other effects keep
    // the sprite's usual blending.
    if (stringAt(effect, "blendFunc") == "color") tiles->setBlendType(QKBlendMultiply);
    tiles->visit();

    target->end();
    // Recorded only after a finished drawing, so a failed attempt is tried again at the next
    // request.
    drawedFramesDictionary_[placeholder] = partFrame;
    ++placeholderDraws_;
    return true;
}

Ptr<HXCutableSprite> HXGrumboEffectSpritesHandler::createSpriteByEffectNameForGrumboPart(const std::string& effectName,
                                                                                       b2Body* part) {
    NewGrumbo* g = grumbo_.get();
    if (!g) return nullptr;
    const Value& entry = spritesDictionary_->objectForKey(effectName);
    Dictionary* effect = entry.dictionary();
    if (!effect) {
        // Logged once, since the same effect may be asked for again and again.
        QKLogOnce("HXGrumboEffectSpritesHandler: no effect named \"" + effectName + "\" in " + kEffectSpritesFile);
        return nullptr;
    }
    const std::string partName = g->getSymbolicNameForPart(part);
    if (partName.empty()) {
        QKLog("HXGrumboEffectSpritesHandler: effect \"%s\" asked for a body that is not a part", effectName.c_str());
        return nullptr;
    }
    HXGrumboSpriteReplacer* replacer = g->spriteReplacer();

    // A tile texture name in the entry is what marks a tiled effect; without one the entry is read
    // as ready-drawn frames.
    if (!effect->objectForKey("tiledTextureName").isString()) {
        // Ready-drawn frames: by part, then by the look the part shows now.
        const std::string key = replacer ? replacer->getCurrentSpriteKeyForPart(part) : HXGrumboSpriteReplacer::kDefaultsKey;
        // The path runs from the part's name to the look's key, and a level that is missing ends
        // in the empty-frame case below.
        Dictionary* parts = effect->objectForKey("parts").dictionary();
        Dictionary* looks = parts ? parts->objectForKey(partName).dictionary() : nullptr;
        const std::string frame = stringAt(looks, key);
        if (frame.empty()) {
            QKLogOnce("HXGrumboEffectSpritesHandler: effect \"" + effectName + "\" has no frame for " + partName +
                      " in the look \"" + key + "\"");
            return nullptr;
        }
        return cutableSpriteOfFrame(frame);
    }

    Dictionary* placeholders = effect->objectForKey("placeholders").dictionary();
    const std::string placeholder = stringAt(placeholders, partName);
    // Without a replacer there is no known frame to draw over, so a tiled effect gives nothing,
    // whereas ready-drawn frames fall back to the default look.
    const std::string partFrame = replacer ? replacer->getCurrentSpriteNameForPart(part) : std::string();
    if (placeholder.empty() || partFrame.empty()) {
        QKLogOnce("HXGrumboEffectSpritesHandler: effect \"" + effectName + "\" has no " +
                  (placeholder.empty() ? "placeholder" : "shown frame") + " for " + partName);
        return nullptr;
    }
    // Only the last frame is remembered for a placeholder. If it holds frame A, a request for A
    // reuses it, a change to B redraws it, and going back to A redraws it again, this time from
    // the kept copy of A.
    if (drawedFrameForPlaceholder(placeholder) != partFrame &&
        !drawTiledEffectIntoPlaceholder(effect, placeholder, partFrame))
        return nullptr;
    return cutableSpriteOfFrame(placeholder);
}
