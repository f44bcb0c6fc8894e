/*
 * Extends the base item list by one page whose single cell advertises the full edition. Page
 * count, cell lookup, rectangle and selection treat that cell as a special case and pass the rest
 * to HXNotepadItemsDataSource, with lastPageCellIndex tying the index to the layout.
 */
#include "ui/HXNotepadSpinoffItemsDataSource.h"

#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "platform/Links.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXNotepadPageGrid.h"
#include "ui/HXSpinoffLastPageItemCell.h"
#include "ui/NSURLLinks.h"

Ptr<HXNotepadSpinoffItemsDataSource> HXNotepadSpinoffItemsDataSource::dataSourceWithCategory(const std::string& category) {
    Ptr<HXNotepadSpinoffItemsDataSource> source = make<HXNotepadSpinoffItemsDataSource>();
    if (!source->initWithCategory(category)) return nullptr;
    return source;
}

unsigned HXNotepadSpinoffItemsDataSource::pagesNumberForNotepad(HXNotepad* notepad) {
    return HXNotepadItemsDataSource::pagesNumberForNotepad(notepad) + 1;
}

unsigned HXNotepadSpinoffItemsDataSource::lastPageCellIndex(HXNotepad* notepad) {
    // The base count is called by name, since the override here already includes the extra page.
    // Were a page to hold four cells and the items to fill two pages, the extra page would start
    // at 8 and this cell would be 9.
    return HXNotepadPageGrid::kCellsPerPage * HXNotepadItemsDataSource::pagesNumberForNotepad(notepad) + 1;
}

Ptr<QKNode> HXNotepadSpinoffItemsDataSource::notepadCellWithIndex(HXNotepad* notepad, unsigned index) {
    const unsigned k = lastPageCellIndex(notepad);
    if (index == k) return HXSpinoffLastPageItemCell::cellWithNotepad(notepad);
    if (index > k) return nullptr;
    return HXNotepadItemsDataSource::notepadCellWithIndex(notepad, index);
}

Rect HXNotepadSpinoffItemsDataSource::notepadRectForCellWithIndex(HXNotepad* notepad, unsigned index) {
    if (index == lastPageCellIndex(notepad)) {
        const float u = qkContentScaleFactor() / 2;
        return Rect(39 * u, 85 * u, 415 * u, 494 * u);
    }
    return HXNotepadItemsDataSource::notepadRectForCellWithIndex(notepad, index);
}

void HXNotepadSpinoffItemsDataSource::notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) {
    if (cell->keyText() == HXSpinoffLastPageItemCell::kFullVersionKey) {
        Links::openURL(NSURL::fullVersionLink());
        return;
    }
    HXNotepadItemsDataSource::notepadCellWasSelected(notepad, cell);
}
