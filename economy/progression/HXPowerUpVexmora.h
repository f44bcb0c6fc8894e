// The blood power-up (type 5): while it runs the character bleeds red whatever blood the
// player chose; at its end the player's blood comes back, or the one chosen meanwhile (the
// blood switcher announces a choice made while this power-up runs instead of switching).
#pragma once

#include "damage/HXBloodSwitcher.h"
#include "economy/progression/HXPowerUp.h"

class HXPowerUpVexmora : public HXPowerUp {
public:
    ~HXPowerUpVexmora() override;
    bool init() override;
    void activate() override;
    void deactivate() override;
    // From the announced name; red for a name the switcher does not know.
    void setOldBloodType(const std::string& name);
    tBloodType oldBloodType() const { return oldBloodType_; }
    nlohmann::json dumpJson() const override;

private:
    tBloodType oldBloodType_ = kBloodTypeRed;
};
