/*
 * Stores a phase and a message name, and converts the pair to and from a property list. The plist
 * factory answers null when the reading is refused, whereas callbackWithTimeMessage takes its
 * arguments unchecked.
 */
#include "engine/QKAnimationDataCallback.h"

#include <cmath>

#include "platform/Log.h"

bool QKAnimationDataCallback::initWithTimeMessage(float time, const std::string& message) {
    time_ = time;
    message_ = message;
    return true;
}

Ptr<QKAnimationDataCallback> QKAnimationDataCallback::callbackWithTimeMessage(float time, const std::string& message) {
    auto c = make<QKAnimationDataCallback>();
    c->initWithTimeMessage(time, message);
    return c;
}

bool QKAnimationDataCallback::initWithPlistRepresentation(const Dictionary* plist) {
    if (!plist) {
        QKLog("animation callback: not a dictionary");
        return false;
    }
    time_ = plist->floatValueForKeyDefaultValue("Time", 0);
    // The message is read before the time is checked so that the log line below can name the
    // callback.
    message_ = plist->stringValueForKeyDefaultValue("Message", "");
    // A NaN would compare as equal to every other time in compare and so spoil a sorted order.
    if (!std::isfinite(time_)) {
        QKLog("animation callback \"%s\": its time is not a finite number", message_.c_str());
        return false;
    }
    return true;
}

Ptr<QKAnimationDataCallback> QKAnimationDataCallback::dataCallbackWithPlistRepresentation(const Dictionary* plist) {
    auto c = make<QKAnimationDataCallback>();
    return c->initWithPlistRepresentation(plist) ? c : nullptr;
}

Ptr<Dictionary> QKAnimationDataCallback::plistRepresentation() const {
    auto d = Dictionary::create();
    d->setObjectForKey(Value(time_), "Time");
    d->setObjectForKey(Value(message_), "Message");
    return d;
}

int QKAnimationDataCallback::compare(const QKAnimationDataCallback* other) const {
    // A null other counts as time 0: against it, a callback at 0.5 answers 1 and one at 0 answers
    // 0.
    const float o = other ? other->time_ : 0;
    return time_ < o ? -1 : (time_ > o ? 1 : 0);
}
