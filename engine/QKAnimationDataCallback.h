// A timed message of a skeletal animation: when the animation's phase passes the time,
// the message name goes to the animated node's delegate.
#pragma once

#include <string>

#include "platform/Value.h"

class QKAnimationDataCallback : public Object {
public:
    QKAnimationDataCallback() = default;
    bool initWithTimeMessage(float time, const std::string& message);
    static Ptr<QKAnimationDataCallback> callbackWithTimeMessage(float time, const std::string& message);

    // "Time" and "Message"; false, with a log line, for a time that is not finite.
    bool initWithPlistRepresentation(const Dictionary* plist);
    static Ptr<QKAnimationDataCallback> dataCallbackWithPlistRepresentation(const Dictionary* plist);
    Ptr<Dictionary> plistRepresentation() const;

    float time() const { return time_; }
    void setTime(float t) { time_ = t; }
    const std::string& message() const { return message_; }
    void setMessage(const std::string& m) { message_ = m; }
    // −1, 0 or 1 as this time is lower than, equal to or higher than the other's.
    int compare(const QKAnimationDataCallback* other) const;

private:
    float time_ = 0;
    std::string message_;
};
