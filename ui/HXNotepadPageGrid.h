// The four-cell grid of the notepad's pages: cell i sits in slot i mod 4 (two rows of
// two), each slot 183 x 258 half-units of the content scale.
#pragma once

#include "platform/Geometry.h"

namespace HXNotepadPageGrid {
constexpr unsigned kCellsPerPage = 4;
// The frame of the cell with that index, in notepad coordinates.
Rect rectForCellWithIndex(unsigned index);
// Pages for a number of cells (0 for none).
unsigned pagesForCells(unsigned cells, unsigned perPage = kCellsPerPage);
}  // namespace HXNotepadPageGrid
