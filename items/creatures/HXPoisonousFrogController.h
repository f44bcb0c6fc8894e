// The frog figure's item: a tap places a frog, as the object-create controller does.
#pragma once

#include "items/framework/HXObjectCreateController.h"

class HXPoisonousFrogController : public HXObjectCreateController {
public:
    std::string className() const override { return "HXPoisonousFrogController"; }
};
