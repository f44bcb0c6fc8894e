/*
 * Builds the interface over the play field and turns touches into actions on it. init makes the
 * widgets and starts the per-frame update, which compares their pictures with the physics bodies
 * behind them and changes their opacity. Touches enter through touchBeganAtPoint, where the order
 * of the tests decides what a touch does, and menuTouch_ ties together the began, moved and ended
 * calls of one tab drag. The home positions are shared by init, returnScreenElements and the
 * bank's hit rectangle, so a counter, its way back and its touch area stay in agreement.
 */
#include "ui/HXMenuLayer.h"

#include "ui/HXMenuStateDump.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameItemController.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXAcidEffect.h"
#include "damage/HXGrumboCutHandler.h"
#include "economy/HXAnimationManager.h"
#include "economy/HXBank.h"
#include "economy/progression/HXExperienceBar.h"
#include "economy/progression/HXExperienceMenu.h"
#include "economy/progression/HXPowerUpMenu.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKMenu.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXHilzController.h"
#include "minigames/HXSlotsManager.h"
#include "minigames/HXSpinsCounterButton.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "ui/HXAppLinkButton.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXGoldLabel.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXNotepadMainPageDataSource.h"
#include "ui/HXNotepad.h"
#include "ui/HXRecycle.h"
#include "ui/HXScreenCapture.h"
#include "ui/HXWidgetDump.h"

namespace {
bool onTablet() { return QKDevice::currentDevice()->isIPad(); }
// Starts a 0.3 second move to an absolute position; a missing node is skipped, so callers need no
// check.
void moveNode(QKNode* node, Point to) {
    if (!node) return;
    node->runAction(QKMoveTo::actionWithDurationPosition(0.3f, to).get());
}
}  // namespace

// Gives null when init fails. The layer is already owned while init runs, which matters because
// init stores a weak pointer to it and passes it to its helpers.
Ptr<HXMenuLayer> HXMenuLayer::node() {
    Ptr<HXMenuLayer> layer = make<HXMenuLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

HXMenuLayer::HXMenuLayer() = default;

// Lets go of the camera menu and the bin first, then detaches the children while the remaining
// members still hold their widgets.
HXMenuLayer::~HXMenuLayer() {
    fotoMenu_ = nullptr;
    recycle_ = nullptr;
    removeAllChildrenWithCleanup(true);
}

namespace {
// The newest menu layer made: stands in for the scene's while there is none (tests).
WeakPtr<HXMenuLayer>& newestMenuLayer() {
    // Weak, so remembering the layer here does not keep it alive after its owner drops it.
    static WeakPtr<HXMenuLayer> layer;
    return layer;
}
}  // namespace

// A scene that has no menu layer yet falls through to the newest one, just as if there were no
// scene.
HXMenuLayer* HXMenuLayer::currentMenuLayer() {
    if (HXGameScene* scene = HXGameScene::sharedGameScene())
        if (HXMenuLayer* layer = scene->menuLayer()) return layer;
    return newestMenuLayer().get();
}

// The bin rests 1.5 physics units in from the right edge and 1.5 below the bottom edge, hence the
// negative y.
Point HXMenuLayer::recycleHomePosition() const {
    return Point(QKDirector::sharedDirector()->winSize().width - 1.5f * HXPTMRatio, -1.5f * HXPTMRatio);
}
// The margins are in unscaled points and grow with the content scale: with a 960 by 640 window and
// scale 2 the counter sits at (944, 568).
Point HXMenuLayer::bucksHomePosition() const {
    return Point(QKDirector::sharedDirector()->winSize().width - 8 * qkContentScaleFactor(),
                 QKDirector::sharedDirector()->winSize().height - 36 * qkContentScaleFactor());
}
Point HXMenuLayer::goldHomePosition() const {
    return Point(QKDirector::sharedDirector()->winSize().width - 8 * qkContentScaleFactor(),
                 QKDirector::sharedDirector()->winSize().height - 13 * qkContentScaleFactor());
}
Point HXMenuLayer::spinsHomePosition() const {
    return Point(QKDirector::sharedDirector()->winSize().width - 28 * qkContentScaleFactor(),
                 QKDirector::sharedDirector()->winSize().height - 75 * qkContentScaleFactor());
}

bool HXMenuLayer::init() {
    // Set before any widget is made, so that code called from here which asks for currentMenuLayer
    // gets this layer when no scene offers one.
    newestMenuLayer() = this;
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();

    notepad_ = HXNotepad::node();
    addChildZ(notepad_.get(), kNotepadZ);
    notepad_->pushDataSource(HXNotepadMainPageDataSource::dataSource().get());

    // The camera puts its menu into this layer at z 95 and hands it over (setFotoMenu).
    screenCapture_ = HXScreenCapture::captureWithLayer(this);

    // The shelf may fail to be made; update and the touch code work without it.
    favoritesNode_ = HXMenuFavorites::favoritesWithCellsCount(5);
    if (favoritesNode_) addChildZ(favoritesNode_.get(), 101);

    recycle_ = HXRecycle::recycleWithLayer(this);
    recycle_->setPosition(recycleHomePosition());

    bucksLabel_ = HXBucksLabel::labelAnimated(false);
    bucksLabel_->setPosition(bucksHomePosition());
    bucksLabel_->setTag(HXScreenCapture::kHXPhotoHUDTag);
    addChildZ(bucksLabel_.get(), 100);
    goldLabel_ = HXGoldLabel::labelAnimated(false);
    goldLabel_->setPosition(goldHomePosition());
    goldLabel_->setTag(HXScreenCapture::kHXPhotoHUDTag);
    addChildZ(goldLabel_.get(), 0);
    // The counters start from the player's stored totals, so they are right before the first
    // change of money or gold.
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    bucksLabel_->setAmount(state->money());
    goldLabel_->setAmount(state->coinsCount());

    spinsCounter_ = HXSpinsCounterButton::node();
    spinsCounter_->setPosition(spinsHomePosition());
    addChildZ(spinsCounter_.get(), 100);
    spinsCounter_->updateSpinButton();

    appLinkButton_ = HXAppLinkButton::node();
    // The banner hangs a little below mid-height, closer to it on a tablet. On a phone with height
    // 640 and scale 2 it is at (500, 260).
    appLinkButton_->setPosition(Point(250 * s, win.height / 2 - (onTablet() ? 5 : 30) * s));
    addChildZ(appLinkButton_.get(), 105);

    // The progression layer's bar and level screen, only when its experience service exists.
    if (HXGlobalStatistic::sharedStatistic()->experienceManager().manager()) {
        // The level screen is built from the bar, so it is made only after the bar exists, and it
        // goes one step above it. Either may stay null, which is why the show and hide methods
        // check.
        experienceBar_ = HXExperienceBar::node();
        if (experienceBar_) {
            addChildZ(experienceBar_.get(), HXExperienceBar::kRestZ);
            experienceMenu_ = HXExperienceMenu::menuWithExperienceBar(experienceBar_.get());
            if (experienceMenu_) addChildZ(experienceMenu_.get(), HXExperienceBar::kRestZ + 1);
        }
    }

    // The power-up menu, joined to its manager, only when the power-up service exists.
    if (HXPowerUpManager* powerUps = HXGlobalStatistic::sharedStatistic()->powerUpManager().manager()) {
        // The menu and the manager are joined only after init succeeds; on failure the member is
        // cleared, so powerUpMenu() never hands out a half-built menu.
        powerUpMenu_ = make<HXPowerUpMenu>();
        if (powerUpMenu_->init()) {
            powerUpMenu_->setDelegate(powerUps, powerUps);
            powerUps->setPowerUpMenu(powerUpMenu_.get());
            addChildZ(powerUpMenu_.get(), 103);
        } else {
            powerUpMenu_ = nullptr;
        }
    }

    setIsTouchEnabled(true);
    scheduleUpdate();
    HXMenuStateDump::publish();
    return true;
}

// ---- the HUD over the stage's top ----

namespace {
constexpr float kSeeThroughAlpha = 0.35f;  // the HUD's opacity while the stage holds something under it
constexpr float kSeeThroughFade = 0.2f;    // seconds to turn see-through, or back

// The pictures of the node and its descendants that draw now, in screen points.
void collectShownPictures(QKNode* node, std::vector<Rect>& out) {
    // A hidden node ends the walk for its whole subtree, but a sprite with zero opacity is left
    // out alone and its children are still visited.
    if (!node || !node->visible()) return;
    if (auto* sprite = dynamic_cast<QKSprite*>(node); sprite && sprite->opacity() > 0) {
        const Rect r = HXWidgetDump::visibleWorldRect(sprite);
        if (r.size.width > 0 && r.size.height > 0) out.push_back(r);
    }
    for (const Ptr<QKNode>& child : node->children()) collectShownPictures(child.get(), out);
}

// Whether an object or a part of a character lies under one of the pictures.
bool stageHoldsSomethingUnder(const std::vector<Rect>& pictures) {
    // No pictures means nothing can be covered. The early return also protects the front() calls
    // below, which need at least one rectangle.
    if (!HXWorld || pictures.empty()) return false;
    struct Under : b2QueryCallback {
        const std::vector<Rect>* pictures = nullptr;
        bool found = false;
        // Box2D calls this for fixtures near the query box; returning true asks for the next one
        // and false ends the query. Bodies without data and bodies of other types, such as the
        // scenery, are passed over.
        bool ReportFixture(b2Fixture* fixture) override {
            const GameObjectData* d = HXBodyData(fixture->GetBody());
            if (!d || (d->type != kGameObjectDataTypeObject && d->type != kGameObjectDataTypeCharacterPart)) return true;
            // Bounding boxes are compared, not outlines, so the empty corner of a tilted object's
            // box counts as being under the picture.
            const b2AABB& box = fixture->GetAABB(0);
            const Rect r(box.lowerBound.x * HXPTMRatio, box.lowerBound.y * HXPTMRatio,
                         (box.upperBound.x - box.lowerBound.x) * HXPTMRatio, (box.upperBound.y - box.lowerBound.y) * HXPTMRatio);
            for (const Rect& p : *pictures)
                if (p.intersects(r)) {
                    found = true;
                    return false;
                }
            return true;
        }
    } under;
    under.pictures = &pictures;
    b2AABB box;
    box.lowerBound.Set(pictures.front().minX(), pictures.front().minY());
    box.upperBound.Set(pictures.front().maxX(), pictures.front().maxY());
    // One query covers the union of the pictures, and the callback then tests them one by one.
    // With pictures at x 0 to 100 and 400 to 480 the query spans 0 to 480, so an object at 200 to
    // 220 is reported but matches neither.
    for (const Rect& p : pictures) {
        box.lowerBound = b2Min(box.lowerBound, b2Vec2(p.minX(), p.minY()));
        box.upperBound = b2Max(box.upperBound, b2Vec2(p.maxX(), p.maxY()));
    }
    // The pictures are in screen points while the physics world uses its own units, so the box is
    // scaled down before the query.
    box.lowerBound *= 1 / HXPTMRatio;
    box.upperBound *= 1 / HXPTMRatio;
    HXWorld->QueryAABB(&under, box);
    return under.found;
}
}  // namespace

void HXMenuLayer::update(float dt) {
    // The closed notepad, the closed favourites shelf, the counters and the slot machine's
    // button hang over the stage's top: while the stage holds something under one of them
    // (a trap snapped to the ceiling, an object in the top-right corner), that one turns
    // see-through, so that the player sees what is there.
    const bool notepadClosed = notepad_ && !notepad_->isActive() && !isDraggingTab();
    const bool shelfClosed = favoritesNode_ && !favoritesNode_->isFavoritesActive();
    // The flag tells whether an element may fade now. An open or dragged notepad and an open shelf
    // are in use, so they go back to full opacity whatever lies behind them.
    const std::pair<QKNode*, bool> elements[] = {{notepad_.get(), notepadClosed},
                                                 {favoritesNode_.get(), shelfClosed},
                                                 {bucksLabel_.get(), true},
                                                 {goldLabel_.get(), true},
                                                 {spinsCounter_.get(), true}};
    // The opacity change for this frame: 0.65 over 0.2 seconds is 3.25 a second, or about 0.054 at
    // 60 frames a second, so a full fade takes about 12 frames.
    const float step = dt * (1 - kSeeThroughAlpha) / kSeeThroughFade;
    for (const auto& [element, mayFade] : elements) {
        if (!element) continue;
        std::vector<Rect> pictures;
        // When fading is not allowed the list stays empty, which makes the target 1 below.
        if (mayFade) collectShownPictures(element, pictures);
        const float target = stageHoldsSomethingUnder(pictures) ? kSeeThroughAlpha : 1.0f;
        const float alpha = element->ambientColor().a;
        // Moves towards the target from the current opacity and clamps there, so a long frame
        // cannot overshoot and a change of target halfway turns the fade around without a jump.
        const float next = alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step);
        element->setAmbientColor(qkColor4F{1, 1, 1, next});
    }
}

// Also true during a fade, since any opacity below 1 counts; a null element gives false.
bool HXMenuLayer::isSeeThrough(const QKNode* element) { return element && element->ambientColor().a < 1; }

void HXMenuLayer::setFotoMenu(QKMenu* menu) { fotoMenu_ = menu; }

// ---- the notepad ----

void HXMenuLayer::showMenu() {
    HXAudioPlayer::sharedPlayer()->playSystemSound("elements_open.wav");
    notepad_->open();
}

void HXMenuLayer::hideMenuWithSound(bool withSound) {
    if (withSound) HXAudioPlayer::sharedPlayer()->playSystemSound("elements_close.wav");
    notepad_->close();
}

bool HXMenuLayer::isMenuShown() const { return notepad_ && notepad_->isActive(); }

void HXMenuLayer::showAppLinkButton() {
    if (appLinkButton_) appLinkButton_->showWithDuration(0.5f);
}
void HXMenuLayer::hideAppLinkButton() {
    if (appLinkButton_) appLinkButton_->hideWithDuration(0.5f);
}

// ---- the bank ----

void HXMenuLayer::showBank(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    // The bank is pushed over the game scene, and its close block pops it again, so the game scene
    // stays on the stack underneath.
    QKDirector::sharedDirector()->pushScene([]() -> Ptr<QKScene> {
        return HXBank::bankSceneWithCloseBlock([] { QKDirector::sharedDirector()->popScene(); });
    });
}

// ---- the recycle bin ----

void HXMenuLayer::resetGame() {
    // Clears the stage without touching the bin's sound, date or notifications, which recycleGame
    // adds. The order matters: the selected item's controller hears of the reset before the
    // objects go and again once they are gone.
    HXGameLayer* field = HXGameLayer::sharedLayer();
    // A strong reference, so the controller lives until its second call even if the field drops
    // its selection in between.
    Ptr<HXGameItemController> controller(field ? field->selectedItemController() : nullptr);
    if (controller) controller->gameWillResetObjects();
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (registry) {
        // A copy that holds the characters, so the loop stays valid if a reset changes the
        // registry's own list.
        const std::vector<Ptr<NewGrumbo>> characters = registry->characters();
        for (const Ptr<NewGrumbo>& grumbo : characters) {
            grumbo->resetGrumbo();
            if (HXGrumboCutHandler* cuts = grumbo->cutHandler()) cuts->resetPartsCuts();
            if (HXAcidEffect* acid = grumbo->acidEffect(); acid && acid->hasMeltedParts()) acid->restoreMeltedGrumbo();
        }
    }
    // The bin closes 0.2 seconds later, which leaves time for its opened state and the shake to be
    // seen.
    runSelectorAfterDelay(this, callfunc_selector(HXMenuLayer::animateCloseRecycle), 0.2f);
    if (registry) {
        registry->removeAllObjects();
        registry->removeAllBurningObjects();
    }
    HXHilzController::sharedController()->removeALLHilz();
    HXBulletController::sharedController()->removeALLBullets();
    if (controller) controller->gameDidResetObjects();
    // Last, so that a finger still on the field does not go on with a drag begun before the stage
    // was emptied.
    if (field) field->cancelCurrentTouches();
}

void HXMenuLayer::recycleGame() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    // The animation is skipped for a character flagged as out of the screen; one without a flag
    // manager counts as being on it. It starts before resetGame, which resets the same character.
    if (grumbo && !(grumbo->flagManger() && grumbo->flagManger()->isFlagRaised(kHXFlagOutOfScreen)))
        grumbo->runTrashAnimation();
    resetGame();
    recycle_->shakeRecycle();
    // touchBeganAtPoint reads this date: for the next two seconds a tap on the bin opens it
    // instead of emptying the stage again.
    recycle_->setLastResetDate(Clock::sharedNow());
    HXAudioPlayer::sharedPlayer()->playSystemSound("Trash.wav");
    NotificationCenter::defaultCenter().postNotificationName(kTrashDidUsedNotification);
    HXPostMissionMessageWithValue("TrashUsed", 1);
}

void HXMenuLayer::animateCloseRecycle() { recycle_->closeRecycle(); }

// ---- mini-games ----

void HXMenuLayer::cleanScreenElements() {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    recycle_->runMoveTo(0.3f, Point(win.width - 1.5f * HXPTMRatio + 200, -1.5f * HXPTMRatio - 200));
    // The bucks and spins counters move relative to where they are now, the gold counter and the
    // bin to fixed points. returnScreenElements sends all four to their absolute homes, so it
    // needs no record of the start.
    const Point bucks = bucksLabel_->position();
    moveNode(bucksLabel_.get(), Point(bucks.x + 200, bucks.y + 200));
    moveNode(goldLabel_.get(), Point(win.width - 8 * s + 200, win.height - 13 * s + 200));
    const Point spins = spinsCounter_->position();
    moveNode(spinsCounter_.get(), Point(spins.x + 300, spins.y));
    notepad_->hide();
}

void HXMenuLayer::returnScreenElements() {
    recycle_->runMoveTo(0.3f, recycleHomePosition());
    moveNode(bucksLabel_.get(), bucksHomePosition());
    moveNode(goldLabel_.get(), goldHomePosition());
    moveNode(spinsCounter_.get(), spinsHomePosition());
    notepad_->show();
}

void HXMenuLayer::updateSpinsCounterByNumber(int n) {
    // The slots manager owns the count, so the change goes there and not to the counter widget.
    HXGlobalStatistic::sharedStatistic()->slotsManager()->changeSpinsCountByNumber(n);
}

// ---- the experience bar's slot ----

void HXMenuLayer::hideExperienceBar() {
    // The level screen closes first, and the progress queue is stopped even when there is no bar
    // to slide away.
    if (experienceMenu_ && experienceMenu_->isActive()) experienceMenu_->hide();
    HXAnimationManager::sharedManager()->setIsActive(false);
    if (!experienceBar_) return;
    const float s = qkContentScaleFactor();
    // Touches go off before the slide, and a showing still in progress is stopped. That also drops
    // its final block, which would otherwise switch the queue on again.
    experienceBar_->setIsTouchEnabled(false);
    experienceBar_->stopAllActions();
    // A small hop up of 5 scaled points, then down to y -50. The second move is absolute, so the
    // end point does not depend on where the bar stood.
    experienceBar_->runAction(QKEaseExponentialInOut::actionWithAction(
        QKSequence::actionOneTwo(QKMoveBy::actionWithDurationPosition(0.1f, Point(0, 5 * s)).get(),
                                 QKMoveTo::actionWithDurationPosition(0.2f, Point(0, -50 * s)).get()).get()).get());
}

void HXMenuLayer::showExperienceBar() {
    // With no bar there is no animation to wait for, so the queue goes on at once.
    if (!experienceBar_) {
        HXAnimationManager::sharedManager()->setIsActive(true);
        return;
    }
    const float s = qkContentScaleFactor();
    experienceBar_->stopAllActions();
    Ptr<HXExperienceBar> bar = experienceBar_;
    // Rises past its place to 5, dips to -2.5 and settles at 0, which takes 0.3 + 0.05 + 0.05 =
    // 0.4 seconds. Only then do the queue and the bar's touches start, so no banner appears over a
    // moving bar.
    experienceBar_->runAction(QKSequence::actions({
        QKEaseIn::actionWithActionRate(QKMoveTo::actionWithDurationPosition(0.3f, Point(0, 5 * s)).get(), 2).get(),
        QKMoveTo::actionWithDurationPosition(0.05f, Point(0, -2.5f * s)).get(),
        QKMoveTo::actionWithDurationPosition(0.05f, Point(0, 0)).get(),
        QKCallBlock::actionWithBlock([bar] {
            HXAnimationManager::sharedManager()->setIsActive(true);
            bar->setIsTouchEnabled(true);
        }).get()}).get());
}

// ---- touches ----

Rect HXMenuLayer::bucksCounterRect() const {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float P = HXPTMRatio;
    const float k = onTablet() ? 21 : 19;
    const Point at = bucksLabel_->position();
    const Point home = bucksHomePosition();
    // With the counter at home this is the top-right area from 28.5 units across and k units up to
    // the window's edges. The offset from home shifts it: after cleanScreenElements has moved the
    // counter by (200, 200), the rectangle has moved by the same amount.
    return Rect(28.5f * P + (at.x - home.x), k * P + (at.y - home.y), win.width - 28.5f * P, win.height - k * P);
}

Rect HXMenuLayer::notepadTabRect() const {
    const float P = HXPTMRatio;
    // Fixed across but tied to the notepad's height, so the tab can be grabbed wherever the
    // notepad hangs. It reaches from 3.33 units below the notepad's position to 1.795 above it.
    return Rect(0.5f * P, notepad_->position().y - 3.33f * P, 3.9f * P, 5.125f * P);
}

void HXMenuLayer::registerWithTouchDispatcher() {
    // Swallowing means that a touch claimed by returning true goes no further, while an unclaimed
    // one is offered to the later delegates.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXMenuLayer::touchBeganWithEvent(QKTouch* touch, QKEvent*) { return touchBeganAtPoint(touch, locationInGL(touch)); }

bool HXMenuLayer::touchBeganAtPoint(QKTouch* touch, Point point) {
    // Tested first and without regard to zooming, so the bank wins where areas overlap.
    if (bucksCounterRect().containsPoint(point)) {
        showBank(nullptr);
        return true;
    }
    HXGameLayer* field = HXGameLayer::sharedLayer();
    if (!(field && field->isZooming())) {
        if (recycle_->AABB().containsPoint(point)) {
            // An open bin is emptied only when at least two seconds have passed since the last
            // reset: after 1 second the tap opens it again, after 5 it empties the stage. The
            // absolute value keeps this working if the clock is set back.
            const long seconds = std::labs(static_cast<long>(Clock::sharedNow() - recycle_->lastResetDate()));
            if (!recycle_->isRecycleOpened() || seconds < 2) recycle_->openRecycle();
            else recycleGame();
            return true;
        }
        // A touch elsewhere closes the open bin but is not claimed by that, so the tests below
        // still run.
        if (recycle_->isRecycleOpened()) recycle_->closeRecycleAnimated(false);
    }
    if (notepadTabRect().containsPoint(point) && !notepad_->hidden()) {
        // Remembering the touch starts the drag. The notepad's running actions are stopped so that
        // they do not pull against the finger.
        menuTouch_ = touch;
        previosMenuTouchLocation_ = point;
        notepad_->setIsDragging(true);
        notepad_->stopAllActions();
        notepad_->notepadWillOpen();
        return true;
    }
    // Closing the notepad does not claim the touch; the camera gets the last say, and without one
    // the touch goes on to the play field.
    if (notepad_->isActive()) hideMenuWithSound(true);
    auto* camera = dynamic_cast<HXScreenCapture*>(screenCapture_.get());
    return camera ? camera->touchBegan(point) : false;
}

void HXMenuLayer::touchMovedWithEvent(QKTouch* touch, QKEvent*) {
    // Touches claimed for the bank or the bin arrive here too, but menuTouch_ was not set for
    // them, so they are ignored.
    if (touch != menuTouch_.get()) return;
    tabTouchMovedToPoint(locationInGL(touch));
}

void HXMenuLayer::tabTouchMovedToPoint(Point point) {
    const Point at = notepad_->position();
    // Adds the finger's vertical step since the last call, so the notepad does not jump to the
    // finger: from y 600 to 570 it goes down by 30. Sideways movement has no effect.
    notepad_->setPosition(Point(at.x, at.y + point.y - previosMenuTouchLocation_.y));
    previosMenuTouchLocation_ = point;
}

void HXMenuLayer::touchEndedWithEvent(QKTouch* touch, QKEvent*) {
    if (touch != menuTouch_.get()) return;
    tabTouchEndedAtPoint(locationInGL(touch));
}

// A cancelled drag ends like a lifted finger, so the notepad is not left hanging halfway.
void HXMenuLayer::touchCancelledWithEvent(QKTouch* touch, QKEvent* event) { touchEndedWithEvent(touch, event); }

void HXMenuLayer::tabTouchEndedAtPoint(Point point) {
    const float P = HXPTMRatio;
    const float y = point.y;
    if (!notepad_->isActive()) {
        // In physics units, a closed notepad opens when the finger ends at 10 or at 19, and goes
        // back when it ends at 16.
        if (y < 14.67f * P || y > 18 * P) showMenu();
        // A short drag that ends in between leaves the notepad where it came from.
        else {
            notepad_->close();
            HXAudioPlayer::sharedPlayer()->playSingleSound("NotePad_Open_Close.wav");
        }
    } else if (y > 12 * P) {
        notepad_->close();
    } else {
        notepad_->close();
        HXAudioPlayer::sharedPlayer()->playSingleSound("NotePad_Open_Close.wav");
    }
    // Cleared after the notepad has been told to open or close. Dropping menuTouch_ ends
    // isDraggingTab and lets update fade the closed notepad again.
    notepad_->setIsDragging(false);
    menuTouch_ = nullptr;
}

void HXMenuLayer::onExit() {
    // If the layer leaves the stage during a drag, the drag is finished at the touch's last place,
    // so neither the touch nor the notepad's dragging state outlives it.
    if (menuTouch_) tabTouchEndedAtPoint(locationInGL(menuTouch_.get()));
    QKLayer::onExit();
}
