// The grand prix collection, shown by the slot machine scene in place of the machine: a
// scrolling list with a row per element (HXGrandPrixCell) in the order of their
// "numberInCollection", under a title, with a back button. Made anew each time it opens.
#pragma once

#include <vector>

#include "engine/QKDelegateRef.h"
#include "engine/QKLayer.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKScrollView.h"
#include "minigames/HXCollectionLayer.h"
#include "minigames/HXGrandPrixCell.h"
#include "minigames/HXSlotsGameSceneDelegate.h"

class HXSlotsMenu;

class HXGrandPrixLayer : public QKLayer, public HXGrandPrixDelegate, public QKScrollViewDelegate {
public:
    static constexpr int kTouchPriority = -2147483645;
    static Ptr<HXGrandPrixLayer> layerWithSceneDelegate(HXSlotsGameSceneDelegate* delegate);
    bool init();
    ~HXGrandPrixLayer() override;

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch*, QKEvent*) override { return true; }
    void close(Object* sender);

    // The row a tap at content height y falls on (it may lie above the first row).
    static unsigned rowIndexForContentY(float y, float scale, unsigned rows);
    void scrollViewTapAtPosition(QKScrollView* view, Point p) override;
    bool scrollViewGetRectForChild(QKScrollView* view, QKNode* child, Rect& rect) override;
    bool addCollectionNodeWithItemAndPageAndPositionSender(const std::string& element, unsigned page, Point start,
                                                          HXGrandPrixCell* row) override;
    void changeBackgroundBrightness(float brightness) override;
    void setCloseButtonEnabled(bool on) override;

    QKScrollView* scrollView() const { return scrollView_.get(); }
    const std::vector<Ptr<HXGrandPrixCell>>& cellArray() const { return cellArray_; }
    QKMenuItemSprite* closeButton() const { return closeButton_.get(); }
    HXSlotsGameSceneDelegate* sceneDelegate() const { return sceneDelegate_.get(); }
    void setSceneDelegate(HXSlotsGameSceneDelegate* d) { sceneDelegate_.set(d); }
    unsigned cardTaps() const { return cardTaps_; }
    // The card pages while they are open (null otherwise).
    HXCollectionLayer* cardPages() const { return cardPages_.get(); }
    std::string className() const override { return "HXGrandPrixLayer"; }

private:
    Ptr<QKScrollView> scrollView_;
    std::vector<Ptr<HXGrandPrixCell>> cellArray_;
    Ptr<QKSprite> titleSprite_;
    Ptr<QKMenuItemSprite> closeButton_;
    Ptr<HXSlotsMenu> menu_;
    QKDelegateRef<HXSlotsGameSceneDelegate> sceneDelegate_;
    float scaleFactor_ = 1;
    unsigned cardTaps_ = 0;
    WeakPtr<HXCollectionLayer> cardPages_;
};
