// The base of the one-cell notepad pages that embed a larger widget (the wardrobe menu,
// the statistics table): the cell is a plain node holding the page picture "NP_Stat.png"
// and, over it, the widget.
#pragma once

#include "ui/HXNotepadDataSource.h"

class HXNotepadWidgetPageDataSource : public HXNotepadDataSource {
public:
    Ptr<QKNode> notepadCellWithIndex(HXNotepad* notepad, unsigned index) override;
    Rect notepadRectForCellWithIndex(HXNotepad* notepad, unsigned index) override;
    bool bankButtonEnabledForNotepad(HXNotepad*) override { return false; }
    unsigned cellsNumberForNotepad(HXNotepad*) override { return 1; }
    unsigned pagesNumberForNotepad(HXNotepad*) override { return 1; }
    unsigned cellsPerPageNumberForNotepad(HXNotepad*) override { return 1; }

    // The widget of the page shown now (null when the cell is gone).
    QKNode* widget() const { return widget_.get(); }

protected:
    virtual Ptr<QKNode> makeWidget() = 0;

private:
    WeakPtr<QKNode> widget_;
};
