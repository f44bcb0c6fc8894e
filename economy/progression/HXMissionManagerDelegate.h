// Who hears of completed missions (the player state): the missions completed by one
// message, in slot order, and the info with the missions before and after the
// replacement and the replacements, under the keys below.
#pragma once

#include "platform/Value.h"

inline constexpr const char* kHXMissionManagerDelegateInfoKeyOldMissions = "kHXMissionManagerDelegateInfoKeyOldMissions";
inline constexpr const char* kHXMissionManagerDelegateInfoKeyNewMissions = "kHXMissionManagerDelegateInfoKeyNewMissions";
inline constexpr const char* kHXMissionManagerDelegateInfoKeyAddedMissions = "kHXMissionManagerDelegateInfoKeyAddedMissions";

class HXMissionManagerDelegate {
public:
    virtual ~HXMissionManagerDelegate() = default;
    virtual void missionsCompletedWithInfo(Array* completed, Dictionary* info) = 0;
};
