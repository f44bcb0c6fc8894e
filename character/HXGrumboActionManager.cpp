/*
 * Runs the doll's actions one at a time from a queue and refills it with idle ones when it is
 * empty and the chain is active. A tick ends the actions stopped earlier, starts the next one if
 * nothing is running, then drops what the user's touch interrupts. Stopping just moves an action
 * to actionsForRemove_, and its suicide() follows on the next tick. An action that ends by itself
 * reports through actionFinished, which frees the slot.
 */
#include "character/HXGrumboActionManager.h"

#include <algorithm>
#include <cmath>

#include "character/HXGrumboActionCircle.h"
#include "character/HXGrumboActionDelayTime.h"
#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionJumpToSide.h"
#include "character/HXGrumboActionLay.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboActionRunningAroundTheScreen.h"
#include "character/HXGrumboActionSalto.h"
#include "character/HXGrumboActionSleep.h"
#include "character/HXGrumboLifeStateDump.h"
#include "character/NewGrumbo.h"
#include "engine/NSObjectScheduling.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "wardrobe/HXWardrobeLoader.h"

namespace {
// The idle entries' starting weights: walks, jumps, somersaults, side jumps, turns,
// running around the screen, lying down, and "nothing" (also the gate of falling asleep).
constexpr float kEntryWeights[HXGrumboActionManager::kRandomEntries] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.1f, 0.2f, 1.0f};

template <class A>
Ptr<HXGrumboAction> defaultAction(NewGrumbo* grumbo) {
    auto a = make<A>();
    if (!a->initDefaultWithGrumbo(grumbo)) return nullptr;
    return a;
}
}  // namespace

// Actions are shared and can outlive the manager, so the way back to it is cut for each one it
// still holds.
HXGrumboActionManager::~HXGrumboActionManager() {
    for (const auto& a : mainActionsQueue_) a->clearCompletionDelegate();
    for (const auto& a : actionsForRemove_) a->clearCompletionDelegate();
    if (currentAction_) currentAction_->clearCompletionDelegate();
}

bool HXGrumboActionManager::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    std::copy(std::begin(kEntryWeights), std::end(kEntryWeights), inactivityWeights_);
    std::copy(std::begin(kEntryWeights), std::end(kEntryWeights), inactivityWeightsOriginal_);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrumboActionManager::updateActionChain), kTickPeriod);
    HXGrumboLifeRegisterStateDump();
    return grumbo != nullptr;
}

// Equal priority replaces the running action; a lower one is dropped, not queued. The old action
// has not ended yet when the new one starts, since its suicide() waits for the next tick.
void HXGrumboActionManager::replaceCurrentActionResetQueue(HXGrumboAction* action, bool reset) {
    if (!action) return;
    if (currentAction_ && action->priority() < currentAction_->priority()) return;
    // Keeps the action alive if the queue cleared below held the last reference.
    Ptr<HXGrumboAction> hold(action);
    stopCurrentAction();
    if (reset) resetQueue();
    // The slot and the delegate are set before startAction because an action may end itself while
    // starting, as a jump without legs does, and actionFinished must then find it here.
    currentAction_ = hold;
    action->setCompletionDelegate(this);
    const bool wasStarting = startingInactivityAction_;
    startingInactivityAction_ = action->isInactivityAction();
    action->startAction();
    startingInactivityAction_ = wasStarting;
}

void HXGrumboActionManager::enqueueAction(HXGrumboAction* action) {
    if (action) mainActionsQueue_.emplace_back(action);
}

// The running action is stopped and ended on the next tick; a waiting one is erased without
// suicide(). A duplicate further back in the queue stays.
void HXGrumboActionManager::dequeueAction(HXGrumboAction* action) {
    if (!action) return;
    if (action == currentAction_.get()) {
        stopCurrentAction();
        return;
    }
    auto it = std::find_if(mainActionsQueue_.begin(), mainActionsQueue_.end(),
                           [action](const Ptr<HXGrumboAction>& a) { return a.get() == action; });
    if (it != mainActionsQueue_.end()) mainActionsQueue_.erase(it);
}

void HXGrumboActionManager::resetQueue() {
    stopCurrentAction();
    mainActionsQueue_.clear();
}

// The idle time is reset here but not in actionFinished, so it keeps growing across idle actions
// that end by themselves and can reach the sleep threshold.
void HXGrumboActionManager::stopCurrentAction() {
    if (!currentAction_) return;
    actionsForRemove_.push_back(currentAction_);
    currentAction_ = nullptr;
    inactivityTime_ = 0;
}

// A stopped action has already left the slot, so its late report does not match and cannot clear
// its successor.
void HXGrumboActionManager::actionFinished(HXGrumboAction* action) {
    if (action && action == currentAction_.get()) currentAction_ = nullptr;
}

void HXGrumboActionManager::setIsInactivityChainActive(bool active) {
    isInactivityChainActive_ = active;
    inactivityTime_ = 0;
    if (!active) cleanInactivityActions();
}

void HXGrumboActionManager::cleanInactivityActions() {
    if (currentAction_ && currentAction_->isInactivityAction()) stopCurrentAction();
    std::erase_if(mainActionsQueue_, [](const Ptr<HXGrumboAction>& a) { return a->isInactivityAction(); });
}

void HXGrumboActionManager::banRandomAction(int index) {
    if (index >= 0 && index < kRandomEntries) inactivityWeights_[index] = 0;
}

void HXGrumboActionManager::disbanRandonAction(int index) {
    if (index >= 0 && index < kRandomEntries) inactivityWeights_[index] = inactivityWeightsOriginal_[index];
}

float HXGrumboActionManager::inactivityWeight(int index) const {
    return (index >= 0 && index < kRandomEntries) ? inactivityWeights_[index] : 0;
}

void HXGrumboActionManager::grumboWillDie() {
    if (currentAction_ && currentAction_->isInterruptableWithGrumboDeath()) stopCurrentAction();
    std::erase_if(mainActionsQueue_, [](const Ptr<HXGrumboAction>& a) { return a->isInterruptableWithGrumboDeath(); });
}

void HXGrumboActionManager::grumboWillReset() {
    if (currentAction_ && currentAction_->isInterruptableWithGrumboDeath()) stopCurrentAction();
}

bool HXGrumboActionManager::grumboIsTaken() const {
    NewGrumbo* g = grumbo_.get();
    return g && g->isTakenByUser();
}

void HXGrumboActionManager::updateActionChain(float dt) {
    // Unscheduling or an ending action may drop the last other reference to the manager; this one
    // keeps it alive until the tick returns.
    Ptr<HXGrumboActionManager> self(this);
    if (!grumbo_) {
        // The character is gone (the tick's timer holds the manager): end everything and stop.
        NSObjectScheduling::unscheduleAllSelectors(this);
        for (const auto& a : actionsForRemove_) a->suicide();
        actionsForRemove_.clear();
        mainActionsQueue_.clear();
        if (Ptr<HXGrumboAction> a = currentAction_) {
            currentAction_ = nullptr;
            a->suicide();
        }
        return;
    }
    std::vector<Ptr<HXGrumboAction>> ending;
    // Swapped out first because a suicide() may stop further actions and append to
    // actionsForRemove_ during the loop; those wait for the next tick.
    ending.swap(actionsForRemove_);
    for (const auto& a : ending) a->suicide();
    if (isInactivityChainActive_) inactivityTime_ += dt;
    if (!currentAction_) {
        if (!mainActionsQueue_.empty()) {
            Ptr<HXGrumboAction> next = mainActionsQueue_.front();
            mainActionsQueue_.erase(mainActionsQueue_.begin());
            // The slot is empty here, so the priority rule cannot refuse an action that has just
            // left the queue.
            replaceCurrentActionResetQueue(next.get(), false);
        } else if (isInactivityChainActive_) {
            // This fills the queue without starting anything; the chosen action starts on the next
            // tick.
            startRandomAction();
        }
    }
    if (grumboIsTaken()) {
        if (currentAction_ && currentAction_->isInterruptableWithGrumboTouch()) stopCurrentAction();
        std::erase_if(mainActionsQueue_, [](const Ptr<HXGrumboAction>& a) { return a->isInterruptableWithGrumboTouch(); });
    }
}

// Picks in proportion to weight. With the starting weights the sum is 6.3; r32 = 2147483648 gives
// r = 3.15, and the running sums 1, 2, 3, 4 first pass it at index 3. The strict comparison skips
// entries of weight zero even when r is 0. If all weights are zero, nothing passes and the result
// is 0.
int HXGrumboActionManager::chooseRandomIndex(uint32_t r32) const {
    float sum = 0;
    for (float w : inactivityWeights_) sum += w;
    const double r = (static_cast<double>(r32) / 4294967296.0) * sum;
    double running = 0;
    for (int i = 0; i < kRandomEntries; ++i) {
        running += inactivityWeights_[i];
        if (running > r) return i;
    }
    return 0;
}

void HXGrumboActionManager::queueInactivity(Ptr<HXGrumboAction> action) {
    if (!action) return;
    // The mark lets cleanInactivityActions find the chain's entries, pauses included, and makes a
    // walk choose its target when it starts.
    action->setIsInactivityAction(true);
    mainActionsQueue_.push_back(std::move(action));
}

void HXGrumboActionManager::queuePause(float seconds) {
    auto pause = make<HXGrumboActionDelayTime>();
    pause->initWithDelay(seconds);
    queueInactivity(pause);
}

void HXGrumboActionManager::queueEntry(int index) {
    NewGrumbo* g = grumbo_.get();
    // Entry 0, for example, queues six actions: three walks, each followed by a pause of 1 s.
    auto repeat = [&](auto makeAction, float pause, int times) {
        for (int i = 0; i < times; ++i) {
            queueInactivity(makeAction());
            if (pause > 0) queuePause(pause);
        }
    };
    switch (index) {
        case 0: repeat([g] { return defaultAction<HXGrumboActionMove>(g); }, 1.0f, 3); break;
        case 1: repeat([g] { return defaultAction<HXGrumboActionJump>(g); }, 1.0f, 3); break;
        case 2: repeat([g] { return defaultAction<HXGrumboActionSalto>(g); }, 0.5f, 3); break;
        case 3: repeat([g] { return defaultAction<HXGrumboActionJumpToSide>(g); }, 1.0f, 3); break;
        case 4: repeat([g] { return defaultAction<HXGrumboActionCircle>(g); }, 1.0f, 2); break;
        case 5: queueInactivity(defaultAction<HXGrumboActionRunningAroundTheScreen>(g)); break;
        case 6: queueInactivity(defaultAction<HXGrumboActionLay>(g)); break;
        default: break;  // nothing: the next tick picks again
    }
}

void HXGrumboActionManager::startRandomAction() {
    if (HXWardrobeLoader* wardrobe = HXWardrobeLoader::sharedLoader(); wardrobe && wardrobe->isWardobeOpen()) {
        startRandomActionForWardrobe();
        return;
    }
    const int index = chooseRandomIndex(Random::next32());
    // Entry 7 also gates sleep: banning it sets its weight to zero, and the chain then does not
    // choose sleep however long the doll is idle.
    if (inactivityTime_ > kSleepAfter && inactivityWeights_[7] > 0 && !grumboIsTaken()) {
        queueInactivity(defaultAction<HXGrumboActionSleep>(grumbo_.get()));
        return;
    }
    queueEntry(index);
}

void HXGrumboActionManager::startRandomActionForWardrobe() {
    NewGrumbo* g = grumbo_.get();
    if (!g || !g->body()) return;
    const float x = g->body()->GetPosition().x;
    const float u = Random::minusOneToOne(), v = Random::minusOneToOne(), w = Random::minusOneToOne();
    Ptr<HXGrumboAction> action;
    // At x = 10 the doll is 15 m away and runs with long steps; at x = 20 it walks slowly; within
    // 3 m it strolls or hops. The random part spreads the target by up to half a metre.
    if (std::fabs(kWardrobeX - x) > 10) {
        auto walk = make<HXGrumboActionMove>();
        if (walk->initWithGrumboPositionStepLengthSpeed(g, kWardrobeX + 0.5f * u, 2, 2)) action = walk;
    } else if (std::fabs(x - kWardrobeX) > 3) {
        auto walk = make<HXGrumboActionMove>();
        if (walk->initWithGrumboPositionStepLengthSpeed(g, kWardrobeX + 0.5f * u, 1, 0)) action = walk;
    } else if (v > 0) {
        auto walk = make<HXGrumboActionMove>();
        if (walk->initWithGrumboOffsetStepLengthSpeed(g, 3 * w, 1, 0)) action = walk;
    } else {
        auto jump = make<HXGrumboActionJump>();
        if (jump->initWithGrumboAndDirection(g, 0.5f * w, 2)) action = jump;
    }
    // Queued without the inactivity mark, because a marked walk would replace this target with an
    // idle one in startAction.
    if (action) mainActionsQueue_.push_back(action);
    queuePause(1.0f);
}
