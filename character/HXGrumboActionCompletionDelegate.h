// Told when an action of the character has ended (the action manager, and actions or
// items that run an action of their own).
#pragma once

class HXGrumboAction;

class HXGrumboActionCompletionDelegate {
public:
    virtual ~HXGrumboActionCompletionDelegate() = default;
    virtual void actionFinished(HXGrumboAction* action) = 0;
};
