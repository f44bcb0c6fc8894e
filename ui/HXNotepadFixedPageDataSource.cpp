/*
 * Turns the table a subclass returns from cells() into cells and rectangles. One index picks the
 * row for both, and a cell takes its size from its rectangle, so icon and caption follow the same
 * numbers.
 */
#include "ui/HXNotepadFixedPageDataSource.h"

#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "ui/HXMenuItemCell.h"

// At a content scale of 2 the unit is 1, so the centre (154, 422) with size 199 x 237 gives the
// origin (54.5, 303.5); at a scale of 1 all four numbers are halved.
Rect HXNotepadFixedPageDataSource::rectWithCentreSize(float cx, float cy, float w, float h) {
    const float u = qkContentScaleFactor() / 2;
    return Rect((cx - w / 2) * u, (cy - h / 2) * u, w * u, h * u);
}

Ptr<HXMenuItemCell> HXNotepadFixedPageDataSource::staticCellWithIconCaptionKeySize(const std::string& icon,
                                                                                   const char* caption,
                                                                                   const std::string& key, Size size) {
    Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithIconFrameLabel(icon, "");
    if (!cell) return nullptr;
    cell->setKey(Value(key));
    cell->setIsFrameStatic(true);
    cell->setContentSize(size);
    if (QKSprite* image = cell->image()) image->setPosition(Point(size.width / 2, size.height));
    if (caption) {
        Ptr<QKSprite> text = QKSprite::spriteWithSpriteFrameName(caption);
        if (text) {  // a missing frame is logged by the frame cache
            text->setAnchorPoint(Point(0.5f, 0));
            text->setPosition(Point(size.width / 2, 0));
            text->setTag(HXMenuItemCell::kCaptionPictureTag);
            // Lettering wider than the cell is narrowed to it, clear of the neighbours.
            const float room = size.width - 4 * qkContentScaleFactor(), width = text->contentSize().width;
            // In a cell 164 wide at scale 2 the room is 156, so lettering 195 wide is scaled by
            // 0.8. Narrower lettering is left as it is, and the test on room keeps a cell of zero
            // width from giving a negative scale.
            if (width > room && room > 0) text->setScale(room / width);
            cell->addChildZ(text.get(), 2);
        }
    }
    return cell;
}

Ptr<QKNode> HXNotepadFixedPageDataSource::notepadCellWithIndex(HXNotepad* notepad, unsigned index) {
    const std::vector<HXNotepadFixedCell>& table = cells();
    // A row with a null key is still counted by cellsNumberForNotepad, but no cell is built for
    // it.
    if (index >= table.size() || !table[index].key) return nullptr;
    const HXNotepadFixedCell& c = table[index];
    return staticCellWithIconCaptionKeySize(iconFrameForCell(c), c.caption, c.key,
                                            notepadRectForCellWithIndex(notepad, index).size);
}

Rect HXNotepadFixedPageDataSource::notepadRectForCellWithIndex(HXNotepad*, unsigned index) {
    const std::vector<HXNotepadFixedCell>& table = cells();
    if (index >= table.size()) return Rect();
    const HXNotepadFixedCell& c = table[index];
    return rectWithCentreSize(c.centreX, c.centreY, c.width, c.height);
}

void HXNotepadFixedPageDataSource::notepadCellWasTapped(HXNotepad*, HXMenuItemCell* cell) { cell->setIsSelected(true); }
