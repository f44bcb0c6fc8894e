// The power-up manager as the power-up menu sees it.
#pragma once

class HXPowerUpMenuDelegate {
public:
    virtual ~HXPowerUpMenuDelegate() = default;
    virtual int currentPowerupType() = 0;
    virtual bool pushPowerUpWithType(int type) = 0;
    virtual unsigned curretnPowerUpQuantity() = 0;
    virtual float currentPowerUpTime() = 0;
    virtual bool powerUpAvailable(int type) = 0;
    virtual void startBlockingTouches() = 0;
    virtual void unblockTouches() = 0;
};
