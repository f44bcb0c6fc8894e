/*
 * Renders the game layer around the lens sprite into a square texture that the sprite shows. init
 * makes the texture and the sprite; draw reads the sprite's position, so moving the sprite moves
 * the view.
 */
#include "items/weapons/HXLensDrawer.h"

#include "core/HXGameLayer.h"
#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/Log.h"

HXLensDrawer::HXLensDrawer() = default;

HXLensDrawer::~HXLensDrawer() {
    // The sprite was added to the game layer, not to this node, so it has to be taken off by hand.
    if (lensSprite_) lensSprite_->removeFromParentAndCleanup(true);
}

bool HXLensDrawer::init() {
    const float k = qkContentScaleFactor();
    const unsigned side = k == 1 ? 70 : 140;
    image_ = QKRenderTexture::renderTextureWithWidthHeight(side, side);
    if (!image_) {
        QKLogLine("HXLensDrawer: no render texture; the scope shows nothing");
        // Failure still counts as success for the caller; draw then finds a null member and does
        // nothing.
        return true;
    }
    image_->setInverseYDrawing(false);
    QKTexture2D* texture = image_->texture();
    lensSprite_ = make<HXCircleSprite>();
    if (!lensSprite_->initWithTextureRect(texture, Rect(Point(0, 0), texture->contentSize()))) {
        lensSprite_ = nullptr;
        return true;
    }
    lensSprite_->setRadius(30 * k);
    lensSprite_->setAnchorPoint(Point(0, 0));
    HXGunSprites::addToGameLayer(lensSprite_.get(), kLensZ);
    return true;
}

void HXLensDrawer::draw() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!image_ || !lensSprite_ || !layer || !qkGLContextIsCurrent()) return;
    const Size s = image_->texture()->contentSize();
    const Point saved = layer->position();
    const Point lens = lensSprite_->position();
    // Shifts the layer so the lens position falls on the texture's middle: with a side of 140, the
    // layer at (0, 0) and the lens at (300, 200), it moves to (-230, -130) and the lens point
    // lands on (70, 70).
    layer->setPosition(Point(saved.x + s.width / 2 - lens.x, saved.y + s.height / 2 - lens.y));
    image_->begin();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    glLoadIdentity();
    transformAncestors();
    for (const auto& child : layer->children()) {
        // Stopping at the first higher child relies on the children being sorted by z. The lens,
        // at 850, is left out, so the texture is not drawn into itself.
        if (child->zOrder() > kTopDrawnZ) break;
        child->visit();
    }
    glPopMatrix();
    image_->end();
    // The shift must be undone, or the layer would stay displaced on screen.
    layer->setPosition(saved);
    framesDrawn_ += 1;
}
