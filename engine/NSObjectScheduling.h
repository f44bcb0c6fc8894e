// Scheduling and delayed calls for any object.
//
// NSObjectScheduling gives objects that are not nodes (game objects, the player state,
// service objects) the action and scheduling operations of nodes, run on one private
// scheduler and action manager pair: the game scene's, which it installs with
// setSchedulerActionManager when it is made and ticks from its own update. Until a pair
// is installed (or after its owner is gone) the operations do nothing and the queries
// report nothing pending. Nodes passed to these operations use their own (the shared
// pair, paused while the node is not running).
//
// Delayed calls work on any object, nodes included: a sequence of a delay and a call,
// run through the receiver's runAction and tagged with the selector's tag, so that
// stopSelector cancels it and isSelectorRun reports it. The call holds the receiver
// (and the argument) until it has run or been cancelled.
//
//   runSelectorAfterDelay(this, callfunc_selector(HXMine::explode), 2.0f);
//   if (isSelectorRun(this, callfunc_selector(HXMine::explode))) ...
//   runInvocationWithSelectorAfterDelay(layer, &QKNode::reorderChildZ, 0.5f)->invoke(&QKNode::reorderChildZ, grave, 303);
#pragma once

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/QKAction.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionManager.h"
#include "engine/QKScheduler.h"
#include "platform/Selector.h"

class NSObjectScheduling {
public:
    // The pair for objects that are not nodes; held weakly (it lives with its owner).
    static void setSchedulerActionManager(QKScheduler* scheduler, QKActionManager* manager);
    static QKScheduler* scheduler();
    static QKActionManager* actionManager();

    static QKAction* runAction(Object* receiver, QKAction* action);
    static void stopAction(Object* receiver, QKAction* action);
    static void stopActionByTag(Object* receiver, int tag);
    static void stopAllActions(Object* receiver);
    static QKAction* getActionByTag(Object* receiver, int tag);
    static unsigned numberOfRunningActions(Object* receiver);

    // The selector receives the elapsed time. Objects must be QKUpdatable for scheduleUpdate.
    static void scheduleInterval(Object* receiver, SEL_SCHEDULE sel, float seconds);
    static void scheduleUpdate(Object* receiver);
    static void unschedule(Object* receiver, SEL_SCHEDULE sel);
    static void unscheduleUpdate(Object* receiver);
    static void unscheduleAllSelectors(Object* receiver);
};

// The tag of a selector's delayed calls: the same for every call of that selector on
// any object, different for different selectors, and never a small tag (those below
// 2^24) nor the tag of an untagged action. Member pointers compare by their bytes once
// cast to the Object base, as the selector macros cast them: a class whose first base
// is not Object gives &X::f and callfunc_selector(X::f) different bytes otherwise.
int qkSelectorTagForBytes(const void* bytes, size_t size);
template <class R, class C, class... A>
auto qkObjectSelector(R (C::*selector)(A...)) {
    if constexpr (std::is_base_of_v<Object, C>) return static_cast<R (Object::*)(A...)>(selector);
    else return selector;
}
template <class M>
int qkSelectorTag(M selector) {
    static_assert(std::is_member_function_pointer_v<M>, "a selector is a member function");
    const auto base = qkObjectSelector(selector);
    unsigned char bytes[sizeof(base)];
    std::memcpy(bytes, &base, sizeof(base));
    return qkSelectorTagForBytes(bytes, sizeof(base));
}

// Runs the delay and the call through the receiver's runAction; answers the running
// sequence (null without a receiver or when nothing can run it).
QKAction* runSelectorAfterDelay(Object* receiver, SEL_CallFunc sel, float delay);
QKAction* runSelectorWithObjectAfterDelay(Object* receiver, SEL_CallFuncO sel, Object* object, float delay);

// Runs the delay and a recorder for the receiver, tagged with the selector; the caller
// sends the real call to the returned recorder (invoke), which makes it after the delay.
Ptr<QKCallFuncI> runInvocationWithSelectorTagAfterDelay(Object* receiver, int tag, float delay);
template <class M>
Ptr<QKCallFuncI> runInvocationWithSelectorAfterDelay(Object* receiver, M selector, float delay) {
    return runInvocationWithSelectorTagAfterDelay(receiver, qkSelectorTag(selector), delay);
}

// Cancels the first pending call of the selector on the receiver.
void stopSelectorTag(Object* receiver, int tag);
// A call of the selector is pending on the receiver.
bool isSelectorRunTag(Object* receiver, int tag);
// Seconds since the first pending call of the selector started; 0 when none is pending.
float elapsedTimeForSelectorTag(Object* receiver, int tag);

template <class M>
void stopSelector(Object* receiver, M selector) {
    stopSelectorTag(receiver, qkSelectorTag(selector));
}
template <class M>
bool isSelectorRun(Object* receiver, M selector) {
    return isSelectorRunTag(receiver, qkSelectorTag(selector));
}
template <class M>
float elapsedTimeForSelector(Object* receiver, M selector) {
    return elapsedTimeForSelectorTag(receiver, qkSelectorTag(selector));
}
