// The item menu of the game screen: a spiral notepad hanging above the top edge with
// only its tab showing, dragged or tapped down over the play field by the menu layer.
// It shows one page of cells of the data source on top of its stack, draws the page
// frame (header, page arrows and dots, back arrow, bank button), hit-tests the cells
// and turns the finger into tap and select events for the source.
//
// States: closed (at the top, inactive), dragging (the menu layer moves it), open, and
// hidden (pushed further up during a mini-game; it cannot open then).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/QKLayer.h"
#include "ui/HXNotepadDataSource.h"

class HXMenuDots;
class HXMenuItemCell;
class HXPropertyOccilator;
class QKLabelBMFont;
class QKMenu;
class QKMenuItemSprite;
class QKSprite;

class HXNotepad : public QKLayer {
public:
    static constexpr int kTouchPriority = 89;
    static constexpr const char* kItemIsBoughtNotification = "item is bought";

    static Ptr<HXNotepad> node();
    HXNotepad();
    ~HXNotepad() override;
    bool init();

    // Positions on the menu layer.
    static Point closedPosition();
    static Point openPosition();
    static Point pushedAwayPosition();

    void open();
    void close();
    void show();
    void hide();
    // A tab drag starts: the cells show again.
    void notepadWillOpen();
    void notepadClosed();
    bool isActive() const { return isActive_; }
    // How often the player has opened it in this run.
    unsigned timesOpened() const { return timesOpened_; }
    // The paper page's rectangle on the screen.
    Rect pageWorldRect() const;
    bool hidden() const { return hidden_; }
    bool isDragging() const { return isDragging_; }
    void setIsDragging(bool on) { isDragging_ = on; }

    void pushDataSource(HXNotepadDataSource* source);
    void popDataSource();
    HXNotepadDataSource* dataSource() const;
    size_t dataSourceCount() const { return dataSourceStack_.size(); }
    const std::vector<Ptr<HXNotepadDataSource>>& dataSourceStack() const { return dataSourceStack_; }
    unsigned currentPage() const { return currentPage_; }
    const std::vector<unsigned>& currentPageStack() const { return currentPageStack_; }
    void refresh();

    // Page arrows and the back arrow (their menu's actions).
    void pageButtonPressed(Object* button);
    void backButtonPressed(Object* button);
    QKMenuItemSprite* backButton() const { return backButton_.get(); }
    QKMenuItemSprite* prevPageButton() const { return prevPageButton_.get(); }
    QKMenuItemSprite* nextPageButton() const { return nextPageButton_.get(); }
    HXMenuDots* dots() const { return dots_.get(); }
    QKNode* bankButton() const { return bankButton_.get(); }
    QKLabelBMFont* header() const { return header_.get(); }

    // The "item is bought" notification: the cell of that item loses its badge.
    void unlockCellWithName(Object* notification);

    void increaseHideApplinksRequest();
    void decreaseHideApplinksRequest();
    unsigned applinksCounter() const { return applinksCounter_; }
    bool applinksShown() const { return applinksShown_; }

    const std::vector<Ptr<QKNode>>& currentCells() const { return currentCells_; }
    // The item cells of the page, in order.
    std::vector<HXMenuItemCell*> currentItemCells() const;
    Point previosTouchLocation() const { return previosTouchLocation_; }
    HXMenuItemCell* chooseCell() const { return chooseCell_.get(); }
    void setChooseCell(HXMenuItemCell* cell);

    void update(float dt) override;

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override;
    // The same handling in notepad coordinates (the touch handlers convert and call these).
    bool touchBeganAtPoint(Point point);
    void touchMovedAtPoint(Point point);
    void touchEndedAtPoint(Point point);

    void onExit() override;
    std::string className() const override { return "HXNotepad"; }

private:
    void refreshDots();
    void refreshHeader();
    // Narrows a long title to the room beside the page's buttons.
    void fitHeader();
    void refreshBankButton();
    void refreshApplinks();
    void refreshButtonsVisibility();
    void setApplinksShown(bool shown);
    void highlightCellsAtPoint(Point point);
    void closeFinished();

    std::vector<Ptr<QKNode>> currentCells_;
    unsigned currentPage_ = 0;
    std::vector<unsigned> currentPageStack_;
    std::vector<Ptr<HXNotepadDataSource>> dataSourceStack_;
    Ptr<QKLabelBMFont> header_;
    Ptr<HXMenuDots> dots_;
    Ptr<QKSprite> backgroundA_;
    Ptr<QKSprite> backgroundC_;
    Ptr<HXPropertyOccilator> notepadBottomSkewOccilator_;
    Ptr<QKNode> bankButton_;
    Ptr<QKMenuItemSprite> backButton_, prevPageButton_, nextPageButton_;
    Ptr<QKMenu> menu_;
    bool isActive_ = false;
    unsigned timesOpened_ = 0;
    bool isDragging_ = false;
    bool hidden_ = false;
    Ptr<HXMenuItemCell> chooseCell_;
    Point previosTouchLocation_{-100, -100};
    unsigned applinksCounter_ = 0;
    bool applinksShown_ = false;
};

// Keeps the cross-promotion banner hidden while it lives.
class HXNotepadApplinksHider : public Object {
public:
    static Ptr<HXNotepadApplinksHider> hiderWithNotepad(HXNotepad* notepad);
    bool initWithNotepad(HXNotepad* notepad);
    ~HXNotepadApplinksHider() override;
    std::string className() const override { return "HXNotepadApplinksHider"; }

private:
    WeakPtr<HXNotepad> notepad_;
};

// A value member for pages and cells that want the banner hidden: one hider per notepad.
class cppNotepadApplinksHider {
public:
    void addHiderForNotepad(HXNotepad* notepad);
    void removeHiderForNotepad(HXNotepad* notepad);
    bool hasHiderForNotepad(HXNotepad* notepad) const;

private:
    std::map<uintptr_t, Ptr<HXNotepadApplinksHider>> m_objcHiders;
};
