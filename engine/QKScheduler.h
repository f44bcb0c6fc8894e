// The scheduler: per-target updates ordered by priority, selectors and blocks at
// intervals, pause and resume per target, and a time scale applied to every tick.
// The engine has one shared scheduler (ticked by the director each frame); the game
// scene keeps a private one for the world's objects.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Object.h"
#include "platform/Selector.h"

class QKScheduler : public Object {
public:
    static QKScheduler* sharedScheduler();
    static void purgeSharedScheduler();

    QKScheduler();
    ~QKScheduler() override;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s; }

    // Advances everything by dt × time scale: updates by priority (negative first),
    // then interval selectors and blocks.
    void tick(float dt);

    // A selector of the target every `interval` seconds (0: every tick). Scheduling a
    // selector that is already scheduled only changes its interval.
    void scheduleSelectorForTargetIntervalPaused(SEL_SCHEDULE sel, Object* target, float interval, bool paused,
                                                 unsigned repeat = kRepeatForever, float delay = 0);
    void unscheduleSelectorForTarget(SEL_SCHEDULE sel, Object* target);
    bool isSelectorScheduledForTarget(SEL_SCHEDULE sel, Object* target) const;

    // A block under a key, as a selector.
    using Block = std::function<void(float)>;
    void scheduleBlockForKeyTargetIntervalPaused(const std::string& key, Object* target, float interval, bool paused,
                                                 Block block, unsigned repeat = kRepeatForever, float delay = 0);
    void unscheduleBlockForKeyTarget(const std::string& key, Object* target);

    // The target's update(dt) every tick; lower priorities run first.
    void scheduleUpdateForTargetPriorityPaused(Object* target, int priority, bool paused);
    void unscheduleUpdateForTarget(Object* target);

    void unscheduleAllSelectorsForTarget(Object* target);  // selectors, blocks and update
    void unscheduleAllSelectors();

    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(Object* target) const;

    static constexpr unsigned kRepeatForever = 0xfffffffe;

private:
    struct Timer;
    struct TimerSet;
    struct UpdateEntry;
    void removeUpdateEntry(Object* target);
    TimerSet* findTimerSet(Object* target) const;
    // The target's timer of that selector (or block key), made when missing; `created`
    // tells which.
    Timer* scheduleTimer(Object* target, bool paused, SEL_SCHEDULE sel, const std::string* key, bool& created);
    void removeTimer(TimerSet* set, SEL_SCHEDULE sel, const std::string* key);
    void removeTimerSet(TimerSet* set);
    std::vector<UpdateEntry*> updates_;                     // sorted by priority
    std::unordered_map<Object*, UpdateEntry*> updateIndex_;
    std::vector<TimerSet*> timerSets_;                      // in order of first scheduling
    std::unordered_map<Object*, TimerSet*> timerIndex_;
    float timeScale_ = 1.0f;
    bool updating_ = false;  // while set, removals only mark entries; the tick sweeps them
};

// Anything that can be updated by the scheduler every tick overrides this.
// (Defined on Object's side as a mix-in: the scheduler calls it through dynamic_cast.)
class QKUpdatable {
public:
    virtual ~QKUpdatable() = default;
    virtual void update(float dt) = 0;
};
