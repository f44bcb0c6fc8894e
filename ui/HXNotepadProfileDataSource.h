// The notepad's profile page: the bank, the "more" page and the wardrobe (slot 2 stays
// empty).
#pragma once

#include "ui/HXNotepadFixedPageDataSource.h"

class HXNotepadProfileDataSource : public HXNotepadFixedPageDataSource {
public:
    static Ptr<HXNotepadProfileDataSource> dataSource() { return make<HXNotepadProfileDataSource>(); }

    std::string headerLabelForNotepad(HXNotepad*) override { return "Profile"; }
    void notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) override;

    std::string pageKind() const override { return "profile"; }
    std::string className() const override { return "HXNotepadProfileDataSource"; }

protected:
    const std::vector<HXNotepadFixedCell>& cells() const override;
};
