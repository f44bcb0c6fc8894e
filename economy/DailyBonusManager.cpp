/*
 * Decides from a day stored in UserDefaults whether a returning player is due a bonus, and pays it
 * through the boxes layer or as bucks ticked out by a timer. checkBonusType has to run first: it
 * sets the streak day in currentDailyBonusType_, which showBonus, getSpinsToWinCount and
 * giveBonusMoney then read, with 0 meaning nothing to pay. The pending flag, the streak count and
 * the play counters are stored and outlast a run, while the streak day, the boxes layer and the
 * tick counter live in the object alone. giveBonusMoney uses the bonus up by clearing both the
 * fields and the stored flag.
 */
#include "economy/DailyBonusManager.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKMenu.h"
#include "minigames/HXBonusBoxesGameLayer.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "ui/HXAlertView.h"
#include "ui/HXMenuLayer.h"

namespace {
Ptr<DailyBonusManager> gDailyBonusManager;
constexpr int kMaxStreak = 5;
constexpr int kBoxesZ = 500;
constexpr int kBonusAlertZ = 490;
constexpr float kAppearDelay = 0.5f;
constexpr float kPayoutTick = 0.05f;
constexpr float kBucksPerTick = 5;

// A stored number or flag of another type (a hand-edited or foreign save) reads as the
// default, with a line in the log.
long storedInteger(const char* key) {
    const Value v = UserDefaults::standardUserDefaults()->objectForKey(key);
    if (v.isNull()) return 0;
    // A bool is refused even if isNumber accepts it, so a stored true is not counted as 1.
    if (!v.isNumber() || v.isBool()) {
        QKLog("daily bonus: \"%s\" is not a number (%s); counted as 0", key, v.asString().c_str());
        return 0;
    }
    return static_cast<long>(v.asInt());
}

bool storedFlag(const char* key) {
    const Value v = UserDefaults::standardUserDefaults()->objectForKey(key);
    if (v.isNull()) return false;
    if (!v.isNumber()) {
        QKLog("daily bonus: \"%s\" is not a flag (%s); counted as NO", key, v.asString().c_str());
        return false;
    }
    return v.asBool();
}
}  // namespace

DailyBonusManager* DailyBonusManager::sharedManager() {
    if (!gDailyBonusManager) gDailyBonusManager = make<DailyBonusManager>();
    return gDailyBonusManager.get();
}

DailyBonusManager* DailyBonusManager::existingManager() { return gDailyBonusManager.get(); }

void DailyBonusManager::purgeSharedManager() {
    // The payout tick is scheduled on this object, so it is cancelled while the pointer is still
    // held; after the reset there would be nothing to pass.
    if (gDailyBonusManager) NSObjectScheduling::unscheduleAllSelectors(gDailyBonusManager.get());
    gDailyBonusManager = nullptr;
}

// Only the day goes into the string, not the time, so later gaps are counted in calendar days:
// saved at 23:50 and read at 00:10, the gap is already one day.
void DailyBonusManager::saveCurrentDate() {
    UserDefaults::standardUserDefaults()->setObjectForKey(Value(Calendar::mediumDateString(Calendar::now())),
                                                          kLastOpenDateKey);
}

std::optional<double> DailyBonusManager::getLastOpenDate() const {
    const Value v = UserDefaults::standardUserDefaults()->objectForKey(kLastOpenDateKey);
    if (!v.isString()) return std::nullopt;
    return Calendar::dateFromMediumDateString(v.asString());
}

// Not a plain getter: an unreadable stored day is overwritten with today. The result is negative
// when the clock stands before the stored day.
long DailyBonusManager::getDaysFromLastOpen() {
    const std::optional<double> last = getLastOpenDate();
    if (!last) {
        // A date this formatter cannot read (another locale wrote it, or it is damaged):
        // the clock starts again from today, as at the first check.
        QKLog("daily bonus: the stored day \"%s\" cannot be read; starting the count from today",
              UserDefaults::standardUserDefaults()->objectForKey(kLastOpenDateKey).asString().c_str());
        saveCurrentDate();
        return 0;
    }
    return Calendar::daysWithinEraFromDateToDate(*last, Calendar::now());
}

void DailyBonusManager::checkBonusType() {
    // On the first check there is no day to compare with, so today is stored and the gap below
    // comes out as 0. The flag keeps later checks from moving the day forward.
    if (!storedFlag(kDelayKey)) {
        saveCurrentDate();
        UserDefaults::standardUserDefaults()->setBoolForKey(true, kDelayKey);
    }
    const long days = getDaysFromLastOpen();
    // A bonus that was due but not yet paid is still due, whatever the gap is now.
    needToGiveBonus_ = storedFlag(kBonusKey);
    if (days >= 3) {
        saveCurrentDate();
        UserDefaults::standardUserDefaults()->setIntegerForKey(1, kCountKey);
        currentDailyBonusType_ = 1;
        needToGiveBonus_ = true;
    } else if (days == 2) {
        // The stored day moves only when a bonus falls due. After a gap of one day it stays, so
        // the gap can grow: stored on Monday, Tuesday gives 1 and changes nothing, Wednesday gives
        // 2 and advances the streak.
        saveCurrentDate();
        // The cap holds a full streak at its last day: a stored 4 becomes 5, and a stored 5
        // becomes 6 and is cut back to 5.
        const long count = std::min<long>(storedInteger(kCountKey) + 1, kMaxStreak);
        UserDefaults::standardUserDefaults()->setIntegerForKey(count, kCountKey);
        needToGiveBonus_ = true;
        // A negative stored count can leave the sum below 1, which gives type 0: -3 becomes -2,
        // outside the range.
        currentDailyBonusType_ = count >= 1 && count <= kMaxStreak ? static_cast<int>(count) : 0;
    } else if (!needToGiveBonus_) {
        currentDailyBonusType_ = 0;
    }
    UserDefaults::standardUserDefaults()->setBoolForKey(needToGiveBonus_, kBonusKey);
}

void DailyBonusManager::showBonus() {
    // The layer stays referenced after it is made, and that reference is what stops a second one
    // from opening.
    if (currentDailyBonusType_ == 0 || boxesGameLayer_) return;
    boxesGameLayer_ = HXBonusBoxesGameLayer::layerWithSpinsCount(getSpinsToWinCount());
    if (!boxesGameLayer_) return;
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer()) menu->addChildZ(boxesGameLayer_.get(), kBoxesZ);
    runSelectorAfterDelay(this, callfunc_selector(DailyBonusManager::appearBoxes), kAppearDelay);
}

void DailyBonusManager::appearBoxes() {
    if (boxesGameLayer_) boxesGameLayer_->appear();
}

long DailyBonusManager::getPlaysCount() const { return storedInteger(kPlaysCountKey); }
void DailyBonusManager::increasePlaysCount() {
    UserDefaults::standardUserDefaults()->setIntegerForKey(getPlaysCount() + 1, kPlaysCountKey);
}
long DailyBonusManager::getSpinWinsCount() const { return storedInteger(kSpinWinsCountKey); }
void DailyBonusManager::increaseSpinWinsCount() {
    UserDefaults::standardUserDefaults()->setIntegerForKey(getSpinWinsCount() + 1, kSpinWinsCountKey);
}

// Steers the share of won spins towards one per play: 3 wins in 5 plays is 0.6 and draws from the
// higher range, 7 in 5 is 1.4 and draws from the lower one. Between 0.8 and 1.2 the draw is 0, 1
// or 2. The early return for zero plays also keeps the division below from dividing by zero.
int DailyBonusManager::getSpinsToWinCount() const {
    const long plays = getPlaysCount();
    if (plays == 0) return 1;  // the first game always has a spin box
    if (currentDailyBonusType_ == 1) return Random::range(0, 1);
    const float ratio = static_cast<float>(getSpinWinsCount()) / static_cast<float>(plays);
    if (ratio < 0.8f) return Random::range(1, 2);
    if (ratio > 1.2f) return Random::range(0, 1);
    return static_cast<int>(Random::next32() % 3);
}

// ---- the direct payout ----------------------------------------------------------------

void DailyBonusManager::setBonusButton(QKMenuItem* button, QKMenu* menu) {
    bonusButton_ = button;
    menu_ = menu;
}

// One round is 0.3 seconds of swinging and a second of rest. The angles are absolute and end at 0,
// so each repeat starts upright.
void DailyBonusManager::shakeButton() {
    if (!bonusButton_) return;
    Ptr<QKFiniteTimeAction> wobble = QKSequence::actionsWithArray({
        QKRotateTo::actionWithDurationAngle(0.05f, 5), QKRotateTo::actionWithDurationAngle(0.1f, -5),
        QKRotateTo::actionWithDurationAngle(0.1f, 5), QKRotateTo::actionWithDurationAngle(0.05f, 0),
        QKDelayTime::actionWithDuration(1.0f)});
    bonusButton_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(wobble.get())).get());
}

void DailyBonusManager::giveBonusMoney() {
    // Touches go off first, so the button cannot be pressed again while it slides out.
    if (menu_) menu_->setIsTouchEnabled(false);
    HXAudioPlayer::sharedPlayer()->playSystemSound("win_appear.wav");
    if (bonusButton_) {
        // Ends the endless wobble of shakeButton, which would otherwise go on turning the button
        // during the slide.
        bonusButton_->stopAllActions();
        const Size win = QKDirector::sharedDirector()->winSize();
        const float y = win.height - 6.6f * HXPTMRatio;
        bonusButton_->runAction(QKSequence::actionsWithArray({
            QKMoveTo::actionWithDurationPosition(0.1f, Point(win.width - 2.95f * HXPTMRatio, y)),
            QKMoveTo::actionWithDurationPosition(0.3f, Point(win.width + 4.55f * HXPTMRatio, y)),
            QKCallFunc::actionWithTargetSelector(this, callfunc_selector(DailyBonusManager::removeBonusButton))}).get());
    }
    if (NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic()->grumbo(); grumbo && grumbo->speech())
        grumbo->speech()->playUpgradeSound();
    // Ten ticks of five bucks on day 1, five more a day: 50 to 150 bucks.
    static constexpr unsigned kTicks[] = {10, 15, 20, 25, 30};
    const int day = currentDailyBonusType_;
    // The table needs one entry for each day up to kMaxStreak. Day 3 gives 20 ticks, so 100 bucks
    // over about a second; type 0 gives no ticks, and the first call of the timer just stops it.
    moneyCounter_ = day >= 1 && day <= kMaxStreak ? kTicks[day - 1] : 0;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(DailyBonusManager::addMoneyWithCount), kPayoutTick);
    if (!storedFlag(kPopupKey)) showAlert();
    // Cleared only after the tick count has been taken from it; from here on the payout depends on
    // moneyCounter_ alone.
    currentDailyBonusType_ = 0;
    needToGiveBonus_ = false;
    // checkBonusType reloads this flag, so leaving it set would make the paid bonus due again.
    UserDefaults::standardUserDefaults()->setBoolForKey(false, kBonusKey);
}

// Pays one tick per call, however much time has passed. The timer is stopped on the last paid
// tick, and the check at the top covers a payout that began with no ticks.
void DailyBonusManager::addMoneyWithCount(float) {
    if (moneyCounter_ == 0) {
        NSObjectScheduling::unschedule(this, schedule_selector(DailyBonusManager::addMoneyWithCount));
        return;
    }
    --moneyCounter_;
    HXGlobalStatistic::sharedStatistic()->addForcedMoney(kBucksPerTick);
    HXAudioPlayer::sharedPlayer()->playSystemSound("achievment_star.wav");
    if (moneyCounter_ == 0) NSObjectScheduling::unschedule(this, schedule_selector(DailyBonusManager::addMoneyWithCount));
}

// Runs at the end of the slide started in giveBonusMoney. Dropping both references makes later
// calls to shakeButton do nothing.
void DailyBonusManager::removeBonusButton() {
    if (menu_) menu_->removeFromParentAndCleanup(true);
    menu_ = nullptr;
    bonusButton_ = nullptr;
}

void DailyBonusManager::showAlert() {
    Ptr<HXAlertView> alert = HXAlertView::alertWithName("DailyBonus");
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    if (!alert || !menu) return;
    alert->setDelegate(this);
    menu->addChildZ(alert.get(), kBonusAlertZ);
}

bool DailyBonusManager::alertViewWillDismissWithButtonIndexForKey(HXAlertView*, int, const std::string&) {
    // Stored on dismissal, not on showing, so an alert that was never dismissed comes up again at
    // the next payout.
    UserDefaults::standardUserDefaults()->setBoolForKey(true, kPopupKey);
    return true;
}

nlohmann::json DailyBonusManager::dumpJson() const {
    nlohmann::json j;
    j["currentDailyBonusType"] = currentDailyBonusType_;
    j["needToGiveBonus"] = needToGiveBonus_;
    j["lastOpenDate"] = UserDefaults::standardUserDefaults()->objectForKey(kLastOpenDateKey).asString();
    j["streakDay"] = storedInteger(kCountKey);
    j["playsCount"] = getPlaysCount();
    j["spinWinsCount"] = getSpinWinsCount();
    j["moneyCounter"] = moneyCounter_;
    if (boxesGameLayer_)
        j["boxesLayer"] = nlohmann::json{{"spinsCount", boxesGameLayer_->spinsCount()},
                                         {"bonusType", boxesGameLayer_->bonusType()},
                                         {"appear", boxesGameLayer_->hasAppeared()}};
    else
        j["boxesLayer"] = nullptr;
    return j;
}
