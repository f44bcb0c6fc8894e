// What the fireworks game's pause menu asks of its controller.
#pragma once

class HXFireworksMenuDelegate {
public:
    virtual ~HXFireworksMenuDelegate() = default;
    virtual void closeGame() = 0;
    virtual void resumeGame() = 0;
    virtual void restartGame() = 0;
    virtual void menuHideActionStopped() = 0;
    virtual void menuShowActionStopped() = 0;
};
