/*
 * Builds a triangle strip for a round cut of the texture and draws it in plain white with the
 * sprite's own blending. draw() asks stripForRadius for fresh vertices each time, so a changed
 * radius shows at once.
 */
#include "items/weapons/HXCircleSprite.h"

#include <cmath>

#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "engine/QKTexture2D.h"

void HXCircleSprite::stripForRadius(float r, Size content, float pixelsWide, float* v, float* t) {
    const float w = pixelsWide > 0 ? pixelsWide : 1;
    // Angles run from 10 to 170 degrees, each giving a lower and an upper vertex at one x. With r
    // = 50 and a 200 by 200 content, 90 degrees gives y = -100 and 100 but texels 50 and 150,
    // hence the doubling.
    for (int i = 0; i < kVertices / 2; ++i) {
        const float theta = static_cast<float>(10 * (i + 1)) * 3.14159265f / 180;
        const float c = std::cos(theta), s = std::sin(theta);
        v[4 * i + 0] = 2 * r * c;
        v[4 * i + 1] = -2 * r * s;
        v[4 * i + 2] = 2 * r * c;
        v[4 * i + 3] = 2 * r * s;
        t[4 * i + 0] = (r * c + content.width / 2) / w;
        t[4 * i + 1] = (content.height / 2 - r * s) / w;
        t[4 * i + 2] = (r * c + content.width / 2) / w;
        t[4 * i + 3] = (content.height / 2 + r * s) / w;
    }
}

void HXCircleSprite::draw() {
    QKTexture2D* tex = texture();
    if (!tex || radius_ <= 0) return;
    float vertices[2 * kVertices], coords[2 * kVertices];
    stripForRadius(radius_, tex->contentSize(), static_cast<float>(tex->pixelsWide()), vertices, coords);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4ub(255, 255, 255, 255);
    qkApplyBlendType(blendType(), colorsPlemultiplied());
    QKTexture2D::bindTexture(tex->name());
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, kVertices);
    // Restored because the array was switched off only for this draw.
    glEnableClientState(GL_COLOR_ARRAY);
}
