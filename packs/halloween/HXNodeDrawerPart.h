// Draws a body part carried off by a bat in perspective: the director's 3D projection for the
// part's draw (at the drawer's vertex z), the 2D one again after it. No depth buffer: the
// drawing order stays that of the z order.
#pragma once

#include "engine/HXNodeDrawer.h"

class HXNodeDrawerPart : public HXNodeDrawer {
public:
    static Ptr<HXNodeDrawerPart> drawerWithNode(QKNode* node);
    std::string className() const override { return "HXNodeDrawerPart"; }
    void visit() override;
};
