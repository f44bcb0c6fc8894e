/*
 * Runs the favourites panel, from the stored slots to the touches on it. Initialisation hangs the
 * panel art at the top edge, restores its cells and prepares the two slide actions that opening
 * and closing reuse. A drag is previewed by preDroppedCellAtPosition() and finished by
 * menuCellDroppedAtPosition(), which saves the slots at once. A tap highlights a cell and loads it
 * on release. favoriteCells_ holds filled slots only, while favoritesDict_ keeps the ids that are
 * saved; isFavoritesActive_ decides how touches are read and whether drops count.
 */
#include "ui/HXMenuFavorites.h"

#include <cmath>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "core/HXElementsLoader.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXPowerUpMenu.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "ui/HXFavoriteCell.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXWidgetDump.h"
#include "ui/HXWindow.h"

GRUMBO_REGISTER_CLASS(HXMenuFavorites, QKLayer);

namespace {
constexpr const char* kHint = "Hold and drag elements from the notepad";
constexpr double kRefuseWithin = 0.11;  // seconds since the last touch

double nowSeconds() {
    double t = 0;
    Clock::shared().now(t);
    return t;
}
std::string slotKey(unsigned i) { return std::to_string(i); }
float P() { return HXPTMRatio; }
float H() { return hxWinSize().height; }
float panelX() { return (HXWorldCenter.x + 0.075f) * P(); }
}  // namespace

Ptr<HXMenuFavorites> HXMenuFavorites::favoritesWithCellsCount(unsigned count) {
    Ptr<HXMenuFavorites> f = make<HXMenuFavorites>();
    return f->initWithCellsCount(count) ? f : nullptr;
}

HXMenuFavorites::HXMenuFavorites() = default;
HXMenuFavorites::~HXMenuFavorites() = default;

bool HXMenuFavorites::initWithCellsCount(unsigned count) {
    // The spacing below divides by the count minus one: one slot would divide by zero, and none
    // would wrap the unsigned value.
    if (count < 2) {
        QKLog("favourites: %u slots asked, 2 at least are made", count);
        count = 2;
    }
    setIsTouchEnabled(true);
    favoritesFon_ = QKSprite::spriteWithSpriteFrameName("NP_Favorites.png");
    // The other methods use favoritesFon_ without a check, so a blank sprite stands in for missing
    // art.
    if (!favoritesFon_) favoritesFon_ = make<QKSprite>();
    // This closed position is also where closeAnimation_ ends.
    favoritesFon_->setPosition(Point(panelX(), H() + 1.2f * P()));
    addChild(favoritesFon_.get());
    const Size fs = favoritesFon_->contentSize();
    if ((arrow_ = QKSprite::spriteWithSpriteFrameName("NP_Favor_Button.png"))) {
        arrow_->setPosition(Point(fs.width * 0.5f + 0.1f, 1.95f * P() + 0.1f));
        favoritesFon_->addChild(arrow_.get());
    }
    isFavoritesActive_ = false;
    cellsCount_ = count;
    oldFavoriteCell_ = substrateCell_ = nullptr;
    startPos_ = -7;
    // The slot centres span -7 to 7 metres about the panel's middle. Five slots are 14 / 4 = 3.5
    // apart, at -7, -3.5, 0, 3.5 and 7.
    offset_ = 14.0f / static_cast<float>(cellsCount_ - 1);
    // Loading places the cells, so the panel art, startPos_ and offset_ must be set before it.
    loadQuickAccesItems();
    isFavoritesEnabled_ = true;
    currentIndexItem_ = -1;
    // Creation counts as a touch, so one arriving within the first 0.11 seconds is refused.
    lastTapTime_ = nowSeconds();

    const float x0 = panelX();
    // The panel lifts a little, drops past its resting place, springs back and settles 2.53 metres
    // below the top edge. The targets are absolute, so the slide may begin wherever an interrupted
    // one left the panel.
    openAnimation_ = QKSequence::actions(
        {QKMoveTo::actionWithDurationPosition(0.05f, Point(x0, H() + 1.7f * P())).get(),
         QKEaseIn::actionWithActionRate(QKMoveTo::actionWithDurationPosition(0.2f, Point(x0, H() - 3.03f * P())).get(),
                                        1.8f)
             .get(),
         QKMoveTo::actionWithDurationPosition(0.15f, Point(x0, H() - 2.23f * P())).get(),
         QKMoveTo::actionWithDurationPosition(0.15f, Point(x0, H() - 2.53f * P())).get()});
    // Closing first dips to the lowest point of the opening, then overshoots upwards before
    // settling.
    closeAnimation_ = QKSequence::actions(
        {QKMoveTo::actionWithDurationPosition(0.1f, Point(x0, H() - 3.03f * P())).get(),
         QKEaseExponentialInOut::actionWithAction(
             QKMoveTo::actionWithDurationPosition(0.2f, Point(x0, H() + 1.7f * P())).get())
             .get(),
         QKMoveTo::actionWithDurationPosition(0.2f, Point(x0, H() + 1.2f * P())).get()});
    return true;
}

void HXMenuFavorites::loadQuickAccesItems() {
    // Entries are copied one by one into a fresh dictionary, so a value of the wrong type is left
    // out and is gone from the defaults after the next successful drop.
    favoritesDict_ = Dictionary::create();
    const Value stored = UserDefaults::standardUserDefaults()->objectForKeyDefaultValue(kFavoritesKey, Value());
    if (const Dictionary* dict = stored.dictionary()) {
        for (const auto& [key, value] : *dict) {
            if (!value.isString()) {
                QKLog("favourites: slot \"%s\" of \"%s\" is no item id: left empty", key.c_str(), kFavoritesKey);
                continue;
            }
            favoritesDict_->setObjectForKey(value, key);
        }
    } else if (!stored.isNull()) {
        QKLog("favourites: the user default \"%s\" is no dictionary: the slots start empty", kFavoritesKey);
    }
    bool any = false;
    for (unsigned i = 0; i < cellsCount_; ++i) {
        const Value& id = favoritesDict_->objectForKey(slotKey(i));
        if (!id.isString()) continue;
        Ptr<HXFavoriteCell> cell = HXFavoriteCell::cellWithItemID(id.str());
        // The id stays in favoritesDict_, so later saves keep it although the slot looks empty.
        if (!cell) continue;  // logged: the catalogue lacks the item
        cell->setPosition(slotPosition(i));
        favoritesFon_->addChild(cell.get());
        favoriteCells_[i] = cell;
        any = true;
    }
    // The hint appears when no slot received a cell, even if ids were stored.
    if (!any) {
        const Size fs = favoritesFon_->contentSize();
        message_ = QKLabelBMFont::labelWithStringFntFile(kHint, qkContentScaleFactor() == 1.0f ? "messageFont20.fnt"
                                                                                               : "messageFont40.fnt");
        if (message_) {
            // The hint hangs under the shelf, as wide as it at most: on the shelf it would
            // run over the empty slots.
            const float room = fs.width * 0.9f, wide = message_->contentSize().width;
            // The hint is only ever shrunk: a room of 270 and a text 360 wide give a scale of
            // 0.75.
            if (wide > room && wide > 0) message_->setScale(room / wide);
            const float high = message_->contentSize().height * message_->scale();
            message_->setPosition(Point(fs.width / 2, -high / 2 - 0.2f * P()));
            message_->setVisible(isFavoritesActive_);
            favoritesFon_->addChild(message_.get());
        }
    }
}

Point HXMenuFavorites::slotPosition(unsigned index) const {
    const float fw = favoritesFon_ ? favoritesFon_->contentSize().width : 0;
    // With five slots, index 1 stands at -7 + 3.5 = -3.5 metres from the middle of the art.
    return Point(fw / 2 + (startPos_ + static_cast<float>(index) * offset_) * P(), 4.5f * P());
}

HXFavoriteCell* HXMenuFavorites::cellAtSlot(unsigned index) const {
    auto it = favoriteCells_.find(index);
    return it == favoriteCells_.end() ? nullptr : it->second.get();
}

float HXMenuFavorites::stripLeft() const { return (HXWorldCenter.x - 9.5f) * P(); }
float HXMenuFavorites::stripRight() const { return (HXWorldCenter.x + 10.5f) * P(); }

bool HXMenuFavorites::inStrip(Point p) const {
    return p.x > stripLeft() && p.x < stripRight() && p.y > 0.75f * HXWorldSize.y * P();
}

// With five slots, each takes 4 of the strip's 20 metres. A tap 3.6 metres from the left end
// counts as 4.1 and gives slot 1, while a drop there gives slot 0. The shift can carry a tap near
// the right end past the last slot, which the range check turns into -1.
int HXMenuFavorites::slotForTapAtPoint(Point p) const {
    if (!inStrip(p)) return -1;
    const int slot = static_cast<int>((p.x + 0.5f * P() - stripLeft()) / (stripRight() - stripLeft()) *
                                      static_cast<float>(cellsCount_));
    return slot >= 0 && slot < static_cast<int>(cellsCount_) ? slot : -1;
}

int HXMenuFavorites::slotForDropAtPoint(Point p) const {
    if (!inStrip(p)) return -1;
    const int slot =
        static_cast<int>((p.x - stripLeft()) / (stripRight() - stripLeft()) * static_cast<float>(cellsCount_));
    return slot >= 0 && slot < static_cast<int>(cellsCount_) ? slot : -1;
}

void HXMenuFavorites::openFavorites() {
    if (HXPowerUpMenu* powerUps = HXGlobalStatistic::sharedStatistic()->powerUpManager().powerUpMenu())
        powerUps->setNeedCloseMenu(true);
    // The sound depends on the old state, so this test must come before isFavoritesActive_ is set;
    // opening an open panel is silent.
    if (!isFavoritesActive_) HXAudioPlayer::sharedPlayer()->playSystemSound("elements_open.wav");
    // Both slides move the same sprite, so whichever is still running has to stop before one
    // starts.
    favoritesFon_->stopAction(openAnimation_.get());
    favoritesFon_->stopAction(closeAnimation_.get());
    favoritesFon_->runAction(openAnimation_.get());
    if (arrow_) arrow_->runAction(QKRotateTo::actionWithDurationAngle(0.2f, 180).get());
    if (message_) message_->setVisible(true);
    isFavoritesActive_ = true;
    if (auto* menu = dynamic_cast<HXMenuLayer*>(parent())) menu->hideMenuWithSound(false);
    HXGlobalStatistic::sharedStatistic()->saveMoney();
}

void HXMenuFavorites::closeFavoritesWithSound(bool sound) {
    // Closing a closed panel makes no sound, though the slide still runs.
    if (isFavoritesActive_ && sound) HXAudioPlayer::sharedPlayer()->playSystemSound("elements_close.wav");
    favoritesFon_->stopAction(openAnimation_.get());
    favoritesFon_->stopAction(closeAnimation_.get());
    favoritesFon_->runAction(closeAnimation_.get());
    if (arrow_) arrow_->runAction(QKRotateTo::actionWithDurationAngle(0.2f, 0).get());
    if (message_) message_->setVisible(false);  // under the shelf pulled up it would hang on the stage
    isFavoritesActive_ = false;
}

// Moves the whole layer up, tab included, whereas opening and closing move only the panel art
// within it. The open state is kept, and touchBeganAtPoint() refuses touches until
// enableFavorites().
void HXMenuFavorites::disableFavorites() {
    isFavoritesEnabled_ = false;
    stopAllActions();
    runAction(QKMoveTo::actionWithDurationPosition(0.2f, Point(0, 5 * P())).get());
}

void HXMenuFavorites::enableFavorites() {
    isFavoritesEnabled_ = true;
    stopAllActions();
    runAction(QKMoveTo::actionWithDurationPosition(0.2f, Point(0, 0)).get());
}

void HXMenuFavorites::checkForHighlighting(Point p) {
    const int slot = slotForTapAtPoint(p);
    if (slot < 0) {
        clearHighlighting();
        return;
    }
    HXFavoriteCell* cell = cellAtSlot(static_cast<unsigned>(slot));
    // While the finger stays on one cell, its highlight is left alone.
    if (cell && cell->isHighlighted()) return;
    // Clearing first keeps at most one cell highlighted, which the release relies on. Moving to an
    // empty slot leaves none.
    clearHighlighting();
    if (cell) cell->setHighlighted(true);
}

void HXMenuFavorites::clearHighlighting() {
    for (auto& [slot, cell] : favoriteCells_) cell->setHighlighted(false);
}

void HXMenuFavorites::removeMessage() {
    // Repeated calls do nothing once the hint is gone.
    if (!message_) return;
    message_->removeFromParentAndCleanup(true);
    message_ = nullptr;
}

// Undoes both halves of a preview: the translucent copy is removed and the slot's own cell is
// tinted back to full opacity.
void HXMenuFavorites::removePreview() {
    if (substrateCell_) {
        substrateCell_->removeFromParentAndCleanup(true);
        substrateCell_ = nullptr;
    }
    if (oldFavoriteCell_) {
        oldFavoriteCell_->runAction(QKTintAmbientTo::actionWithDurationColor4F(0.1f, qkColor4F{1, 1, 1, 1}).get());
        oldFavoriteCell_ = nullptr;
    }
}

// Meant to be called again as the drag moves. The preview changes only when the slot under the
// finger does, and leaving the strip takes it away.
void HXMenuFavorites::preDroppedCellAtPosition(HXMenuItemCell* cell, Point position) {
    if (!isFavoritesActive_ || !cell) return;
    const int slot = slotForDropAtPoint(position);
    if (slot < 0) {
        removePreview();
        currentIndexItem_ = -1;
        return;
    }
    // Without this, each small movement within a slot would rebuild the copy and restart the tint.
    if (slot == currentIndexItem_) return;
    removePreview();
    currentIndexItem_ = slot;
    // The slot's present cell fades out to make way for the copy; an empty slot gives null here.
    if ((oldFavoriteCell_ = Ptr<HXFavoriteCell>(cellAtSlot(static_cast<unsigned>(slot)))))
        oldFavoriteCell_->runAction(QKTintAmbientTo::actionWithDurationColor4F(0.1f, qkColor4F{1, 1, 1, 0}).get());
    if ((substrateCell_ = HXFavoriteCell::cellWithItemID(cell->itemID()))) {
        substrateCell_->setAmbientColor(qkColor4F{1, 1, 1, 0.5f});
        substrateCell_->setPosition(slotPosition(static_cast<unsigned>(slot)));
        favoritesFon_->addChild(substrateCell_.get());
    }
}

void HXMenuFavorites::menuCellDroppedAtPosition(HXMenuItemCell* cell, Point position) {
    if (!isFavoritesActive_ || !cell) return;
    const int slot = slotForDropAtPoint(position);
    if (slot >= 0) {
        const unsigned i = static_cast<unsigned>(slot);
        Ptr<HXFavoriteCell> fresh = HXFavoriteCell::cellWithItemID(cell->itemID());
        // If no cell can be made for the item, the old one keeps its slot and removePreview()
        // brings it back into view.
        if (fresh) {
            if (HXFavoriteCell* old = cellAtSlot(i)) {
                // Letting go of the reference here keeps removePreview() from starting a tint on a
                // cell that has been taken off the panel.
                if (old == oldFavoriteCell_.get()) oldFavoriteCell_ = nullptr;
                favoritesFon_->removeChildCleanup(old, true);
                favoriteCells_.erase(i);
            }
            // The drop point is in screen space and has to be converted to the art's space. The
            // new cell starts four metres below it, enlarged and half transparent, and flies into
            // its slot.
            fresh->setPosition(favoritesFon_->convertToNodeSpace(Point(position.x, position.y - 4 * P())));
            fresh->setScale(2.05f);
            fresh->setAmbientColor(qkColor4F{1, 1, 1, 0.5f});
            fresh->runAction(QKSpawn::actions({QKMoveTo::actionWithDurationPosition(0.15f, slotPosition(i)).get(),
                                               QKScaleTo::actionWithDurationScale(0.15f, 1.0f).get(),
                                               QKTintAmbientTo::actionWithDurationColor4F(0.15f, qkColor4F{1, 1, 1, 1}).get()})
                                 .get());
            favoritesFon_->addChild(fresh.get());
            favoriteCells_[i] = fresh;
            favoritesDict_->setObjectForKey(fresh->itemID(), slotKey(i));
            HXPostMissionMessageWithValue("AddToFavorites", 1);
            UserDefaults* defaults = UserDefaults::standardUserDefaults();
            // The whole dictionary is written, not just the changed slot, and synchronised right
            // away.
            defaults->setObjectForKey(Value(favoritesDict_.get()), kFavoritesKey);
            defaults->synchronize();
            // Tag 1 marks a fade already under way, so a second drop within that second doesn't
            // start another.
            if (message_ && !message_->getActionByTag(1)) {
                Ptr<QKFiniteTimeAction> fade = QKSequence::actions(
                    {QKFadeOut::actionWithDuration(1).get(),
                     QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXMenuFavorites::removeMessage)).get()});
                fade->setTag(1);
                message_->runAction(fade.get());
            }
        }
        // Forgetting the slot lets the next drag over it show a preview again.
        currentIndexItem_ = -1;
    }
    // Also runs for a drop outside the strip, so no preview outlives the drag.
    removePreview();
}

Rect HXMenuFavorites::closedTabRect() const {
    // The tab takes the touches on itself, so that what the stage holds at its top edge
    // beside and under the tab can be taken (a disco ball's chain is held by its top).
    if (arrow_) return HXWidgetDump::visibleWorldRect(arrow_.get());
    // Without the tab's art, a square four metres wide at the top centre takes its place.
    const float cx = hxWinCenter().x;
    return Rect(cx - 2 * P(), H() - 4 * P(), 4 * P(), 4 * P());
}

// Returns true to claim the touch and false to let it pass on. A closed panel claims only touches
// on its tab.
bool HXMenuFavorites::touchBeganAtPoint(Point p, unsigned touches) {
    const double now = nowSeconds();
    if (!isFavoritesEnabled_ || touches >= 2 || now - lastTapTime_ < kRefuseWithin) {
        // A refused touch restarts the interval as well: after an accepted tap at 1.0 seconds,
        // taps at 1.1 and 1.2 are both refused.
        lastTapTime_ = now;
        // Tells touchEndedAtPoint() to drop the highlight without loading an item, as when a
        // second finger joins.
        isDoubleTouch_ = true;
        return false;
    }
    lastTapTime_ = now;
    const float cx = hxWinCenter().x;
    if (!isFavoritesActive_) {
        if (closedTabRect().containsPoint(p)) {
            openFavorites();
            return true;
        }
        return false;
    }
    // The open panel's body claims the touch even between cells or over an empty slot, so nothing
    // behind it reacts.
    if (Rect((HXWorldCenter.x - 9.5f) * P(), H() - 3.83f * P(), 20 * P(), 16 * P()).containsPoint(p)) {
        checkForHighlighting(p);
        return true;
    }
    // A small area just under the body, two metres wide, closes the panel and claims the touch.
    if (Rect(cx - P(), H() - 3.83f * P() - 1.2f * P(), 2 * P(), 1.2f * P()).containsPoint(p)) {
        closeFavoritesWithSound(true);
        return true;
    }
    // Elsewhere the panel closes (silently over the notepad's tab) and the touch goes on.
    closeFavoritesWithSound(!Rect(0.5f * P(), H() - 3.33f * P(), 3.9f * P(), 5.125f * P()).containsPoint(p));
    return false;
}

void HXMenuFavorites::touchEndedAtPoint(Point) {
    // The flag is used up by one release, so the following touch can choose an item again.
    if (isDoubleTouch_) {
        isDoubleTouch_ = false;
        clearHighlighting();
        return;
    }
    for (auto& [slot, cell] : favoriteCells_) {
        if (!cell->isHighlighted()) continue;
        const std::string id = cell->itemID();
        HXElementsLoader::sharedLoader()->loadElementWithItemID(id);
        // The panel closes without its own sound once an item has been chosen.
        closeFavoritesWithSound(false);
        break;
    }
    clearHighlighting();
}

void HXMenuFavorites::registerWithTouchDispatcher() {
    // Swallowing keeps a claimed touch from the delegates after this one, which is why
    // touchBeganAtPoint() must return false for touches meant for the stage.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXMenuFavorites::touchBeganWithEvent(QKTouch* touch, QKEvent* event) {
    // A touch without an event counts as a single finger.
    const unsigned touches = event ? static_cast<unsigned>(event->allTouches.size()) : 1;
    return touchBeganAtPoint(locationInGL(touch), touches);
}

// Sliding off the slots clears the highlight, so lifting the finger there loads nothing.
void HXMenuFavorites::touchMovedWithEvent(QKTouch* touch, QKEvent*) { checkForHighlighting(locationInGL(touch)); }
void HXMenuFavorites::touchEndedWithEvent(QKTouch* touch, QKEvent*) { touchEndedAtPoint(locationInGL(touch)); }
void HXMenuFavorites::touchCancelledWithEvent(QKTouch* touch, QKEvent*) { touchEndedAtPoint(locationInGL(touch)); }

Ptr<Dictionary> HXMenuFavorites::dumpState() {
    Ptr<Dictionary> d = Dictionary::create();
    d->setObjectForKey(isFavoritesActive_, "open");
    d->setObjectForKey(isFavoritesEnabled_, "enabled");
    d->setObjectForKey(message_ != nullptr, "hint");
    // A hidden hint reports a null rectangle, while "hint" still tells that it exists.
    d->setObjectForKey(message_ && message_->visible() ? Value(HXWidgetDump::worldRectValue(message_.get())) : Value(),
                       "hintRect");
    d->setObjectForKey(HXWidgetDump::worldRectValue(arrow_.get()), "tab");
    Ptr<Array> slots = Array::create();
    for (unsigned i = 0; i < cellsCount_; ++i) {
        Ptr<Dictionary> slot = Dictionary::create();
        slot->setObjectForKey(static_cast<int>(i), "slot");
        HXFavoriteCell* cell = cellAtSlot(i);
        slot->setObjectForKey(cell ? Value(cell->itemID()) : Value(), "itemID");
        // The position is taken through the panel art, so the rectangles follow the panel as it
        // slides. Empty slots get one too, of the default cell size.
        const Point at = favoritesFon_->convertToWorldSpace(slotPosition(i));
        const float half = HXFavoriteCell::kDefaultSize * P() / 2;
        slot->setObjectForKey(HXWidgetDump::rectValue(Rect(at.x - half, at.y - half, 2 * half, 2 * half)), "rect");
        slots->add(slot);
    }
    d->setObjectForKey(slots, "slots");
    d->setObjectForKey(currentIndexItem_, "dragSlot");
    return d;
}
