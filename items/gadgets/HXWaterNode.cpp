/*
 * Draws the water with fixed-function OpenGL from the node's own arrays: plain vertex colours on
 * the current texture unit and, when a further unit can be had, the mask's texture on that one.
 * The texture state it switches off is switched on again before it returns.
 */
#include "items/gadgets/HXWaterNode.h"

#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "engine/QKTexParams.h"
#include "engine/QKTexture2D.h"

void HXWaterNode::draw() {
    // With fewer colours than vertices OpenGL would read past the end of the colour array.
    if (poly_.count == 0 || indices_.count == 0 || colors_.count < poly_.count) return;
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(b2Vec2), poly_.arr);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(qkColor4B), colors_.arr);
    const int unit = QKTexture2D::currentTextureUnit();
    QKTexture2D::pushTextureUnit();
    // If the push did not move to another unit, the number is unchanged and the water is drawn
    // without its mask.
    const bool masked = mask_ && QKTexture2D::currentTextureUnit() != unit;
    if (masked) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        QKTexture2D::setMaskEnvironment(false);
        qkApplyBlendType(QKBlendNormal, true);
        QKTexture2D::bindTexture(mask_->texture() ? mask_->texture()->name() : 0);
        // The vertices double as texture coordinates; the texture matrix set below turns them into
        // places in the mask's texture, so no second array is kept.
        glTexCoordPointer(2, GL_FLOAT, sizeof(b2Vec2), poly_.arr);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        qkGLMultAffineTransform(mask_->worldToNodeTransform().concat(mask_->spriteToTextureTransform()));
    }
    qkDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(indices_.count), GL_UNSIGNED_SHORT, indices_.arr);
    if (masked) {
        // The pop must act on the texture matrix pushed above, and modelview is then made current
        // again for later drawing.
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        QKTexture2D::restoreTexEnv();
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }
    QKTexture2D::popTextureUnit();
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}
