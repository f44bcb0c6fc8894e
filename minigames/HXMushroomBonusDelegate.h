// What the restoring bonus of the mushrooms game asks its controller.
#pragma once

class HXMushroomBonusDelegate {
public:
    virtual ~HXMushroomBonusDelegate() = default;
    virtual int getGrumboFallCount() = 0;
};
