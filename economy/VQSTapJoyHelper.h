// The game's side of the offer-wall service: start connects the offer-wall client with
// the settings' application id and secret key; grumboKnockedOut reports the character's
// first knock-out ever as a completed action. A failed connection is only logged: the
// game goes on, and a later report is still handed to the client. One instance for the
// process, made under a lock on first use.
#pragma once

#include "platform/Object.h"

class Notification;

class VQSTapJoyHelper : public Object {
public:
    static VQSTapJoyHelper* sharedVQSTapJoyHelper();
    VQSTapJoyHelper();
    ~VQSTapJoyHelper() override;

    void start();
    // The persistent knock-out count; 1 reports the first knock-out, any other does nothing.
    void grumboKnockedOut(long value);
    void tapJoySuccess(Notification* n);
    void tapJoyFailed(Notification* n);
    void refresh() {}
    void currencyEarned(Notification*) {}

    bool isKnockOutReported() const { return knockOutReported_; }
    std::string className() const override { return "VQSTapJoyHelper"; }

private:
    bool knockOutReported_ = false;  // in this run
};
