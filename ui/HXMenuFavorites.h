// The favourites panel: five quick-access slots hanging from the top edge. Closed, only
// its tab shows; a tap on the tab drops it. A drag out of the notepad's items page fills
// a slot; a tap on a filled slot loads that item as the selected one. The slots are kept
// in the user default "favorites" (slot number as text → item id).
#pragma once

#include <map>
#include <string>

#include "engine/QKLayer.h"
#include "platform/Value.h"

class HXFavoriteCell;
class HXMenuItemCell;
class QKAction;
class QKLabelBMFont;
class QKSprite;

class HXMenuFavorites : public QKLayer {
public:
    static constexpr int kTouchPriority = 100;
    static constexpr const char* kFavoritesKey = "favorites";
    static constexpr unsigned kDefaultCellsCount = 5;

    static Ptr<HXMenuFavorites> favoritesWithCellsCount(unsigned count = kDefaultCellsCount);
    HXMenuFavorites();
    ~HXMenuFavorites() override;
    bool initWithCellsCount(unsigned count);

    void openFavorites();
    void closeFavoritesWithSound(bool sound);
    void preDroppedCellAtPosition(HXMenuItemCell* cell, Point position);
    void menuCellDroppedAtPosition(HXMenuItemCell* cell, Point position);
    void disableFavorites();
    void enableFavorites();
    void checkForHighlighting(Point point);
    void clearHighlighting();
    void removeMessage();

    // The slot under a tap (shifted right by half a metre) or under a drag (not
    // shifted); -1 outside the slot strip or below the screen's top quarter.
    int slotForTapAtPoint(Point point) const;
    int slotForDropAtPoint(Point point) const;
    // Where slot i stands in the panel art's space.
    Point slotPosition(unsigned index) const;

    bool isFavoritesActive() const { return isFavoritesActive_; }
    bool isFavoritesEnabled() const { return isFavoritesEnabled_; }
    bool isDoubleTouch() const { return isDoubleTouch_; }
    unsigned cellsCount() const { return cellsCount_; }
    int currentIndexItem() const { return currentIndexItem_; }
    QKSprite* favoritesFon() const { return favoritesFon_.get(); }
    QKSprite* arrow() const { return arrow_.get(); }
    QKLabelBMFont* message() const { return message_.get(); }
    // The cell shown in a slot; null for an empty one.
    HXFavoriteCell* cellAtSlot(unsigned index) const;
    HXFavoriteCell* substrateCell() const { return substrateCell_.get(); }
    HXFavoriteCell* oldFavoriteCell() const { return oldFavoriteCell_.get(); }
    const Dictionary* favoritesDict() const { return favoritesDict_.get(); }

    // The slots for a tester: open, enabled, and each slot's item id and screen rectangle.
    Ptr<Dictionary> dumpState();

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override;
    // The same in GL points (the handlers convert and call these); `touches` is the
    // number of fingers of the event.
    bool touchBeganAtPoint(Point point, unsigned touches = 1);
    void touchEndedAtPoint(Point point);
    // Where a touch opens the closed panel: its tab as drawn, in GL points.
    Rect closedTabRect() const;

    std::string className() const override { return "HXMenuFavorites"; }

private:
    void loadQuickAccesItems();
    void removePreview();
    float stripLeft() const;
    float stripRight() const;
    bool inStrip(Point point) const;

    Ptr<QKSprite> favoritesFon_;
    Ptr<QKSprite> arrow_;
    Ptr<QKLabelBMFont> message_;
    bool isFavoritesActive_ = false;
    bool isFavoritesEnabled_ = true;
    bool isDoubleTouch_ = false;
    Ptr<Dictionary> favoritesDict_;
    std::map<unsigned, Ptr<HXFavoriteCell>> favoriteCells_;
    double lastTapTime_ = -1;
    Ptr<QKAction> openAnimation_, closeAnimation_;
    unsigned cellsCount_ = kDefaultCellsCount;
    int currentIndexItem_ = -1;
    float startPos_ = -7;
    float offset_ = 3.5f;
    Ptr<HXFavoriteCell> oldFavoriteCell_;
    Ptr<HXFavoriteCell> substrateCell_;
};
