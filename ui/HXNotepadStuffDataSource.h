// The category list of the notepad: one cell per entry of "ItemCategories.plist".
#pragma once

#include "ui/HXNotepadGridDataSource.h"

// Describes the first step of a two-step browse: this source lists the categories, and selecting
// one pushes a source that lists its items. It keeps no fields of its own, so a fresh object from
// dataSource() is ready at once, and it leaves the bank button enabled.
class HXNotepadStuffDataSource : public HXNotepadGridDataSource {
public:
    static constexpr const char* kHeader = "Stuff";
    static Ptr<HXNotepadStuffDataSource> dataSource() { return make<HXNotepadStuffDataSource>(); }

    std::string headerLabelForNotepad(HXNotepad*) override { return kHeader; }
    Ptr<QKNode> notepadCellWithIndex(HXNotepad* notepad, unsigned index) override;
    bool bankButtonEnabledForNotepad(HXNotepad*) override { return true; }
    unsigned cellsNumberForNotepad(HXNotepad* notepad) override;
    void notepadCellWasTapped(HXNotepad* notepad, HXMenuItemCell* cell) override;
    void notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) override;

    std::string pageKind() const override { return "stuff"; }
    std::string className() const override { return "HXNotepadStuffDataSource"; }
};
