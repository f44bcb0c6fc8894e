/*
 * Computes cell rectangles and page counts by plain arithmetic, keeping no state.
 */
#include "ui/HXNotepadPageGrid.h"

#include "engine/QKDirector.h"

namespace HXNotepadPageGrid {

Rect rectForCellWithIndex(unsigned index) {
    static constexpr float kCentres[kCellsPerPage][2] = {{150, 445}, {333, 445}, {150, 180}, {333, 180}};
    const float u = QKDirector::sharedDirector()->contentScaleFactor() / 2;
    // Index 5 falls in slot 1, centred on (333, 445).
    const float* c = kCentres[index % kCellsPerPage];
    const float w = 183 * u, h = 258 * u;
    return Rect(c[0] * u - w / 2, c[1] * u - h / 2, w, h);
}

unsigned pagesForCells(unsigned cells, unsigned perPage) {
    if (perPage == 0) return 0;
    // Rounds up: 5 cells at 4 a page give 8 / 4 = 2.
    return (cells + perPage - 1) / perPage;
}

}  // namespace HXNotepadPageGrid
