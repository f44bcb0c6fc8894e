/*
 * Draws a character part's current picture, its costume piece or both into an off-screen texture
 * and keeps the result by key. A request finds the part through the weakly held character, sizes
 * the texture, then draws fresh plain sprites into it, body first and costume on top. Asking for
 * the texture alone reuses a stored copy without redrawing it, so a caller that needs the present
 * look has to ask for a new rendering first.
 */
#include "damage/HXGrumboPartsCopiesCache.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "platform/Log.h"

namespace {
constexpr int kCostumeCarrierTag = 77;

// A plain sprite of what a sprite shows now.
Ptr<QKSprite> plainCopy(QKSprite* sprite) {
    // Takes over the displayed frame alone; children, tint, rotation and scale of the source stay
    // behind.
    Ptr<QKSpriteFrame> frame = sprite->displayedFrame();
    return QKSprite::spriteWithSpriteFrame(frame.get());
}
}  // namespace

HXGrumboPartsCopiesCache::HXGrumboPartsCopiesCache() = default;
HXGrumboPartsCopiesCache::~HXGrumboPartsCopiesCache() = default;

bool HXGrumboPartsCopiesCache::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    // Copies drawn from an earlier character go even when the new one is null and the call returns
    // false.
    copies_.clear();
    return grumbo != nullptr;
}

std::string HXGrumboPartsCopiesCache::keyForPartNameIncludingBodySpriteIncludingWardrobeSprite(const std::string& name,
                                                                                               bool body, bool wardrobe) {
    // A suffix appears when exactly one layer is asked for: "GrumboHead" with the body alone gives
    // "GrumboHead_body".
    if (body && !wardrobe) return name + "_body";
    if (wardrobe && !body) return name + "_wardrobe";
    return name;
}

QKRenderTexture* HXGrumboPartsCopiesCache::renderTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(
    const std::string& name, bool body, bool wardrobe) {
    NewGrumbo* g = grumbo_.get();
    QKSprite* part = g ? g->getSpriteForPartName(name) : nullptr;
    if (!part) {
        QKLog("part copies: no part \"%s\" to copy", name.c_str());
        return nullptr;
    }
    // The copy has the costume carrier's size; a part without one is copied at its own size.
    auto* carrier = dynamic_cast<QKSprite*>(part->getChildByTag(kCostumeCarrierTag));
    // Size and drawing point come from the same sprite, so both layers line up on the carrier when
    // there is one. A child with that tag that is no sprite counts as no carrier.
    QKSprite* frameOf = carrier ? carrier : part;
    const Size size = frameOf->contentSize();
    const Point at = frameOf->anchorPointInPixels();

    const std::string key = keyForPartNameIncludingBodySpriteIncludingWardrobeSprite(name, body, wardrobe);
    QKRenderTexture* rt = storedCopyForKey(key);
    if (rt) {
        // The same texture object is wiped and drawn again, so pointers handed out earlier show
        // the new picture. Without the wipe the old one would show through transparent areas.
        rt->clear(qkColor4F{0, 0, 0, 0});
    } else {
        const unsigned w = static_cast<unsigned>(std::lround(size.width)), h = static_cast<unsigned>(std::lround(size.height));
        // A side that rounds to 0 is raised to 1, so no texture of zero size is requested.
        Ptr<QKRenderTexture> made = QKRenderTexture::renderTextureWithWidthHeight(std::max(w, 1u), std::max(h, 1u));
        if (!made) {
            QKLog("part copies: no render texture for \"%s\"", key.c_str());
            return nullptr;
        }
        made->clear(qkColor4F{0, 0, 0, 0});
        copies_[key] = made;
        rt = made.get();
    }
    Ptr<QKSprite> bodyCopy = body ? plainCopy(part) : nullptr;
    // With the costume alone wanted and no carrier on the part, nothing is drawn and the copy
    // stays transparent.
    Ptr<QKSprite> costumeCopy = wardrobe && carrier ? plainCopy(carrier) : nullptr;
    rt->begin();
    for (QKSprite* s : {bodyCopy.get(), costumeCopy.get()}) {
        if (!s) continue;
        s->setPosition(at);
        // A fresh sprite starts out visible, so a hidden costume has to pass its state on or it
        // would appear in the copy.
        if (s == costumeCopy.get()) s->setVisible(carrier->visible());
        s->visit();
    }
    rt->end();
    return rt;
}

QKTexture2D* HXGrumboPartsCopiesCache::maskedTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(
    const std::string& name, bool body, bool wardrobe) {
    QKRenderTexture* rt = storedCopyForKey(keyForPartNameIncludingBodySpriteIncludingWardrobeSprite(name, body, wardrobe));
    // Drawn here just when no copy is stored. One that was cleared still counts as stored and
    // comes back transparent until it is rendered again.
    if (!rt) rt = renderTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(name, body, wardrobe);
    return rt ? rt->texture() : nullptr;
}

void HXGrumboPartsCopiesCache::clearTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(const std::string& name,
                                                                                                 bool body, bool wardrobe) {
    if (QKRenderTexture* rt = storedCopyForKey(keyForPartNameIncludingBodySpriteIncludingWardrobeSprite(name, body, wardrobe)))
        rt->clear(qkColor4F{0, 0, 0, 0});
}

QKRenderTexture* HXGrumboPartsCopiesCache::storedCopyForKey(const std::string& key) const {
    auto it = copies_.find(key);
    return it == copies_.end() ? nullptr : it->second.get();
}
