// A small card on a row of the grand prix collection: the card's place in its element.
#pragma once

#include "engine/QKSprite.h"

class HXGrandPrixItem : public QKSprite {
public:
    static Ptr<HXGrandPrixItem> itemWithSpriteFrameName(const std::string& frame);
    unsigned page() const { return page_; }
    void setPage(unsigned p) { page_ = p; }
    // Its rectangle on the screen: its world position minus half its size, its size.
    Rect worldRect();
    std::string className() const override { return "HXGrandPrixItem"; }

private:
    unsigned page_ = 0;
};
