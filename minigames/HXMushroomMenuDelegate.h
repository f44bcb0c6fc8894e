// What the mushrooms game's pause menu asks of its controller.
#pragma once

class HXMushroomMenuDelegate {
public:
    virtual ~HXMushroomMenuDelegate() = default;
    virtual void closeGame() = 0;
    virtual void resumeGame() = 0;
    virtual void menuHideActionStopped() = 0;
    virtual void menuShowActionStopped() = 0;
};
