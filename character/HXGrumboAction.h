// One action of the character (idle, cough, vomit ...) run by the action manager.
#pragma once

#include "platform/Object.h"

class HXGrumboAction : public Object {
public:
    virtual void applicationBecomesActive(bool active) {}
};
