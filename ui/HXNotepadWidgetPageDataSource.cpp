/*
 * Builds the one cell from a background sprite and whatever makeWidget returns; either may be
 * missing and the cell is still returned.
 */
#include "ui/HXNotepadWidgetPageDataSource.h"

#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "ui/HXNotepadFixedPageDataSource.h"

Ptr<QKNode> HXNotepadWidgetPageDataSource::notepadCellWithIndex(HXNotepad*, unsigned index) {
    if (index != 0) return nullptr;
    const float u = qkContentScaleFactor() / 2;
    Ptr<QKNode> cell = make<QKNode>();
    if (Ptr<QKSprite> page = QKSprite::spriteWithSpriteFrameName("NP_Stat.png")) {
        page->setPosition(Point(190 * u, 245 * u));
        cell->addChild(page.get());
    }
    Ptr<QKNode> widget = makeWidget();
    if (widget) {
        widget->setPosition(Point(-68 * u, -188 * u));
        cell->addChildZ(widget.get(), 1);
    }
    // The cell holds the widget through its child list; this weak reference merely lets widget()
    // find it while it lives.
    widget_ = widget.get();
    return cell;
}

Rect HXNotepadWidgetPageDataSource::notepadRectForCellWithIndex(HXNotepad*, unsigned) {
    return HXNotepadFixedPageDataSource::rectWithCentreSize(248, 341, 398, 470);
}
