// Who hears that a power-up has taken effect (the power-up manager).
#pragma once

class HXPowerUpDelegate {
public:
    virtual ~HXPowerUpDelegate() = default;
    virtual void powerUpDidActivated() = 0;
};
