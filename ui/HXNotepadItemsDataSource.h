// The item list of one category. A tap on an unlocked item selects it through the
// item loader; a tap on a locked one buys it (or, for a slot-machine prize, explains
// how to win it); a finger held on an unlocked item for half a second lifts a copy of
// its icon out of the notepad, to be dropped on a slot of the favourites panel.
#pragma once

#include "ui/HXAlertViewDelegate.h"
#include "ui/HXNotepadGridDataSource.h"

class QKSprite;

class HXNotepadItemsDataSource : public HXNotepadGridDataSource, public HXAlertViewDelegate {
public:
    static constexpr float kDragHoldSeconds = 0.5f;
    static Ptr<HXNotepadItemsDataSource> dataSourceWithCategory(const std::string& category);
    bool initWithCategory(const std::string& category);
    ~HXNotepadItemsDataSource() override;

    const std::string& currentCategory() const { return currentCategory_; }

    std::string headerLabelForNotepad(HXNotepad* notepad) override;
    Ptr<QKNode> notepadCellWithIndex(HXNotepad* notepad, unsigned index) override;
    bool bankButtonEnabledForNotepad(HXNotepad*) override { return true; }
    unsigned cellsNumberForNotepad(HXNotepad* notepad) override;
    void notepadCellWasTapped(HXNotepad* notepad, HXMenuItemCell* cell) override;
    void notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) override;
    void notepadTouchMovedAtPoint(HXNotepad* notepad, Point point) override;
    void notepadTouchEndAtPoint(HXNotepad* notepad, Point point) override;

    // Lifts the cell's icon for a drag (run half a second after the tap).
    void takeCurrentCellForDragging(Object* cell);
    void showFirstCardAlert();
    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex,
                                                   const std::string& key) override;
    void alertViewDidDismissWithButtonIndex(HXAlertView*, int) override {}

    QKSprite* draggingElementSprite() const { return draggingElementSprite_.get(); }

    std::string pageKind() const override { return "items"; }
    std::string className() const override { return "HXNotepadItemsDataSource"; }

private:
    std::string currentCategory_;
    WeakPtr<HXNotepad> notepad_;
    Ptr<QKSprite> draggingElementSprite_;
    Point relativeTouchPrevLocation_;
    Point fixDraggingSpritePosition_;
};
