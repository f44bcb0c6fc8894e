/*
 * Hands each batch of touches first to the targeted delegates, one touch at a time, then gives
 * what nobody swallowed to the standard delegates as one set. The four event methods differ just
 * in the phase they pass to dispatch. Registration changes become Change records given to apply,
 * which carries them out at once or, while locked_ is above zero, queues them in pending_ for the
 * outermost dispatch to replay on its way out. The two handler lists therefore keep their size and
 * order while a dispatch walks them.
 */
#include "engine/QKTouchDispatcher.h"

#include <algorithm>

#include "platform/Log.h"

QKTouchDispatcher* QKTouchDispatcher::sharedDispatcher() {
    static QKTouchDispatcher* shared = new QKTouchDispatcher();
    return shared;
}

QKTouchDispatcher::QKTouchDispatcher() = default;
QKTouchDispatcher::~QKTouchDispatcher() = default;

// A cross-cast: the delegate interface does not derive from Object, so this yields null for a
// delegate that is not one, and apply then refuses to add it.
Ptr<Object> QKTouchDispatcher::holderOf(QKTouchDelegateProtocol* d) { return Ptr<Object>(dynamic_cast<Object*>(d)); }

void QKTouchDispatcher::insertByPriority(std::vector<Handler>& list, Handler h) {
    // upper_bound puts a newcomer behind its equals: 5 added to priorities 0, 5, 5, 10 lands just
    // before the 10.
    auto pos = std::upper_bound(list.begin(), list.end(), h.priority,
                                [](int p, const Handler& x) { return p < x.priority; });
    list.insert(pos, std::move(h));
}

size_t QKTouchDispatcher::standardDelegateCount() const { return standard_.size(); }
size_t QKTouchDispatcher::targetedDelegateCount() const { return targeted_.size(); }

// ---- registration ----------------------------------------------------------------------

void QKTouchDispatcher::addStandardDelegatePriority(QKStandardTouchDelegate* delegate, int priority) {
    if (!delegate) return;
    Change c(Change::AddStandard);
    c.delegate = delegate;
    c.holder = holderOf(delegate);
    c.standard = delegate;
    c.priority = priority;
    apply(std::move(c));
}

void QKTouchDispatcher::addTargetedDelegatePrioritySwallowsTouches(QKTargetedTouchDelegate* delegate, int priority,
                                                                   bool swallowsTouches) {
    if (!delegate) return;
    Change c(Change::AddTargeted);
    c.delegate = delegate;
    c.holder = holderOf(delegate);
    c.targeted = delegate;
    c.priority = priority;
    c.swallowsTouches = swallowsTouches;
    apply(std::move(c));
}

void QKTouchDispatcher::removeDelegate(QKTouchDelegateProtocol* delegate) {
    if (!delegate) return;
    Change c(Change::Remove);
    c.delegate = delegate;
    apply(std::move(c));
}

void QKTouchDispatcher::removeAllDelegates() { apply(Change(Change::RemoveAll)); }

void QKTouchDispatcher::setPriorityForDelegate(int priority, QKTouchDelegateProtocol* delegate) {
    if (!delegate) return;
    Change c(Change::SetPriority);
    c.delegate = delegate;
    c.priority = priority;
    apply(std::move(c));
}

void QKTouchDispatcher::apply(Change c) {
    auto same = [&](const Handler& h) { return h.delegate == c.delegate; };
    if (locked_ > 0) {
        // During a dispatch the lists stay as they are; a removed delegate only stops hearing.
        if (c.kind == Change::Remove || c.kind == Change::RemoveAll) {
            for (auto* list : {&standard_, &targeted_}) {
                for (Handler& h : *list) {
                    if (c.kind == Change::RemoveAll || same(h)) h.removed = true;
                }
            }
        }
        // Adds wait here too: growing a list could move the handlers that dispatch is holding by
        // reference.
        pending_.push_back(std::move(c));
        return;
    }
    switch (c.kind) {
        case Change::AddStandard:
        case Change::AddTargeted: {
            if (!c.holder) {
                QKLog("touch dispatcher: a delegate must be an Object; not added");
                return;
            }
            auto& list = c.kind == Change::AddStandard ? standard_ : targeted_;
            // Checked per kind, so one object may sit in both lists; a second add changes neither
            // its priority nor its swallowing.
            if (std::any_of(list.begin(), list.end(), same)) return;
            Handler h;
            h.holder = std::move(c.holder);
            h.delegate = c.delegate;
            h.standard = c.standard;
            h.targeted = c.targeted;
            h.priority = c.priority;
            h.swallowsTouches = c.swallowsTouches;
            insertByPriority(list, std::move(h));
            break;
        }
        case Change::Remove: {
            // Handlers go after both lists are updated: the last release may call back.
            std::vector<Handler> gone;
            for (auto* list : {&standard_, &targeted_}) {
                auto it = std::find_if(list->begin(), list->end(), same);
                if (it == list->end()) continue;
                gone.push_back(std::move(*it));
                list->erase(it);
            }
            break;
        }
        case Change::RemoveAll: {
            std::vector<Handler> gone;
            gone.swap(standard_);
            std::move(targeted_.begin(), targeted_.end(), std::back_inserter(gone));
            targeted_.clear();
            break;
        }
        case Change::SetPriority:
            for (auto* list : {&standard_, &targeted_}) {
                auto it = std::find_if(list->begin(), list->end(), same);
                // An unchanged priority is skipped so the handler keeps its place among equals; a
                // changed one goes behind those already at the new priority.
                if (it == list->end() || it->priority == c.priority) continue;
                // Moved whole, so the touches it has claimed stay with it.
                Handler h = std::move(*it);
                list->erase(it);
                h.priority = c.priority;
                insertByPriority(*list, std::move(h));
            }
            break;
    }
}

// ---- dispatching ---------------------------------------------------------------------------

void QKTouchDispatcher::dispatch(const QKTouchSet& touches, QKEvent* event, Phase phase) {
    if (!dispatchEvents_ || touches.empty()) return;
    // A callback could release the last other reference to the dispatcher, and its members are
    // still needed after the loops.
    Ptr<QKTouchDispatcher> self(this);
    ++locked_;

    QKTouchSet unswallowed(touches);
    for (const Ptr<QKTouch>& touch : touches) {
        for (Handler& h : targeted_) {  // the list does not change while locked
            if (h.removed) continue;
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = h.targeted->touchBeganWithEvent(touch.get(), event);
                // A delegate removed inside its own callback records no claim, yet its true answer
                // still counts for swallowing below.
                if (claimed && !h.removed) h.claimed.push_back(touch);
            } else {
                auto it = std::find(h.claimed.begin(), h.claimed.end(), touch);
                if (it != h.claimed.end()) {
                    claimed = true;
                    // Forgotten before the callback runs, so the iterator is not used after
                    // outside code had a chance to change the list.
                    if (phase == Phase::Ended || phase == Phase::Cancelled) h.claimed.erase(it);
                    switch (phase) {
                        case Phase::Moved: h.targeted->touchMovedWithEvent(touch.get(), event); break;
                        case Phase::Ended: h.targeted->touchEndedWithEvent(touch.get(), event); break;
                        case Phase::Cancelled: h.targeted->touchCancelledWithEvent(touch.get(), event); break;
                        case Phase::Began: break;
                    }
                }
            }
            // A claim without swallowing does not stop the touch: later targeted delegates get it
            // too and may claim it as well. A swallowed touch is kept from the standard delegates
            // on its moves and its end too, since claimed is worked out again in each phase.
            if (claimed && h.swallowsTouches) {
                std::erase(unswallowed, touch);
                break;
            }
        }
    }

    if (!unswallowed.empty()) {
        for (Handler& h : standard_) {
            // Tested afresh for each handler, as an earlier one in this same loop may have removed
            // it.
            if (h.removed) continue;
            switch (phase) {
                case Phase::Began: h.standard->touchesBeganWithEvent(unswallowed, event); break;
                case Phase::Moved: h.standard->touchesMovedWithEvent(unswallowed, event); break;
                case Phase::Ended: h.standard->touchesEndedWithEvent(unswallowed, event); break;
                case Phase::Cancelled: h.standard->touchesCancelledWithEvent(unswallowed, event); break;
            }
        }
    }

    // A callback may start a dispatch inside this one; the inner one leaves the queue alone, since
    // the outer loops are still walking the lists.
    if (--locked_ > 0) return;
    std::vector<Change> changes;
    // Taken out of pending_ first: applying a change may release a delegate whose destructor
    // dispatches again, and changes queued then must not alter the vector being walked.
    changes.swap(pending_);
    for (Change& c : changes) apply(std::move(c));
}

void QKTouchDispatcher::touchesBeganWithEvent(const QKTouchSet& touches, QKEvent* event) {
    dispatch(touches, event, Phase::Began);
}
void QKTouchDispatcher::touchesMovedWithEvent(const QKTouchSet& touches, QKEvent* event) {
    dispatch(touches, event, Phase::Moved);
}
void QKTouchDispatcher::touchesEndedWithEvent(const QKTouchSet& touches, QKEvent* event) {
    dispatch(touches, event, Phase::Ended);
}
void QKTouchDispatcher::touchesCancelledWithEvent(const QKTouchSet& touches, QKEvent* event) {
    dispatch(touches, event, Phase::Cancelled);
}
