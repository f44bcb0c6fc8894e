// The rag doll on the stage. A node that owns six bodies (trunk, head, two arms, two
// legs) held to the trunk by two distance joints each, a sprite stack per body, and
// the companions that give it a face, a voice, actions, flags, effects and touch
// handles. The game scene makes exactly one, adds it to the game layer at z 400,
// registers it and keeps it in the player state; everybody else reaches it through
// mainCharacter().
//
// Units: bodies, joints and forces in metres, seconds and radians; nodes in points.
// Bodies and joints are made and destroyed through the physics world (HXPhysicsWorld),
// so its queue and goodbyes apply; a part that is torn off keeps its body, moved out
// of sight, and its joints are rebuilt on waking up or a reset.
//
// Health: applyDamageFromElementCategory spends the total health (2100) and knocks the
// doll out when it falls below 0; applyDamageForPartDestroyable spends the per-part
// pools that decide bruises and, while knocked out, tearing parts off. A knocked-out
// doll ignores damage, lies dead and wakes up whole after its time.
#pragma once

#include <box2d/box2d.h>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "character/HXFlagsHandler.h"
#include "core/HXCollisionHandlerDelegate.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "engine/QKSprite.h"
#include "engine/QKNode.h"
#include "platform/Geometry.h"
#include "platform/Value.h"

class QKSprite;
class QKParticleSystem;
class QKRenderTexture;
class HXPhysicsWorld;
struct GameObjectData;
class HXGrumboFlagsManager;
class HXGrumboSpeech;
class HXGrumboFace;
class HXGrumboActionManager;
class HXGrumboParticleEffect;
class HXGrumboTouchHandler;
class HXShadow;
class HXGrumboSpriteReplacer;
class HXGrumboEffectSpritesHandler;
class HXGrumboCutHandler;
class HXGrumboDamageHandler;
class HXGrumboRopes;
class HXGrumboPartsCopiesCache;
class HXSnowEffect;
class HXOldSnowEffect;
class HXHittingUpEffect;
class HXElectroShockEffect;
class HXGrumboBubbleEffect;
class HXLaserEffect;
class HXPressEffect;
class HXStinkyGasEffect;
class HXPoisonEffect;
class HXAlcoholEffect;
class HXOverlayedGrumboEffect;
class HXFreezeEffect;
class HXAcidEffect;

// The part index: every place that names a part by number uses these.
using tGrumboPart = int;
enum : int {
    kGrumboPartBody = 0,
    kGrumboPartHead = 1,
    kGrumboPartRightArm = 2,
    kGrumboPartLeftArm = 3,
    kGrumboPartRightLeg = 4,
    kGrumboPartLeftLeg = 5,
    kGrumboPartsCount = 6,
};

// Damage categories shared by the items.
inline constexpr const char* kHXDamageCategoryObjects = "Objects";
inline constexpr const char* kHXDamageCategoryColdWeapons = "ColdWeapons";
inline constexpr const char* kHXDamageCategoryExplosives = "Explosives";
inline constexpr const char* kHXDamageCategoryEmbarrassing = "Embarrassing";
inline constexpr const char* kHXDamageCategoryBeingCut = "BeingCut";

// Posted (object null) when the doll is knocked out.
inline constexpr const char* kGrumboKnockoutNotification = "GrumboKnockout";
inline constexpr const char* kGrumboBigHeadNotification = "GrumboBigHeadNotification";

// The record each part body's GameObjectData keeps as its userInfo.
struct GrumboPartInfo {
    tGrumboPart partIndex = 0;
    int ordinal = 0;  // head 1, trunk 2, left arm 3, right arm 4, left leg 5, right leg 6
    HXSnowEffect* snow = nullptr;        // owned by the character's snowEffects
    HXOldSnowEffect* oldSnow = nullptr;  // the same
    Object* extraParticles = nullptr;    // a third holder of stuck particles; not owned
};

// The record of every character fixture (type 4, "GrumboFixture").
struct GrumboFixtureData {
    int32_t type = 4;
    const char* name = "GrumboFixture";
    int32_t zero = 0;
    int32_t unused = 0;
};

// The six symbolic names in the walking order head, left leg, right leg, left arm,
// right arm, trunk; and symbolic name -> placeholder frame.
const std::vector<std::string>& HXGrumboPartSymbolicNames();
const std::map<std::string, std::string>& HXGrumboPartPlaceholderFrames();

class NewGrumbo : public QKNode, public HXCollisionHandlerDelegate, public HXDestructionListenerProtocol {
public:
    // Body geometry (metres) and tuning shared with tests and the wardrobe.
    static constexpr float kStartY = 12.0625f;
    static constexpr float kFullHealth = 2100.0f;
    static constexpr float kJointAnchorScale = 2.9f;
    static constexpr float kJointLength = 0.15625f;
    static constexpr float kJointFrequency = 7.0f;
    static constexpr float kJointDamping = 0.99f;
    static constexpr float kKnockOutTime = 15.0f;
    static constexpr float kHeadRadius = 1.540625f;
    static constexpr float kTrashAnimationTime = 0.5f;

    // The character the player state keeps; null before the game scene made it.
    static NewGrumbo* mainCharacter();
    // The character a part body belongs to, or null.
    static NewGrumbo* grumboForPart(const b2Body* body);

    static Ptr<NewGrumbo> node();
    NewGrumbo();
    ~NewGrumbo() override;
    // Builds the doll in the live physics world (HXWorld); false without one.
    bool init();

    void onEnter() override;
    void onExit() override;
    // Replaces the node's own visibility: shows or hides every part (the node stays visible).
    void setVisible(bool visible) override;
    std::string description() const override;

    // ---- parts and look-ups ----------------------------------------------------
    b2Body* body() const { return parts_[kGrumboPartBody]; }
    b2Body* head() const { return parts_[kGrumboPartHead]; }
    b2Body* rightArm() const { return parts_[kGrumboPartRightArm]; }
    b2Body* leftArm() const { return parts_[kGrumboPartLeftArm]; }
    b2Body* rightLeg() const { return parts_[kGrumboPartRightLeg]; }
    b2Body* leftLeg() const { return parts_[kGrumboPartLeftLeg]; }
    // Null outside 0 to 5.
    b2Body* getPartBodyForType(int index) const;
    // 0 for a body that is not a part.
    tGrumboPart getPartTypeForBodyPart(const b2Body* body) const;
    // True for one of the six bodies.
    bool isGrumboPart(const b2Body* body) const;
    b2Body* getPartForSymbolicName(const std::string& name) const;
    // "" for a body that is not a part.
    std::string getSymbolicNameForPart(const b2Body* body) const;
    QKSprite* getSpriteForPart(const b2Body* body) const;
    QKSprite* getMainSpriteForPart(const b2Body* body) const { return body ? getSpriteForPart(body) : nullptr; }
    QKSprite* getSpriteForPartName(const std::string& name) const;
    // Head, left leg, right leg, left arm, right arm, trunk.
    void enumerateGrumboPartsUsingBlock(const std::function<void(b2Body*)>& block) const;
    void enumerateGrumboPartsSpritesUsingBlock(const std::function<void(QKSprite*)>& block) const;
    b2Body* getNearestGrumboPart(const b2Vec2& point) const;
    bool queryAABB(const b2AABB& box) const;
    bool isGrumboOnGround() const;
    bool legsDisabled() const;
    bool isJointDestroyedForPart(const b2Body* body) const;
    bool isGrumboHasDisassembledParts() const;
    bool isAllGrumboJointsDestroyed() const;
    // The part's two distance joints (null when gone), by part index.
    b2DistanceJoint* partJoint(tGrumboPart part, int which) const;
    b2Fixture* normalHeadFixture() const { return normalHeadFixture_; }
    b2Fixture* createHeadFixtureForScale(float scale);
    // Fixed rotation and a mass-data reset (the fixed-rotation flags).
    void setPartFixedRotation(b2Body* part, bool fixed);

    // ---- joints -----------------------------------------------------------------
    void initGrumboJoints();
    void initArmJoints();
    void initLegJoints();
    void initHeadJoint();
    void initRARMJoint();
    void initLARMJoint();
    void initRLEGJoint();
    void initLLEGJoint();
    void initCoughJoint();
    void initVomitJoint();
    // Eleven numbers: anchors A1, B1, A2, B2 (x, y each, part units), length, Hz, ratio.
    using JointData = std::array<float, 11>;
    void initRARMJointWithData(const JointData& d) { initPartJointsWithData(kGrumboPartRightArm, d); }
    void initLARMJointWithData(const JointData& d) { initPartJointsWithData(kGrumboPartLeftArm, d); }
    void initRLEGJointWithData(const JointData& d) { initPartJointsWithData(kGrumboPartRightLeg, d); }
    void initLLEGJointWithData(const JointData& d) { initPartJointsWithData(kGrumboPartLeftLeg, d); }
    void initHeadJointWithData(const JointData& d) { initPartJointsWithData(kGrumboPartHead, d); }
    void initRARMJointForScale(float scale);
    void initLARMJointForScale(float scale);
    void initJointsForPart(b2Body* body);
    void destroyRARMJointWithTearingRope(bool tear) { destroyLimbJointsWithTearingRope(kGrumboPartRightArm, tear); }
    void destroyLARMJointWithTearingRope(bool tear) { destroyLimbJointsWithTearingRope(kGrumboPartLeftArm, tear); }
    void destroyRLEGJointWithTearingRope(bool tear) { destroyLimbJointsWithTearingRope(kGrumboPartRightLeg, tear); }
    void destroyLLEGJointWithTearingRope(bool tear) { destroyLimbJointsWithTearingRope(kGrumboPartLeftLeg, tear); }
    void destroyRARMJoint();
    void destroyLARMJoint();
    void destroyRLEGJoint();
    void destroyLLEGJoint();
    void destroyHeadJoints();
    void destroyArmJoints();
    void destroyLegJoints();
    void destroyJointsForPart(b2Body* body);
    void destroyGrumboJoints();
    void destroyDistanceJointForPart(int index);
    void destroyAllJointsForPartAndHidePart(b2Body* body);
    // -1 stands for the default (0.15625 m, 7 Hz, 0.99).
    void setJointLengthAndFrequencyAndDampingForBodyPart(float length, float hz, float damping, b2Body* part);
    void setJointLengthAndFrequencyForBodyPart(float length, float hz, b2Body* part) {
        setJointLengthAndFrequencyAndDampingForBodyPart(length, hz, -1, part);
    }
    void initArmsJointForScale(float scale);

    // ---- position and appearance ---------------------------------------------------
    void setNewPosition(const b2Vec2& p);
    void resetPositionAtPoint(const b2Vec2& p);
    // The world centre's x, 12.0625 m high, standing.
    void resetPosition();
    b2Vec2 startPoint() const;
    void setSpriteForPartVisible(b2Body* part, bool visible);
    void setGrumboGravity(float g);
    float grumboGravity() const { return grumboGravity_; }
    void resetLinearDamping(float value);
    void resetLinearDamping() { resetLinearDamping(0); }
    void setHeadColor(qkColor3B c) { headColor_ = c; }
    qkColor3B headColor() const { return headColor_; }
    void setShadowVisible(bool visible);

    // ---- trash animation -------------------------------------------------------------
    void initializeRecycleCanvases();
    void runTrashAnimation();
    bool isTrashAnimationRun();
    void createRecycleAnimationForPart(b2Body* part);
    Ptr<QKSprite> prepareSpriteForGrumboPart(b2Body* part);
    void calculateAnimationForPartSpriteWithClear(QKSprite* sprite, bool clear);
    void trashAnimationFinishedWithAppearPoint(Object* point);
    void trashAnimationFinished();
    void setRecycleAppearPointTo(const b2Vec2& p) { recycleAppearPoint_ = p; }
    void setRecycleAppearPointToCenter() { recycleAppearPoint_ = startPoint(); }
    const b2Vec2& recycleAppearPoint() const { return recycleAppearPoint_; }

    // ---- health, knock-out and death ----------------------------------------------------
    // True when this hit knocked the doll out.
    bool applyDamageFromElementCategory(float damage, const std::string& category);
    // True when the part's pool ran out with this hit.
    bool applyDamageForPartDestroyable(float damage, int part, bool destroyable);
    void knockOut(float seconds);
    void wakeUp();
    void killGrumbo();
    float health() const { return health_; }
    void setHealth(float h) { health_ = h; }
    float grumboPartsHealth(int part) const { return part >= 0 && part < kGrumboPartsCount ? partsHealth_[part] : 0; }
    bool isKnockedOut() const { return isKnockedOut_; }
    void setIsKnockedOut(bool k) { isKnockedOut_ = k; }
    void resetGrumbo();
    void resetGrumboSpots();
    void cleanGrumbo();
    void removeGrumboSpriteEffects();
    void prepareGrumboBeforeOpenWardrobe();
    void controllerWillChange();
    void cacheWillRemoveAllObjects();

    // ---- effects, made on first use -----------------------------------------------------
    HXHittingUpEffect* hittingEffect();
    HXElectroShockEffect* electroShock();
    HXGrumboBubbleEffect* bubbleEffect();
    HXLaserEffect* laserEffect();
    HXPressEffect* pressEffect();
    HXStinkyGasEffect* stinkyGasEffect();
    HXPoisonEffect* poisonEffect();
    HXAlcoholEffect* alcoholEffect();
    HXOverlayedGrumboEffect* burnEffect();
    HXFreezeEffect* freezeEffect();
    HXAcidEffect* acidEffect();
    // The same without making them (null when never needed).
    HXHittingUpEffect* existingHittingEffect() const { return hittingEffect_.get(); }
    HXFreezeEffect* existingFreezeEffect() const { return freezeEffect_.get(); }
    HXOverlayedGrumboEffect* existingBurnEffect() const { return burnEffect_.get(); }
    HXStinkyGasEffect* existingStinkyGasEffect() const { return stinkyGasEffect_.get(); }
    HXPoisonEffect* existingPoisonEffect() const { return poisonEffect_.get(); }
    HXPressEffect* existingPressEffect() const { return pressEffect_.get(); }

    // ---- the frame ------------------------------------------------------------------------
    void applyForces();
    void updateGrumbo(float dt);
    void updateFoam(float dt);
    void updateEmiterPositions();
    void updateEffects(float dt);
    void checkState(float dt);
    void resetInactivity();
    double inactivityTime() const { return inactivityTime_; }
    void sayHello();
    bool needToSayHello() const { return needToSayHello_; }

    // ---- contacts ---------------------------------------------------------------------------
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleEndContact(b2Contact* contact) override {}
    void handlePostSolveContact(b2Contact* contact) override {}
    bool shouldCollideWithGround(b2Fixture* fixture) const;

    // ---- goodbyes of the physics world ------------------------------------------------------
    void sayGoodByeToJoint(b2Joint* joint) override;
    void sayGoodByeToFixture(b2Fixture* fixture) override;
    void sayGoodByeToBody(b2Body* body) override;
    bool contactDelimeter() const { return contactDelimeter_; }

    // ---- shaking ----------------------------------------------------------------------------
    void startShakingWithShakesCountImpulseBoundsDelimiter(int count, const b2Vec2& bounds, int delimiter);
    void setShakeCount(int count);
    void stopShaking() { shakeCount_ = 0; }
    int shakeCount() const { return shakeCount_; }
    int shakeDelimiter() const { return shakeDelimiter_; }
    void setShakeDelimiter(int d) { shakeDelimiter_ = d; }

    // ---- stuck particles ----------------------------------------------------------------------
    void removeRandomParticlesForPartAnimated(b2Body* part, bool animated);
    void removeAllParticlesForPartAnimated(b2Body* part, bool animated);
    void cleanGrumboPartFromParticlesAnimated(b2Body* part, bool animated);
    void cleanGrumboFromParticlesAnimated(bool animated);
    int getParticlesCountForPart(b2Body* part) const;
    int claculateOnGrumboParticles() const;
    void renewParticlesForPart(b2Body* part);

    // ---- other behaviour -------------------------------------------------------------------------
    void grumboWillFart();
    bool isFartFlying() const { return isFartFlying_; }
    void setIsFartFlying(bool f) { isFartFlying_ = f; }
    bool collideSelfParts() const { return collideSelfParts_; }
    void setCollideSelfParts(bool c) { collideSelfParts_ = c; }

    // ---- touching ------------------------------------------------------------------------------------
    bool isTakeable() const { return isTakeable_; }
    void setIsTakeable(bool t) { isTakeable_ = t; }
    bool isTakenByUser() const { return isTakenByUser_; }
    void setIsTakenByUser(bool taken);
    // Every finger lets go of every part.
    void resetGrumboTouches();

    // ---- life -------------------------------------------------------------------------------------------
    // Frees the six bodies' records; the game scene sends it before the character goes.
    void removeBodiesUserData();
    bool canSpeak() const { return canSpeak_; }
    // Raising "DisableSpeech" with NO, dropping it with YES.
    void setCanSpeak(bool can);

    // ---- plain fields -------------------------------------------------------------------------------------
    bool shiskaAvaliable() const { return shiskaAvaliable_; }
    void setShiskaAvaliable(bool s) { shiskaAvaliable_ = s; }
    bool frozenInBlock() const { return frozenInBlock_; }
    void setFrozenInBlock(bool f) { frozenInBlock_ = f; }
    bool isBankOpened() const { return isBankOpened_; }
    void setIsBankOpened(bool b) { isBankOpened_ = b; }
    bool isNewFace() const { return isNewFace_; }
    void setIsNewFace(bool n) { isNewFace_ = n; }
    bool isBigHeadActive() const { return isBigHeadActive_; }
    void setIsBigHeadActive(bool b) { isBigHeadActive_ = b; }
    // The big-head look: the head's circles grow by 1.4 and its sprite swells and blushes;
    // each switch posts "GrumboBigHeadNotification". Nothing when already so.
    void startBigHead();
    void stopBigHead();
    float bonusGroundHeight() const { return bonusGroundHeight_; }
    void setBonusGroundHeight(float h) { bonusGroundHeight_ = h; }
    Dictionary* customData() const { return customData_.get(); }
    Dictionary* recycleCanvases() const { return recycleCanvases_.get(); }
    const std::vector<Ptr<QKParticleSystem>>& dusts() const { return dusts_; }
    QKParticleSystem* fart() const { return fart_.get(); }
    const std::vector<Ptr<Object>>& snowEffects() const { return snowEffects_; }
    GrumboPartInfo* partInfo(tGrumboPart part) { return part >= 0 && part < kGrumboPartsCount ? &partInfos_[part] : nullptr; }

    // ---- companions --------------------------------------------------------------------------------------
    HXGrumboParticleEffect* particleEffect() const { return particleEffect_.get(); }
    HXShadow* grumboShadow() const { return grumboShadow_.get(); }
    HXGrumboSpriteReplacer* spriteReplacer() const { return spriteReplacer_.get(); }
    HXGrumboEffectSpritesHandler* effectSpritesHandler() const { return effectSpritesHandler_.get(); }
    HXGrumboActionManager* actionManager() const { return actionManager_.get(); }
    HXGrumboFlagsManager* flagManger() const { return flagManger_.get(); }
    HXGrumboSpeech* speech() const { return speech_.get(); }
    HXGrumboFace* face() const { return face_.get(); }
    HXGrumboCutHandler* cutHandler() const { return cutHandler_.get(); }
    HXGrumboDamageHandler* grumboDamageHandler() const { return grumboDamageHandler_.get(); }
    HXGrumboRopes* grumboRopes() const { return grumboRopes_.get(); }
    HXGrumboTouchHandler* touchHandler() const { return touchHandler_.get(); }
    HXGrumboPartsCopiesCache* partCopiesCache() const { return partCopiesCache_.get(); }
    // Whether a flag of the key is raised (false without a flags manager).
    bool isFlagRaised(const char* key) const;

    // Headless runs: the script's own hand raises or drops a flag of the main
    // character (an unknown key or no character: logged, nothing happens).
    static void setTesterHoldsFlag(const std::string& key, bool hold);

    // The "character" section of the state dump.
    nlohmann::json stateDumpSection() const;

private:
    void initializePhisic();
    void initBodiesUserData();
    void initPartJointsWithData(tGrumboPart part, const JointData& d);
    void destroyLimbJointsWithTearingRope(tGrumboPart part, bool tear);
    void destroyPartJoints(tGrumboPart part);
    // True when some part was joined again.
    bool rebuildDestroyedJoints();
    void reportKnockOut();
    void turnTrunkUpright();
    b2Body* createPartBody(tGrumboPart part, const b2Vec2& position, float radius, float density, float friction,
                           float angularDamping, uint16 maskBits);
    void applyReturnTorque(b2Body* body, float k, float factor);
    void publishStateDump();

    HXPhysicsWorld* physicsWorld() const;

    WeakPtr<HXPhysicsWorld> world_;
    std::array<b2Body*, kGrumboPartsCount> parts_{};
    std::array<std::array<b2DistanceJoint*, 2>, kGrumboPartsCount> joints_{};
    std::array<bool, kGrumboPartsCount> grumboDestroyedJoints_{{true, false, false, false, false, false}};
    std::array<GrumboPartInfo, kGrumboPartsCount> partInfos_{};
    std::array<Ptr<QKSprite>, kGrumboPartsCount> sprites_{};
    std::array<GrumboFixtureData, kGrumboPartsCount> fixtureData_{};
    std::array<GameObjectData*, kGrumboPartsCount> records_{};  // the bodies' records, the doll's own
    b2Fixture* normalHeadFixture_ = nullptr;

    float health_ = kFullHealth;
    std::array<float, kGrumboPartsCount> partsHealth_{{200, 200, 150, 150, 150, 150}};
    bool isKnockedOut_ = false;
    bool isTakenByUser_ = false;
    bool isTakeable_ = true;
    bool canSpeak_ = true;
    bool collideSelfParts_ = true;
    bool shiskaAvaliable_ = true;
    bool frozenInBlock_ = false;
    bool isFartFlying_ = false;
    bool isBankOpened_ = false;
    bool isNewFace_ = false;
    bool isBigHeadActive_ = false;
    double inactivityTime_ = 0;
    int shakeCount_ = 0;
    b2Vec2 shakeImpulse_{0, 0};
    int shakeDelimiter_ = 5;
    bool contactDelimeter_ = false;
    bool needToSayHello_ = true;
    b2Vec2 recycleAppearPoint_{0, kStartY};
    float grumboGravity_ = 1.0f;
    float bonusGroundHeight_ = 0;
    qkColor3B headColor_{255, 255, 255};
    Ptr<Dictionary> customData_;
    Ptr<Dictionary> recycleCanvases_;
    std::vector<Ptr<QKParticleSystem>> dusts_;
    Ptr<QKParticleSystem> fart_;
    std::vector<Ptr<Object>> snowEffects_;
    mutable std::string description_;

    Ptr<HXGrumboParticleEffect> particleEffect_;
    Ptr<HXShadow> grumboShadow_;
    Ptr<HXGrumboSpriteReplacer> spriteReplacer_;
    Ptr<HXGrumboEffectSpritesHandler> effectSpritesHandler_;
    Ptr<HXGrumboActionManager> actionManager_;
    Ptr<HXGrumboFlagsManager> flagManger_;
    Ptr<HXGrumboSpeech> speech_;
    Ptr<HXGrumboFace> face_;
    Ptr<HXGrumboCutHandler> cutHandler_;
    Ptr<HXGrumboDamageHandler> grumboDamageHandler_;
    Ptr<HXGrumboRopes> grumboRopes_;
    Ptr<HXGrumboTouchHandler> touchHandler_;
    Ptr<HXGrumboPartsCopiesCache> partCopiesCache_;
    HXFlagsHandler ownFlags_;  // the flags the doll raises itself (the speech switch)

    Ptr<HXHittingUpEffect> hittingEffect_;
    Ptr<HXElectroShockEffect> electroShock_;
    Ptr<HXGrumboBubbleEffect> bubbleEffect_;
    Ptr<HXLaserEffect> laserEffect_;
    Ptr<HXPressEffect> pressEffect_;
    Ptr<HXStinkyGasEffect> stinkyGasEffect_;
    Ptr<HXPoisonEffect> poisonEffect_;
    Ptr<HXAlcoholEffect> alcoholEffect_;
    Ptr<HXOverlayedGrumboEffect> burnEffect_;
    Ptr<HXFreezeEffect> freezeEffect_;
    Ptr<HXAcidEffect> acidEffect_;
};
