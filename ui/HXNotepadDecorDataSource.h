// The notepad's decor page: the backgrounds of "DecorMenu.plist" ("Fons": item
// definitions with the background's class name as "itemID"), four a page. A locked
// background is bought from its cell; an unlocked one is put up, the character says
// something about it and the notepad closes.
#pragma once

#include "platform/Value.h"
#include "ui/HXNotepadGridDataSource.h"

class HXNotepadDecorDataSource : public HXNotepadGridDataSource {
public:
    static constexpr const char* kDecorFile = "DecorMenu.plist";
    static constexpr const char* kFonsKey = "Fons";
    static constexpr const char* kFonNameKey = "fonName";  // the background chosen
    static Ptr<HXNotepadDecorDataSource> dataSource() { return make<HXNotepadDecorDataSource>(); }

    std::string headerLabelForNotepad(HXNotepad*) override { return "Decor"; }
    Ptr<QKNode> notepadCellWithIndex(HXNotepad* notepad, unsigned index) override;
    bool bankButtonEnabledForNotepad(HXNotepad*) override { return true; }
    unsigned cellsNumberForNotepad(HXNotepad* notepad) override;
    void notepadCellWasTapped(HXNotepad* notepad, HXMenuItemCell* cell) override;
    void notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) override;

    // The background entries (null when the file or its list is missing: logged once).
    static Ptr<Array> fons();

    std::string pageKind() const override { return "decor"; }
    std::string className() const override { return "HXNotepadDecorDataSource"; }
};
