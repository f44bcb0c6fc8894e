// The wardrobe page's content in the notepad: the pieces offered in the menu
// ("avaliableInMenu") as item cells in two columns of a vertically scrolling view, and
// a button that takes everything off. A tap on a cell buys, puts on or takes off its
// piece, and the character comments on clothes. Lengths are in HXPTMRatio units.
#pragma once

#include <vector>

#include "engine/QKMenu.h"
#include "engine/QKNode.h"
#include "engine/QKScrollView.h"
#include "ui/HXMenuItemCell.h"

class HXWardrobeMenu : public QKNode, public QKScrollViewDelegate {
public:
    static constexpr float kTapGuard = 0.1f;  // seconds between accepted cell taps

    static Ptr<HXWardrobeMenu> node();
    bool init();
    void addWardrobe();
    void clearWardrobe(Object* sender = nullptr);

    void scrollViewTapAtPosition(QKScrollView* view, Point position) override;
    bool scrollViewGetRectForChild(QKScrollView* view, QKNode* child, Rect& rect) override;

    // Cell n's place in the scroll view's content and the rectangle a tap must hit.
    static Point positionForCellIndex(size_t n);
    static Rect tapRectForPosition(Point p);
    // The cell index a content point falls in by the row rule (may be past the cells).
    static size_t indexForTapPosition(Point p);

    const std::vector<Ptr<HXMenuItemCell>>& cells() const { return currentCells_; }
    QKScrollView* scrollView() const { return scrollView_.get(); }
    QKMenu* clearMenu() const { return clearMenu_.get(); }
    std::string className() const override { return "HXWardrobeMenu"; }

private:
    Ptr<QKScrollView> scrollView_;
    Ptr<QKMenu> clearMenu_;
    double lastTapTime_ = 0;
    double menuTapTime_ = 0;
    std::vector<Ptr<HXMenuItemCell>> currentCells_;
};
