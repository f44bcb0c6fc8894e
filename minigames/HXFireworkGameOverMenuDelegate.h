// What the game-over menu asks of the game that owns it.
#pragma once

class HXFireworkGameOverMenuDelegate {
public:
    virtual ~HXFireworkGameOverMenuDelegate() = default;
    virtual void closeGame() = 0;
    virtual void restartGame() = 0;
};
