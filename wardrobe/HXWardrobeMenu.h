// The wardrobe menu of the notepad's wardrobe page, in its least form: the costumes the
// wardrobe offers in the menu ("avaliableInMenu") as item cells in two columns, 95 x 120
// points apart, from the node's origin down. No scrolling yet.
#pragma once

#include <vector>

#include "engine/QKNode.h"
#include "ui/HXMenuItemCell.h"

class HXWardrobeMenu : public QKNode {
public:
    static Ptr<HXWardrobeMenu> node();
    bool init();
    const std::vector<Ptr<HXMenuItemCell>>& cells() const { return cells_; }
    std::string className() const override { return "HXWardrobeMenu"; }

private:
    std::vector<Ptr<HXMenuItemCell>> cells_;
};
