// The data-driven physical item: one sprite, one dynamic body with its fixtures and the
// particle systems bound to it, all built from an item definition of
// "ItemsDefinition.plist". It sorts its contacts into character, ground and object hits,
// pays money and spends the character's health at a counted character hit, plays the
// hit sounds and starts the hit particles in its next update, crashes on hard hits when
// the definition asks, can be dragged by a finger (a mouse joint from the ground body)
// and can weld itself to another body (clinging, for subclasses).
//
// Definition keys read here, in the order they are built: "itemID", "spriteZOrder",
// "SpriteFrameName" (a name or a list to draw from), "BatchNodeFrameName", "FlipX",
// "FlipY", "Scale", "NeedDisableBulletPhysic", "IsBullet", "IsDragable", "UsesAnchor",
// "TouchRadius", "TouchAnchor", "AutoremoveOnCollision", "AutoOrientHitGrumboSystem",
// "playOtherObjectCollisionSound", "BreakVelocity", "FadeDuration", "AutoremoveInterval",
// "ParticleBreakSystem", "ObjectHitEmitter", "PhysicalBody" ("LinearDamping",
// "AngularDamping", "Density", "Friction", "Restitution"), "ShapeName", "isCircleShape",
// "SensorShape", "CircleRadius", "ParticleEmitter", "Damage", "DamageCategory", "Money",
// "LeavesBruises", "LeavesBlots", "BlotColor", "LeavesWounds", "ShouldRemoveOnOverload",
// "ShouldRemoveOnSwitchItem", "HitGrumboSound", "HitGroundSound", "CrashSound",
// "WhooshEffect", "StatisticsKey", "CollideConnected", "Tails". "EmittedObjects" are
// thrown out at a counted character hit, "EmittedBreakObjects" at the crash. A counted
// character hit bruises or wounds the part ("LeavesBruises", "LeavesWounds"); any hit
// past "BreakVelocity" blots it ("LeavesBlots", "BlotColor").
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/framework/HXEmissionComponent.h"

class NewGrumbo;
class HXItemTail;
struct GameObjectData;

class HXSimpleObject : public HXGameObject,
                       public HXDecorItemProtocol,
                       public HXDragableItemProtocol,
                       public HXGameObjectProtocolDefault,
                       public HXMissileObjectProtocol {
public:
    // Hit rules.
    static constexpr float kGroundHitVelocity = 1.0f;     // more than this
    static constexpr float kGrumboHitVelocity = 25.0f;    // more than this
    static constexpr float kObjectHitVelocity = 30.0f;    // more than this
    static constexpr float kGrumboHitCooldown = 0.1f;     // seconds between counted character hits
    static constexpr float kHitSoundDelay = 0.15f;
    static constexpr float kMouseForcePerMass = 300000.0f;
    static constexpr float kMouseFrequency = 30.0f;
    static constexpr float kMouseDampingRatio = 0.7f;
    static constexpr float kClingFrequency = 15.0f;
    static constexpr float kClingDampingRatio = 1.1f;

    HXSimpleObject();
    ~HXSimpleObject() override;

    // ---- construction -------------------------------------------------------------
    bool init() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    virtual void createPhysicsWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position);
    // An object made without a body (one that only shows and schedules) answers false here.
    virtual bool needsBody() const { return true; }
    virtual void createFixtureWithDictionary(const Dictionary* dict);
    virtual void createFixtureWithDictionaryShiftSpriteData(const Dictionary* dict, const b2Vec2& shift,
                                                            QKSprite* sprite, void* data);
    // A fixture of the definition's "PhysicalBody" material (density 70, friction 0.7 and
    // restitution 0 by default), solid, category 1, every mask bit, with the fixture data.
    static b2FixtureDef materialFixtureDef(const Dictionary* dict, void* data);
    void setObjectDefinitionName(const std::string& name) override;
    // One tail per entry ("Offset", "IsTailHeightChangable", "TailHalfHeight", "MinTailSpeed",
    // "ConnectedToCenter", "TailLengthFactor", "IsRightSided", "IsLeftSided", "StartAlpha",
    // "TailColor", "UsesLinearFade", "FadeFactor"), on the game layer at z 300, owned.
    void createTailsWithArray(const Array* entries) { createTailsWithArrayWithBody(entries, objBody_); }
    virtual void createTailsWithArrayWithBody(const Array* entries, b2Body* body);

    // ---- registry ------------------------------------------------------------------
    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return shouldRemoveOnSwitchItem_; }
    bool shouldRemoveOnOverload(const std::string& itemID) override;
    void objectWillRemoveFromCache() override;

    // ---- leaving the world ---------------------------------------------------------
    void remove();
    void disappear();
    void disappearAfterTimeInterval(float seconds);

    // ---- contacts and hits ---------------------------------------------------------
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    virtual void hitGrumbo(NewGrumbo* grumbo);
    virtual void hitGrumboWithFixture(b2Body* part, b2Fixture* ownFixture);
    virtual void hitGround(void* groundFixtureData) {}
    virtual void grumboWasHit();
    virtual void groundWasHit();
    virtual void otherObjectWasHit();
    virtual void crash();
    virtual void resetObjectHitSystems();
    void resetParticleBreakSystems();

    // ---- dragging ------------------------------------------------------------------
    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;
    void resetMouseForce();

    // ---- clinging ------------------------------------------------------------------
    virtual bool shouldClingTo(b2Body* body) { return false; }
    virtual void checkForClingMyBodyMyContactPointOtherBodyOtherContactPoint(b2Body* mine, const b2Vec2& worldPoint,
                                                                            b2Body* other, const b2Vec2& otherLocalPoint);
    virtual void clingTo(b2Body* body);
    virtual void objectDidClungTo(b2Body* body) {}
    virtual void objectDidDeclungFrom(b2Body* body) {}
    virtual bool clingOverloads(float dt);
    void decling();

    // ---- per frame -----------------------------------------------------------------
    void update(float dt) override;
    // The swing sound at an angular speed about the finger (rad/s): false when it is too
    // slow to be heard; else the repeat delay (s), volume and pitch.
    struct WhooshSound {
        float delay = 0, volume = 0, pitch = 1;
    };
    static bool whooshSoundForAngularSpeed(float omega, float minVelocity, float maxVelocity, WhooshSound& out);

    // ---- state for subclasses, the dump and tests ----------------------------------
    QKSprite* sprite() const { return sprite_.get(); }
    const std::string& spriteFrameName() const { return spriteFrameName_; }
    unsigned spriteIndex() const { return spriteIndex_; }
    b2MouseJoint* mouseJoint() const { return mouseJoint_; }
    b2WeldJoint* clingJoint() const { return clingJoint_; }
    bool clingRequest() const { return clingRequest_; }
    float damage() const { return damage_; }
    float money() const { return money_; }
    const std::string& damageCategory() const { return damageCategory_; }
    bool hitGrumboCooling() const { return hitGrumbo_; }
    float grumboHitStrength() const { return grumboHitStrength_; }
    b2Vec2 grumboHitPos() const { return grumboHitPos_; }
    b2Body* collidedBody() const { return collidedBody_; }
    float contactVelocity() const { return contactVelocity_; }
    float breakVelocity() const { return breakVelocity_; }
    float fadeOutDuration() const { return fadeOutDuration_; }
    float touchRadius() const { return touchRadius_; }
    b2Vec2 touchAnchor() const { return touchAnchor_; }
    bool usingAnchor() const { return usingAnchor_; }
    bool isBullet() const { return isBullet_; }
    bool leavesBruises() const { return leavesBruises_; }
    bool leavesBlots() const { return leavesBlots_; }
    bool leavesWounds() const { return leavesWounds_; }
    qkColor3B blotColor() const { return blotColor_; }
    const std::string& hitGrumboSound() const { return hitGrumboSound_; }
    const std::string& hitGroundSound() const { return hitGroundSound_; }
    const std::string& crashSound() const { return crashSound_; }
    const std::string& whooshSoundName() const { return whooshSoundName_; }
    const std::string& statisticsKey() const { return statisticsKey_; }
    bool collideConnected() const { return collideConnected_; }
    bool autoremoveOnCollision() const { return autoremoveOnCollision_; }
    bool pendingGrumboHit() const { return grumboWasHit_; }
    bool pendingGroundHit() const { return groundWasHit_; }
    bool pendingObjectHit() const { return objectWasHit_; }
    const std::vector<Ptr<QKParticleSystem>>& particleBreakSystems() const { return particleBreakSystems_; }
    const std::map<std::string, Ptr<QKParticleSystem>>& particleExplosionSystems() const {
        return particleExplosionSystems_;
    }
    const std::set<std::string>& objectHitSystems() const { return objectHitSystems_; }
    unsigned gradeLevel() const { return gradeLevel_; }
    void setGradeLevel(unsigned level) {
        gradeLevel_ = level;
        gradeLevelDidSet();
    }
    // A controller's object takes the upgrade grade of its definition (0 for an object
    // that is no data-driven one). Answers the object.
    static Ptr<HXGameObject> withGradeLevelOfDefinition(Ptr<HXGameObject> object, const std::string& definitionName);
    // Called after the grade level changed (subclasses copy it where they need it).
    virtual void gradeLevelDidSet() {}
    HXEmissionComponent* emittedObjectsComponent() const { return emittedObjectsComponent_.get(); }
    HXEmissionComponent* emittedBreakObjectsComponent() const { return emittedBreakObjectsComponent_.get(); }
    bool needToEmit() const { return needToEmit_; }
    float clingStrength() const { return clingStrength_; }
    void setClingStrength(float s) { clingStrength_ = s; }
    void setClingToGroundEnable(bool on) { clingToGroundEnable_ = on; }
    // Where a hit sound last went (name, volume), for the state dump and tests.
    const std::string& lastHitSound() const { return lastHitSound_; }
    float lastHitSoundVolume() const { return lastHitSoundVolume_; }

    // A string or a list of strings under the key, as the list (particle files, frames).
    static std::vector<std::string> namesForKey(const Dictionary* dict, std::string_view key);

protected:
    // Places every system at the body and restarts it; nothing without a live body.
    void restartSystemsAtBody(const std::vector<Ptr<QKParticleSystem>>& systems);
    void playHitSound(const std::string& name, float volume, const b2Vec2& at);
    void crashIfHitHardEnough();

    std::string itemID_;
    std::string spriteFrameName_;
    Ptr<QKSprite> sprite_;
    unsigned spriteIndex_ = 0;
    std::string hitGrumboSound_, hitGroundSound_, crashSound_;
    b2Body** touchProxy_ = nullptr;
    b2Vec2 touchAnchor_{0, 0};
    b2MouseJoint* mouseJoint_ = nullptr;
    bool isBullet_ = false;
    bool autoremoveOnCollision_ = false;
    bool leavesBruises_ = false, leavesBlots_ = false, leavesWounds_ = false;
    bool usingAnchor_ = true;
    bool shouldRemoveOnSwitchItem_ = true;
    bool shouldRemoveOnOverload_ = true;
    bool autoOrientHitGrumboSystem_ = true;
    float touchRadius_ = 4.0f;
    float damage_ = 0;
    std::string damageCategory_;
    float money_ = 0;
    std::string statisticsKey_;
    qkColor3B blotColor_{255, 255, 255};
    float fadeOutDuration_ = 1.0f;
    b2Body* collidedBody_ = nullptr;
    b2Vec2 collidedBodyLocalContactPoint_{0, 0};
    b2Body** clingProxy_ = nullptr;
    b2Body* bodyToCling_ = nullptr;
    b2WeldJoint* clingJoint_ = nullptr;
    float clingStrength_ = 1000.0f;
    bool clingRequest_ = false;
    bool clingToGroundEnable_ = false;
    b2Vec2 clingMyBodyAnchor_{0, 0}, clingOtherBodyAnchor_{0, 0};
    float clingRefAngle_ = 0;
    Ptr<HXEmissionComponent> emittedObjectsComponent_, emittedBreakObjectsComponent_;
    bool needToEmit_ = false;
    std::vector<Ptr<QKParticleSystem>> particleBreakSystems_;
    std::map<std::string, Ptr<QKParticleSystem>> particleExplosionSystems_;
    std::set<std::string> objectHitSystems_;
    b2Body** whooshProxy_ = nullptr;
    std::string whooshSoundName_;
    float minWhooshVelocity_ = 5, maxWhooshVelocity_ = 35;
    float grumboHitStrength_ = 0;
    b2Vec2 grumboHitPos_{0, 0};
    b2Vec2 velocityBeforeContact_{0, 0};
    float breakVelocity_ = 0;
    float contactVelocity_ = 0;
    float grumboHitTime_ = 0;
    bool hitGrumbo_ = false;
    bool grumboWasHit_ = false;
    bool groundWasHit_ = false;
    float groundHitStrength_ = 0;
    b2Vec2 groundHitPos_{0, 0};
    bool objectWasHit_ = false;
    float hitStrength_ = 0;
    b2Vec2 contactHitPos_{0, 0};
    bool playOtherObjectCollisionSound_ = true;
    bool collideConnected_ = false;
    bool needDisableBulletPhysic_ = false;
    unsigned gradeLevel_ = 0;
    std::string lastHitSound_;
    float lastHitSoundVolume_ = 0;

    // Destroys a joint of the object's body that is still in the world.
    void destroyJoint(b2Joint* joint);

private:
    void swingSound();
    bool physicsLocked_ = false;  // the continuous-physics lock is held on that world
    WeakPtr<HXPhysicsWorld> lockedWorld_;
};
