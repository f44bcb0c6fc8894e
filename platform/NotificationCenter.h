// Broadcast notifications by name. Observers are held weakly (a freed observer is
// never called); posting while observers are added or removed is safe: a post
// reaches the observers registered when it began and still registered when reached.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Value.h"

class Notification : public Object {
public:
    Notification(std::string name, Value object, Ptr<Dictionary> userInfo)
        : name_(std::move(name)), object_(std::move(object)), userInfo_(std::move(userInfo)) {}
    const std::string& name() const { return name_; }
    const Value& object() const { return object_; }
    Dictionary* userInfo() const { return userInfo_.get(); }

private:
    std::string name_;
    Value object_;
    Ptr<Dictionary> userInfo_;
};

class NotificationCenter {
public:
    using Handler = std::function<void(Notification*)>;
    static NotificationCenter& defaultCenter();

    // Observer: the object on whose behalf the handler runs (held weakly); the handler
    // is dropped when the observer is destroyed. Name "" observes every name.
    // Answers a token for removing this one registration.
    size_t addObserver(Object* observer, const std::string& name, Handler handler);
    void removeObserver(Object* observer);                          // every registration of it
    void removeObserver(Object* observer, const std::string& name);
    void removeObserverToken(size_t token);

    void postNotificationName(const std::string& name, Value object = {}, Ptr<Dictionary> userInfo = nullptr);
    void postNotification(Notification* n);

    size_t observerCount() const;

private:
    struct Entry {
        size_t token;
        WeakPtr<Object> observer;
        bool hadObserver;
        std::string name;
        Handler handler;
        bool removed = false;
    };
    void prune();  // drops the registrations of destroyed observers (lock held)

    mutable std::mutex mutex_;  // handlers run without it, so they may add, remove and post
    std::vector<std::shared_ptr<Entry>> entries_;
    size_t nextToken_ = 1;
};
