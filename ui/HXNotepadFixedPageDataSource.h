// The base of the notepad pages with a fixed set of buttons (profile, extra): each
// button is a static item cell (its frame never swaps on highlight) with its icon at
// the middle of its rectangle's top edge and, when it has one, a caption picture at
// the middle of the bottom edge. One page; a tap selects the cell.
#pragma once

#include <vector>

#include "ui/HXNotepadDataSource.h"

class HXMenuItemCell;

struct HXNotepadFixedCell {
    const char* key;      // null: no cell at this index
    const char* icon;
    const char* caption;  // null: no caption
    float centreX, centreY, width, height;  // notepad half-units
};

class HXNotepadFixedPageDataSource : public HXNotepadDataSource {
public:
    // The rectangle of a size centred on a point, both in half-units of the content scale.
    static Rect rectWithCentreSize(float cx, float cy, float w, float h);
    // A static cell: icon at (w/2, h), caption (anchor (0.5, 0)) at (w/2, 0).
    static Ptr<HXMenuItemCell> staticCellWithIconCaptionKeySize(const std::string& icon, const char* caption,
                                                                const std::string& key, Size size);

    Ptr<QKNode> notepadCellWithIndex(HXNotepad* notepad, unsigned index) override;
    Rect notepadRectForCellWithIndex(HXNotepad* notepad, unsigned index) override;
    bool bankButtonEnabledForNotepad(HXNotepad*) override { return false; }
    unsigned cellsNumberForNotepad(HXNotepad*) override { return static_cast<unsigned>(cells().size()); }
    unsigned pagesNumberForNotepad(HXNotepad*) override { return 1; }
    unsigned cellsPerPageNumberForNotepad(HXNotepad*) override { return static_cast<unsigned>(cells().size()); }
    void notepadCellWasTapped(HXNotepad* notepad, HXMenuItemCell* cell) override;

protected:
    virtual const std::vector<HXNotepadFixedCell>& cells() const = 0;
    // The icon a cell shows now (the switches pick theirs from the stored setting).
    virtual std::string iconFrameForCell(const HXNotepadFixedCell& cell) const { return cell.icon; }
};
