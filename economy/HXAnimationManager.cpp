/*
 * Builds dictionary entries for progress events, appends them to a first-in, first-out queue and
 * starts the head entry from a per-frame update. Each add method takes an entry stamped with its
 * type and the experience values of that moment, then adds keys of its own. update hands the head
 * to a display object but leaves it in the queue; removeAnimation, called with the same pointer,
 * erases it and clears the running flag so that a later update can go on. One shared object holds
 * the queue, and purging it purges the achievement banner too.
 */
#include "economy/HXAnimationManager.h"

#include <algorithm>

#include "core/HXGlobalStatistic.h"
#include "economy/HXAchievementView.h"
#include "economy/progression/HXExperienceBar.h"
#include "economy/progression/HXExperienceMenu.h"
#include "ui/HXMenuLayer.h"
#include "engine/NSObjectScheduling.h"
#include "platform/Log.h"

namespace {
Ptr<HXAnimationManager> gAnimationManager;
// The bar duration for catch-up and new-level entries. At the maximum level 0 is passed instead.
constexpr float kFinishBarDuration = 1.2f;
constexpr float kFinishGap = 0.05f;
}  // namespace

HXAnimationManager* HXAnimationManager::sharedManager() {
    if (!gAnimationManager) {
        gAnimationManager = make<HXAnimationManager>();
        gAnimationManager->init();
    }
    return gAnimationManager.get();
}

HXAnimationManager* HXAnimationManager::existingManager() { return gAnimationManager.get(); }

void HXAnimationManager::purgeSharedManager() {
    // init put this object on the scheduler, so it is taken off before the shared pointer lets it
    // go.
    if (gAnimationManager) NSObjectScheduling::unscheduleAllSelectors(gAnimationManager.get());
    gAnimationManager = nullptr;
    HXAchievementView::purgeSharedView();
}

bool HXAnimationManager::init() {
    isActive_ = true;
    // An interval of 0 means a call on each frame. Adding an entry therefore starts nothing by
    // itself; the next update does.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXAnimationManager::update), 0);
    return true;
}

// The experience values every entry carries, from the experience manager (0 while there is none).
Ptr<Dictionary> HXAnimationManager::entryOfType(const char* type) const {
    HXExperienceSlot& xp = HXGlobalStatistic::sharedStatistic()->experienceManager();
    Ptr<Dictionary> e = Dictionary::create();
    e->setObjectForKey(Value(type), kTypeKey);
    e->setObjectForKey(Value(xp.experience()), "Experience");
    e->setObjectForKey(Value(xp.experienceForNextLevel()), "ExperienceForNextLevel");
    e->setObjectForKey(Value(static_cast<unsigned long long>(xp.level())), "Level");
    return e;
}

void HXAnimationManager::append(Ptr<Dictionary> entry) { animationsHeap_.push_back(std::move(entry)); }

void HXAnimationManager::addAnimationForIncreasedExperienceWithBarAnimationDurationWithDelay(float increased,
                                                                                           float barDuration,
                                                                                           bool delay) {
    Ptr<Dictionary> e = entryOfType(kExperienceIncrease);
    e->setObjectForKey(Value(increased), "IncreasedExperience");
    e->setObjectForKey(Value(delay), "Delay");
    e->setObjectForKey(Value(barDuration), "BarAnimationDuration");
    append(e);
}

void HXAnimationManager::addAnimationForNewLevelWithSkillPointsWithIncreasedExperience(unsigned level,
                                                                                      unsigned skillPoints,
                                                                                      float increased) {
    HXExperienceSlot& xp = HXGlobalStatistic::sharedStatistic()->experienceManager();
    Ptr<Dictionary> e = entryOfType(kNewLevel);
    // Replaces the level that entryOfType stored, so the entry shows the level passed in even when
    // the player's current level is already higher.
    e->setObjectForKey(Value(static_cast<unsigned long long>(level)), "Level");
    e->setObjectForKey(Value(increased), "IncreasedExperience");
    e->setObjectForKey(Value(xp.isMaximumLevel() ? 0.0f : kFinishBarDuration), "BarAnimationDuration");
    e->setObjectForKey(Value(static_cast<unsigned long long>(skillPoints)), "SkillPoints");
    append(e);
}

void HXAnimationManager::addAnimationForCompletedMission(Object* mission) {
    if (!mission) return;
    Ptr<Dictionary> e = entryOfType(kMissionCompleted);
    e->setObjectForKey(Value(Ptr<Object>(mission)), "Mission");
    append(e);
}

void HXAnimationManager::addAnimationForNewMisison(Object* mission) {
    if (!mission) return;
    Ptr<Dictionary> e = entryOfType(kNewMission);
    e->setObjectForKey(Value(Ptr<Object>(mission)), "Mission");
    append(e);
}

void HXAnimationManager::addAnimationForReachedAchievement(Dictionary* achievement) {
    if (!achievement) return;
    HXExperienceSlot& xp = HXGlobalStatistic::sharedStatistic()->experienceManager();
    Ptr<Dictionary> e = entryOfType(kReachedAchievement);
    e->setObjectForKey(Value(static_cast<unsigned long long>(xp.skillPoints())), "SkillPoints");
    e->setObjectForKey(Value(Ptr<Dictionary>(achievement)), "ReachedAchievement");
    append(e);
}

// Works out a closing experience increase from what the bar shows now. It acts when exactly one
// entry is left in the queue; with more waiting, a later one may still move the bar.
void HXAnimationManager::addFinishAnimationAfterAnimation(Dictionary*) {
    // The bar catches up with the experience it does not show yet; with no experience bar
    // (and no experience manager) there is nothing to catch up with.
    if (animationsHeap_.size() != 1) return;
    HXExperienceSlot& xp = HXGlobalStatistic::sharedStatistic()->experienceManager();
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    HXExperienceBar* bar = menu ? menu->experienceBar() : nullptr;
    if (!bar) return;
    const float shown = bar->experienceBarPercent();
    const float current = xp.experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(
        xp.level(), xp.experience(), xp.experienceForNextLevel());
    // Gaps under 0.05 are left alone, negative ones included: shown 0.40 against current 0.43
    // gives 0.03 and queues nothing, while 0.40 against 0.60 gives 0.20 and goes on.
    if (current - shown < kFinishGap) return;
    // The shown percent is turned back into experience points, so the increase is a difference in
    // points: with 500 now and a bar standing at the place of 420, the entry carries 80.
    addAnimationForIncreasedExperienceWithBarAnimationDurationWithDelay(
        xp.experience() - xp.experienceForPercentWithLevel(shown, xp.level()),
        xp.isMaximumLevel() ? 0.0f : kFinishBarDuration, false);
}

void HXAnimationManager::dropHead(const std::string& why) {
    // The counted copy keeps the entry alive through its removal. The queue must not be empty
    // here, which update has checked.
    const Ptr<Dictionary> head = animationsHeap_.front();
    QKLog("progress animations: %s (\"%s\"): left out", why.c_str(),
          head->stringValueForKeyDefaultValue(kTypeKey, "").c_str());
    ++dropped_;
    removeAnimation(head.get());
}

void HXAnimationManager::update(float) {
    // Until removeAnimation clears the running flag, later frames return here with the head still
    // queued.
    if (!isActive_ || animationsHeap_.empty() || animationIsRunning_) return;
    // Set before the hand-over, because removeAnimation may run within this same call, as it does
    // through dropHead. Set afterwards, the flag would stay true with nothing playing and the
    // queue would stop.
    animationIsRunning_ = true;
    Ptr<Dictionary> head = animationsHeap_.front();
    const std::string type = head->stringValueForKeyDefaultValue(kTypeKey, "");
    // The banner needs neither the bar nor the level screen, so achievements go out before the
    // menu layer is looked up.
    if (type == kReachedAchievement) {
        ++handedOut_;
        HXAchievementView::sharedView()->startReachAchievementAnimationWithDictionary(head.get());
        return;
    }
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    Ptr<HXExperienceBar> bar = menu ? menu->experienceBar() : nullptr;
    Ptr<HXExperienceMenu> screen = menu ? menu->experienceMenu() : nullptr;
    if (type == kMissionCompleted) {
        ++handedOut_;
        // An open level screen shows the completed mission itself; if it is closed or absent the
        // banner does, so this type is not dropped.
        if (screen && screen->isActive()) screen->startMissionCompletedAnimationWithDictionary(head.get());
        else HXAchievementView::sharedView()->startMissionCompletedAnimationWithDictionary(head.get());
    } else if (type == kNewLevel || type == kExperienceIncrease || type == kNewMission) {
        // All three types ask for both parts, even a new mission, which uses just the level
        // screen. If either is missing the entry is dropped and the one behind it gets its turn on
        // a later frame.
        if (!bar || !screen) {
            dropHead("no experience bar or level screen to show it");
            return;
        }
        ++handedOut_;
        if (type == kNewLevel) {
            bar->startNewLevelAnimationWithDictionary(head.get());
        } else if (type == kExperienceIncrease) {
            // With a duration of 0, as at the maximum level, the bar is skipped and the label
            // animation plays alone.
            if (head->floatValueForKeyDefaultValue("BarAnimationDuration", 0) > 0)
                bar->startIncreaseExperienceAnimationWithDictionaryWithAutoRemove(head.get(), true);
            screen->starExperienceLabelAnimationWithDictionaryWithAutoRemove(head.get(), true);
        } else {
            screen->startNewMisisonAnimationWithDictionary(head.get());
        }
    } else {
        dropHead("an entry of an unknown type");
    }
}

void HXAnimationManager::removeAnimation(Dictionary* entry) {
    // Entries are compared by address, not by content, so two increases with equal values stay
    // apart. A pointer that is not in the queue erases nothing, but the running flag is cleared
    // all the same.
    auto it = std::find_if(animationsHeap_.begin(), animationsHeap_.end(),
                           [&](const Ptr<Dictionary>& e) { return e.get() == entry; });
    if (it != animationsHeap_.end()) animationsHeap_.erase(it);
    animationIsRunning_ = false;
}

Dictionary* HXAnimationManager::nextAnimationAfterCurrent(Dictionary* entry) const {
    auto it = std::find_if(animationsHeap_.begin(), animationsHeap_.end(),
                           [&](const Ptr<Dictionary>& e) { return e.get() == entry; });
    // The iterator steps forward inside the test, after the not-found check has passed. An unknown
    // entry and the last one both give null. The pointer returned is not a counted one.
    if (it == animationsHeap_.end() || ++it == animationsHeap_.end()) return nullptr;
    return it->get();
}

std::vector<Ptr<Dictionary>> HXAnimationManager::queuedAchievements() const {
    std::vector<Ptr<Dictionary>> out;
    // Entries without an achievement record are passed over. The achievement now playing is
    // included, since it stays queued until it is removed.
    for (const Ptr<Dictionary>& e : animationsHeap_)
        if (Dictionary* a = e->objectForKey("ReachedAchievement").dictionary()) out.emplace_back(a);
    return out;
}
