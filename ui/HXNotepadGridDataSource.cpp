/*
 * Passes the layout questions on to HXNotepadPageGrid, working out the page count afresh from the
 * subclass's cell count at each call.
 */
#include "ui/HXNotepadGridDataSource.h"

#include "ui/HXNotepadPageGrid.h"

Rect HXNotepadGridDataSource::notepadRectForCellWithIndex(HXNotepad*, unsigned index) {
    return HXNotepadPageGrid::rectForCellWithIndex(index);
}

unsigned HXNotepadGridDataSource::pagesNumberForNotepad(HXNotepad* notepad) {
    return HXNotepadPageGrid::pagesForCells(cellsNumberForNotepad(notepad), cellsPerPageNumberForNotepad(notepad));
}

unsigned HXNotepadGridDataSource::cellsPerPageNumberForNotepad(HXNotepad*) { return HXNotepadPageGrid::kCellsPerPage; }
