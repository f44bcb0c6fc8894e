// Runs the actions of every target that uses it: each tick of the scheduler it is
// bound to, it steps each running action and removes the finished ones. Bound to
// the shared scheduler by default; the game scene binds one to its private scheduler.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/QKAction.h"
#include "engine/QKScheduler.h"

class QKActionManager : public Object, public QKUpdatable {
public:
    static QKActionManager* sharedManager();
    static void purgeSharedManager();

    QKActionManager();  // bound to the shared scheduler
    explicit QKActionManager(QKScheduler* scheduler);
    ~QKActionManager() override;
    bool initWithScheduler(QKScheduler* scheduler);

    void addActionTargetPaused(QKAction* action, Object* target, bool paused);
    void removeAction(QKAction* action);
    void removeActionByTagTarget(int tag, Object* target);
    void removeAllActionsFromTarget(Object* target);
    void removeAllActions();
    QKAction* getActionByTagTarget(int tag, Object* target) const;
    unsigned numberOfRunningActionsInTarget(Object* target) const;
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    void pauseAllActionsForTarget(Object* target) { pauseTarget(target); }
    void resumeAllActionsForTarget(Object* target) { resumeTarget(target); }

    void update(float dt) override;

    QKScheduler* scheduler() const { return scheduler_.get(); }

private:
    struct Entry;
    Entry* find(Object* target) const;
    void removeActionAtIndex(size_t i, Entry* e);
    void deleteEntry(Entry* e);

    WeakPtr<QKScheduler> scheduler_;
    std::vector<Entry*> targets_;  // in order of first addition
    std::unordered_map<Object*, Entry*> index_;
    Entry* currentTarget_ = nullptr;
    bool currentTargetSalvaged_ = false;
};
