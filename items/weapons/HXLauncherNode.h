// What the pull-back launchers (crossbow, bow) share: a node under one finger whose
// string is pulled back by kOffSet points, up to limitOffset.
#pragma once

#include "engine/QKNode.h"
#include "engine/QKSprite.h"

class HXLauncherNode : public QKNode {
public:
    static constexpr const char* kStringTexture = "RedLineNew.png";
    virtual bool initWithPositionSprite(Point position) = 0;
    virtual void setKOffSet(float k) = 0;
    float kOffSet() const { return kOffSet_; }
    float limitOffset() const { return limitOffset_; }
    QKSprite* rope() const { return rope_.get(); }
    QKSprite* rope2() const { return rope2_.get(); }
    QKSprite* arrow() const { return arrow_.get(); }
    // The director's content scale factor (1 without a director).
    static float contentScale();
    // The direction of a vector in degrees, counter-clockwise from +x.
    static float degreesOf(Point d);

protected:
    // A black string half cut from the texture of the batch of "RedLineNew.png"; null
    // (logged) without it.
    Ptr<QKSprite> makeStringSprite(float length, Point anchor, int z);
    // Gives the string half the width (points) of its cut, keeping the texture's height.
    static void setStringLength(QKSprite* rope, float length);

    float kOffSet_ = 1;
    float limitOffset_ = 0;
    Ptr<QKSprite> arrow_;
    Ptr<QKSprite> rope_, rope2_;
};
