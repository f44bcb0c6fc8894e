// The base of the weapons swung on a chain by a finger (the mace, the nunchaku): they are
// built from an item definition but make their own bodies (each with its own record)
// and joints, are grabbed by their own touch test, whoosh by the angular speed of their
// swinging point around the finger, and strike the character in their own contact
// handlers. Strikes are noted in the step and paid, bruised and damaged in the next
// update, outside the step.
//
// Definition keys: "itemID", "ShouldRemoveOnOverload" (YES), "ShouldRemoveOnSwitchItem"
// (YES), "WhooshEffect" ("SoundName", "MinVelocity" 5, "MaxVelocity" 35; without it the
// weapon swings silently), "HitGrumboSound", "Damage" (0), "DamageCategory", "Money" (0).
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXPhysicsWorld.h"
#include "items/framework/HXSimpleObject.h"

class HXItemTail;

class HXSwungWeapon : public HXSimpleObject {
public:
    static constexpr float kGrabFrequency = 30.0f;
    static constexpr float kGrabDampingRatio = 0.7f;

    ~HXSwungWeapon() override;

    // How a trail looks: where on the body, its half height (m), length factor, start
    // opacity, colour and z.
    struct TailLook {
        b2Vec2 offset;
        float halfHeight, lengthFactor, alpha;
        qkColor3B colour;
        int z;
    };

    virtual void initPropertiesWithDictionary(const Dictionary* dict);

    // Releasing: the finger's joint goes (the weapon may have no main body).
    void deattach() override;

    // The angular speed (rad/s) of a point moving at `velocity` around `pivot`: the part
    // of the speed across the radius divided by the radius; 0 at the pivot itself.
    static float angularSpeedAroundPivot(const b2Vec2& point, const b2Vec2& velocity, const b2Vec2& pivot);

    // ---- for the dump and tests -------------------------------------------------------
    unsigned whooshCount() const { return whooshCount_; }
    float lastWhooshVolume() const { return lastWhooshVolume_; }
    float lastWhooshPitch() const { return lastWhooshPitch_; }
    float lastWhooshDelay() const { return lastWhooshDelay_; }
    unsigned strikeCount() const { return strikeCount_; }
    float lastStrikeBruise() const { return lastStrikeBruise_; }
    unsigned pendingStrikes() const { return static_cast<unsigned>(strikes_.size()); }
    float minWhooshVelocity() const { return minWhooshVelocity_; }
    float maxWhooshVelocity() const { return maxWhooshVelocity_; }
    // The bodies the weapon made, in the order it made them.
    const std::vector<b2Body*>& weaponBodies() const { return bodies_; }
    const std::vector<Ptr<HXGameObject>>& links() const { return links_; }

protected:
    // A dynamic body of one fixture, with a fresh record (type 1, `kind`, the sprite; the
    // weapon as handler when `handled`); null when the world cannot take it now.
    b2Body* makeBody(b2BodyDef def, const b2Shape& shape, float density, float friction, float restitution,
                     QKNode* sprite, bool handled, int kind);
    // A joint of the weapon's own (through the game's world when there is one).
    template <class Def>
    static b2Joint* addJoint(const Def& def) {
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(def.bodyA->GetWorld())) return world->createJoint(def);
        return def.bodyA->GetWorld()->CreateJoint(&def);
    }
    // A sprite of a frame on the shared batches; a missing frame is logged once per weapon
    // (`missing` carries that), and the weapon then draws without it.
    Ptr<QKSprite> partSprite(const char* frame, int z, bool& missing) const;
    // A plain object that owns the body (a link of the chain), kept in links().
    void addLinkObjectForBody(b2Body* body);
    // The finger's joint on the body, its target at `target`, pulling with forcePerMass
    // times the body's mass; the weapon counts as taken.
    void grabBodyAtTarget(b2Body* body, const b2Vec2& target, float forcePerMass);
    // The whoosh of a point swung around the finger; nothing unless a finger holds it.
    void whooshAtPointWithVelocity(const b2Vec2& point, const b2Vec2& velocity);
    // A trail behind a point of the body, on the game layer, owned by the weapon.
    HXItemTail* addTail(b2Body* body, const TailLook& look, float minSpeed, float fade);
    // A sound of a contact with the given repeat guard, noted as the last hit sound.
    void playContactSound(const std::string& name, float guard, float volume, const b2Vec2& at);

    // Notes a strike of the character's part (paid and marked in the next update).
    void noteStrike(b2Body* part, float bruiseDamage);
    // Damage, money and a bruise for each noted strike; `resetInactivity` wakes the doll.
    void applyPendingStrikes(bool resetInactivity);
    // The destroying of the weapon's own bodies (the links and the main body stay with
    // their objects).
    void destroyOwnBody(b2Body*& body);

private:
    struct Strike {
        WeakPtr<NewGrumbo> grumbo;
        int part = 0;
        float bruise = 0;
    };
    std::vector<Strike> strikes_;
    std::vector<b2Body*> bodies_;
    std::vector<Ptr<HXGameObject>> links_;
    unsigned whooshCount_ = 0;
    float lastWhooshVolume_ = 0, lastWhooshPitch_ = 0, lastWhooshDelay_ = 0;
    unsigned strikeCount_ = 0;
    float lastStrikeBruise_ = 0;

protected:
    // Lets the links go (each destroys its body).
    void releaseLinks();
};
