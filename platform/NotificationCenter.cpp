/*
 * Keeps registrations in one list under a mutex and calls handlers on the posting thread, in
 * registration order, with the mutex released. A post copies the matching entries first and
 * rechecks each just before its call, so removals made midway count and additions wait for the
 * next post. Entries are shared, so that copy outlives their erasure from the list.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::prune() {
    auto gone = [](const std::shared_ptr<Entry>& e) {
        if (e->removed || (e->hadObserver && e->observer.expired())) {
            // A post under way may still hold this entry, and the flag is how it learns of the
            // removal.
            e->removed = true;
            return true;
        }
        return false;
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), gone), entries_.end());
}

size_t NotificationCenter::addObserver(Object* observer, const std::string& name, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    prune();
    auto e = std::make_shared<Entry>();
    e->token = nextToken_++;
    e->observer = observer;
    // Tells a registration made without an observer, which stays until its token is removed, from
    // one whose observer has died; the weak handle is null in both.
    e->hadObserver = observer != nullptr;
    e->name = name;
    e->handler = std::move(handler);
    entries_.push_back(e);
    return e->token;
}

void NotificationCenter::removeObserver(Object* observer) {
    // Null would equal the empty handle of registrations made without an observer and remove them
    // all.
    if (!observer) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& e : entries_)
        if (e->observer.get() == observer) e->removed = true;
    prune();
}

void NotificationCenter::removeObserver(Object* observer, const std::string& name) {
    if (!observer) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& e : entries_)
        if (e->observer.get() == observer && e->name == name) e->removed = true;
    prune();
}

void NotificationCenter::removeObserverToken(size_t token) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& e : entries_)
        if (e->token == token) e->removed = true;
    prune();
}

void NotificationCenter::postNotificationName(const std::string& name, Value object, Ptr<Dictionary> userInfo) {
    Ptr<Notification> n = make<Notification>(name, std::move(object), std::move(userInfo));
    postNotification(n.get());
}

void NotificationCenter::postNotification(Notification* n) {
    if (!n) return;
    // Keeps the notification alive even if a handler drops the caller's last use of it.
    Ptr<Notification> hold(n);
    std::vector<std::shared_ptr<Entry>> reached;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        prune();
        for (auto& e : entries_)
            if (e->name.empty() || e->name == n->name()) reached.push_back(e);
    }
    for (auto& e : reached) {
        Handler handler;
        // Declared outside the locked block: if this becomes the observer's last use, its
        // destructor runs with the mutex free and may call removeObserver.
        Ptr<Object> observer;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Removed by an earlier handler of this post, or its observer is gone (or
            // being destroyed): not called.
            if (e->removed) continue;
            if (e->hadObserver) {
                observer = e->observer.lock();
                if (!observer) continue;
            }
            handler = e->handler;  // a copy: the handler may remove its own registration
        }
        if (handler) handler(n);
    }
}

size_t NotificationCenter::observerCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const std::shared_ptr<Entry>& e) {
        // Expired entries can linger until the next prune, so they are left out here.
        return !e->removed && !(e->hadObserver && e->observer.expired());
    }));
}
