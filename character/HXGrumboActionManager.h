// What the character does on its own: at most one running action, a queue of actions
// waiting, a replacement rule by priority, and the inactivity chain that fills the
// queue with idle actions chosen by weight while the doll is left alone. Everything
// runs on a 0.1 s tick; a stopped action is ended on the next tick.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "character/HXGrumboAction.h"
#include "character/HXGrumboActionCompletionDelegate.h"
#include "platform/Object.h"

class NewGrumbo;

class HXGrumboActionManager : public Object, public HXGrumboActionCompletionDelegate {
public:
    static constexpr float kTickPeriod = 0.1f;
    static constexpr int kRandomEntries = 8;
    static constexpr float kSleepAfter = 120.0f;
    // Where the doll stays while the wardrobe is open (metres).
    static constexpr float kWardrobeX = 25.0f;

    HXGrumboActionManager() = default;
    ~HXGrumboActionManager() override;
    bool initWithGrumbo(NewGrumbo* grumbo);

    HXGrumboAction* currentAction() const { return currentAction_.get(); }
    // Starts the action unless the running one has a higher priority; empties the queue when asked.
    void replaceCurrentActionResetQueue(HXGrumboAction* action, bool resetQueue);
    void replaceCurrentAction(HXGrumboAction* action) { replaceCurrentActionResetQueue(action, true); }
    void enqueueAction(HXGrumboAction* action);
    void dequeueAction(HXGrumboAction* action);
    void resetQueue();
    void stopCurrentAction();
    void actionFinished(HXGrumboAction* action) override;
    // The running action is exactly of class T (not a subclass).
    template <class T>
    bool isCurrentAction() const {
        const HXGrumboAction* current = currentAction_.get();
        return current && typeid(*current) == typeid(T);
    }

    void setIsInactivityChainActive(bool active);
    bool isInactivityChainActive() const { return isInactivityChainActive_; }
    // An idle action of the chain is starting: the flags it raises for itself (the lie-down's
    // limp body holds "Idle") are the chain's own doing and must not end the chain.
    bool isStartingInactivityAction() const { return startingInactivityAction_; }
    void cleanInactivityActions();
    void banRandomAction(int index);
    void disbanRandonAction(int index);
    float inactivityWeight(int index) const;

    void grumboWillDie();
    void grumboWillReset();
    void startRandomAction();
    void startRandomActionForWardrobe();
    // The index a pick with the random number r32 (a uniform 32-bit number) chooses.
    int chooseRandomIndex(uint32_t r32) const;
    void updateActionChain(float dt);

    size_t queuedCount() const { return mainActionsQueue_.size(); }
    const std::vector<Ptr<HXGrumboAction>>& queue() const { return mainActionsQueue_; }
    size_t actionsForRemoveCount() const { return actionsForRemove_.size(); }
    float inactivityTime() const { return inactivityTime_; }
    void setInactivityTime(float t) { inactivityTime_ = t; }
    // The current action's name ("" when none), for the dump.
    const char* currentActionName() const { return currentAction_ ? currentAction_->actionName() : ""; }

private:
    void queueInactivity(Ptr<HXGrumboAction> action);
    void queuePause(float seconds);
    void queueEntry(int index);
    bool grumboIsTaken() const;

    WeakPtr<NewGrumbo> grumbo_;
    Ptr<HXGrumboAction> currentAction_;
    std::vector<Ptr<HXGrumboAction>> actionsForRemove_;
    std::vector<Ptr<HXGrumboAction>> mainActionsQueue_;
    bool isInactivityChainActive_ = false;
    float inactivityWeights_[kRandomEntries] = {};
    float inactivityWeightsOriginal_[kRandomEntries] = {};
    float inactivityTime_ = 0;
    bool startingInactivityAction_ = false;
};
