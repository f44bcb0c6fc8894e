// The base of the notepad pages laid out on the four-cell grid (HXNotepadPageGrid): four
// cells a page, each in its slot, and as many pages as the cells fill.
#pragma once

#include "ui/HXNotepadDataSource.h"

class HXNotepadGridDataSource : public HXNotepadDataSource {
public:
    Rect notepadRectForCellWithIndex(HXNotepad* notepad, unsigned index) override;
    unsigned pagesNumberForNotepad(HXNotepad* notepad) override;
    unsigned cellsPerPageNumberForNotepad(HXNotepad* notepad) override;
};
