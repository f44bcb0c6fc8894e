#include "economy/progression/HXPowerUp.h"

void HXPowerUp::activate() {
    if (HXPowerUpDelegate* d = delegate()) d->powerUpDidActivated();
}
