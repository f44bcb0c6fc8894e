// What the fish-slapping game's pause menu asks of its controller.
#pragma once

class HXSpankMenuDelegate {
public:
    virtual ~HXSpankMenuDelegate() = default;
    virtual void closeGame() = 0;
    virtual void resumeGame() = 0;
    virtual void menuHideActionStopped() = 0;
};
