// A blob of super glue on the stage: a data-driven object the registry keeps. Selecting the
// freezer clears every blob off the field.
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXSuperGlue : public HXSimpleObject {
public:
    std::string className() const override { return "HXSuperGlue"; }
};
