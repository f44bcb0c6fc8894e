// What the floor of the mushrooms game tells and asks its controller.
#pragma once

class HXMushroomFloorDelegate {
public:
    virtual ~HXMushroomFloorDelegate() = default;
    virtual void grumboMissedMusroom() = 0;
    virtual int getGrumboFallCount() = 0;
};
