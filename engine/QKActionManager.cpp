/*
 * Steps the actions of many targets once per scheduler tick and drops those that finish. Each
 * target with actions has one entry, reached through an index by target and through a list that
 * gives the order of the pass; adding and deleting keep the two in agreement. A removal that
 * empties an entry deletes it or, during that entry's own turn, marks it, so actions can call back
 * into the manager while update() steps them. The scheduler is referenced weakly, and nothing
 * moves until the manager is bound to one.
 */
#include "engine/QKActionManager.h"

#include <algorithm>
#include <memory>

#include "platform/Log.h"

// One entry per target with actions. While update() runs, nothing that update() is
// walking is freed: an action removed during its own step is held until the step
// returns, the entry being updated is only marked (salvaged) and deleted after its
// turn when it is still empty, and any other entry deleted meanwhile leaves an empty
// slot that is closed when the pass ends.

struct QKActionManager::Entry {
    std::vector<Ptr<QKAction>> actions;
    Ptr<Object> target;
    // Signed because an action at index 0 that is removed during its own step takes this to -1
    // before the loop adds 1.
    long actionIndex = 0;
    QKAction* currentAction = nullptr;
    bool currentActionSalvaged = false;
    Ptr<QKAction> salvagedHold;  // the current action, removed during its step
    bool paused = false;
};

namespace {
QKActionManager* gSharedManager = nullptr;
}

QKActionManager* QKActionManager::sharedManager() {
    if (!gSharedManager) {
        gSharedManager = new QKActionManager();
    } else if (!gSharedManager->scheduler_) {
        // The shared scheduler was purged on its own: carry on with the new one.
        gSharedManager->initWithScheduler(QKScheduler::sharedScheduler());
    }
    return gSharedManager;
}

void QKActionManager::purgeSharedManager() {
    QKActionManager* m = gSharedManager;
    // Cleared before the release, so a call to sharedManager() made while the old manager goes
    // down creates a new one instead of returning it.
    gSharedManager = nullptr;
    if (!m) return;
    if (QKScheduler* s = m->scheduler_.get()) s->unscheduleUpdateForTarget(m);
    m->release();
}

QKActionManager::QKActionManager() { initWithScheduler(QKScheduler::sharedScheduler()); }

QKActionManager::QKActionManager(QKScheduler* scheduler) { initWithScheduler(scheduler); }

QKActionManager::~QKActionManager() {
    if (gSharedManager == this) gSharedManager = nullptr;
    removeAllActions();
    if (QKScheduler* s = scheduler_.get()) s->unscheduleUpdateForTarget(this);
}

bool QKActionManager::initWithScheduler(QKScheduler* scheduler) {
    // Leaving the old scheduler first keeps the manager from being ticked by two of them. A call
    // with the scheduler already in use returns without registering again.
    if (QKScheduler* old = scheduler_.get()) {
        if (old == scheduler) return true;
        old->unscheduleUpdateForTarget(this);
    }
    scheduler_ = scheduler;
    if (!scheduler) {
        QKLog("QKActionManager: no scheduler, actions will not run");
        return false;
    }
    scheduler->scheduleUpdateForTargetPriorityPaused(this, 0, false);
    return true;
}

QKActionManager::Entry* QKActionManager::find(Object* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void QKActionManager::deleteEntry(Entry* e) {
    // The key is read from the entry, so this must come before the entry is destroyed.
    index_.erase(e->target.get());
    auto it = std::find(targets_.begin(), targets_.end(), e);
    if (it != targets_.end()) {
        if (currentTarget_) *it = nullptr;  // update() is walking the list
        else targets_.erase(it);
    }
    std::unique_ptr<Entry> gone(e);  // its actions and target go after the tables are right
}

// ---- adding and removing -----------------------------------------------------------------

void QKActionManager::addActionTargetPaused(QKAction* action, Object* target, bool paused) {
    if (!action || !target) {
        QKLog("QKActionManager: addAction needs an action and a target");
        return;
    }
    Entry* e = find(target);
    if (!e) {
        e = new Entry();
        e->target = target;
        // The flag counts just for a new entry; adding to a target that already has one leaves its
        // paused state as it is.
        e->paused = paused;
        e->actions.reserve(4);
        targets_.push_back(e);
        index_[target] = e;
    } else if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) {
        QKLog("QKActionManager: %s is already running on %s", action->description().c_str(),
              target->description().c_str());
        return;
    }
    // The action is in the list before it starts, so the entry already holds it while
    // startWithTarget() runs.
    e->actions.emplace_back(action);
    action->startWithTarget(target);
}

void QKActionManager::removeActionAtIndex(size_t i, Entry* e) {
    // The list may own the last reference; this hold keeps the action alive until the entry has
    // been dealt with.
    Ptr<QKAction> action = e->actions[i];
    if (action.get() == e->currentAction && !e->currentActionSalvaged) {
        e->salvagedHold = action;
        e->currentActionSalvaged = true;
    }
    e->actions.erase(e->actions.begin() + static_cast<long>(i));
    // With actionIndex 2, removing index 1 gives 1, and the loop's increment returns to 2, where
    // the next action now stands. Removing index 3 leaves it alone.
    if (e->actionIndex >= static_cast<long>(i)) --e->actionIndex;  // so that no action is skipped
    if (e->actions.empty()) {
        if (e == currentTarget_) currentTargetSalvaged_ = true;
        else deleteEntry(e);
    }
}

void QKActionManager::removeAction(QKAction* action) {
    if (!action) return;
    // An action whose original target is null finds nothing here, since no entry is ever added
    // under null.
    Entry* e = find(action->originalTarget());
    if (!e) return;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it != e->actions.end()) removeActionAtIndex(static_cast<size_t>(it - e->actions.begin()), e);
}

void QKActionManager::removeActionByTagTarget(int tag, Object* target) {
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        QKAction* a = e->actions[i].get();
        if (a->tag() == tag && a->originalTarget() == target) {
            removeActionAtIndex(i, e);
            // Returns at once because the removal may have deleted the entry. Further actions with
            // the same tag stay.
            return;
        }
    }
}

void QKActionManager::removeAllActionsFromTarget(Object* target) {
    if (!target) return;
    Entry* e = find(target);
    if (!e) return;
    // The search leaves out a current action that is no longer in the list and so needs no hold
    // from here.
    if (e->currentAction && !e->currentActionSalvaged &&
        std::find(e->actions.begin(), e->actions.end(), e->currentAction) != e->actions.end()) {
        e->salvagedHold = e->currentAction;
        e->currentActionSalvaged = true;
    }
    std::vector<Ptr<QKAction>> gone;
    // The swap puts off the release of the actions to the end of the function, when the entry is
    // already deleted or marked.
    gone.swap(e->actions);
    if (e == currentTarget_) currentTargetSalvaged_ = true;
    else deleteEntry(e);
}

void QKActionManager::removeAllActions() {
    // Works from a copy because each removal can change targets_. The copy also keeps the targets
    // alive, and one whose entry has gone meanwhile is passed over by the lookup.
    std::vector<Ptr<Object>> targets;
    targets.reserve(targets_.size());
    for (Entry* e : targets_) {
        if (e) targets.push_back(e->target);
    }
    for (auto& t : targets) removeAllActionsFromTarget(t.get());
}

// ---- queries and pausing ---------------------------------------------------------------

QKAction* QKActionManager::getActionByTagTarget(int tag, Object* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    // The first match in order of addition wins.
    for (auto& a : e->actions) {
        if (a->tag() == tag) return a.get();
    }
    return nullptr;
}

unsigned QKActionManager::numberOfRunningActionsInTarget(Object* target) const {
    Entry* e = find(target);
    // Actions of a paused target are counted too.
    return e ? static_cast<unsigned>(e->actions.size()) : 0;
}

void QKActionManager::pauseTarget(Object* target) {
    // Without an entry nothing is remembered; a later add brings its own paused flag.
    if (Entry* e = find(target)) e->paused = true;
}

void QKActionManager::resumeTarget(Object* target) {
    if (Entry* e = find(target)) e->paused = false;
}

// ---- the pass ------------------------------------------------------------------------------

void QKActionManager::update(float dt) {
    if (currentTarget_) return;  // an action asked for a pass inside the pass
    // An action may drop the last outside reference to the manager, for example through
    // purgeSharedManager(); this one lasts to the end of the pass.
    Ptr<QKActionManager> self(this);
    // Goes by index and rereads the size because a step can append targets, which then get their
    // turn in the same pass. Iterators would not survive the growth.
    for (size_t ti = 0; ti < targets_.size(); ++ti) {
        Entry* e = targets_[ti];
        if (!e) continue;
        currentTarget_ = e;
        currentTargetSalvaged_ = false;
        // Read once per turn: when an action pauses its own target, the rest of the list is still
        // stepped in this pass.
        if (!e->paused) {
            for (e->actionIndex = 0; e->actionIndex < static_cast<long>(e->actions.size()); ++e->actionIndex) {
                QKAction* action = e->actions[static_cast<size_t>(e->actionIndex)].get();
                e->currentAction = action;
                e->currentActionSalvaged = false;
                action->step(dt);
                // An action removed during its step is neither asked whether it is done nor
                // stopped here.
                if (!e->currentActionSalvaged && action->isDone()) {
                    action->stop();
                    if (!e->currentActionSalvaged) {  // stop() may have removed it already
                        // Looked up anew, since step() or stop() may have removed other actions
                        // and shifted the positions.
                        auto it = std::find(e->actions.begin(), e->actions.end(), action);
                        if (it != e->actions.end())
                            removeActionAtIndex(static_cast<size_t>(it - e->actions.begin()), e);
                    }
                }
                e->currentAction = nullptr;
                e->salvagedHold = nullptr;  // the hold taken at removal ends with the step
            }
        }
        // The second test spares an entry that was emptied and then given a new action in the same
        // turn.
        if (currentTargetSalvaged_ && e->actions.empty()) deleteEntry(e);
    }
    currentTarget_ = nullptr;
    currentTargetSalvaged_ = false;
    std::erase(targets_, nullptr);
}
