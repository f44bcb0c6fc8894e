/*
 * Lays out the wardrobe cells, turns taps on them into calls to the shared HXWardrobeLoader, and
 * offers a button that strips the character. Setup creates the scroll view first and fills it
 * last, with one cell for each catalogue piece flagged for the menu. A cell's place in
 * currentCells_ fixes its position, and a tap runs the same arithmetic backwards to find the cell
 * again. The grid constants, the list order and the tap rectangle therefore have to change
 * together.
 */
#include "wardrobe/HXWardrobeMenu.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/Calendar.h"
#include "ui/HXMenuItemPrice.h"
#include "ui/HXTabBarNode.h"
#include "wardrobe/HXWardrobeLoader.h"

namespace {
constexpr float kTopRowY = 15.4998f;
constexpr float kRowHeight = 5.1666f;
constexpr float kCellHalfWidth = 2.75f;
}  // namespace

Ptr<HXWardrobeMenu> HXWardrobeMenu::node() {
    Ptr<HXWardrobeMenu> menu = make<HXWardrobeMenu>();
    if (!menu->init()) return nullptr;
    return menu;
}

// Even indices go left and odd ones right, and y falls by one row height every two cells. Index 3
// gives x = 9 and y = 15.4998 - 5.1666 = 10.3332, both times HXPTMRatio.
Point HXWardrobeMenu::positionForCellIndex(size_t n) {
    const float P = HXPTMRatio;
    return Point((n % 2 == 0 ? 3.0f : 9.0f) * P, kTopRowY * P - static_cast<float>(n / 2) * kRowHeight * P);
}

// The point is the middle of the top edge: the rectangle reaches 2.75 units to either side and one
// full row down.
Rect HXWardrobeMenu::tapRectForPosition(Point p) {
    const float P = HXPTMRatio;
    return Rect(p.x - kCellHalfWidth * P, p.y - kRowHeight * P, 2 * kCellHalfWidth * P, kRowHeight * P);
}

size_t HXWardrobeMenu::indexForTapPosition(Point p) {
    const float P = HXPTMRatio;
    // The cast truncates, so a tap at (8, 9) units gives 6.4998 / 5.1666 = 1.26, row 1, and index
    // 3. Because of fabs, a point above the top row also yields a valid row, so callers must still
    // check the cell's rectangle.
    const auto row = static_cast<size_t>(std::fabs(p.y - kTopRowY * P) / (kRowHeight * P));
    return 2 * row + (p.x > 6 * P ? 1 : 0);
}

bool HXWardrobeMenu::init() {
    const float P = HXPTMRatio;
    lastTapTime_ = menuTapTime_ = Calendar::now();
    scrollView_ = QKScrollView::viewWithCGSize(Size(12 * P, 15.43f * P));
    if (scrollView_) {
        scrollView_->setScrollDelegate(this);
        scrollView_->setEnableYScroll(true);
        scrollView_->setPosition(Point(2.6f * P, 6.5f * P));
        scrollView_->setRewinderColor(qkColor3B{140, 110, 90});
        addChild(scrollView_.get());
    }
    if (Ptr<QKSprite> up = QKSprite::spriteWithSpriteFrameName("SCROLL_arrow.png")) {
        up->setPosition(Point(15.2f * P, 20 * P));
        addChildZ(up.get(), 88);
    }
    if (Ptr<QKSprite> down = QKSprite::spriteWithSpriteFrameName("SCROLL_arrow.png")) {
        down->setPosition(Point(15.2f * P, 9.2f * P));
        down->setFlipY(true);
        addChildZ(down.get(), 88);
    }
    Ptr<QKSprite> clean = QKSprite::spriteWithSpriteFrameName("Clean.png");
    Ptr<QKSprite> cleanPress = QKSprite::spriteWithSpriteFrameName("CleanPress.png");
    if (clean && cleanPress) {
        Ptr<QKMenuItemSprite> button = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
            clean.get(), cleanPress.get(), this, callfuncO_selector(HXWardrobeMenu::clearWardrobe));
        clearMenu_ = QKMenu::menuWithItems({button.get()});
        clearMenu_->setPosition(HXTabBarNode::standardWardrobeMenuPosition());
        addChildZ(clearMenu_.get(), 88);
    }
    // Cells become children of scrollView_, so it has to exist by now.
    addWardrobe();
    return true;
}

void HXWardrobeMenu::addWardrobe() {
    currentCells_.clear();
    Array* items = HXWardrobeLoader::sharedLoader()->wardrobeItems();
    if (!items) return;
    for (const Value& v : *items) {
        Dictionary* def = v.dictionary();
        if (!def || !def->boolValueForKeyDefaultValue("avaliableInMenu", false)) continue;
        // The index counts accepted cells only, so skipped definitions leave no gaps in the grid.
        Ptr<HXMenuItemCell> cell =
            HXMenuItemCell::cellWithItemDefCategoryKey(def, Value(static_cast<unsigned>(currentCells_.size())));
        if (!cell) continue;
        cell->setPosition(positionForCellIndex(currentCells_.size()));
        if (QKSprite* image = cell->image()) image->setPosition(Point(0, 0));
        if (HXMenuItemPrice* price = cell->price()) price->setPosition(Point(0, -3.9f * HXPTMRatio));
        cell->setCellIndex(static_cast<unsigned>(currentCells_.size()));
        currentCells_.push_back(cell);
        if (scrollView_) scrollView_->addChild(cell.get());
    }
}

void HXWardrobeMenu::scrollViewTapAtPosition(QKScrollView*, Point p) {
    const double now = Calendar::now();
    if (now - lastTapTime_ <= kTapGuard) return;
    // Set before the hit test, so a tap that misses every cell also starts the guard interval.
    lastTapTime_ = now;
    const size_t index = indexForTapPosition(p);
    if (index >= currentCells_.size()) return;
    Ptr<HXMenuItemCell> cell = currentCells_[index];
    // Rejects points the row rule accepts too generously, such as the half-unit gap between the
    // columns (5.75 to 6.25).
    if (!tapRectForPosition(cell->position()).containsPoint(p)) return;
    HXWardrobeLoader::sharedLoader()->loadWardrobeItemForCell(cell.get());
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* speech = grumbo->speech()) speech->playRandomGrumboSoundForKey("Clothes");
}

bool HXWardrobeMenu::scrollViewGetRectForChild(QKScrollView*, QKNode* child, Rect& rect) {
    if (!child) return false;
    rect = tapRectForPosition(child->position());
    return true;
}

void HXWardrobeMenu::clearWardrobe(Object*) {
    HXWardrobeLoader* loader = HXWardrobeLoader::sharedLoader();
    // With nothing worn the button stays silent and nothing is saved.
    if (loader->wornItems().empty()) return;
    menuTapTime_ = Calendar::now();
    HXAudioPlayer::sharedPlayer()->playSingleSound("button_clean.wav");
    loader->resetLastItemID();
    loader->startWardrobeEffect();
    loader->clearWardrobeWithSaving(true);
}
