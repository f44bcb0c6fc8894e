// The claymore's controller: claymores are thrown like any trajectory item, several fingers
// at once; the first selection puts the starter box (HXClaymoreM18Button) on the game layer.
#pragma once

#include "items/framework/HXTrajectoryObjectController.h"

class HXClaymoreM18Controller : public HXTrajectoryObjectController {
public:
    bool initWithDictionary(const Dictionary* dict) override;
    std::string className() const override { return "HXClaymoreM18Controller"; }
};
