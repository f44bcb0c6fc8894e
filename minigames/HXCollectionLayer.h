// The card pages of the grand prix collection: the tapped element's five cards as large
// pictures side by side on a strip, the tapped one in the middle, swiped page by page. The
// layer grows out of the tapped small card and shrinks back into its row when the player taps
// beside the cards or taps without dragging. Cards not won show the question-mark card.
// Multi-touch stays off while it is open; it gives the view's multi-touch back as it found it.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/QKDelegateRef.h"
#include "engine/QKLayer.h"
#include "engine/QKSprite.h"
#include "engine/QKTrackNode.h"
#include "minigames/HXGrandPrixCell.h"

class HXCollectionLayer : public QKLayer, public QKTrackNodeDelegate {
public:
    // Before the collection's scroll view (-2147483647, added earlier: equal priorities go in
    // the order they were added), so the pages see every touch first.
    static constexpr int kTouchPriority = std::numeric_limits<int>::min();
    static constexpr float kSmallScale = 4.3f;
    static constexpr float kOpeningScale = 0.23256f;
    static constexpr float kTapDistance = 10.0f;
    static constexpr float kFlickSpeed = 800.0f;
    static constexpr float kMaxSnapTime = 0.6f;
    static constexpr const char* kUnknownLarge = "GrandPrix_???_CardLARGE.png";
    static constexpr const char* kUnknownSmall = "GrandPrix_???_CardSMALL.png";

    static Ptr<HXCollectionLayer> layerWithItemIdAndPageAndPosition(const std::string& element, unsigned page, Point at);
    bool initWithItemIdAndPageAndPosition(const std::string& element, unsigned page, Point at);
    ~HXCollectionLayer() override;

    void showCollection();
    void close();
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override { touchEndedWithEvent(touch, event); }
    void qkTrackNodeMoved(QKTrackNode* node) override;

    // The page after a drag of d points at s points a second (pages 0 down to 1 − count).
    static int pageAfterDrag(int page, int count, float d, float width, float speed);
    // The snap's seconds for the strip to cover `distance` at `speed`.
    static float snapTime(float distance, float speed);
    // Where the closing layer shrinks to: the tapped card's place, moved 62 points (× the
    // content scale) a card toward the card now in the middle.
    static Point closingTarget(Point cardPosition, int initialPage, int currentPage, float scale);

    HXGrandPrixCell* cell() const { return cell_.get(); }
    void setCell(HXGrandPrixCell* c) { cell_ = c; }
    void setCollectionDelegate(HXGrandPrixDelegate* d) { delegate_.set(d); }
    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }
    float pageWidth() const { return pageWidth_; }
    bool isLayerClose() const { return isLayerClose_; }
    QKTrackNode* dynamicNode() const { return dynamicNode_.get(); }
    const std::vector<Ptr<QKSprite>>& spritesArray() const { return spritesArray_; }
    const std::vector<Ptr<QKSprite>>& smallSprites() const { return smallSprites_; }
    std::string className() const override { return "HXCollectionLayer"; }

private:
    void addGraphic();
    void addCardsOntoDynamicNode();
    void hideSmallSprites();
    Point touchPoint(QKTouch* touch) const;

    std::string element_;
    int currentPage_ = 0, pageCount_ = 5, initialPage_ = 0;
    float pageWidth_ = 0;
    bool firstTouchMovedRecieved_ = false, touchConfirmed_ = false, isLayerClose_ = false;
    float scrollSpeed_ = 0, screenHalfWidth_ = 0;
    Point startPosition_, initialPosition_, previousPosition_, cardPosition_;
    std::vector<Ptr<QKSprite>> spritesArray_, smallSprites_;
    Ptr<QKTrackNode> dynamicNode_;
    double previousDate_ = 0;
    QKTouch* currentTouch_ = nullptr;  // the followed touch, only compared
    Ptr<HXGrandPrixCell> cell_;
    QKDelegateRef<HXGrandPrixDelegate> delegate_;  // the collection that shows this layer
    bool multiTouchWas_ = false;
};
