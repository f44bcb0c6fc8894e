#include "character/HXGrumboActionManager.h"

#include "character/NewGrumbo.h"

bool HXGrumboActionManager::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    return grumbo != nullptr;
}

void HXGrumboActionManager::grumboWillReset() { currentAction_ = nullptr; }

void HXGrumboActionManager::grumboWillDie() {
    currentAction_ = nullptr;
    queue_.clear();
    inactivityChainActive_ = false;
}

void HXGrumboActionManager::resetQueue() { queue_.clear(); }
