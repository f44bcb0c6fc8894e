// The TNT item's controller: charges are thrown like any trajectory item; each selection of
// the item adds a plunger (HXTNTButton) to the game layer.
#pragma once

#include "items/framework/HXTrajectoryObjectController.h"

class HXTNTController : public HXTrajectoryObjectController {
public:
    bool initWithDictionary(const Dictionary* dict) override;
    std::string className() const override { return "HXTNTController"; }
};
