// What the mushrooms game's money drop asks its controller.
#pragma once

class HXMushroomMoneyDelegate {
public:
    virtual ~HXMushroomMoneyDelegate() = default;
    virtual int getGrumboScore() = 0;
};
