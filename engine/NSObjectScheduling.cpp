/*
 * Each operation first asks whether the receiver is a node: a node handles the request itself, any
 * other object goes to the scheduler and action manager kept here in two weak globals. Delayed
 * calls build on that routing: a delay and a call become one sequence, tagged with a number
 * derived from the selector's bytes and started through runAction. Cancelling, querying and timing
 * such a call are then lookups by that tag. A pair has to be installed before objects that are not
 * nodes can run anything.
 */
#include "engine/NSObjectScheduling.h"

#include <map>

#include "engine/QKActionInterval.h"
#include "engine/QKNode.h"
#include "platform/Log.h"

namespace {
// Weak, so that once the owner releases the pair these read as null and the operations below fall
// back to doing nothing.
WeakPtr<QKScheduler> gScheduler;
WeakPtr<QKActionManager> gManager;

// A node, whose own operations use the shared pair.
QKNode* asNode(Object* o) { return dynamic_cast<QKNode*>(o); }

QKActionManager* manager() { return gManager.get(); }
QKScheduler* scheduler() { return gScheduler.get(); }
}  // namespace

// ---- the private pair ---------------------------------------------------------------------

void NSObjectScheduling::setSchedulerActionManager(QKScheduler* s, QKActionManager* m) {
    gScheduler = s;
    gManager = m;
}

// The leading :: picks the file's helper; a plain scheduler() here would find this member itself
// and recurse without end.
QKScheduler* NSObjectScheduling::scheduler() { return ::scheduler(); }
QKActionManager* NSObjectScheduling::actionManager() { return manager(); }

QKAction* NSObjectScheduling::runAction(Object* receiver, QKAction* action) {
    if (!receiver || !action) return nullptr;
    // The node test comes before the manager lookup, so nodes can run actions even while no
    // private pair is installed.
    if (QKNode* n = asNode(receiver)) return n->runAction(action);
    QKActionManager* m = manager();
    if (!m) {
        QKLogOnce("actions of objects that are not nodes need the game scene's action manager; not run");
        return nullptr;
    }
    // The false means not paused: the action runs from the manager's next tick, since these
    // receivers have no running state to wait for.
    m->addActionTargetPaused(action, receiver, false);
    return action;
}

void NSObjectScheduling::stopAction(Object* receiver, QKAction* action) {
    if (!receiver) return;
    if (QKNode* n = asNode(receiver)) return n->stopAction(action);
    // The private manager is given the action alone; the receiver only decides which manager is
    // asked.
    if (QKActionManager* m = manager()) m->removeAction(action);
}

void NSObjectScheduling::stopActionByTag(Object* receiver, int tag) {
    if (!receiver) return;
    if (QKNode* n = asNode(receiver)) return n->stopActionByTag(tag);
    if (QKActionManager* m = manager()) m->removeActionByTagTarget(tag, receiver);
}

void NSObjectScheduling::stopAllActions(Object* receiver) {
    if (!receiver) return;
    if (QKNode* n = asNode(receiver)) return n->stopAllActions();
    if (QKActionManager* m = manager()) m->removeAllActionsFromTarget(receiver);
}

QKAction* NSObjectScheduling::getActionByTag(Object* receiver, int tag) {
    if (!receiver) return nullptr;
    if (QKNode* n = asNode(receiver)) return n->getActionByTag(tag);
    QKActionManager* m = manager();
    return m ? m->getActionByTagTarget(tag, receiver) : nullptr;
}

unsigned NSObjectScheduling::numberOfRunningActions(Object* receiver) {
    if (!receiver) return 0;
    if (QKNode* n = asNode(receiver)) return n->numberOfRunningActions();
    QKActionManager* m = manager();
    return m ? m->numberOfRunningActionsInTarget(receiver) : 0;
}

void NSObjectScheduling::scheduleInterval(Object* receiver, SEL_SCHEDULE sel, float seconds) {
    if (!receiver || !sel) return;
    if (QKNode* n = asNode(receiver)) return n->scheduleInterval(sel, seconds);
    // Without a pair the request is dropped, not queued: installing one later does not start it.
    if (QKScheduler* s = ::scheduler()) s->scheduleSelectorForTargetIntervalPaused(sel, receiver, seconds, false);
}

void NSObjectScheduling::scheduleUpdate(Object* receiver) {
    if (!receiver) return;
    if (QKNode* n = asNode(receiver)) return n->scheduleUpdate();
    // Priority 0 and not paused, for every receiver that is not a node.
    if (QKScheduler* s = ::scheduler()) s->scheduleUpdateForTargetPriorityPaused(receiver, 0, false);
}

void NSObjectScheduling::unschedule(Object* receiver, SEL_SCHEDULE sel) {
    if (!receiver || !sel) return;
    if (QKNode* n = asNode(receiver)) return n->unschedule(sel);
    if (QKScheduler* s = ::scheduler()) s->unscheduleSelectorForTarget(sel, receiver);
}

void NSObjectScheduling::unscheduleUpdate(Object* receiver) {
    if (!receiver) return;
    if (QKNode* n = asNode(receiver)) return n->unscheduleUpdate();
    if (QKScheduler* s = ::scheduler()) s->unscheduleUpdateForTarget(receiver);
}

void NSObjectScheduling::unscheduleAllSelectors(Object* receiver) {
    if (!receiver) return;
    if (QKNode* n = asNode(receiver)) return n->unscheduleAllSelectors();
    if (QKScheduler* s = ::scheduler()) s->unscheduleAllSelectorsForTarget(receiver);
}

// ---- selector tags ----------------------------------------------------------------------------

int qkSelectorTagForBytes(const void* bytes, size_t size) {
    // Handed out in order, far above the small tags that game code gives its actions.
    static std::map<std::string, int> tags;
    // Tags count up from here in order of first use: the first selector gets 0x51000000, the next
    // 0x51000001. They hold for this run of the program only, so they must not be stored.
    static int next = 0x51000000;
    // emplace leaves an existing entry alone and returns it, so a known selector keeps its tag and
    // next advances only for a new one.
    auto [it, added] = tags.emplace(std::string(static_cast<const char*>(bytes), size), next);
    if (added) ++next;
    return it->second;
}

// ---- delayed calls -------------------------------------------------------------------------------

namespace {
// Shared by all delayed calls. A negative delay counts as 0, and the call still goes through the
// action manager instead of running inside this function.
QKAction* runTagged(Object* receiver, QKFiniteTimeAction* call, int tag, float delay) {
    if (!receiver) return nullptr;
    auto seq = QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(delay < 0 ? 0 : delay).get(), call);
    // The tag belongs on the sequence, because that is what the manager holds and finds by tag; a
    // tag on the inner call would not be found.
    seq->setTag(tag);
    return NSObjectScheduling::runAction(receiver, seq.get());
}
}  // namespace

QKAction* runSelectorAfterDelay(Object* receiver, SEL_CallFunc sel, float delay) {
    if (!receiver || !sel) return nullptr;
    return runTagged(receiver, QKCallFunc::actionWithTargetSelector(receiver, sel).get(), qkSelectorTag(sel), delay);
}

QKAction* runSelectorWithObjectAfterDelay(Object* receiver, SEL_CallFuncO sel, Object* object, float delay) {
    if (!receiver || !sel) return nullptr;
    return runTagged(receiver, QKCallFuncO::actionWithTargetSelectorObject(receiver, sel, object).get(),
                     qkSelectorTag(sel), delay);
}

// The recorder comes back even when nothing could run the sequence, so a non-null result does not
// prove that the call will happen.
Ptr<QKCallFuncI> runInvocationWithSelectorTagAfterDelay(Object* receiver, int tag, float delay) {
    if (!receiver) return nullptr;
    auto recorder = QKCallFuncI::actionWithTarget(receiver);
    runTagged(receiver, recorder.get(), tag, delay);
    return recorder;
}

void stopSelectorTag(Object* receiver, int tag) { NSObjectScheduling::stopActionByTag(receiver, tag); }

bool isSelectorRunTag(Object* receiver, int tag) {
    // Pending simply means that the tagged sequence is still held for the receiver.
    return NSObjectScheduling::getActionByTag(receiver, tag) != nullptr;
}

float elapsedTimeForSelectorTag(Object* receiver, int tag) {
    // The cast also turns a missing action into null. A result of 0 can mean a call that has just
    // started as well as none at all; isSelectorRun tells them apart.
    auto* a = dynamic_cast<QKActionInterval*>(NSObjectScheduling::getActionByTag(receiver, tag));
    return a ? a->elapsed() : 0;
}
