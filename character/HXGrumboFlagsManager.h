// The character's table of flags: one counted flag per key, made once with the
// character and kept for its life. Holders look flags up by these keys (spelled as
// the game has always spelled them) and hold them through an HXFlagsHandler.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "character/HXGrumboFlag.h"
#include "platform/Object.h"

class NewGrumbo;

inline constexpr const char* kHXFlagIdle = "Idle";
inline constexpr const char* kHXFlagDisableInactivitySpeech = "DisableInactivitySpeech";
inline constexpr const char* kHXFlagDisableSpeech = "DisableSpeech";
inline constexpr const char* kHXFlagDisableReturnForces = "DisableReturnForces";
inline constexpr const char* kHXFlagDisableAdditionGravity = "DisableAdditionGravity";
inline constexpr const char* kHXFlagDisableReturnTorque = "DisableReturnTorque";
inline constexpr const char* kHXFlagDisableLegsReturnTorque = "DisableLegsReturnTorque";
inline constexpr const char* kHXFlagDisableLegRightReturnTorque = "DisableLegRightReturnTorque";
inline constexpr const char* kHXFlagDisableLegLeftReturnTorque = "DisableLegLeftReturnTorque";
inline constexpr const char* kHXFlagDisableArmRightReturnTorque = "DisableArmRightReturnTorque";
inline constexpr const char* kHXFlagDisableArmLeftReturnTorque = "DisableArmLeftReturnTorque";
inline constexpr const char* kHXFlagDisableArmsReturnTorque = "DisableArmsReturnTorque";
inline constexpr const char* kHXFlagDisableAllReturnTorque = "DisableAllReturnTorque";
inline constexpr const char* kHXFlagDrunken = "Drunken";
inline constexpr const char* kHXFlagElectroshoking = "Electrodhoking";
inline constexpr const char* kHXFlagDisassembled = "Disassembled";
inline constexpr const char* kHXFlagOutOfScreen = "OutOfScreen";
inline constexpr const char* kHXFlagDisableShake = "DisableShake";
inline constexpr const char* kHXFlagDisableGroundCollisionReaction = "DisableGroundCollisionReaction";
inline constexpr const char* kHXFlagDisableGroundCollision = "DisableGroundCollision";
inline constexpr const char* kHXFlagDisableGroundCollisionTop = "DisableGroundCollisionTop";
inline constexpr const char* kHXFlagDisableGroundCollisionBottom = "DisableGroundCollisionBottom";
inline constexpr const char* kHXFlagDisableGroundCollisionRight = "DisableGroundCollisionRight";
inline constexpr const char* kHXFlagDisableGroundCollisionLeft = "DisableGroundCollisionLeft";
inline constexpr const char* kHXFlagBodyFixedRotation = "BodyFixedRotation";
inline constexpr const char* kHXFlagHeadFixedRotation = "HeadFixedRotation";
inline constexpr const char* kHXFlagDisableAccelerometr = "DisableAccelerometr";
inline constexpr const char* kHXFlagHideGrumbo = "HideGrumbo";

class HXGrumboFlagsManager : public Object {
public:
    HXGrumboFlagsManager() = default;
    ~HXGrumboFlagsManager() override = default;
    bool initWithGrumbo(NewGrumbo* grumbo);
    // Makes the 28 flags (once).
    void initializeFlags();

    // Null for a key not in the table.
    HXGrumboFlag* getFlagByKey(const std::string& key) const;
    // False for a key not in the table.
    bool isFlagRaised(const std::string& key) const;

    // The keys in table order.
    const std::vector<std::string>& keys() const { return keys_; }
    NewGrumbo* grumbo() const { return grumbo_.get(); }

private:
    template <class T>
    void addFlag(const char* key);

    WeakPtr<NewGrumbo> grumbo_;
    std::map<std::string, Ptr<HXGrumboFlag>> flags_;
    std::vector<std::string> keys_;
};
