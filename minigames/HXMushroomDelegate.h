// What a mushroom of the mushrooms game asks and tells its controller.
#pragma once

class HXMushroom;

class HXMushroomDelegate {
public:
    virtual ~HXMushroomDelegate() = default;
    // YES when the trample counts (the doll is falling).
    virtual bool mushroomTrampled(HXMushroom* mushroom) = 0;
    virtual void mushroomRemoved(HXMushroom* mushroom) = 0;
    // Misses so far, 0 to 4.
    virtual int getGrumboFallCount() = 0;
    virtual void showSmokeForMushrooms(HXMushroom* mushroom) = 0;
};
