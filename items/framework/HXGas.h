// One gasoline spot: an invisible sprite lying on the static world (a child of the game
// layer at its world point) or on a body (a child of the body's sprite, in the sprite's
// own coordinates). The gasoline helper owns the list of spots and runs their fire.
#pragma once

#include "engine/QKSprite.h"

class b2Body;

class HXGas : public QKSprite {
public:
    // A spot without an image: the texture given (or none) with an empty rectangle.
    static Ptr<HXGas> spotWithTexture(QKTexture2D* texture);

    float lifeTime() const { return lifeTime_; }
    void setLifeTime(float t) { lifeTime_ = t; }
    // The body the spot sticks to; null on the static world. Compared, never followed:
    // the spot's parent sprite says whether the body is still there.
    b2Body* body() const { return body_; }
    void setBody(b2Body* b) { body_ = b; }
    bool isStatic() const { return isStatic_; }
    void setIsStatic(bool s) { isStatic_ = s; }
    bool isFlaming() const { return isFlaming_; }
    void setIsFlaming(bool f) { isFlaming_ = f; }
    bool isGrumboPart() const { return isGrumboPart_; }
    void setIsGrumboPart(bool g) { isGrumboPart_ = g; }
    // The part index of the character's part the spot lies on (valid while isGrumboPart).
    int partType() const { return partType_; }
    void setPartType(int t) { partType_ = t; }
    // The world position in points, refreshed by every fire update.
    Point worldPoint() const { return worldPoint_; }
    void setWorldPoint(Point p) { worldPoint_ = p; }

    std::string className() const override { return "HXGas"; }

private:
    float lifeTime_ = 0;
    b2Body* body_ = nullptr;
    bool isStatic_ = false;
    bool isFlaming_ = false;
    bool isGrumboPart_ = false;
    int partType_ = 0;
    Point worldPoint_;
};
