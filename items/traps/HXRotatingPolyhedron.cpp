/*
 * Fakes a turning prism with flat sprites: each face is squashed, shifted and tinted by its angle,
 * and the far half is hidden. setRotation stores the angle and updateFaces lays all faces out
 * again, then stretches the base and shadow to the height they cover together.
 */
#include "items/traps/HXRotatingPolyhedron.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "items/weapons/HXGunSprites.h"

Ptr<HXRotatingPolyhedron> HXRotatingPolyhedron::polyhedronWithTextureNameFaceCountStartRotationIlluminant(
    const std::string& face, unsigned faceCount, float startRotation, const b2Vec2& illuminant) {
    auto p = make<HXRotatingPolyhedron>();
    if (!p->initWithTextureNameFaceCountStartRotationIlluminant(face, faceCount, startRotation, illuminant)) return nullptr;
    return p;
}

bool HXRotatingPolyhedron::initWithTextureNameFaceCountStartRotationIlluminant(const std::string& face,
                                                                               unsigned faceCount,
                                                                               float startRotation,
                                                                               const b2Vec2& light) {
    illuminant_ = light;
    const float l = light.Length();
    // Scaled to length 1, which faceColorForAngle relies on: (3, 4) becomes (0.6, 0.8). A vector
    // of nearly no length is kept as it is, to avoid dividing by zero.
    if (l != 1 && l >= 1.1920929e-7f) illuminant_ = b2Vec2(light.x / l, light.y / l);
    currentRotation_ = startRotation;
    faceCount_ = faceCount;
    for (unsigned i = 0; i < faceCount; ++i) {
        Ptr<QKSprite> s = HXGunSprites::looseSprite(face);
        // An empty sprite stands in for a missing picture, so faces_ keeps one entry per face and
        // the index still gives the angle.
        if (!s) s = make<QKSprite>();
        addChildZ(s.get(), 1);
        faces_.push_back(s);
    }
    const float n = static_cast<float>(std::max(1u, faceCount));
    if (!faces_.empty()) {
        faceHeight_ = faces_[0]->contentSize().height;
        inRadius_ = static_cast<float>(((faceHeight_ - 2) / 2) / std::tan(std::numbers::pi / n));
    } else {
        // The distance from the axis to the middle of a side, for a regular polygon whose side is
        // the face height less 2. Six faces of height 22 give 10 / tan(30°), about 17.3.
        inRadius_ = static_cast<float>(-1 / std::tan(std::numbers::pi / n));
    }
    baseSprite_ = HXGunSprites::looseSprite("MeatGrinder_GRINDER_screw-BG.png");
    shadowSprite_ = HXGunSprites::looseSprite("MeatGrinder_GRINDER_screw-SHADOWS.png");
    if (baseSprite_) {
        addChildZ(baseSprite_.get(), 0);
        baseHeight_ = baseSprite_->contentSize().height - 2;
    }
    if (shadowSprite_) addChildZ(shadowSprite_.get(), 2);
    // updateFaces divides by this, so it must not be zero even without a base picture.
    if (baseHeight_ <= 0) baseHeight_ = 1;
    updateFaces();
    return true;
}

// Turns the faces about the prism's axis; the node itself is not rotated.
void HXRotatingPolyhedron::setRotation(float degrees) {
    currentRotation_ = degrees;
    updateFaces();
}

// A face turned straight against the light vector gives k = -1 and stays white; at right angles or
// beyond, k is 0 and the colour is the darkest, (180, 155, 155).
qkColor3B HXRotatingPolyhedron::faceColorForAngle(float c, const b2Vec2& light) {
    float k = std::cos(c) * light.x + std::sin(c) * light.y;
    k = std::min(k, 0.0f);
    const float h = std::max(k, -1.0f) + 1;
    return qkColor3B{static_cast<uint8_t>(255 - 75 * h), static_cast<uint8_t>(255 - 100 * h),
                     static_cast<uint8_t>(255 - 100 * h)};
}

float HXRotatingPolyhedron::calculeFacePositionByIndex(unsigned i) {
    if (i >= faces_.size()) return 0;
    QKSprite* face = faces_[i].get();
    const int step = faceCount_ ? 360 / static_cast<int>(faceCount_) : 0;
    const double b = (static_cast<double>(i) * step + currentRotation_) * std::numbers::pi / 180;
    float scale = 0;
    // Only angles with a negative cosine face the viewer. asin folds them to -90..90 around the
    // middle: 150 degrees becomes 30, so the face is drawn at 0.87 of its height, half of
    // inRadius_ above the centre.
    if (std::cos(b) < 0) {
        const float c = static_cast<float>(std::asin(std::sin(b)));
        scale = std::cos(c);
        face->setVisible(true);
        face->setScaleY(scale);
        face->setPosition(Point(0, std::sin(c) * inRadius_));
        face->setColor(faceColorForAngle(c, illuminant_));
    } else {
        face->setScaleY(0);
        face->setVisible(false);
    }
    return faceHeight_ * scale;
}

void HXRotatingPolyhedron::updateFaces() {
    // Six faces at rotation 0 show three, scaled 0.5, 1 and 0.5: with height 22 they sum to 44,
    // and a base height of 40 is stretched by 1.1.
    float sum = 0;
    for (unsigned i = 0; i < faces_.size(); ++i) sum += calculeFacePositionByIndex(i);
    const float s = sum / baseHeight_;
    if (baseSprite_) baseSprite_->setScaleY(s);
    if (shadowSprite_) shadowSprite_->setScaleY(s);
}
