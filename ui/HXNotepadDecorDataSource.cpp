/*
 * Fills the decor page from the background list and carries out the player's choice. Each query
 * fetches the list again through the shared file cache, and a null list counts as no cells. A tap
 * just marks the cell selected; the work is done in the selection handler, which either unlocks
 * the cell or installs, stores and announces its background and then hides the menu.
 */
#include "ui/HXNotepadDecorDataSource.h"

#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "engine/QKFileUtils.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXNotepad.h"
#include "wardrobe/HXFonLoader.h"

Ptr<Array> HXNotepadDecorDataSource::fons() {
    Ptr<Dictionary> decor = QKFileCache::sharedFileCache()->dictionaryWithFile(kDecorFile);
    Ptr<Array> list(decor ? decor->arrayForKey(kFonsKey) : nullptr);
    if (!list) QKLogOnce(std::string("decor page: no \"") + kFonsKey + "\" list in " + kDecorFile + "; the page is empty");
    return list;
}

Ptr<QKNode> HXNotepadDecorDataSource::notepadCellWithIndex(HXNotepad*, unsigned index) {
    Ptr<Array> list = fons();
    if (!list || index >= list->count()) return nullptr;
    Dictionary* def = list->at(index).dictionary();
    if (!def) {
        QKLog("decor page: entry %u of \"%s\" is not a dictionary; its slot stays empty", index, kFonsKey);
        return nullptr;
    }
    // The item's own ID goes in where the items page passes its category, because the selection
    // handler reads the background name back through keyText().
    Ptr<HXMenuItemCell> cell =
        HXMenuItemCell::cellWithItemDefCategoryKey(def, Value(def->stringValueForKeyDefaultValue("itemID", "")));
    if (cell) cell->setCellIndex(index);
    return cell;
}

unsigned HXNotepadDecorDataSource::cellsNumberForNotepad(HXNotepad*) {
    Ptr<Array> list = fons();
    return list ? static_cast<unsigned>(list->count()) : 0;
}

void HXNotepadDecorDataSource::notepadCellWasTapped(HXNotepad*, HXMenuItemCell* cell) { cell->setIsSelected(true); }

void HXNotepadDecorDataSource::notepadCellWasSelected(HXNotepad*, HXMenuItemCell* cell) {
    // A locked cell ends here, so the call that unlocks it neither changes nor stores the
    // background.
    if (cell->isItemLocked()) {
        cell->unlockItem();
        return;
    }
    HXFonLoader::sharedFonLoader()->setNewFonWithName(cell->keyText());
    // The choice is the player's: the next game scene puts it up again.
    UserDefaults::standardUserDefaults()->setObjectForKey(Value(cell->keyText()), kFonNameKey);
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* speech = grumbo->speech()) speech->playDecorateSound();
    if (HXMenuLayer* layer = HXMenuLayer::currentMenuLayer()) layer->hideMenuWithSound(true);
}
