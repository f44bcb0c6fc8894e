// A row of cards (pages) swiped horizontally, one page per screen position, the
// neighbours shrunk toward the sides. A data source supplies everything shown; only
// the cards near the current page exist. When the finger lifts the row snaps to a
// page: by distance (past half a page) or by a flick (past a tenth of a page at more
// than 500 points per second), never more than one page a swipe.
//
// The view takes one touch at a time, ahead of almost every other handler, and
// swallows it.
#pragma once

#include <map>
#include <string>

#include "engine/QKAction.h"
#include "engine/QKDelegateRef.h"
#include "engine/QKLayer.h"
#include "engine/QKSprite.h"

class QKPageView;

class QKPageViewDataSource {
public:
    virtual ~QKPageViewDataSource() = default;
    virtual float minPageScale() = 0;
    virtual float pageWidth() = 0;
    virtual int numberOfPages() = 0;
    virtual int maxVisiblePagesCount() = 0;
    virtual std::string textUpName() = 0;
    // "" for none.
    virtual std::string titleNameByPageIndex(int index) = 0;
    virtual Ptr<QKNode> createNodeByIndex(int index) = 0;
    // False for the default (window centre x, 45 × content scale).
    virtual bool titlePosition(Point& out) { return false; }
    // Loops forever on the card while it is current; null for none.
    virtual Ptr<QKActionInterval> actionByIndex(int index) { return nullptr; }
    // True when the source puts a card back to its still state at every drag step
    // (preparedAnimationSoursAfterActionByIndex, after the view stopped the card).
    virtual bool preparesAnimationSours() { return false; }
    virtual void preparedAnimationSoursAfterActionByIndex(int index) {}
    virtual void removeAnimationSoursOffNodeByIndex(int index) {}
    // False: touches are taken anywhere.
    virtual bool touchRect(Rect& out) { return false; }
};

class QKPageControlDelegate {
public:
    virtual ~QKPageControlDelegate() = default;
    virtual void playPageChangeSound() = 0;
    virtual void controlDidSelectPage(Object* control, int page) {}
    virtual void controlDidMoveBy(Object* control, float dx) {}
};

constexpr int kQKPageViewTouchPriority = -2147483647;

class QKPageView : public QKLayer {
public:
    // The data source is held (when it is a counted object).
    static Ptr<QKPageView> viewWithDataSourceCurrentPage(QKPageViewDataSource* source, int page);
    bool initWithDataSourceCurrentPage(QKPageViewDataSource* source, int page);
    bool initWithDataSource(QKPageViewDataSource* source) { return initWithDataSourceCurrentPage(source, 0); }
    ~QKPageView() override;

    int currentPage() const { return currentPage_; }
    void setPage(int n) { setPageCallDelegate(n, false); }
    void setPageCallDelegate(int n, bool callDelegate);
    void moveContainerBy(float dx) { moveContainerByCallDelegate(dx, false); }
    void moveContainerByCallDelegate(float dx, bool callDelegate);
    QKSprite* currentPageTitle() const { return titleSprite_.get(); }
    QKNode* pageViewContainer() const { return pageViewContainer_.get(); }
    // The card of a page while it exists.
    QKNode* cardByIndex(int i) const;
    const std::map<int, Ptr<QKNode>>& cards() const { return cardsDictionary_; }
    float scrollSpeed() const { return scrollSpeed_; }
    void setDelegate(QKPageControlDelegate* d) { delegate_.set(d); }
    QKPageControlDelegate* delegate() const { return delegate_.get(); }

    void updatePages();
    void updatePageByIndex(int i);
    void addNewPageWithIndex(int i);
    void removePageFromNodeByIndex(int i);
    void addCardSpriteToViewContainerWithPageNumer(QKNode* card, int i);
    void setCurrentTitleWithOldTitle(int n, int old);
    void snapToFinalPage();

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override { touchEndedWithEvent(touch, event); }
    void update(float dt) override;

private:
    Point titlePosition();
    void runCardAction(int page);

    int currentPage_ = 0;
    float scrollSpeed_ = 0;
    Point initialPosition_, previousPosition_;
    double previousDate_ = 0;
    double eventDate_ = 0;  // time of the touch event being handled
    Ptr<QKTouch> currentTouch_;
    std::map<int, Ptr<QKNode>> cardsDictionary_;
    Ptr<QKSprite> titleSprite_;
    Ptr<QKNode> pageViewContainer_;
    QKPageViewDataSource* dataSource_ = nullptr;
    Ptr<Object> dataSourceHolder_;
    QKDelegateRef<QKPageControlDelegate> delegate_;
    bool multipleTouchWasOn_ = false;
};
