// The item list of a catalogue with a single category: the category's items, then one
// more page that advertises the full edition (HXSpinoffLastPageItemCell in its second
// slot; the first stays empty). In the state dump it is an "items" page.
#pragma once

#include "ui/HXNotepadItemsDataSource.h"

class HXNotepadSpinoffItemsDataSource : public HXNotepadItemsDataSource {
public:
    static Ptr<HXNotepadSpinoffItemsDataSource> dataSourceWithCategory(const std::string& category);

    std::string headerLabelForNotepad(HXNotepad*) override { return "Stuff"; }
    unsigned pagesNumberForNotepad(HXNotepad* notepad) override;
    Ptr<QKNode> notepadCellWithIndex(HXNotepad* notepad, unsigned index) override;
    Rect notepadRectForCellWithIndex(HXNotepad* notepad, unsigned index) override;
    void notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) override;
    // The index of the advertising cell.
    unsigned lastPageCellIndex(HXNotepad* notepad);

    std::string className() const override { return "HXNotepadSpinoffItemsDataSource"; }
};
