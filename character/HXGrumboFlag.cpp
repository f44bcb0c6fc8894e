/*
 * Runs the raise and drop hooks as holders come and go, and lets a hook hold or release other
 * flags by key.
 */
#include "character/HXGrumboFlag.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"

bool HXGrumboFlag::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    holdersCount_ = 0;
    return grumbo != nullptr;
}

void HXGrumboFlag::holderDidAdd() {
    // Keeps this flag alive until the count is written, even if the hook drops the last other
    // reference.
    Ptr<HXGrumboFlag> keep(this);
    if (holdersCount_ == 0) flagDidRaised();
    ++holdersCount_;
}

void HXGrumboFlag::holderDidRemove() {
    if (holdersCount_ == 0) return;  // never wraps
    Ptr<HXGrumboFlag> keep(this);
    // A count of 2 falls to 1 silently; a count of 1 runs the hook, then falls to 0.
    if (holdersCount_ == 1) flagDidDropped();
    --holdersCount_;
}

void HXGrumboFlag::holdFlagsForKeys(std::initializer_list<const char*> keys) {
    NewGrumbo* g = grumbo();
    HXGrumboFlagsManager* manager = g ? g->flagManger() : nullptr;
    if (!manager) return;
    for (const char* key : keys) flagsHandler_.addFlag(manager->getFlagByKey(key));
}

void HXGrumboFlag::releaseFlagsForKeys(std::initializer_list<const char*> keys) {
    NewGrumbo* g = grumbo();
    HXGrumboFlagsManager* manager = g ? g->flagManger() : nullptr;
    if (!manager) {
        // Without the manager no key can be looked up, so everything the handler holds is let go,
        // not just the listed keys.
        flagsHandler_.removeAllFlags();
        return;
    }
    for (const char* key : keys) flagsHandler_.removeFlag(manager->getFlagByKey(key));
}
