/*
 * Runs the level screen, a panel that slides up from below the bottom edge with the experience
 * text, three missions and their buttons. While the panel slides, a drawer draws the experience
 * bar on it; once it rests, the real bar is docked there. Slots 0 to 2 tie each entry of
 * currentMissions_ to its label, badge and skip button. Completed and new missions are played as
 * entries of HXAnimationManager's queue, which the playing method has to remove when done. A skip
 * bought in the alert is played directly, without an entry.
 */
#include "economy/progression/HXExperienceMenu.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/VornixAppDelegate.h"
#include "economy/HXAchievementView.h"
#include "economy/HXAnimationManager.h"
#include "economy/InAppPurchaseManager.h"
#include "economy/progression/HXExperienceBar.h"
#include "economy/progression/HXMission.h"
#include "engine/HXNodeDrawer.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelBMMulticolorFont.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKTextureCache.h"
#include "platform/GameService.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "ui/HXAlertSkipMission.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXNoMoneyAlert.h"

namespace {
constexpr const char* kFont = "QLM_Font-0.fnt";
constexpr float kDescriptionWidth = 295;  // points
std::string awardFrame(const std::string& type) { return HXAchievementView::awardFrameForExperienceType(type); }
std::string typeOf(Object* mission) {
    return HXGlobalStatistic::sharedStatistic()->missionsManager().experienceTypeOfMission(mission);
}
float floatOf(Dictionary* d, const char* key) { return d ? d->floatValueForKeyDefaultValue(key, 0) : 0; }
}  // namespace

// Answers null when there is no bar or the panel's background frame cannot be found.
Ptr<HXExperienceMenu> HXExperienceMenu::menuWithExperienceBar(HXExperienceBar* bar) {
    Ptr<HXExperienceMenu> m = make<HXExperienceMenu>();
    if (!m->initWithExperienceBar(bar)) return nullptr;
    return m;
}

HXExperienceMenu::HXExperienceMenu() = default;

HXExperienceMenu::~HXExperienceMenu() {
    // The observer block captures this as a bare pointer, so it has to be removed before the
    // object is gone.
    NotificationCenter::defaultCenter().removeObserver(this);
    unscheduleUpdate();
}

// Answers null when either frame is missing. The screen then works without that button, which is
// why each use of a button tests it first.
Ptr<QKMenuItemSprite> HXExperienceMenu::button(const char* normal, const char* pressed, SEL_CallFuncO action, Point at) {
    Ptr<QKSprite> n = QKSprite::spriteWithSpriteFrameName(normal);
    Ptr<QKSprite> p = QKSprite::spriteWithSpriteFrameName(pressed);
    if (!n || !p) {
        QKLogOnce(std::string("level screen: no button frame ") + normal);
        return nullptr;
    }
    Ptr<QKMenuItemSprite> item = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(n.get(), p.get(), this, action);
    item->setPosition(at);
    return item;
}

bool HXExperienceMenu::initWithExperienceBar(HXExperienceBar* bar) {
    if (!bar) return false;
    // Held weakly: the screen does not keep the bar alive, and each later use locks the pointer
    // and copes with a bar that is gone.
    experienceBar_ = bar;
    const float s = qkContentScaleFactor();
    const float cx = QKDirector::sharedDirector()->winSize().width / 2;
    experienceMenuNode_ = QKNode::node();
    experienceMenuNode_->setPosition(Point(cx - 182.5f * s, -270 * s));
    experienceMenuNode_->setVisible(false);
    addChild(experienceMenuNode_.get());
    experienceMenuBackground_ = QKSprite::spriteWithSpriteFrameName("GUI_LVL-SCREEN_bg.png");
    // The one picture the screen cannot do without: touchBeganAtPoint takes the panel's size from
    // it without a test.
    if (!experienceMenuBackground_) {
        QKLog("level screen: no frame GUI_LVL-SCREEN_bg.png");
        return false;
    }
    const Size bg = experienceMenuBackground_->contentSize();
    // The picture's lower edge lies 25 points below the panel's origin. When show overshoots to 10
    // points, that edge is still 15 points under the screen's bottom, so no gap appears.
    // touchBeganAtPoint uses the same 25 points; change both together.
    experienceMenuBackground_->setPosition(Point(bg.width / 2, bg.height / 2 - 25 * s));
    experienceMenuNode_->addChild(experienceMenuBackground_.get());
    experienceBarDrawer_ = HXNodeDrawer::drawerWithNodeApplySelfTransform(bar->experienceBarNode(), true);
    // show also converts this position to world coordinates and docks the real bar there, so
    // moving the drawer moves the docked bar with it.
    experienceBarDrawer_->setPosition(Point(120 * s - cx, 203 * s));
    // The drawer stands on the panel only while it slides: on stage it keeps the bar from drawing in its own place.
    experienceBarDrawer_->setVisible(false);
    if ((experienceLabel_ = QKLabelBMFont::labelWithStringFntFile("", kFont))) {
        experienceLabel_->setAnchorPoint(Point(0.5f, 0.5f));
        experienceLabel_->setPosition(Point(125 * s, 196 * s));
        experienceMenuNode_->addChildZ(experienceLabel_.get(), 2);
    }
    const float e = s == 1 ? 2 : 0;
    const float labelY[3] = {137 * s + e, 92 * s + e, 48 * s + e};
    for (unsigned i = 0; i < 3; ++i)
        if ((missionLabels_[i] = QKLabelBMMulticolorFont::labelWithColoredStringFntFile("", kFont))) {
            // Anchored at the top left, so a description that wraps to more lines grows downwards
            // from its fixed top.
            missionLabels_[i]->setAnchorPoint(Point(0, 1));
            missionLabels_[i]->setPosition(Point(23 * s, labelY[i]));
            experienceMenuNode_->addChildZ(missionLabels_[i].get(), 2);
        }
    resetButton_ = button("NEW_button_RESET-normal.png", "NEW_button_RESET-pressed.png",
                          callfuncO_selector(HXExperienceMenu::resetSkillPoints), Point(320 * s, 210 * s));
    gameCenterButton_ = button("GUI_LVL-SCREEN_button-GAMECENTER.png", "GUI_LVL-SCREEN_button-GAMECENTER_pressed.png",
                               callfuncO_selector(HXExperienceMenu::gameCenterButtonPressed), Point(175 * s, 242 * s));
    if (gameCenterButton_) gameCenterButton_->setVisible(false);
    const float skipY[3] = {118 * s, 75 * s, 30 * s};
    for (unsigned i = 0; i < 3; ++i) {
        skipMissionButtons_[i] = button("GUI_LVL-SCREEN_button-SKIPMISSION.png", "GUI_LVL-SCREEN_button-SKIPMISSION_pressed.png",
                                        callfuncO_selector(HXExperienceMenu::skipMissionButtonPressed), Point(338 * s, skipY[i]));
        // The tag carries the slot, and skipMissionButtonPressed reads it back from the sender.
        if (skipMissionButtons_[i]) skipMissionButtons_[i]->setTag(static_cast<int>(i));
    }
    buttonsMenu_ = QKMenu::menuWithItems({});
    buttonsMenu_->setPosition(Point(0, 0));
    for (QKMenuItemSprite* item : {resetButton_.get(), skipMissionButtons_[0].get(), skipMissionButtons_[1].get(),
                                   skipMissionButtons_[2].get(), gameCenterButton_.get()})
        if (item) buttonsMenu_->addChild(item);
    // The buttons stay deaf until show switches them on, and hide switches them off again before
    // the panel leaves.
    buttonsMenu_->setIsTouchEnabled(false);
    experienceMenuNode_->addChildZ(buttonsMenu_.get(), 3);
    if (QKTexture2D* sheet = QKTextureCache::sharedTextureCache()->addImage("Experience.png")) {
        experienceMenuBacthNode_ = QKSpriteBatchNode::batchNodeWithTexture(sheet);
        experienceMenuBacthNode_->setBlendType(QKBlendAdditive);
        // Added to the layer and not to the panel, so it does not slide along. Positions taken in
        // the panel must be converted before a glow is placed in it.
        addChildZ(experienceMenuBacthNode_.get(), 10);
    }
    setIsTouchEnabled(false);
    // The notification's object is the mission whose value changed. A mission that is in none of
    // the three slots gives -1 and is ignored.
    NotificationCenter::defaultCenter().addObserver(this, kHXMissionValueCurrentValueChangedNotification, [this](Notification* n) {
        const int slot = slotOfMission(n->object().object());
        if (slot >= 0) setCurrentMission(static_cast<unsigned>(slot));
    });
    scheduleUpdate();
    return true;
}

// ---- opening and closing ----

void HXExperienceMenu::showDrawer(bool on) {
    experienceBarDrawer_->setVisible(on);
    // The tests of the parent make repeated calls harmless, for instance when show starts again
    // during a hide that has already attached the drawer.
    if (on && !experienceBarDrawer_->parent()) experienceMenuNode_->addChildZ(experienceBarDrawer_.get(), 5);
    // Detached without cleanup, as the same drawer is attached again for the next slide.
    if (!on && experienceBarDrawer_->parent()) experienceBarDrawer_->removeFromParentAndCleanup(false);
}

void HXExperienceMenu::show() {
    const float s = qkContentScaleFactor();
    ++shown_;
    setIsTouchEnabled(true);
    buttonsMenu_->setIsTouchEnabled(true);
    if (gameCenterButton_) gameCenterButton_->setVisible(HXIsGameCenterAvailable());
    // Holds the queue while the panel moves. The last step of the slide switches it on again, so a
    // new way out of this method must do so too.
    HXAnimationManager::sharedManager()->setIsActive(false);
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer()) {
        // The other menus close without a sound because the panel's own opening sound is played
        // below.
        if (menu->isMenuShown()) menu->hideMenuWithSound(false);
        if (HXMenuFavorites* favorites = menu->favoritesNode(); favorites && favorites->isFavoritesActive())
            favorites->closeFavoritesWithSound(false);
    }
    // The list may have changed while the screen was closed, so the slots are filled again before
    // the panel becomes visible.
    initCurrentMissions();
    isActive_ = true;
    HXAudioPlayer::sharedPlayer()->playSystemSound("elements_open.wav");
    showDrawer(true);
    experienceMenuNode_->setVisible(true);
    // Cuts off a hide that is still running; its last step would otherwise make the panel
    // invisible and wake the queue in the middle of this slide.
    experienceMenuNode_->stopAllActions();
    const float x = experienceMenuNode_->position().x;
    WeakPtr<HXExperienceMenu> weak(this);
    // Up to 10 points in 0.16 s, back to -7 in 0.1 s, and to rest at 0 in 0.15 s. Then the real
    // bar takes the drawer's place, and just then does the screen count the bar as docked.
    experienceMenuNode_->runAction(QKSequence::actions(
        {QKMoveTo::actionWithDurationPosition(0.16f, Point(x, 10 * s)).get(), QKMoveTo::actionWithDurationPosition(0.1f, Point(x, -7 * s)).get(),
         QKMoveTo::actionWithDurationPosition(0.15f, Point(x, 0)).get(), QKCallBlock::actionWithBlock([weak] {
             Ptr<HXExperienceMenu> self = weak.lock();
             if (!self) return;
             if (Ptr<HXExperienceBar> bar = self->experienceBar_.lock())
                 bar->showExperienceBarWithPosition(self->experienceMenuNode_->convertToWorldSpace(self->experienceBarDrawer_->position()));
             self->showDrawer(false);
             self->experienceBarShowed_ = true;
             HXAnimationManager::sharedManager()->setIsActive(true);
         }).get()}).get());
}

void HXExperienceMenu::hide() {
    const float s = qkContentScaleFactor();
    setIsTouchEnabled(false);
    buttonsMenu_->setIsTouchEnabled(false);
    HXAnimationManager::sharedManager()->setIsActive(false);
    experienceMenuNode_->stopAllActions();
    isActive_ = false;
    HXAudioPlayer::sharedPlayer()->playSystemSound("elements_close.wav");
    const float x = experienceMenuNode_->position().x;
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    // True only once show has run to its end. If the slide in was cut short, the bar was never
    // docked, so there is nothing to give back and the small upward swing is left out.
    if (experienceBarShowed_) {
        // The drawer is put back before the real bar leaves, so the panel keeps a picture of the
        // bar while it slides away.
        showDrawer(true);
        if (Ptr<HXExperienceBar> bar = experienceBar_.lock()) bar->hideExperienceBar();
        experienceBarShowed_ = false;
        steps.push_back(QKMoveTo::actionWithDurationPosition(0.1f, Point(x, 7 * s)));
    }
    WeakPtr<HXExperienceMenu> weak(this);
    steps.push_back(QKMoveTo::actionWithDurationPosition(0.12f, Point(x, -200 * s)));
    // The bar is told at -200 points, 0.04 s before the panel reaches its resting place at -270,
    // so its return overlaps the end of the slide.
    steps.push_back(QKCallBlock::actionWithBlock([weak] {
        if (Ptr<HXExperienceMenu> self = weak.lock())
            if (Ptr<HXExperienceBar> bar = self->experienceBar_.lock()) bar->hideExperienceMenu();
    }));
    steps.push_back(QKMoveTo::actionWithDurationPosition(0.04f, Point(x, -270 * s)));
    steps.push_back(QKCallBlock::actionWithBlock([weak] {
        if (Ptr<HXExperienceMenu> self = weak.lock()) {
            self->experienceMenuNode_->setVisible(false);
            self->showDrawer(false);
        }
        // Outside the test of self on purpose: the queue was stopped at the start of hide and has
        // to be woken even if the screen is gone.
        HXAnimationManager::sharedManager()->setIsActive(true);
    }));
    experienceMenuNode_->runAction(QKSequence::actionsWithArray(steps).get());
}

void HXExperienceMenu::update(float) {
    // While the queue plays, the text may be counting up in
    // starExperienceLabelAnimationWithDictionaryWithAutoRemove; writing the final total here would
    // spoil the count. At other times the manager's values are simply taken over on each update.
    if (HXAnimationManager::sharedManager()->animationIsRunning()) return;
    if (HXExperienceManager* m = HXGlobalStatistic::sharedStatistic()->experienceManager().manager())
        setExperienceLabelValueWithNextLevelExperience(m->experience(), m->experienceForNextLevel());
}

// Called on every idle update, so the label is rebuilt just when a shown value has changed. At the
// maximum level the requirement is neither shown nor compared.
void HXExperienceMenu::setExperienceLabelValueWithNextLevelExperience(float xp, float requirement) {
    HXExperienceManager* m = HXGlobalStatistic::sharedStatistic()->experienceManager().manager();
    char text[96];
    if (m && m->isMaximumLevel()) {
        if (xp == experienceValue_) return;
        std::snprintf(text, sizeof text, "XP: %d", static_cast<int>(xp));
    } else {
        if (xp == experienceValue_ && requirement == experienceForNextLevelValue_) return;
        // The experience is rounded down, so 899.7 of 900 reads "XP: 899/900" and the text does
        // not claim the level before it is reached.
        std::snprintf(text, sizeof text, "XP: %d/%d", static_cast<int>(std::floor(xp)), static_cast<int>(requirement));
    }
    experienceValue_ = xp;
    experienceForNextLevelValue_ = requirement;
    // Kept apart from the label, so experienceText and dumpJson give the text even when the label
    // could not be made.
    lastExperienceText_ = text;
    if (experienceLabel_) experienceLabel_->setString(text);
}

std::string HXExperienceMenu::experienceText() const { return lastExperienceText_; }

// ---- missions ----

int HXExperienceMenu::slotOfMission(Object* mission) const {
    // Empty slots hold null, so without this test a null mission would match the first empty one.
    if (!mission) return -1;
    for (unsigned i = 0; i < 3; ++i)
        if (currentMissions_[i].get() == mission) return static_cast<int>(i);
    return -1;
}

void HXExperienceMenu::setBadge(unsigned slot, Object* mission) {
    const std::string frame = awardFrame(typeOf(mission));
    const float s = qkContentScaleFactor();
    const Point at[3] = {Point(286 * s, 107 * s), Point(286 * s, 62 * s), Point(286 * s, 17 * s)};
    // The sprite is made once and later just given other frames. For a type without an award frame
    // it is made with a stand-by frame and hidden below, so that a later mission in the slot finds
    // it ready.
    if (!experienceTypes_[slot]) {
        experienceTypes_[slot] = QKSprite::spriteWithSpriteFrameName(frame.empty() ? "GUI_LVL-SCREEN_xp-award_100.png" : frame);
        if (!experienceTypes_[slot]) return;
        experienceTypes_[slot]->setPosition(at[slot]);
        experienceMenuNode_->addChildZ(experienceTypes_[slot].get(), 2);
    } else if (!frame.empty()) {
        experienceTypes_[slot]->setDisplayFrameByName(frame);
    }
    experienceTypes_[slot]->setVisible(!frame.empty());
}

// Redraws what currentMissions_ already holds in the slot; it does not choose the mission. Callers
// store the new mission first and then call this.
void HXExperienceMenu::setCurrentMission(unsigned slot) {
    if (slot >= 3) return;
    Object* mission = currentMissions_[slot].get();
    if (missionLabels_[slot])
        missionLabels_[slot]->setStringWithColorTags(
            HXGlobalStatistic::sharedStatistic()->missionsManager().userDescriptionForLabelAndWidthOfMission(
                mission, missionLabels_[slot].get(), kDescriptionWidth * qkContentScaleFactor()));
    setBadge(slot, mission);
}

void HXExperienceMenu::initCurrentMissions() {
    Ptr<Array> missions = HXGlobalStatistic::sharedStatistic()->missionsManager().currentMissions();
    for (unsigned i = 0; i < 3; ++i) {
        // With fewer than three missions the remaining slots become null, which also disables
        // their skip buttons below.
        currentMissions_[i] = missions && i < missions->count() ? missions->at(i).object() : nullptr;
        setCurrentMission(i);
        if (experienceTypes_[i]) {
            // A completed mission leaves its badge and label faded out, and a new one starts its
            // badge at scale 0. Opening the screen puts both back to full view, whatever was
            // played before.
            experienceTypes_[i]->setScale(1);
            experienceTypes_[i]->setOpacity(255);
        }
        if (missionLabels_[i]) missionLabels_[i]->setOpacity(255);
        if (skipMissionButtons_[i]) skipMissionButtons_[i]->setIsEnabled(currentMissions_[i] != nullptr);
    }
}

std::string HXExperienceMenu::missionText(unsigned slot) const {
    return slot < 3 && missionLabels_[slot] ? missionLabels_[slot]->string() : "";
}

// ---- touches ----

void HXExperienceMenu::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXExperienceMenu::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    return touchBeganAtPoint(QKDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

// Answering true claims the touch, so nothing under the panel receives it. A touch outside is
// passed on and, as a side effect, closes the screen.
bool HXExperienceMenu::touchBeganAtPoint(Point p) {
    const float s = qkContentScaleFactor();
    // The corner is converted on each touch, so the tested area follows the panel while it slides.
    const Point origin = experienceMenuNode_->convertToWorldSpace(Point(0, -25 * s));
    const Size size = experienceMenuBackground_->contentSize();
    if (p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y && p.y <= origin.y + size.height) return true;
    if (HXAnimationManager::sharedManager()->animationIsRunning()) return false;
    Ptr<HXExperienceBar> bar = experienceBar_.lock();
    // The screen stays open while refunded stars are still on their way to the bar. If the bar is
    // gone there is nothing to wait for.
    if (!bar || bar->currentAnimationStarsCount() == 0) hide();
    return false;
}

// ---- buttons and alerts ----

void HXExperienceMenu::resetSkillPoints(Object*) {
    // Without a single upgrade there would be no points to give back, so the question is not even
    // asked. The price is tested later, when the alert is answered.
    if (HXGlobalStatistic::sharedStatistic()->itemGradeManager().gradesCount() == 0) {
        HXAudioPlayer::sharedPlayer()->playSystemSound("NoMoney.wav");
        return;
    }
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    Ptr<HXAlertView> alert = HXAlertView::alertWithName("ResetStars");
    if (!alert) return;
    alert->setDelegate(this);
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer()) menu->addChildZ(alert.get(), kAlertZ);
}

void HXExperienceMenu::skipMissionButtonPressed(Object* sender) {
    auto* item = dynamic_cast<QKNode*>(sender);
    // A sender that is no node, or one with a negative tag, counts as slot 0, so the cast to
    // unsigned cannot produce a huge index.
    const unsigned slot = item ? static_cast<unsigned>(std::max(0, item->tag())) : 0;
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    Ptr<HXAlertSkipMission> alert = HXAlertSkipMission::alertWithNameAndMissionIndex("SkipMission", slot);
    if (!alert) return;
    // Remembered so that startMissionCompletedAnimationWithDictionary can close the alert if its
    // mission is completed while the question is open.
    skipMissionAlert_ = alert.get();
    alert->setDelegate(this);
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer()) menu->addChildZ(alert.get(), kAlertZ);
}

void HXExperienceMenu::noMoney(bool coins, long missing) {
    if (HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache())
        if (NewGrumbo* character = cache->getMainCharacter(); character && character->speech())
            character->speech()->playNoMoneySound();
    // The character's remark is played in any case; the offer to buy waits until the purchase
    // manager has received all its requests.
    if (!InAppPurchaseManager::sharedManager()->allRequestsReceived()) return;
    if (coins)
        HXGlobalStatistic::sharedStatistic()->showCoinsAlertForAmount(static_cast<int>(missing));
    else
        HXGlobalStatistic::sharedStatistic()->showBucksAlertForAmount(static_cast<int>(missing));
}

// Every path answers true, so the alert closes whether or not the purchase went through. Any
// button but OK changes nothing.
bool HXExperienceMenu::alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int index, const std::string& key) {
    if (alert && alert == skipMissionAlert_.lock().get()) skipMissionAlert_ = nullptr;
    if (index != HXAlertView::kOkButtonIndex) return true;
    if (key == "SkipMission") {
        auto* skip = dynamic_cast<HXAlertSkipMission*>(alert);
        const unsigned slot = skip ? skip->missionIndex() : 0;
        // Worked out from the skip count at the moment of the answer, and before skipMission runs,
        // so a change of the count by the skip itself cannot alter what is charged.
        const long price = HXAlertSkipMission::priceForSkipsCount(
            HXGlobalStatistic::sharedStatistic()->missionsManager().skipsCount());
        if (HXGlobalStatistic::sharedStatistic()->money() >= price) {
            Ptr<Array> missions = HXGlobalStatistic::sharedStatistic()->missionsManager().currentMissions();
            // The list can be shorter by now than when the alert was opened. Leaving here, before
            // the skip and the payment, costs the player nothing.
            if (!missions || slot >= missions->count()) return true;
            HXGlobalStatistic::sharedStatistic()->missionsManager().skipMission(missions->at(slot).object());
            HXGlobalStatistic::sharedStatistic()->addForcedMoney(static_cast<float>(-price));
            ++skips_;
            // Has to follow skipMission, because it reads the replacement from the manager's list.
            startSkipAnimationForMissionIndex(slot);
        } else {
            noMoney(false, price);
        }
    } else if (key == "ResetStars" && HXGlobalStatistic::sharedStatistic()->itemGradeManager().gradesCount() > 0) {
        if (HXGlobalStatistic::sharedStatistic()->coinsCount() >= kResetPrice) {
            // n is the number of points freed. They are returned to the player, the price is
            // taken, and the same n sets how many stars fly to the bar; with 0 no flight is
            // started.
            const unsigned n = HXGlobalStatistic::sharedStatistic()->itemGradeManager().resetSkillPoints();
            HXGlobalStatistic::sharedStatistic()->experienceManager().changeSkillPointsCount(static_cast<int>(n));
            HXGlobalStatistic::sharedStatistic()->changeCoinsCountByNumber(-kResetPrice);
            ++resets_;
            if (Ptr<HXExperienceBar> bar = experienceBar_.lock(); bar && n > 0) bar->startAnimationResetStars(n);
        } else {
            noMoney(true, kResetPrice);
        }
    }
    return true;
}

void HXExperienceMenu::gameCenterButtonPressed(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    ++leaderboardShown_;
    WeakPtr<HXExperienceMenu> weak(this);
    HXExperienceManager* m = HXGlobalStatistic::sharedStatistic()->experienceManager().manager();
    // Without a manager the default board is opened.
    const std::string board = m ? m->leaderboardCategory() : HXExperienceManager::kDefaultLeaderboard;
    GameService::shared().showLeaderboard(board, [weak] {
        if (Ptr<HXExperienceMenu> self = weak.lock()) self->leaderboardViewControllerDidFinish();
    });
}

void HXExperienceMenu::leaderboardViewControllerDidFinish() { QKLog("game service: leaderboard screen closed"); }

// ---- animations of the queue ----

void HXExperienceMenu::starExperienceLabelAnimationWithDictionaryWithAutoRemove(Dictionary* d, bool autoRemove) {
    // The block below runs 1.2 s later, so the entry is held here to keep it alive until then.
    Ptr<Dictionary> entry(d);
    const float from = floatOf(d, "Experience"), by = floatOf(d, "IncreasedExperience"),
                req = floatOf(d, "ExperienceForNextLevel");
    // The label gives the entry back only if asked to and if the entry has no timed fill of the
    // bar. With a duration above 0 it stays in the queue when the count ends.
    const bool release = autoRemove && floatOf(d, "BarAnimationDuration") == 0;
    WeakPtr<HXExperienceMenu> weak(this);
    // Without a label the layer itself runs the action, so the entry is still released after the
    // same 1.2 s.
    QKNode* target = experienceLabel_ ? static_cast<QKNode*>(experienceLabel_.get()) : this;
    // With 200 at the start, an increase of 50 and a requirement of 250, the text passes "XP:
    // 225/250" halfway. The start block sets the old value first, so the count never begins from a
    // total already updated.
    target->runAction(QKSequence::actions({QKBlockAction::actionWithDurationUpdateActionStartAction(
                                               1.2f,
                                               [weak, from, by, req](Object*, float u) {
                                                   if (Ptr<HXExperienceMenu> self = weak.lock())
                                                       self->setExperienceLabelValueWithNextLevelExperience(
                                                           from + u * by, req);
                                               },
                                               [weak, from, req](Object*, float&) {
                                                   if (Ptr<HXExperienceMenu> self = weak.lock())
                                                       self->setExperienceLabelValueWithNextLevelExperience(from, req);
                                               })
                                               .get(),
                                           QKCallBlock::actionWithBlock([entry, release] {
                                               if (release)
                                                   HXAnimationManager::sharedManager()->removeAnimation(entry.get());
                                           }).get()})
                          .get());
}

void HXExperienceMenu::sendSparks(unsigned slot, Object* mission, Dictionary* next) {
    Ptr<HXExperienceBar> bar = experienceBar_.lock();
    if (!bar || !experienceTypes_[slot]) return;
    const std::string type = typeOf(mission);
    // The badge's place in world coordinates, since the sparks leave the panel and are drawn by
    // the bar.
    const Point start = experienceTypes_[slot]->parent()->convertToWorldSpace(experienceTypes_[slot]->position());
    // Type "200", for example, spreads the volley over the bar's 1.8 s. The number returned can be
    // 0, so it is added to the count instead of the number asked for.
    sparks_ += bar->sendSparksForIncrease(start, HXAchievementView::experienceParticlesForType(type),
                                          HXExperienceBar::getIncreaseAnimationDurationForExperienceType(type), next);
}

void HXExperienceMenu::startMissionCompletedAnimationWithDictionary(Dictionary* d) {
    Ptr<Dictionary> entry(d);
    Object* mission = d ? d->objectForKey("Mission").object() : nullptr;
    const int at = slotOfMission(mission);
    if (at < 0) {
        // Not one of the missions shown: nothing to play, and the queue must not wait for it.
        QKLog("level screen: a completed mission that is not listed; nothing played");
        HXAnimationManager::sharedManager()->removeAnimation(d);
        return;
    }
    const unsigned slot = static_cast<unsigned>(at);
    // The alert knows just the slot's index, and the slot is about to change hands. Left open, its
    // OK button would skip the newcomer.
    if (Ptr<HXAlertSkipMission> alert = skipMissionAlert_.lock(); alert && alert->missionIndex() == slot) {
        alert->dismiss();
        skipMissionAlert_ = nullptr;
    }
    Ptr<Object> done(mission);
    Ptr<Array> missions = HXGlobalStatistic::sharedStatistic()->missionsManager().currentMissions();
    // The manager's list already holds the successor in the same slot. It is stored at once, but
    // the label keeps the old text until the newcomer's own entry is played.
    Ptr<Object> newcomer = missions && slot < missions->count() ? missions->at(slot).object() : nullptr;
    currentMissions_[slot] = newcomer;
    // Stays disabled until startNewMisisonAnimationWithDictionary has shown the newcomer; without
    // a newcomer it remains disabled.
    if (skipMissionButtons_[slot]) skipMissionButtons_[slot]->setIsEnabled(false);
    WeakPtr<HXExperienceMenu> weak(this);
    Ptr<QKLabelBMMulticolorFont> label = missionLabels_[slot];
    // Keeps the completed mission as done, because the slot holds the newcomer by now and the
    // sparks need the old award type.
    auto block = [weak, slot, entry, done, newcomer, label] {
        Ptr<HXExperienceMenu> self = weak.lock();
        if (!self) return;
        if (label) self->startDescriptionAnimationForLabel(label.get());
        if (QKSprite* badge = self->experienceTypes_[slot].get()) {
            Ptr<QKParticleSystem> p = HXParticleSystemsCache::systemWithFileZOrder("GUI_xp-award_EXPLODE.plist", 4);
            if (p) {
                // The system comes from a cache and may still hang on an earlier parent, so it is
                // detached before it is added to the panel and restarted.
                p->removeFromParentAndCleanup(false);
                p->setAutoRemoveOnFinish(true);
                p->setPosition(badge->position());
                self->experienceMenuNode_->addChildZ(p.get(), 4);
                p->resetSystem();
            }
            badge->runAction(QKFadeOut::actionWithDuration(0.1f).get());
        }
        // The following entry, whose experience the sparks aim at, is looked up relative to this
        // one. That has to happen before this entry is removed in the next step.
        self->sendSparks(slot, done.get(), HXAnimationManager::sharedManager()->nextAnimationAfterCurrent(entry.get()));
        HXAnimationManager::sharedManager()->removeAnimation(entry.get());
        if (newcomer) HXAnimationManager::sharedManager()->addAnimationForNewMisison(newcomer.get());
    };
    // The block runs first, while the label still shows the old text for the letter glows; then
    // the label fades. Without a label the block runs straight away, so the queue is released all
    // the same.
    if (label)
        label->runAction(QKSequence::actions({QKCallBlock::actionWithBlock(block).get(), QKFadeOut::actionWithDuration(0.11f).get()}).get());
    else
        block();
}

void HXExperienceMenu::startNewMisisonAnimationWithDictionary(Dictionary* d) {
    Ptr<Dictionary> entry(d);
    Object* mission = d ? d->objectForKey("Mission").object() : nullptr;
    const int at = slotOfMission(mission);
    if (at < 0) {
        QKLog("level screen: a new mission that is not listed; nothing played");
        HXAnimationManager::sharedManager()->removeAnimation(d);
        return;
    }
    const unsigned slot = static_cast<unsigned>(at);
    // The label is still faded out from the completed mission, so the text changes unseen and is
    // then faded in.
    setCurrentMission(slot);
    QKSprite* badge = experienceTypes_[slot].get();
    if (badge) {
        // Full opacity at scale 0: the badge is invisible but ready to spring up once the text has
        // faded in.
        badge->setScale(0);
        badge->setOpacity(255);
    }
    WeakPtr<HXExperienceMenu> weak(this);
    // The text takes 0.3 s and the badge 0.2 s; then the skip button is enabled and the entry
    // removed. A missing label or badge skips its own step but never the last one.
    auto finish = [weak, slot, entry] {
        Ptr<HXExperienceMenu> self = weak.lock();
        if (!self) return;
        auto enable = [weak, slot, entry] {
            if (Ptr<HXExperienceMenu> me = weak.lock(); me && me->skipMissionButtons_[slot]) me->skipMissionButtons_[slot]->setIsEnabled(true);
            HXAnimationManager::sharedManager()->removeAnimation(entry.get());
        };
        if (QKSprite* b = self->experienceTypes_[slot].get())
            b->runAction(QKSequence::actions({QKEaseElasticOut::actionWithActionPeriod(QKScaleTo::actionWithDurationScale(0.2f, 1.0f).get(), 0.5f).get(),
                                              QKCallBlock::actionWithBlock(enable).get()}).get());
        else
            enable();
    };
    if (missionLabels_[slot])
        missionLabels_[slot]->runAction(QKSequence::actions({QKFadeIn::actionWithDuration(0.3f).get(), QKCallBlock::actionWithBlock(finish).get()}).get());
    else
        finish();
}

// Plays the change of text and badge in a single sequence of about 0.6 s. The caller must already
// have replaced the mission in the manager's list. Nothing is removed from the queue here, as no
// entry belongs to it.
void HXExperienceMenu::startSkipAnimationForMissionIndex(unsigned slot) {
    if (slot >= 3) return;
    Ptr<Array> missions = HXGlobalStatistic::sharedStatistic()->missionsManager().currentMissions();
    Ptr<Object> replacement = missions && slot < missions->count() ? missions->at(slot).object() : nullptr;
    currentMissions_[slot] = replacement;
    if (skipMissionButtons_[slot]) skipMissionButtons_[slot]->setIsEnabled(false);
    WeakPtr<HXExperienceMenu> weak(this);
    Ptr<QKLabelBMMulticolorFont> label = missionLabels_[slot];
    // Without a label there is nothing to time the steps by, so the new mission is shown at once
    // and the button comes straight back.
    if (!label) {
        setCurrentMission(slot);
        if (skipMissionButtons_[slot]) skipMissionButtons_[slot]->setIsEnabled(true);
        return;
    }
    label->runAction(QKSequence::actions(
        {QKCallBlock::actionWithBlock([weak, slot, label, replacement] {
             Ptr<HXExperienceMenu> self = weak.lock();
             if (!self) return;
             self->startDescriptionAnimationForLabel(label.get());
             if (Ptr<QKSprite> badge = self->experienceTypes_[slot]) {
                 const std::string frame = awardFrame(typeOf(replacement.get()));
                 // The badge fades for 0.1 s, just under the label's 0.11 s, so it already has the
                 // new frame and scale 0 when setCurrentMission runs. It springs up after the text
                 // has faded in.
                 badge->runAction(QKSequence::actions({QKFadeOut::actionWithDuration(0.1f).get(), QKCallBlockN::actionWithBlock([frame](Object* t) {
                                                           auto* b = static_cast<QKSprite*>(t);
                                                           if (!frame.empty()) b->setDisplayFrameByName(frame);
                                                           b->setScale(0);
                                                           b->setOpacity(255);
                                                       }).get()}).get());
             }
         }).get(),
         QKFadeOut::actionWithDuration(0.11f).get(),
         QKCallBlock::actionWithBlock([weak, slot] {
             if (Ptr<HXExperienceMenu> self = weak.lock()) self->setCurrentMission(slot);
         }).get(),
         QKFadeIn::actionWithDuration(0.3f).get(),
         QKCallBlock::actionWithBlock([weak, slot] {
             Ptr<HXExperienceMenu> self = weak.lock();
             if (!self) return;
             auto enable = [weak, slot] {
                 if (Ptr<HXExperienceMenu> me = weak.lock(); me && me->skipMissionButtons_[slot]) me->skipMissionButtons_[slot]->setIsEnabled(true);
             };
             if (QKSprite* b = self->experienceTypes_[slot].get())
                 b->runAction(QKSequence::actions({QKEaseElasticOut::actionWithActionPeriod(QKScaleTo::actionWithDurationScale(0.2f, 1.0f).get(), 0.5f).get(),
                                                   QKCallBlock::actionWithBlock(enable).get()}).get());
             else
                 enable();
         }).get()}).get());
}

void HXExperienceMenu::startDescriptionAnimationForLabel(QKLabelBMMulticolorFont* label) {
    if (!label || !experienceMenuBacthNode_) return;
    // The text is read here, so this must be called before the label gets its next string.
    const std::string text = label->string();
    for (unsigned i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Spaces and line breaks get no glow, but i still counts them, as the label looks up each
        // letter by its index in the whole text.
        if (c == '\n' || c == '\r' || c == ' ') continue;
        Ptr<QKSprite> glow = QKSprite::spriteWithSpriteFrameName("GUI_MissionTXT_fade-add.png");
        if (!glow) return;
        ++letterGlows_;
        glow->setOpacity(0);
        const Point inPanel = label->position() + label->positionForCharIndexWithString(i, text);
        // From the panel through world coordinates into the batch node, which has another parent
        // and does not move with the panel.
        glow->setPosition(experienceMenuBacthNode_->convertToNodeSpace(experienceMenuNode_->convertToWorldSpace(inPanel)));
        experienceMenuBacthNode_->addChild(glow.get());
        // Each glow fades in over 0.11 s, as long as the label's fade out, and swells to 1.2 in
        // the last 0.022 s of it. It then vanishes in 0.05 s and removes itself, so none is left
        // after 0.16 s.
        glow->runAction(QKSequence::actions(
            {QKSpawn::actions({QKFadeIn::actionWithDuration(0.11f).get(),
                               QKSequence::actions({QKDelayTime::actionWithDuration(0.088f).get(), QKScaleTo::actionWithDurationScale(0.022f, 1.2f).get()}).get()}).get(),
             QKSpawn::actions({QKFadeOut::actionWithDuration(0.05f).get(), QKScaleTo::actionWithDurationScale(0.05f, 1.0f).get()}).get(),
             QKCallBlockN::actionWithBlock([](Object* t) { static_cast<QKNode*>(t)->removeFromParentAndCleanup(true); }).get()}).get());
    }
}

nlohmann::json HXExperienceMenu::dumpJson() const {
    nlohmann::json j;
    j["active"] = isActive_;
    j["barDocked"] = experienceBarShowed_;
    j["panelPosition"] = {experienceMenuNode_->position().x, experienceMenuNode_->position().y};
    j["panelShown"] = experienceMenuNode_->visible();
    j["experienceText"] = lastExperienceText_;
    j["missions"] = nlohmann::json::array();
    for (unsigned i = 0; i < 3; ++i) {
        // An empty slot, or an object that is no HXMission, gives empty strings for the key and
        // the award.
        auto* m = dynamic_cast<HXMission*>(currentMissions_[i].get());
        j["missions"].push_back({{"key", m ? m->missionKey() : ""},
                                 {"text", missionText(i)},
                                 {"award", m ? m->experienceType() : ""},
                                 {"skipEnabled", skipMissionButtons_[i] && skipMissionButtons_[i]->isEnabled()}});
    }
    j["leaderboardButtonShown"] = gameCenterButton_ && gameCenterButton_->visible();
    Ptr<HXAlertSkipMission> alert = skipMissionAlert_.lock();
    // Null when no skip alert is open, so that it cannot be taken for slot 0.
    j["skipAlertSlot"] = alert ? nlohmann::json(alert->missionIndex()) : nlohmann::json();
    j["shown"] = shown_;
    j["skips"] = skips_;
    j["resets"] = resets_;
    j["letterGlows"] = letterGlows_;
    j["sparks"] = sparks_;
    j["leaderboardShown"] = leaderboardShown_;
    return j;
}
