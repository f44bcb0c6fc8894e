// What the notepad asks of the page it shows. The notepad keeps a stack of sources:
// the main page at the bottom, each choice pushes a deeper one and the back arrow pops
// it. A source builds new cells whenever the notepad asks (one page at a time), lays
// them out and hears what the finger does on them. The operations after the counts
// are optional: the defaults do nothing.
#pragma once

#include <string>

#include "engine/QKNode.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class HXNotepad;
class HXMenuItemCell;

class HXNotepadDataSource : public Object {
public:
    virtual std::string headerLabelForNotepad(HXNotepad* notepad) = 0;
    // A new cell for the index; null leaves its slot empty.
    virtual Ptr<QKNode> notepadCellWithIndex(HXNotepad* notepad, unsigned index) = 0;
    // The cell's frame in notepad coordinates.
    virtual Rect notepadRectForCellWithIndex(HXNotepad* notepad, unsigned index) = 0;
    virtual bool bankButtonEnabledForNotepad(HXNotepad* notepad) = 0;
    virtual unsigned cellsNumberForNotepad(HXNotepad* notepad) = 0;
    virtual unsigned pagesNumberForNotepad(HXNotepad* notepad) = 0;
    virtual unsigned cellsPerPageNumberForNotepad(HXNotepad* notepad) = 0;

    // A finger came onto an unselected item cell (the source decides on the selection).
    virtual void notepadCellWasTapped(HXNotepad* notepad, HXMenuItemCell* cell) {}
    // The touch ended on a selected item cell.
    virtual void notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) {}
    // The raw touch stream, in notepad coordinates.
    virtual void notepadTouchBeginAtPoint(HXNotepad* notepad, Point point) {}
    virtual void notepadTouchMovedAtPoint(HXNotepad* notepad, Point point) {}
    virtual void notepadTouchEndAtPoint(HXNotepad* notepad, Point point) {}
    virtual void dataSourceWillPushToNotepad(HXNotepad* notepad) {}
    virtual void dataSourceDidBecomeActiveInNotepad(HXNotepad* notepad) {}
    virtual void dataSourceWillResignActiveInNotepad(HXNotepad* notepad) {}
    virtual void dataSourceDidPopedInNotepad(HXNotepad* notepad) {}

    // The page's name in the state dump.
    virtual std::string pageKind() const = 0;
};

// Cells that want to hear the notepad open and close.
class HXNotepadCell {
public:
    virtual ~HXNotepadCell() = default;
    virtual void notepadWillOpen(HXNotepad* notepad) {}
    virtual void notepadWillHide(HXNotepad* notepad) {}
};
