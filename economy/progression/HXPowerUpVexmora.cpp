/*
 * Puts red blood in place of the current type on activation and applies the kept type on
 * deactivation. The kept type is shared with a notification observer registered in init(), which
 * replaces it when another type is announced, without applying it.
 */
#include "economy/progression/HXPowerUpVexmora.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"

// The centre drops the observation with this object (which may outlive the centre at the end
// of the program, so it is not reached for here).
HXPowerUpVexmora::~HXPowerUpVexmora() = default;

bool HXPowerUpVexmora::init() {
    type_ = 5;
    NotificationCenter::defaultCenter().addObserver(this, kHXBloodSwitcherChangeBloodType,
                                                    [this](Notification* n) { setOldBloodType(n->object().str()); });
    return true;
}

void HXPowerUpVexmora::activate() {
    HXBloodSwitcher* blood = HXBloodSwitcher::sharedBloodSwitcher();
    // Read before red is applied; the other way round red itself would be kept and come back at
    // the end.
    oldBloodType_ = blood->currentBloodType();
    blood->applyBlood(kBloodTypeRed);
    HXPowerUp::activate();
}

void HXPowerUpVexmora::deactivate() {
    HXBloodSwitcher::sharedBloodSwitcher()->applyBlood(oldBloodType_);
    HXPowerUp::deactivate();
}

void HXPowerUpVexmora::setOldBloodType(const std::string& name) {
    const std::optional<tBloodType> type = HXBloodSwitcher::bloodTypeForName(name);
    // An unknown name is not ignored: it overwrites the type kept so far with red.
    if (!type) QKLog("blood power-up: no blood type is named \"%s\"; red comes back at the end", name.c_str());
    oldBloodType_ = type.value_or(kBloodTypeRed);
}

nlohmann::json HXPowerUpVexmora::dumpJson() const {
    return {{"keptBloodType", HXBloodSwitcher::nameForBloodType(oldBloodType_)},
            {"bloodType", HXBloodSwitcher::nameForBloodType(HXBloodSwitcher::sharedBloodSwitcher()->currentBloodType())}};
}
