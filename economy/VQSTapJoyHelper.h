// The offer-wall client's wrapper: connects with the application id and secret key of
// the settings file, and reports the character's first knock-out as a completed action.
// There is no offer-wall service here: both are written to the analytics log (without
// the key).
#pragma once

#include "platform/Object.h"

class VQSTapJoyHelper : public Object {
public:
    static VQSTapJoyHelper* sharedVQSTapJoyHelper();

    void start();
    void grumboKnockedOut(long value);
    bool isStarted() const { return started_; }
    bool isKnockOutReported() const { return knockOutReported_; }

    std::string className() const override { return "VQSTapJoyHelper"; }

private:
    bool started_ = false;
    bool knockOutReported_ = false;
};
