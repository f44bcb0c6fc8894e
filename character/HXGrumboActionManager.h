// What the character does on its own: a queue of actions, the current one, and the
// inactivity chain of idle actions that starts after a while without activity.
#pragma once

#include <vector>

#include "character/HXGrumboAction.h"
#include "platform/Object.h"

class NewGrumbo;

class HXGrumboActionManager : public Object {
public:
    HXGrumboActionManager() = default;
    ~HXGrumboActionManager() override = default;
    bool initWithGrumbo(NewGrumbo* grumbo);

    HXGrumboAction* currentAction() const { return currentAction_.get(); }
    void setIsInactivityChainActive(bool active) { inactivityChainActive_ = active; }
    bool isInactivityChainActive() const { return inactivityChainActive_; }
    void grumboWillReset();
    void grumboWillDie();
    void resetQueue();
    size_t queuedCount() const { return queue_.size(); }

private:
    WeakPtr<NewGrumbo> grumbo_;
    Ptr<HXGrumboAction> currentAction_;
    std::vector<Ptr<HXGrumboAction>> queue_;
    bool inactivityChainActive_ = false;
};
