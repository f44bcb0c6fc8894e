/*
 * Turns the shared loader's category list into menu cells and opens the chosen category's item
 * list on top of it. The list is fetched again on each call, so no pointer to it is kept here.
 */
#include "ui/HXNotepadStuffDataSource.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXElementsLoader.h"
#include "platform/Log.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXNotepad.h"
#include "ui/HXNotepadItemsDataSource.h"

namespace {
Array* categories() { return HXElementsLoader::sharedLoader()->itemCategories(); }
}  // namespace

Ptr<QKNode> HXNotepadStuffDataSource::notepadCellWithIndex(HXNotepad*, unsigned index) {
    Array* list = categories();
    if (!list || index >= list->count()) return nullptr;
    Dictionary* info = list->at(index).dictionary();
    if (!info) {
        QKLog("notepad: category entry %u is not a dictionary; its cell is left out", index);
        return nullptr;
    }
    return HXMenuItemCell::cellWithCategoryInfo(info);
}

unsigned HXNotepadStuffDataSource::cellsNumberForNotepad(HXNotepad*) {
    Array* list = categories();
    // Counts malformed entries too, so a skipped one leaves a gap and later categories keep their
    // index.
    return list ? static_cast<unsigned>(list->count()) : 0;
}

void HXNotepadStuffDataSource::notepadCellWasTapped(HXNotepad*, HXMenuItemCell* cell) { cell->setIsSelected(true); }

void HXNotepadStuffDataSource::notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    // The cell's key text carries the category to the new source.
    notepad->pushDataSource(HXNotepadItemsDataSource::dataSourceWithCategory(cell->keyText()).get());
}
