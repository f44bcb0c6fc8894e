// A prism of n equal faces turning about its horizontal axis, seen from the side, made
// of flat sprites: each face toward the viewer is squeezed by the cosine of its angle
// and shaded by a fixed light, over a background strip and under a shadow strip that
// stretch with the prism's visible height. Setting the rotation turns the prism, not
// the node. The meat grinder's screw is one.
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/QKNode.h"
#include "engine/QKSprite.h"

class HXRotatingPolyhedron : public QKNode {
public:
    static Ptr<HXRotatingPolyhedron> polyhedronWithTextureNameFaceCountStartRotationIlluminant(
        const std::string& face, unsigned faceCount, float startRotation, const b2Vec2& illuminant);
    bool initWithTextureNameFaceCountStartRotationIlluminant(const std::string& face, unsigned faceCount,
                                                             float startRotation, const b2Vec2& illuminant);

    // Turns the prism (degrees, any size; only its value modulo 360 shows).
    void setRotation(float degrees) override;
    float rotation() const { return currentRotation_; }
    void updateFaces();
    // Lays out one face; its visible height in points.
    float calculeFacePositionByIndex(unsigned i);

    // The shade of a face whose direction is the angle c (radians) under the light.
    static qkColor3B faceColorForAngle(float c, const b2Vec2& illuminant);

    unsigned faceCount() const { return faceCount_; }
    float inRadius() const { return inRadius_; }
    const std::vector<Ptr<QKSprite>>& faces() const { return faces_; }
    QKSprite* baseSprite() const { return baseSprite_.get(); }
    QKSprite* shadowSprite() const { return shadowSprite_.get(); }
    const b2Vec2& illuminant() const { return illuminant_; }

private:
    unsigned faceCount_ = 0;
    float currentRotation_ = 0;
    float inRadius_ = 0;
    float faceHeight_ = 0;
    float baseHeight_ = 1;
    std::vector<Ptr<QKSprite>> faces_;
    b2Vec2 illuminant_{0, 0};
    Ptr<QKSprite> baseSprite_, shadowSprite_;
};
