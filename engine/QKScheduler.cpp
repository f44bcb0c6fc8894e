#include "engine/QKScheduler.h"

#include <algorithm>
#include <memory>

#include "platform/Log.h"

// Entries are never freed while the scheduler ticks: whatever is unscheduled then is
// only marked, skipped for the rest of the tick and swept when the tick ends. Each
// entry holds its target, and the target is held again while one of its selectors
// runs, so a target that unschedules itself (and so loses its last holder) lives on
// until its call returns. What is scheduled during a tick first runs in the next one.

struct QKScheduler::Timer {
    SEL_SCHEDULE selector = nullptr;
    std::string key;  // blocks only
    Block block;
    float interval = 0;
    float elapsed = 0;
    unsigned repeat = kRepeatForever;
    float delay = 0;
    bool useDelay = false;
    unsigned timesExecuted = 0;
    bool deleted = false;
    bool fresh = false;  // scheduled during the tick in progress: waits for the next one

    bool matches(SEL_SCHEDULE sel) const { return !deleted && !block && selector == sel; }
    bool matches(const std::string& k) const { return !deleted && block && key == k; }
    void reset(float newInterval, unsigned newRepeat, float newDelay) {
        interval = newInterval;
        repeat = newRepeat;
        delay = newDelay;
        useDelay = newDelay > 0;
    }
};

struct QKScheduler::TimerSet {
    Ptr<Object> target;
    std::vector<std::unique_ptr<Timer>> timers;
    bool paused = false;
    bool deleted = false;

    bool hasLiveTimers() const {
        return std::any_of(timers.begin(), timers.end(), [](const auto& t) { return !t->deleted; });
    }
};

struct QKScheduler::UpdateEntry {
    Ptr<Object> target;
    QKUpdatable* updatable = nullptr;
    int priority = 0;
    bool paused = false;
    bool deleted = false;
};

namespace {
QKScheduler* gSharedScheduler = nullptr;
}

QKScheduler* QKScheduler::sharedScheduler() {
    if (!gSharedScheduler) gSharedScheduler = new QKScheduler();
    return gSharedScheduler;
}

void QKScheduler::purgeSharedScheduler() {
    QKScheduler* s = gSharedScheduler;
    gSharedScheduler = nullptr;
    if (s) s->release();
}

QKScheduler::QKScheduler() = default;

QKScheduler::~QKScheduler() {
    // Empty the tables before the targets are let go: a target that unschedules itself
    // from its destructor then finds nothing here.
    std::vector<UpdateEntry*> updates;
    std::vector<TimerSet*> sets;
    updates.swap(updates_);
    sets.swap(timerSets_);
    updateIndex_.clear();
    timerIndex_.clear();
    for (UpdateEntry* e : updates) delete e;
    for (TimerSet* s : sets) delete s;
}

// ---- ticking ---------------------------------------------------------------------

void QKScheduler::tick(float dt) {
    Ptr<QKScheduler> self(this);
    dt *= timeScale_;
    const bool outermost = !updating_;
    updating_ = true;

    const std::vector<UpdateEntry*> updates(updates_);
    const std::vector<TimerSet*> sets(timerSets_);
    for (UpdateEntry* e : updates) {
        if (e->deleted || e->paused) continue;
        Ptr<Object> keep(e->target);
        e->updatable->update(dt);
    }

    for (TimerSet* set : sets) {
        if (set->deleted) continue;
        Ptr<Object> keep(set->target);
        for (size_t i = 0; i < set->timers.size() && !set->paused && !set->deleted; ++i) {
            Timer* t = set->timers[i].get();
            if (t->deleted || t->fresh) continue;
            t->elapsed += dt;
            if (t->elapsed < (t->useDelay ? t->delay : t->interval)) continue;
            const float passed = t->elapsed;
            t->elapsed = 0;
            t->useDelay = false;
            ++t->timesExecuted;
            // A timer on its last run goes before the call, so the call may schedule
            // the same selector anew.
            if (t->repeat != kRepeatForever && t->timesExecuted > t->repeat) {
                if (t->selector) unscheduleSelectorForTarget(t->selector, set->target.get());
                else unscheduleBlockForKeyTarget(t->key, set->target.get());
            }
            if (t->selector) {
                (keep.get()->*(t->selector))(passed);
            } else {
                Block block = t->block;  // the call may replace the timer's own copy
                block(passed);
            }
        }
    }

    if (!outermost) return;
    updating_ = false;
    // Sweep what was unscheduled during the tick. What is swept is let go only after
    // the tables are consistent again: a released target or block may unschedule more.
    std::vector<Ptr<Object>> releasedTargets;
    std::vector<std::unique_ptr<Timer>> releasedTimers;
    std::erase_if(updates_, [&](UpdateEntry* e) {
        if (!e->deleted) return false;
        releasedTargets.push_back(std::move(e->target));
        delete e;
        return true;
    });
    std::erase_if(timerSets_, [&](TimerSet* s) {
        std::erase_if(s->timers, [&](std::unique_ptr<Timer>& t) {
            t->fresh = false;
            if (!t->deleted) return false;
            releasedTimers.push_back(std::move(t));
            return true;
        });
        if (!s->deleted) return false;
        releasedTargets.push_back(std::move(s->target));
        delete s;
        return true;
    });
}

// ---- selectors and blocks ------------------------------------------------------------

QKScheduler::TimerSet* QKScheduler::findTimerSet(Object* target) const {
    auto it = timerIndex_.find(target);
    return it == timerIndex_.end() ? nullptr : it->second;
}

QKScheduler::Timer* QKScheduler::scheduleTimer(Object* target, bool paused, SEL_SCHEDULE sel, const std::string* key,
                                               bool& created) {
    created = false;
    TimerSet* set = findTimerSet(target);
    if (!set) {
        set = new TimerSet();
        set->target = target;
        set->paused = paused;  // an existing set keeps its own state
        timerSets_.push_back(set);
        timerIndex_[target] = set;
    }
    for (auto& t : set->timers) {
        if (key ? t->matches(*key) : t->matches(sel)) return t.get();
    }
    created = true;
    set->timers.push_back(std::make_unique<Timer>());
    Timer* t = set->timers.back().get();
    t->selector = sel;
    if (key) t->key = *key;
    t->fresh = updating_;
    return t;
}

void QKScheduler::scheduleSelectorForTargetIntervalPaused(SEL_SCHEDULE sel, Object* target, float interval,
                                                          bool paused, unsigned repeat, float delay) {
    if (!sel || !target) return;
    bool created = false;
    Timer* t = scheduleTimer(target, paused, sel, nullptr, created);
    if (created) t->reset(interval, repeat, delay);
    else t->interval = interval;
}

void QKScheduler::scheduleBlockForKeyTargetIntervalPaused(const std::string& key, Object* target, float interval,
                                                          bool paused, Block block, unsigned repeat, float delay) {
    if (!target || !block) return;
    bool created = false;
    Timer* t = scheduleTimer(target, paused, nullptr, &key, created);
    if (created) t->reset(interval, repeat, delay);
    else t->interval = interval;
    t->block = std::move(block);  // the newest block under the key is the one that runs
}

void QKScheduler::removeTimer(TimerSet* set, SEL_SCHEDULE sel, const std::string* key) {
    if (!set) return;
    auto it = std::find_if(set->timers.begin(), set->timers.end(),
                           [&](const auto& t) { return key ? t->matches(*key) : t->matches(sel); });
    if (it == set->timers.end()) return;
    if (updating_) {
        (*it)->deleted = true;
        if (!set->hasLiveTimers()) removeTimerSet(set);
        return;
    }
    std::unique_ptr<Timer> gone = std::move(*it);  // destroyed after the tables are updated
    set->timers.erase(it);
    if (set->timers.empty()) removeTimerSet(set);
}

void QKScheduler::removeTimerSet(TimerSet* set) {
    timerIndex_.erase(set->target.get());
    if (updating_) {
        set->deleted = true;
        for (auto& t : set->timers) t->deleted = true;
        return;
    }
    timerSets_.erase(std::find(timerSets_.begin(), timerSets_.end(), set));
    std::unique_ptr<TimerSet> gone(set);
}

void QKScheduler::unscheduleSelectorForTarget(SEL_SCHEDULE sel, Object* target) {
    if (!sel || !target) return;
    removeTimer(findTimerSet(target), sel, nullptr);
}

void QKScheduler::unscheduleBlockForKeyTarget(const std::string& key, Object* target) {
    if (!target) return;
    removeTimer(findTimerSet(target), nullptr, &key);
}

bool QKScheduler::isSelectorScheduledForTarget(SEL_SCHEDULE sel, Object* target) const {
    TimerSet* set = findTimerSet(target);
    if (!set || !sel) return false;
    return std::any_of(set->timers.begin(), set->timers.end(), [&](const auto& t) { return t->matches(sel); });
}

// ---- updates ----------------------------------------------------------------------------

void QKScheduler::scheduleUpdateForTargetPriorityPaused(Object* target, int priority, bool paused) {
    if (!target) return;
    auto* updatable = dynamic_cast<QKUpdatable*>(target);
    if (!updatable) {
        QKLog("scheduleUpdate: %s has no update", target->description().c_str());
        return;
    }
    if (auto it = updateIndex_.find(target); it != updateIndex_.end()) {
        UpdateEntry* e = it->second;
        if (e->priority == priority) return;  // already scheduled: keeps its state
        // Another priority: the entry moves behind the updates of that priority.
        paused = e->paused;
        removeUpdateEntry(target);
    }
    auto* e = new UpdateEntry();
    e->target = target;
    e->updatable = updatable;
    e->priority = priority;
    e->paused = paused;
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const UpdateEntry* x) { return p < x->priority; });
    updates_.insert(pos, e);
    updateIndex_[target] = e;
}

void QKScheduler::removeUpdateEntry(Object* target) {
    auto it = updateIndex_.find(target);
    if (it == updateIndex_.end()) return;
    UpdateEntry* e = it->second;
    updateIndex_.erase(it);
    if (updating_) {
        e->deleted = true;
        return;
    }
    updates_.erase(std::find(updates_.begin(), updates_.end(), e));
    std::unique_ptr<UpdateEntry> gone(e);
}

void QKScheduler::unscheduleUpdateForTarget(Object* target) {
    if (target) removeUpdateEntry(target);
}

void QKScheduler::unscheduleAllSelectorsForTarget(Object* target) {
    if (!target) return;
    Ptr<Object> keep(target);  // the tables may hold its last uses
    if (TimerSet* set = findTimerSet(target)) removeTimerSet(set);
    removeUpdateEntry(target);
}

void QKScheduler::unscheduleAllSelectors() {
    Ptr<QKScheduler> self(this);
    std::vector<Ptr<Object>> targets;
    for (TimerSet* s : timerSets_) if (!s->deleted) targets.push_back(s->target);
    for (UpdateEntry* e : updates_) if (!e->deleted) targets.push_back(e->target);
    for (auto& t : targets) unscheduleAllSelectorsForTarget(t.get());
}

// ---- pausing ----------------------------------------------------------------------------

void QKScheduler::pauseTarget(Object* target) {
    if (TimerSet* s = findTimerSet(target)) s->paused = true;
    if (auto it = updateIndex_.find(target); it != updateIndex_.end()) it->second->paused = true;
}

void QKScheduler::resumeTarget(Object* target) {
    if (TimerSet* s = findTimerSet(target)) s->paused = false;
    if (auto it = updateIndex_.find(target); it != updateIndex_.end()) it->second->paused = false;
}

bool QKScheduler::isTargetPaused(Object* target) const {
    if (TimerSet* s = findTimerSet(target)) return s->paused;
    if (auto it = updateIndex_.find(target); it != updateIndex_.end()) return it->second->paused;
    return false;
}
