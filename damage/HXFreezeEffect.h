// The character's glaze of ice: the overlay effect named "Freeze" (z 290). The parts it
// marks are the frozen ones. A frozen limb is welded rigidly to the trunk (a weld joint
// of 0 Hz tagged as a freeze joint) and smokes with cold vapour; the freeze timer thaws
// everything when it runs out (fading the glaze off), and a thaw of duration 0 or a
// break shatters the glaze into "FreezerIce" pieces thrown outward.
#pragma once

#include <array>
#include <vector>

#include "damage/HXOverlayedGrumboEffect.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKScheduler.h"

class QKNode;
class HXGameObject;
class Notification;
class b2Joint;

// The user data of a freeze joint.
struct HXFreezeJointRecord {
    const char* name = "freezeJoint";
    int value = 0;
};

class HXFreezeEffect : public HXOverlayedGrumboEffect, public QKUpdatable {
public:
    static constexpr float kMaxFreezeTime = 15.0f;
    static constexpr float kFreezeTimeStep = 0.1f;
    static constexpr size_t kMaxIcePieces = 16;
    static constexpr float kIceSpeed = 20.0f;
    static constexpr const char* kIceDefinition = "FreezerIce";
    static constexpr const char* kVapourFile = "freezerEffect.plist";

    static Ptr<HXFreezeEffect> effectWithGrumboNameAndZOrder(NewGrumbo* grumbo, const std::string& name,
                                                             unsigned zOrder);
    // True for a weld joint made by a freeze.
    static bool isFreezeJoint(b2Joint* joint);

    HXFreezeEffect();
    ~HXFreezeEffect() override;
    bool initWithGrumboNameAndZOrder(NewGrumbo* grumbo, const std::string& name, unsigned zOrder) override;

    void playAddEffectSound() override;
    void addEffectOnGrumboPartWithDuration(b2Body* part, float duration) override;
    void addEffect() override;
    void removeEffectFromPartWithDuration(b2Body* part, float duration) override;
    void removeEffectWithDuration(float duration) override;

    void increaseFreezeTime();
    void setFreezeTime(float seconds) { timeToUnfreeze_ = seconds; }
    float freezeTime() const { return timeToUnfreeze_; }
    bool isPartFrozen(int part) const { return isPartEffected(part); }
    int frozenParts() const { return effectedPartsCount(); }
    int frozenPartsCount() const { return effectedPartsCount(); }

    // The next update thaws everything with that fade (0 shatters).
    void removeGlazeWithAnimationDuration(float duration);
    void removeGlaze() { removeGlazeWithAnimationDuration(0.1f); }
    void breakGlaze() { removeGlazeWithAnimationDuration(0); }
    // Frozen parts shatter at the next update: a torn-off part alone, an attached one
    // with the whole frozen, attached figure.
    void breakPart(b2Body* part);

    void update(float dt) override;
    void nitroIceDidSuicide(Notification* n);

    // The number of freeze joints on the part (0 or 1 normally).
    int freezeJointsOnPart(b2Body* part) const;
    // The burst of ice a part throws as it thaws (the overlay: the part's ice picture, or none).
    void playUnfreezeParticleEffectForPartAndSprite(int part, QKNode* overlay);
    size_t trackedIcePieces() const { return nitrogenIce_.size(); }
    HXGameObject* trackedIcePiece(size_t i) const;
    QKParticleSystem* vapourForPart(int part) const;
    size_t partsWaitingToBreak() const { return partsForBrakeWithoutAnimation_.size(); }
    float animationDuration() const { return animationDuration_; }

private:
    void ensureScheduled();
    QKParticleSystem* nitroSystem(int part);
    void stopVapour(int part);
    void destroyFreezeJointsOnPart(b2Body* part);

    float timeToUnfreeze_ = -0.01f;
    std::array<Ptr<QKParticleSystem>, kPartCount> nitroSystems_{};
    std::vector<WeakPtr<HXGameObject>> nitrogenIce_;
    float animationDuration_ = 1.0f;
    std::vector<b2Body*> partsForBrakeWithoutAnimation_;
    bool scheduled_ = false;
    bool observing_ = false;
};
