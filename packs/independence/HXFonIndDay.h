// The Independence Day background: one full-screen picture, which also carries the
// bullet holes shot into the background.
#pragma once

#include "engine/QKSprite.h"
#include "wardrobe/HXFon.h"

class HXFonIndDay : public HXFon {
public:
    HXFonIndDay();
    // The node that carries a bullet hole at the world point: the full-screen picture
    // (the point does not choose among pictures; there is one). Never null.
    QKNode* getSpriteForBulletPos(Point pointsPos);
    std::string className() const override { return "HXFonIndDay"; }

private:
    Ptr<QKNode> picture_;
};
