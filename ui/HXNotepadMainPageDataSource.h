// The notepad's first page: four big buttons (Stuff, Decor, Profile, Extra).
#pragma once

#include "ui/HXNotepadGridDataSource.h"

// Answers the fixed questions about the page inline and leaves rectangles and page count to the
// grid base, while the .cpp file supplies buttons and navigation.
class HXNotepadMainPageDataSource : public HXNotepadGridDataSource {
public:
    static constexpr const char* kHeader = "Grumbo Notepad";
    static Ptr<HXNotepadMainPageDataSource> dataSource() { return make<HXNotepadMainPageDataSource>(); }

    std::string headerLabelForNotepad(HXNotepad*) override { return kHeader; }
    Ptr<QKNode> notepadCellWithIndex(HXNotepad* notepad, unsigned index) override;
    bool bankButtonEnabledForNotepad(HXNotepad*) override { return false; }
    // Has to match the number of rows in kButtons; four cells make (4 + 3) / 4 = 1 page.
    unsigned cellsNumberForNotepad(HXNotepad*) override { return 4; }
    void notepadCellWasTapped(HXNotepad* notepad, HXMenuItemCell* cell) override;
    void notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) override;

    std::string pageKind() const override { return "main"; }
    std::string className() const override { return "HXNotepadMainPageDataSource"; }
};
