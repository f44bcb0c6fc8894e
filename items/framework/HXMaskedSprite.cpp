/*
 * Draws the sprite in one call, with an extra texture unit for the shadow and one for the mask.
 * Each extra unit uses the sprite's own vertices as texture coordinates, and its texture matrix
 * carries them into the other sprite's picture. draw chooses between the plain and the masked way,
 * pushLookup sets up one unit, and draw then takes the units down in reverse. The mask's slide is
 * separate and only moves its binder.
 */
#include "items/framework/HXMaskedSprite.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/QKGL.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexParams.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXMaskedSprite, QKSprite);

Ptr<HXMaskedSprite> HXMaskedSprite::spriteWithFile(const std::string& file) {
    Ptr<HXMaskedSprite> s = make<HXMaskedSprite>();
    QKTexture2D* texture = QKTextureCache::sharedTextureCache()->addImage(file);
    if (!texture || !s->initWithTexture(texture)) return nullptr;
    return s;
}

Ptr<HXMaskedSprite> HXMaskedSprite::spriteWithSpriteFrameName(const std::string& name) {
    QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    Ptr<HXMaskedSprite> s = make<HXMaskedSprite>();
    if (!frame || !s->initWithSpriteFrame(frame)) return nullptr;
    return s;
}

HXMaskedSprite::HXMaskedSprite() = default;
HXMaskedSprite::~HXMaskedSprite() {
    mask_ = nullptr;
    shadow_ = nullptr;
}

void HXMaskedSprite::setMask(QKSprite* mask) { mask_ = mask; }
void HXMaskedSprite::setShadow(QKSprite* shadow) { shadow_ = shadow; }

// ---- the mask's slide ----------------------------------------------------------------------------

void HXMaskedSprite::setAnimationDuration(float seconds) {
    // Setting a duration also rewinds the slide to its start.
    animationDuration_ = seconds;
    animationTime_ = 0;
}

void HXMaskedSprite::updateAnimation(float dt) {
    // Nothing moves when the duration is 0 or shorter than the step, or when the slide has
    // finished. This also keeps the division below away from 0.
    if (animationDuration_ < dt || animationTime_ >= animationDuration_) return;
    animationTime_ = std::min(animationDuration_, animationTime_ + dt);
    const float r = animationTime_ / animationDuration_;
    if (maskBinder_) {
        const b2Vec2 start = maskBinder_->initialLocalOffset();
        // Interpolates from the initial offset, not the current one, so rounding does not build
        // up. From (0, 0.5), half the duration gives (0, -0.25).
        maskBinder_->setLocalOffset(start + r * (b2Vec2(0, -1) - start));
    }
}

// ---- drawing ---------------------------------------------------------------------------------------

namespace {
// Shared by all masked sprites.
int gUnitLimit = 0;
}

void HXMaskedSprite::setTextureUnitLimit(int units) { gUnitLimit = units; }

int HXMaskedSprite::textureUnitsAvailable() {
    const int units = std::min(kQKMaxTextureUnits, std::max(1, qkGLCapabilities().maxTextureUnits));
    // The limit can only lower the count; one above what the GL offers changes nothing.
    return gUnitLimit > 0 ? std::min(units, gUnitLimit) : units;
}

unsigned HXMaskedSprite::textureUnitsNeeded() const { return 1u + (mask_ ? 1u : 0u) + (shadow_ ? 1u : 0u); }

bool HXMaskedSprite::pushLookup(QKSprite* source, bool maskEnvironment) {
    const int unit = QKTexture2D::currentTextureUnit();
    QKTexture2D::pushTextureUnit();
    // If the push did not reach a new unit, nothing has been changed and there is nothing to undo.
    // draw counts only the true results, so its pops match.
    if (QKTexture2D::currentTextureUnit() == unit) return false;
    if (maskEnvironment) QKTexture2D::setMaskEnvironment(false);
    QKTexture2D::bindTexture(source->texture() ? source->texture()->name() : 0);
    // This unit's coordinates are the vertex positions, carried to the screen, into the
    // source's space, past its trim offset and into its texture.
    const auto* base = reinterpret_cast<const uint8_t*>(&quad_);
    glTexCoordPointer(2, GL_FLOAT, sizeof(qkV3F_C4B_T2F), base + offsetof(qkV3F_C4B_T2F, vertices));
    const Point trim = source->offsetPosition();
    // The transforms apply from left to right. For unrotated, unscaled sprites with origins at
    // (100, 50) and (90, 40) and a trim of (5, 5), the vertex (10, 10) becomes (110, 60) on
    // screen, (20, 20) in the source and (15, 15) past the trim.
    const AffineTransform toSource = nodeToWorldTransform()
                                         .concat(source->worldToNodeTransform())
                                         .concat(AffineTransform::make(1, 0, 0, 1, -trim.x, -trim.y))
                                         .concat(source->spriteToTextureTransform());
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    qkGLMultAffineTransform(toSource);
    return true;
}

void HXMaskedSprite::draw() {
    if ((!mask_ && !shadow_) || usesBatchNode_) {
        QKSprite::draw();
        return;
    }
    const int units = textureUnitsAvailable();
    // It is all or nothing: if the mask and shadow do not both fit, neither is used.
    if (static_cast<int>(textureUnitsNeeded()) > units) {
        QKLogOnce("masked sprite: " + std::to_string(textureUnitsNeeded()) + " texture units needed, the GL has " +
                  std::to_string(units) + "; masked sprites draw unmasked");
        QKSprite::draw();
        return;
    }
    prepareQuadDraw();
    glMatrixMode(GL_TEXTURE);
    int pushed = 0;
    // The shadow goes first because texture units pass their results on in order, which puts the
    // mask last.
    if (shadow_ && pushLookup(shadow_.get(), false)) ++pushed;
    if (mask_ && pushLookup(mask_.get(), true)) ++pushed;
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    for (; pushed > 0; --pushed) {
        // The texture matrix and environment belong to the current unit, so both are restored
        // before that unit is popped.
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        QKTexture2D::restoreTexEnv();
        QKTexture2D::popTextureUnit();
    }
    // Other drawing expects the modelview matrix to be the current one.
    glMatrixMode(GL_MODELVIEW);
}
