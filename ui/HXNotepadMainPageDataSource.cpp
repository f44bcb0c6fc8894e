/*
 * Builds the four buttons of the first page from a table and opens the page that belongs to a
 * chosen one. A tap just marks the cell selected; the selection handler compares the cell's key
 * and pushes a new data source on the notepad.
 */
#include "ui/HXNotepadMainPageDataSource.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXElementsLoader.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXNotepad.h"
#include "ui/HXNotepadDecorDataSource.h"
#include "ui/HXNotepadExtraDataSource.h"
#include "ui/HXNotepadProfileDataSource.h"
#include "ui/HXNotepadSpinoffItemsDataSource.h"
#include "ui/HXNotepadStuffDataSource.h"

namespace {
struct MainButton {
    const char* icon;
    // Used both as the label and as the string compared on selection, so rewording a label here
    // also breaks its link to a page unless the handler changes too.
    const char* key;
    const char* pressed;
};
// The order is that of the grid slots: the first two rows fill the upper line, the last two the
// lower.
constexpr MainButton kButtons[] = {
    {"NP_Button_Stuff.png", "Stuff", "NP_Button_StuffPress.png"},
    {"NP_Button_Decor.png", "Decor", "NP_Button_DecorPress.png"},
    {"NP_Button_Profile.png", "Profile", "NP_Button_ProfilePress.png"},
    {"NP_Button_Extra.png", "Extra", "NP_Button_ExtraPress.png"},
};
}  // namespace

Ptr<QKNode> HXNotepadMainPageDataSource::notepadCellWithIndex(HXNotepad*, unsigned index) {
    if (index >= std::size(kButtons)) return nullptr;
    const MainButton& b = kButtons[index];
    Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithIconFrameLabelLabelFont(b.icon, b.key, "category-FONT.fnt");
    if (!cell) return nullptr;
    cell->setHighlightedFrame(std::string(b.pressed));
    cell->setKey(Value(std::string(b.key)));
    return cell;
}

void HXNotepadMainPageDataSource::notepadCellWasTapped(HXNotepad*, HXMenuItemCell* cell) { cell->setIsSelected(true); }

void HXNotepadMainPageDataSource::notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) {
    const std::string key = cell->keyText();
    if (key == "Stuff") {
        // With a lone category the list of categories would hold one cell: show its items.
        Dictionary* categories = HXElementsLoader::sharedLoader()->itemSubcategories();
        // A count of exactly 1 also guarantees that begin() points at an entry; missing categories
        // or several of them lead to the list page.
        if (categories && categories->count() == 1)
            notepad->pushDataSource(
                HXNotepadSpinoffItemsDataSource::dataSourceWithCategory(categories->map().begin()->first).get());
        else
            notepad->pushDataSource(HXNotepadStuffDataSource::dataSource().get());
    } else if (key == "Decor") {
        notepad->pushDataSource(HXNotepadDecorDataSource::dataSource().get());
    } else if (key == "Profile") {
        notepad->pushDataSource(HXNotepadProfileDataSource::dataSource().get());
    } else if (key == "Extra") {
        notepad->pushDataSource(HXNotepadExtraDataSource::dataSource().get());
    }
    // Reached for any key, after the new page has been pushed.
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
}
