/*
 * Runs the player's power-ups on top of counts kept in the user defaults. A push raises the
 * quantity; the first one creates the power-up, takes its unit and, after a delay, activates it,
 * while later ones wait as a number. The power-up answers with powerUpDidActivated, and from then
 * on update counts the cycle down. At zero powerUpFinished either takes the next unit or ends the
 * power-up. The menu is told after the state has changed, because it reads quantity and time back
 * from here.
 */
#include "economy/progression/HXPowerUpManager.h"

#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXFirePowerUp.h"
#include "economy/progression/HXPowerUpBigHead.h"
#include "economy/progression/HXPowerUpImmortality.h"
#include "economy/progression/HXPowerUpMenu.h"
#include "economy/progression/HXPowerUpMoney.h"
#include "economy/progression/HXPowerUpVexmora.h"
#include "economy/progression/HXPowerUpXP.h"
#include "engine/QKDirector.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace {
// Both name tables are indexed by type - 1, so type 4 reads kBigHeadPowerUpCountKey here and
// PowerUpBee below. The strings are keys of saved numbers: renaming one loses what is stored under
// the old name.
constexpr const char* kCountKeys[] = {"kFirePowerUpCountKey",    "kMoneyPowerUpCountKey",   "kXPPowerUpCountKey",
                                      "kBigHeadPowerUpCountKey", "kVexmoraPowerUpCountKey", "kImmortalityPowerUpCountKey"};
constexpr const char* kStatisticsNames[] = {"PowerUpFire",    "PowerUpMoney",   "PowerUpXP",
                                            "PowerUpBee",     "PowerUpVexmora", "PowerUpImmortality"};
// Together with the ticker as target this key names the delayed activation, so that
// deactivatePowerUp can cancel it without touching the "update" block.
constexpr const char* kActivationKey = "HXPowerUpManager.activate";
bool known(int type) { return type >= 1 && type <= 6; }
}  // namespace

const char* HXPowerUpManager::countKeyForPowerUpType(int type) {
    if (type == 0) return "";
    return known(type) ? kCountKeys[type - 1] : nullptr;
}

std::string HXPowerUpManager::statisticsNameForPowerUpType(int type) {
    return known(type) ? kStatisticsNames[type - 1] : "";
}

void HXPowerUpManager::registerDefaultsInto(Dictionary& d) {
    for (int type = 1; type <= 6; ++type) {
        d.setObjectForKey(10, kCountKeys[type - 1]);
        d.setObjectForKey(0, kStatisticsNames[type - 1]);
    }
}

// The scheduler keeps what it calls; it calls the ticker, which names the manager weakly, so
// the manager goes with its owner.
struct HXPowerUpManager::Ticker : Object {};

HXPowerUpManager::~HXPowerUpManager() {
    // Both blocks are scheduled on the ticker, so one call takes off the countdown and an
    // activation still waiting.
    QKScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(ticker_.get());
    unblockTouches();
    // The running power-up is released, not ended: the manager goes with the player state, at
    // the end of the program, when ending it would reach for that state again.
}

bool HXPowerUpManager::init() {
    ticker_ = make<Ticker>();
    // The block holds the manager weakly; a strong pointer would keep it alive for as long as the
    // scheduler keeps the block.
    WeakPtr<HXPowerUpManager> weak(this);
    QKScheduler::sharedScheduler()->scheduleBlockForKeyTargetIntervalPaused("update", ticker_.get(), 0, false, [weak](float dt) {
        if (Ptr<HXPowerUpManager> self = weak.lock()) self->update(dt);
    });
    currentPowerUpTime_ = 0;
    return true;
}

// ---- counts -------------------------------------------------------------------------------

unsigned HXPowerUpManager::countForPowerUp(int type) const {
    const char* key = countKeyForPowerUpType(type);
    // Covers both answers for a number that is no type: null, and the empty key of type 0.
    if (!key || !*key) return 0;
    const int64_t n = UserDefaults::standardUserDefaults()->integerForKey(key);
    if (n < 0) {
        // A count below 0 is no number of units: read as none, never as a huge unsigned count.
        QKLog("power-ups: the stored %s (%lld) is below 0; 0 is taken", key, static_cast<long long>(n));
        return 0;
    }
    // The stored value has 64 bits. Without the cap 4294967296 would be cut to 0 units; with it
    // the largest unsigned number is returned.
    return n > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(n);
}

// The amount is added to the stored number and may be negative, which is how a unit is taken. The
// change is written out at once; setToLabel also refreshes the numbers on the menu's buttons.
void HXPowerUpManager::increasePowerUpCountByValueSetToLabel(int type, int amount, bool setToLabel) {
    const char* key = countKeyForPowerUpType(type);
    if (!key || !*key) return;
    UserDefaults::standardUserDefaults()->increaseIntForKeyByValue(key, amount);
    UserDefaults::standardUserDefaults()->synchronize();
    if (setToLabel)
        if (HXPowerUpMenu* menu = powerUpMenu()) menu->updateCounters();
}

void HXPowerUpManager::decreasePowerUpCount(int type) { increasePowerUpCountByValueSetToLabel(type, -1, true); }

bool HXPowerUpManager::powerUpAvailable(int type) {
    if (!known(type)) return false;
    // Queued units are still in the stored count, since a unit is taken when its cycle starts.
    // With 3 stored and a quantity of 3, 2 are spoken for and one more may be pushed; at a
    // quantity of 4, 3 equals 3 and the answer is no. With nothing running, any count but 0 will
    // do.
    const unsigned queued = currentPowerUp_ ? powerUpQuantity_ - 1 : 0;
    return countForPowerUp(type) != queued;
}

// ---- the menu's face ------------------------------------------------------------------------

int HXPowerUpManager::currentPowerupType() { return currentPowerUp_ ? currentPowerUp_->type() : 0; }

bool HXPowerUpManager::tryingToAddOtherPowerUp(int type) const {
    return currentPowerUp_ && currentPowerUp_->type() != type;
}

bool HXPowerUpManager::pushPowerUpWithType(int type) {
    // Types do not mix: while one runs, a push of another is refused and changes nothing.
    if (!powerUpAvailable(type) || tryingToAddOtherPowerUp(type)) return false;
    activatePowerUpWithType(type);
    return true;
}

void HXPowerUpManager::startBlockingTouches() {
    // The flag pairs one disable with one enable, however often either method is called, so this
    // manager never gives back a lock it did not take.
    if (touchBlocker_) return;
    touchBlocker_ = true;
    qkDisableUserInteraction();
}

void HXPowerUpManager::unblockTouches() {
    if (!touchBlocker_) return;
    touchBlocker_ = false;
    qkEnableUserInteraction();
}

Ptr<HXPowerUp> HXPowerUpManager::powerUpClassFromType(int type) {
    switch (type) {
        case 1: return make<HXFirePowerUp>();
        case 2: return make<HXPowerUpMoney>();
        case 3: return make<HXPowerUpXP>();
        case 4: return make<HXPowerUpBigHead>();
        case 5: return make<HXPowerUpVexmora>();
        case 6: return make<HXPowerUpImmortality>();
        default: return nullptr;
    }
}

void HXPowerUpManager::activatePowerUpWithType(int type) {
    // Raised before the check below, so the first push makes it 1 and a push during a cycle makes
    // it 2 or more. The quantity counts the running unit too.
    ++powerUpQuantity_;
    if (currentPowerUp_) return;  // queued behind the running cycle; its unit is taken when it starts
    Ptr<HXPowerUp> p = powerUpClassFromType(type);
    if (!p || !p->init()) {
        // A power-up that can't be made or set up costs nothing: the unit is taken in
        // reactivatePowerUp, which is not reached.
        powerUpQuantity_ = 0;
        return;
    }
    // Has to be set before reactivatePowerUp, which reads the type to charge from it.
    currentPowerUp_ = p;
    p->setDelegate(this);
    reactivatePowerUp();
    WeakPtr<HXPowerUp> started(p.get());
    WeakPtr<HXPowerUpManager> weak(this);
    Object* ticker = ticker_.get();
    QKScheduler::sharedScheduler()->scheduleBlockForKeyTargetIntervalPaused(
        kActivationKey, ticker, kActivationDelay, false, [weak, started, ticker](float) {
            // The block would come round again after each delay, so it takes itself off first and
            // activate runs once.
            QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kActivationKey, ticker);
            // Only the power-up this call was made for, and only while it still runs.
            Ptr<HXPowerUpManager> self = weak.lock();
            if (Ptr<HXPowerUp> p = started.lock(); self && p && p == self->currentPowerUp_) p->activate();
        });
}

// Starts a cycle, the first or a queued one: full time, one unit less in the store, and the menu's
// ring refilled. A current power-up must be set.
void HXPowerUpManager::reactivatePowerUp() {
    currentPowerUpTime_ = kCycleLength;
    decreasePowerUpCount(currentPowerUp_->type());
    if (HXPowerUpMenu* menu = powerUpMenu()) menu->refillTimer();
}

// ---- the power-up's face ------------------------------------------------------------------

void HXPowerUpManager::powerUpDidActivated() {
    // From here on update counts. The pause check follows at once because checkPowerUpPause
    // ignores a knock-out that comes before the activation.
    powerUpActive_ = true;
    unblockTouches();
    checkPowerUpPause();
}

// ---- countdown and cycles -----------------------------------------------------------------

void HXPowerUpManager::update(float dt) {
    if (!powerUpActive_) return;
    HXPowerUpMenu* menu = powerUpMenu();
    // The time stands still while the menu's ring refills, so the ring and the countdown start the
    // cycle together.
    if ((menu && menu->isTimerRefilling()) || powerUpPaused_ || powerUpSuspended_) return;
    currentPowerUpTime_ -= dt;
    if (currentPowerUpTime_ <= 0) powerUpFinished();
}

void HXPowerUpManager::powerUpFinished() {
    // The quantity before the decrement decides: from 3 it drops to 2 and the next cycle starts,
    // from 1 it drops to 0 and the power-up ends.
    const unsigned was = powerUpQuantity_;
    if (powerUpQuantity_ > 0) --powerUpQuantity_;
    if (was <= 1) deactivatePowerUp();
    else reactivatePowerUp();
    if (HXPowerUpMenu* menu = powerUpMenu()) menu->powerUpActiveCicleDidFinished();
}

void HXPowerUpManager::deactivatePowerUp() {
    powerUpActive_ = false;
    currentPowerUpTime_ = 0;
    powerUpQuantity_ = 0;
    // Ending before the delay is over must not leave an activation waiting.
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kActivationKey, ticker_.get());
    if (Ptr<HXPowerUp> p = currentPowerUp_) {
        // Cleared before deactivate is called, so whatever asks the manager during that call finds
        // no power-up running; the local pointer keeps the object alive until it returns.
        currentPowerUp_ = nullptr;
        p->deactivate();
    }
    powerUpPaused_ = false;
    powerUpSuspended_ = false;
}

void HXPowerUpManager::checkPowerUpPause() {
    if (!powerUpActive_) return;
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    // Without a main character nobody counts as knocked out, so a pause is lifted. The two
    // branches act on a change only, and repeated calls don't start the menu's animation twice.
    const bool knockedOut = grumbo && grumbo->isKnockedOut();
    if (knockedOut && !powerUpPaused_) {
        powerUpPaused_ = true;
        if (HXPowerUpMenu* menu = powerUpMenu()) menu->startPausedAnimation();
    } else if (!knockedOut && powerUpPaused_) {
        powerUpPaused_ = false;
        if (HXPowerUpMenu* menu = powerUpMenu()) menu->stopPausedAnimation();
    }
}

void HXPowerUpManager::setPowerUpSuspended(bool suspended) {
    if (suspended == powerUpSuspended_) return;
    // Set before the power-up is told, so currentPowerUp() already gives null during suspend and
    // gives the power-up again during unsuspend.
    powerUpSuspended_ = suspended;
    if (Ptr<HXPowerUp> p = currentPowerUp_) {
        if (suspended) p->suspend();
        else p->unsuspend();
    }
}

void HXPowerUpManager::setImmortalityDisable(bool disable) {
    if (disable == immortalityDisable_) return;
    immortalityDisable_ = disable;
    // A knock-out that came while the switch was raised got no shot, so lowering it reports the
    // knock-out again to a running type 6. The temporary pointer keeps the power-up alive through
    // the call.
    if (!disable && currentPowerUp_ && currentPowerUp_->type() == 6) Ptr<HXPowerUp>(currentPowerUp_)->grumboWasKilled();
}

// ---- routing ------------------------------------------------------------------------------

void HXPowerUpManager::applyMoneyAtPosition(float amount, const b2Vec2& metres) {
    // Any other type drops the call. This and the three methods below read the member, not
    // currentPowerUp(), so a suspended power-up still gets them.
    if (currentPowerUp_ && currentPowerUp_->type() == 2) currentPowerUp_->applyMoneyInPosition(amount, metres);
}

void HXPowerUpManager::applyMoneyWithContact(float amount, b2Contact* contact) {
    if (currentPowerUp_ && currentPowerUp_->type() == 2) currentPowerUp_->applyMoneyWithContact(amount, contact);
}

void HXPowerUpManager::addExperienceAtPosition(float xp, const b2Vec2& metres) {
    if (currentPowerUp_ && currentPowerUp_->type() == 3) currentPowerUp_->addExperienceAtPosition(xp, metres);
}

void HXPowerUpManager::addExperienceWithContact(float xp, b2Contact* contact) {
    if (currentPowerUp_ && currentPowerUp_->type() == 3) currentPowerUp_->addExperienceWithContact(xp, contact);
}

void HXPowerUpManager::setPowerUpMenu(HXPowerUpMenu* menu) { powerUpMenu_ = WeakPtr<HXPowerUpMenu>(menu); }

nlohmann::json HXPowerUpManager::dumpJson() const {
    nlohmann::json counts = nlohmann::json::object();
    for (int type = 1; type <= 6; ++type) counts[std::to_string(type)] = countForPowerUp(type);
    return {{"type", currentPowerUp_ ? currentPowerUp_->type() : 0},
            {"quantity", powerUpQuantity_},
            {"timeLeft", currentPowerUpTime_},
            {"active", powerUpActive_},
            {"paused", powerUpPaused_},
            {"suspended", powerUpSuspended_},
            {"immortalityDisable", immortalityDisable_},
            {"blockingTouches", touchBlocker_},
            {"powerUp", currentPowerUp_ ? currentPowerUp_->dumpJson() : nlohmann::json()},
            {"menu", powerUpMenu_.get() ? powerUpMenu_.get()->dumpJson() : nlohmann::json()},
            {"counts", counts}};
}
