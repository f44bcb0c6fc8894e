/*
 * Draws part of the game layer into an off-screen texture for the water, with a drifting light
 * pattern shown only during that pass. init prepares the sprite and the texture and starts
 * moveOffSetFotHotspot, which keeps scheduling itself until stopHotspotAction ends the chain.
 * updateTextureWithSpriteFrame then redraws the water for the sprite frame it is given.
 */
#include "items/weapons/HXWaterScreenDrawer.h"

#include <algorithm>

#include "core/HXGameLayer.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexParams.h"
#include "engine/QKTextureCache.h"
#include "items/weapons/QKMoveOffSet.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "wardrobe/HXFonLoader.h"

HXWaterScreenDrawer::~HXWaterScreenDrawer() {
    stopHotspotAction();
    if (hotspot_) hotspot_->removeFromParentAndCleanup(true);
}

// Tries the frame cache first; otherwise it loads the image and registers a frame for it, so the
// next call finds it there.
QKSpriteFrame* HXWaterScreenDrawer::hotspotFrame() {
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    if (QKSpriteFrame* f = frames->spriteFrameByName(kHotspotFrame)) return f;
    QKTexture2D* texture = QKTextureCache::sharedTextureCache()->addImage(kHotspotFrame);
    if (!texture) {
        QKLog("water: no \"%s\"; the water shows no light pattern", kHotspotFrame);
        return nullptr;
    }
    const Size size = texture->contentSize();
    // init widens the sprite's texture rect to the water's area, which relies on the texture
    // repeating past its own edges. Other sizes are only logged.
    if (qkNextPowerOfTwo(texture->pixelsWide()) != texture->pixelsWide() ||
        qkNextPowerOfTwo(texture->pixelsHigh()) != texture->pixelsHigh())
        QKLog("water: \"%s\" is not a power of two in size; its pattern may not repeat", kHotspotFrame);
    Ptr<QKSpriteFrame> frame = QKSpriteFrame::frameWithTextureRect(texture, Rect(Point(), size));
    frames->addSpriteFrameName(frame.get(), kHotspotFrame);
    return frame.get();
}

bool HXWaterScreenDrawer::init() {
    prevDirect_ = Point();
    const Size win = QKDirector::sharedDirector()->winSize();
    const Size area(win.width, 0.75f * win.height);
    if (QKSpriteFrame* frame = hotspotFrame()) {
        hotspot_ = QKSprite::spriteWithSpriteFrame(frame);
        if (hotspot_) {
            hotspot_->setBlendType(QKBlendAdditive);
            hotspot_->setOpacity(kHotspotOpacity);
            hotspot_->setTextureRect(Rect(hotspot_->textureRect().origin, area));
            hotspot_->setPosition(Point(area.width / 2, area.height / 2));
            // The sprite is a child of the game layer, so left visible it would show on the stage
            // itself.
            hotspot_->setVisible(false);
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(hotspot_.get(), kHotspotZ);
        }
    }
    // 32-bit colour: the software renderer blends into and samples a 16-bit (5-5-5-1) texture on
    // its slow path, which made the water the dearest thing on the stage; the picture is the same
    // (only the 5-bit colour steps go).
    auto texture = make<QKTexture2D>();
    if (texture->initWithDataPixelFormatContentSize(nullptr, kQKTexture2DPixelFormat_RGBA8888, area))
        renderTextureForWater_ = QKRenderTexture::renderTextureWithTexture(texture.get());
    if (!renderTextureForWater_) QKLog("water: no texture to draw the water into; the water stays empty");
    randomzer_ = NSBackRandomizer::randomizerWithStackSize(2);
    // The first leg is started here; each later one is scheduled by the leg before it.
    moveOffSetFotHotspot();
    return true;
}

void HXWaterScreenDrawer::updateTextureWithSpriteFrame(QKSpriteFrame* frame) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!frame || !renderTextureForWater_ || !layer) return;
    if (frame->rect().size.width <= 0 || frame->rect().size.height <= 0) return;
    Ptr<HXWaterScreenDrawer> keep(this);
    if (hotspot_) hotspot_->setVisible(true);
    renderTextureForWater_->beginForFrame(frame);
    HXFonLoader* fons = HXFonLoader::sharedFonLoader();
    QKNode* fon = fons->currentFon();
    // The backdrop's clipping is lifted for this pass and put back afterwards, so the stage's own
    // drawing keeps it.
    const Rect savedScissor = fon ? fon->scissorRect() : Rect();
    if (fon) fon->setScissorRect(Rect());
    // The children may change while they draw (a system that ends): walk a copy.
    const std::vector<Ptr<QKNode>> children = layer->children();
    for (const auto& child : children) {
        const int z = child->zOrder();
        // The lower bound is the lesser of -1 and the backdrop's z, so the backdrop is included
        // whichever is lower.
        if (z >= std::min(-1, HXFonLoader::kFonZ) && z <= kLastDrawnZ) child->visit();
    }
    if (fon) fon->setScissorRect(savedScissor);
    renderTextureForWater_->end();
    if (hotspot_) hotspot_->setVisible(false);
    ++rendersCount_;
}

void HXWaterScreenDrawer::moveOffSetFotHotspot() {
    const int q = static_cast<int>(randomzer_ ? randomzer_->getRandomWithMaximum(4) : 0);
    lastQuadrant_ = q;
    const float s = qkContentScaleFactor();
    // The four values of q give the sign pairs (+, +), (-, +), (-, -) and (+, -). At scale 1 with
    // both random numbers 0.5, q = 1 makes the target (-50, 50).
    const float sx = (q == 1 || q == 2) ? -1.0f : 1.0f;
    const float sy = (q == 0 || q == 1) ? 1.0f : -1.0f;
    const float r1 = Random::unit(), r2 = Random::unit();
    const Point target(sx * (25 + 50 * s * r1), s * sy * (25 + 50 * r2));
    const Point origin = hotspot_ ? hotspot_->textureRect().origin : Point();
    // Time follows distance, so long and short legs drift at the same speed.
    const float duration = origin.distance(target) / kHotspotSpeed;
    if (hotspot_) {
        hotspot_->stopAllActions();
        hotspot_->runAction(
            QKMoveOffSet::actionWithDurationPositionPrevDirectSmoothness(duration, target, prevDirect_, kHotspotSmoothness)
                .get());
    }
    // Updated only after the action is made, which needs the direction of the leg before to smooth
    // the turn.
    prevDirect_ = target - origin;
    // The next leg starts half a second before this one ends, so the pattern does not come to
    // rest: a leg of 3 s is replaced after 2.5 s, and one under 0.5 s gets a delay of 0.
    runSelectorAfterDelay(this, callfunc_selector(HXWaterScreenDrawer::moveOffSetFotHotspot), std::max(0.0f, duration - 0.5f));
}

// Both parts are needed: a timer left pending would start a fresh action after the current one was
// stopped.
void HXWaterScreenDrawer::stopHotspotAction() {
    stopSelector(this, callfunc_selector(HXWaterScreenDrawer::moveOffSetFotHotspot));
    if (hotspot_) hotspot_->stopAllActions();
}
