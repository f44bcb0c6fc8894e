/*
 * Builds the character's flags and answers lookups by key. initWithGrumbo must come before
 * initializeFlags, because each flag is given the character as it is made. Flags reach one another
 * through getFlagByKey when their hooks run, so one raise can travel through several entries of
 * the table. The table owns the flags, while the manager and the flags refer to the character only
 * weakly, so neither keeps it alive.
 */
#include "character/HXGrumboFlagsManager.h"

#include "character/HXGrumboFlagBodyFixedRotation.h"
#include "character/HXGrumboFlagDisableAccelerometr.h"
#include "character/HXGrumboFlagDisableAdditionGravity.h"
#include "character/HXGrumboFlagDisableAllReturnTorque.h"
#include "character/HXGrumboFlagDisableArmLeftReturnTorque.h"
#include "character/HXGrumboFlagDisableArmRightReturnTorque.h"
#include "character/HXGrumboFlagDisableArmsReturnTorque.h"
#include "character/HXGrumboFlagDisableGroundCollision.h"
#include "character/HXGrumboFlagDisableGroundCollisionBottom.h"
#include "character/HXGrumboFlagDisableGroundCollisionLeft.h"
#include "character/HXGrumboFlagDisableGroundCollisionReaction.h"
#include "character/HXGrumboFlagDisableGroundCollisionRight.h"
#include "character/HXGrumboFlagDisableGroundCollisionTop.h"
#include "character/HXGrumboFlagDisableLegLeftReturnTorque.h"
#include "character/HXGrumboFlagDisableLegRightReturnTorque.h"
#include "character/HXGrumboFlagDisableLegsReturnTorque.h"
#include "character/HXGrumboFlagDisableReturnForces.h"
#include "character/HXGrumboFlagDisableReturnTorque.h"
#include "character/HXGrumboFlagDisableShake.h"
#include "character/HXGrumboFlagDisassembled.h"
#include "character/HXGrumboFlagDrunken.h"
#include "character/HXGrumboFlagElectroshoking.h"
#include "character/HXGrumboFlagHeadFixedRotation.h"
#include "character/HXGrumboFlagHideGrumbo.h"
#include "character/HXGrumboFlagIdle.h"
#include "character/HXGrumboFlagInactivitySpeechDisabled.h"
#include "character/HXGrumboFlagOutOfScreen.h"
#include "character/HXGrumboFlagSpeechDisabled.h"
#include "character/NewGrumbo.h"

bool HXGrumboFlagsManager::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    return grumbo != nullptr;
}

// The body is here and not in the header, so only this file can add flags.
template <class T>
void HXGrumboFlagsManager::addFlag(const char* key) {
    Ptr<T> flag = HXGrumboFlag::flagWithGrumbo<T>(grumbo_.get());
    flag->setKey(key);
    // The map serves lookups and sorts by key text; the list keeps the order of adding. A key
    // added twice would replace its flag in the map but appear twice in the list.
    flags_[key] = flag;
    keys_.emplace_back(key);
}

void HXGrumboFlagsManager::initializeFlags() {
    // A second pass would replace the flags with new ones at a count of 0, while holders still
    // held the old ones.
    if (!flags_.empty()) return;
    addFlag<HXGrumboFlagIdle>(kHXFlagIdle);
    addFlag<HXGrumboFlagInactivitySpeechDisabled>(kHXFlagDisableInactivitySpeech);
    addFlag<HXGrumboFlagSpeechDisabled>(kHXFlagDisableSpeech);
    // With all flags down, raising this one holds DisableReturnTorque, whose hook holds Idle. The
    // counts then settle from the inside out: Idle reaches 1, then DisableReturnTorque, then this
    // flag.
    addFlag<HXGrumboFlagDisableReturnForces>(kHXFlagDisableReturnForces);
    addFlag<HXGrumboFlagDisableAdditionGravity>(kHXFlagDisableAdditionGravity);
    addFlag<HXGrumboFlagDisableReturnTorque>(kHXFlagDisableReturnTorque);
    addFlag<HXGrumboFlagDisableLegsReturnTorque>(kHXFlagDisableLegsReturnTorque);
    addFlag<HXGrumboFlagDisableLegRightReturnTorque>(kHXFlagDisableLegRightReturnTorque);
    addFlag<HXGrumboFlagDisableLegLeftReturnTorque>(kHXFlagDisableLegLeftReturnTorque);
    addFlag<HXGrumboFlagDisableArmRightReturnTorque>(kHXFlagDisableArmRightReturnTorque);
    addFlag<HXGrumboFlagDisableArmLeftReturnTorque>(kHXFlagDisableArmLeftReturnTorque);
    addFlag<HXGrumboFlagDisableArmsReturnTorque>(kHXFlagDisableArmsReturnTorque);
    // Despite the key, raising this leaves the other torque flags as they are, since its class has
    // no hooks.
    addFlag<HXGrumboFlagDisableAllReturnTorque>(kHXFlagDisableAllReturnTorque);
    addFlag<HXGrumboFlagDrunken>(kHXFlagDrunken);
    addFlag<HXGrumboFlagElectroshoking>(kHXFlagElectroshoking);
    addFlag<HXGrumboFlagDisassembled>(kHXFlagDisassembled);
    addFlag<HXGrumboFlagOutOfScreen>(kHXFlagOutOfScreen);
    addFlag<HXGrumboFlagDisableShake>(kHXFlagDisableShake);
    addFlag<HXGrumboFlagDisableGroundCollisionReaction>(kHXFlagDisableGroundCollisionReaction);
    // It can be added before the four side flags it holds, because their keys are looked up when
    // it is raised, not here.
    addFlag<HXGrumboFlagDisableGroundCollision>(kHXFlagDisableGroundCollision);
    addFlag<HXGrumboFlagDisableGroundCollisionTop>(kHXFlagDisableGroundCollisionTop);
    addFlag<HXGrumboFlagDisableGroundCollisionBottom>(kHXFlagDisableGroundCollisionBottom);
    addFlag<HXGrumboFlagDisableGroundCollisionRight>(kHXFlagDisableGroundCollisionRight);
    addFlag<HXGrumboFlagDisableGroundCollisionLeft>(kHXFlagDisableGroundCollisionLeft);
    addFlag<HXGrumboFlagBodyFixedRotation>(kHXFlagBodyFixedRotation);
    addFlag<HXGrumboFlagHeadFixedRotation>(kHXFlagHeadFixedRotation);
    addFlag<HXGrumboFlagDisableAccelerometr>(kHXFlagDisableAccelerometr);
    addFlag<HXGrumboFlagHideGrumbo>(kHXFlagHideGrumbo);
}

HXGrumboFlag* HXGrumboFlagsManager::getFlagByKey(const std::string& key) const {
    auto it = flags_.find(key);
    // The pointer is borrowed; the table keeps the reference.
    return it == flags_.end() ? nullptr : it->second.get();
}

bool HXGrumboFlagsManager::isFlagRaised(const std::string& key) const {
    HXGrumboFlag* flag = getFlagByKey(key);
    // An unknown key and a flag that is down both give false, so a mistyped key goes unnoticed
    // here; getFlagByKey tells them apart.
    return flag && flag->isRaised();
}
