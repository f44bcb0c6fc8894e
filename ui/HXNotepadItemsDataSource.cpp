/*
 * Serves the items of one category from the elements loader and handles both choosing an item and
 * dragging it. A tap on an unlocked cell starts a delayed call; when that call fires, it hides the
 * menu and puts a copy of the icon on the menu layer. Touch moves then carry the icon, and the end
 * of the touch hands it to the favourites panel. A non-null draggingElementSprite_ is the mark of
 * a drag in progress, and the move and end handlers do no drag work without it.
 */
#include "ui/HXNotepadItemsDataSource.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXElementsLoader.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "minigames/HXSlotsGameScene.h"
#include "platform/Log.h"
#include "ui/HXAlertView.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXMenuItemPrice.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXNotepad.h"

namespace {
constexpr const char* kSpinsAlert = "GPElement";

// Looked up at each call instead of being kept, so count and cells follow the loader's present
// data; callers treat null as an empty category.
Array* itemsOfCategory(const std::string& category) {
    Dictionary* all = HXElementsLoader::sharedLoader()->itemSubcategories();
    return all ? all->arrayForKey(category) : nullptr;
}
}  // namespace

Ptr<HXNotepadItemsDataSource> HXNotepadItemsDataSource::dataSourceWithCategory(const std::string& category) {
    Ptr<HXNotepadItemsDataSource> source = make<HXNotepadItemsDataSource>();
    if (!source->initWithCategory(category)) return nullptr;
    return source;
}

bool HXNotepadItemsDataSource::initWithCategory(const std::string& category) {
    currentCategory_ = category;
    return true;
}

HXNotepadItemsDataSource::~HXNotepadItemsDataSource() {
    // The lifted icon is a child of the menu layer, so it would stay on screen if this object went
    // away in the middle of a drag.
    if (draggingElementSprite_) draggingElementSprite_->removeFromParentAndCleanup(true);
}

std::string HXNotepadItemsDataSource::headerLabelForNotepad(HXNotepad*) {
    std::string name;
    if (Array* categories = HXElementsLoader::sharedLoader()->itemCategories()) {
        // The loop runs to the end, so among entries with the same key the last one names the
        // page; with no match the header is empty.
        for (size_t i = 0; i < categories->count(); ++i) {
            Dictionary* entry = categories->at(i).dictionary();
            if (entry && entry->stringValueForKeyDefaultValue("key", "") == currentCategory_)
                name = entry->stringValueForKeyDefaultValue("categoryName", "");
        }
    }
    return name;
}

Ptr<QKNode> HXNotepadItemsDataSource::notepadCellWithIndex(HXNotepad*, unsigned index) {
    Array* items = itemsOfCategory(currentCategory_);
    if (!items || index >= items->count()) return nullptr;
    Dictionary* def = items->at(index).dictionary();
    if (!def) {
        QKLog("notepad: entry %u of the category %s is not a dictionary; its slot stays empty", index,
              currentCategory_.c_str());
        return nullptr;
    }
    Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(def, Value(currentCategory_));
    if (cell) cell->setCellIndex(index);
    return cell;
}

unsigned HXNotepadItemsDataSource::cellsNumberForNotepad(HXNotepad*) {
    Array* items = itemsOfCategory(currentCategory_);
    return items ? static_cast<unsigned>(items->count()) : 0;
}

void HXNotepadItemsDataSource::notepadCellWasTapped(HXNotepad* notepad, HXMenuItemCell* cell) {
    // The delayed call receives just the cell, so the notepad is remembered here, weakly, and
    // checked for null when the call fires.
    notepad_ = notepad;
    cell->setIsSelectedIsChangeHighlightedValue(true, true);
    // Leaving before the timer is set means a locked item is never lifted.
    if (cell->isItemLocked()) return;
    // Drops a call still pending from an earlier tap, so the half second is counted from this one.
    stopSelector(this, &HXNotepadItemsDataSource::takeCurrentCellForDragging);
    runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXNotepadItemsDataSource::takeCurrentCellForDragging),
                                    cell, kDragHoldSeconds);
}

void HXNotepadItemsDataSource::takeCurrentCellForDragging(Object* object) {
    auto* cell = dynamic_cast<HXMenuItemCell*>(object);
    HXNotepad* notepad = notepad_.get();
    HXMenuLayer* layer = HXMenuLayer::currentMenuLayer();
    if (!cell || !notepad || !layer) return;
    // Checked when the delay ends: a cell that lost its highlight during the hold is not lifted,
    // nor is a second icon while one is out.
    if (draggingElementSprite_ || !cell->isHighlighted() || cell->isFrameStatic()) return;
    if (HXMenuFavorites* favorites = layer->favoritesNode()) favorites->openFavorites();
    layer->hideMenuWithSound(false);

    Ptr<QKSpriteFrame> frame = cell->spriteFrameForDragItem();
    Ptr<QKSprite> sprite = frame ? QKSprite::spriteWithSpriteFrame(frame.get()) : nullptr;
    if (!sprite) {
        QKLog("notepad: item %s has no icon to lift", cell->itemID().c_str());
        return;
    }
    // Anchored at its top middle, the icon hangs below the point it is placed at.
    sprite->setAnchorPoint(Point(0.5f, 1));
    QKSprite* image = cell->image();
    fixDraggingSpritePosition_ = image ? cell->convertToWorldSpace(image->position()) : cell->convertToWorldSpace(Point());
    sprite->setPosition(fixDraggingSpritePosition_);
    sprite->runAction(QKScaleTo::actionWithDurationScale(0.2f, 0.8f).get());
    sprite->runAction(QKFadeTo::actionWithDurationOpacity(0.2f, 128).get());
    layer->addChildZ(sprite.get(), HXMenuLayer::kDraggedIconZ);
    draggingElementSprite_ = sprite;
    // Together with fixDraggingSpritePosition_ this is the fixed start from which each later move
    // is measured.
    relativeTouchPrevLocation_ = notepad->convertToWorldSpace(notepad->previosTouchLocation());
}

void HXNotepadItemsDataSource::notepadTouchMovedAtPoint(HXNotepad* notepad, Point point) {
    if (!draggingElementSprite_) return;
    const Point world = notepad->convertToWorldSpace(point);
    // With the icon lifted at (200, 300) and the touch at (210, 280), a finger now at (250, 330)
    // puts the icon at (240, 350). Measuring from the start keeps the finger's offset to the icon
    // and adds up no rounding errors.
    const Point at(world.x - relativeTouchPrevLocation_.x + fixDraggingSpritePosition_.x,
                   world.y - relativeTouchPrevLocation_.y + fixDraggingSpritePosition_.y);
    draggingElementSprite_->setPosition(at);
    HXMenuLayer* layer = HXMenuLayer::currentMenuLayer();
    if (layer && layer->favoritesNode()) layer->favoritesNode()->preDroppedCellAtPosition(notepad->chooseCell(), at);
}

void HXNotepadItemsDataSource::notepadTouchEndAtPoint(HXNotepad* notepad, Point) {
    // Done even when nothing was lifted: a finger raised before the half second is over must not
    // start a drag afterwards.
    stopSelector(this, &HXNotepadItemsDataSource::takeCurrentCellForDragging);
    if (!draggingElementSprite_) return;
    // The local reference keeps the sprite alive while the member is cleared, so the drag already
    // counts as over when the favourites panel is called.
    Ptr<QKSprite> sprite = draggingElementSprite_;
    draggingElementSprite_ = nullptr;
    HXMenuLayer* layer = HXMenuLayer::currentMenuLayer();
    if (layer && layer->favoritesNode())
        layer->favoritesNode()->menuCellDroppedAtPosition(notepad->chooseCell(), sprite->position());
    sprite->removeFromParentAndCleanup(true);
}

void HXNotepadItemsDataSource::notepadCellWasSelected(HXNotepad* notepad, HXMenuItemCell* cell) {
    if (cell->isItemLocked()) {
        // An item given for spins is not unlocked here; the player gets the alert, a shaken price
        // and a sound instead.
        if (cell->givenForSpins()) {
            showFirstCardAlert();
            if (HXMenuItemPrice* price = cell->price()) price->shake();
            HXAudioPlayer::sharedPlayer()->playSystemSound("NoMoney.wav");
        } else {
            cell->unlockItem();
        }
        return;
    }
    // After a drag began the notepad is closed: nothing is chosen.
    if (!notepad->isActive()) return;
    HXElementsLoader::sharedLoader()->loadElementWithItemID(cell->itemID());
}

void HXNotepadItemsDataSource::showFirstCardAlert() {
    Ptr<HXAlertView> alert = HXAlertView::alertWithName(kSpinsAlert);
    HXMenuLayer* layer = HXMenuLayer::currentMenuLayer();
    if (alert && layer) {
        alert->setDelegate(this);
        layer->addChildZ(alert.get(), HXMenuLayer::kAlertZ);
    }
    // The character speaks even when the alert or the menu layer is missing.
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* speech = grumbo->speech()) speech->playRandomGrumboSoundForKey("GrandPrixLocked");
}

bool HXNotepadItemsDataSource::alertViewWillDismissWithButtonIndexForKey(HXAlertView*, int buttonIndex,
                                                                         const std::string& key) {
    // Button 1 of this one alert opens the slots scene; the answer is true for every button and
    // key.
    if (buttonIndex == 1 && key == kSpinsAlert) {
        QKDirector::sharedDirector()->pushScene([]() -> Ptr<QKScene> { return HXSlotsGameScene::node(); });
    }
    return true;
}
