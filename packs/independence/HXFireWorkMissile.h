// The firework effect library of the holiday packs: the firework rocket (a body without
// fixtures that flies under scaled gravity and damping, with a flickering head drawn through
// one shared additive batch and particle tails, and explodes after its lifetime), the record
// rockets are built from, the short-lived light effects (a flash, an expanding ring, a burst of
// tail rockets) and the shared tables of colours and sounds.
//
// Positions and radii are in metres (nodes stand at metres × HXPTMRatio), velocities in m/s,
// durations in seconds, colours 0..1. Rocket bodies carry kind 114: explosions never push them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKNode.h"
#include "engine/QKParticleSystem.h"
#include "platform/Clock.h"

class QKSprite;
class QKSpriteBatchNode;
class HXFireWorkMissile;

// The definition of one firework rocket. Read from a definition: "systems", "linearDamping",
// "gravityScale", "lifeTime"; the colour stays white.
struct MissileDef {
    std::vector<std::string> systems;
    std::function<void(HXFireWorkMissile*)> onExlode;
    float linearDamping = 4.0f;
    float gravityScale = 0.2f;
    float lifeTime = 1.0f;
    qkColor4F color{1, 1, 1, 1};

    MissileDef() = default;
    explicit MissileDef(const Dictionary* dict);
};

// Red, blue, white.
extern const std::vector<qkColor4F> HXFireWorkColors;
extern const std::vector<std::string> HXFireWorkWhistleSounds;
extern const std::vector<std::string> HXFireWorkExplosionSounds;
extern const std::vector<std::string> HXFireWorkSizzlingSounds;

// A random entry of a table (the entry at a fresh random number modulo the count).
template <class T>
const T& HXFireWorkRandomEntry(const std::vector<T>& table);
const qkColor4F& HXFireWorkRandomColor();
const std::string& HXFireWorkRandomSound(const std::vector<std::string>& table);
// Plays a random sound of the table once.
void HXFireWorkPlayRandomSound(const std::vector<std::string>& table);

class HXFireWorkMissile : public HXGameObject, public HXMissileObjectProtocol {
public:
    static constexpr int kBodyKind = 114;
    static constexpr int kEffectsZ = 700;
    static constexpr float kHeadScale = 1.5f;
    static constexpr const char* kHeadFile = "FireWorkHeadParticle.png";
    static constexpr const char* kFlashFile = "FireWorkFlashParticle.png";
    static constexpr const char* kCircleFile = "FireWorkCircleParticle.png";
    static constexpr const char* kTailFile = "FireWorkTailPlasma.plist";

    HXFireWorkMissile();
    ~HXFireWorkMissile() override;

    // The body, head, tails and timed explosion of the record; false when the base fails.
    virtual bool initWithDefinitionPositionVelocityAngleAngularVelocity(const MissileDef& def, const b2Vec2& position,
                                                                       const b2Vec2& velocity, float angle,
                                                                       float angularVelocity);
    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    // The callback (when set), then the suicide notification. Runs once.
    virtual void explode();

    qkColor4F color() const { return color_; }
    void setColor(qkColor4F color);
    const std::vector<Ptr<QKParticleSystem>>& systems() const { return systems_; }
    QKSprite* starSprite() const { return starSprite_.get(); }
    bool hasExplodeCallback() const { return static_cast<bool>(onExlode_); }
    bool isExploded() const { return exploded_; }
    float lifeTime() const { return lifeTime_; }
    std::string className() const override { return "HXFireWorkMissile"; }

    // Every rocket alive, oldest first (the dump, the tests, the benchmark).
    static const std::vector<HXFireWorkMissile*>& liveRockets();
    // The shared additive batch of the heads on the current game layer (made on first use).
    static QKSpriteBatchNode* headBatch();

    // ---- effects (every node removes itself) ---------------------------------------------
    static void createFlashAtPoint(const b2Vec2& point);
    static void createFlashAtPointWithColorRadius(const b2Vec2& point, qkColor4F color, float radius);
    static Ptr<QKNode> createFlashWithFileNameAtPointWithColorRadius(const std::string& file, const b2Vec2& point,
                                                                     qkColor4F color, float radius);
    // A ring on the game layer at z 700 that grows with an exponential ease-out.
    static Ptr<QKNode> createCircleAtPointWithColorAfterDelayWithDurationRadius(const b2Vec2& point, qkColor4F color,
                                                                             float delay, float duration, float radius);
    // The same ring under the parent at z, growing linearly (the menus' highlight); null
    // without a parent or the image.
    static Ptr<QKNode> createCircleAtPointWithColorAfterDelayWithDurationRadiusWithZOrderWithNodeParent(
        const b2Vec2& point, qkColor4F color, float delay, float duration, float radius, int z, QKNode* parent);
    static void createExplosionAtPointWithColor(const b2Vec2& point, qkColor4F color) {
        createExplosionAtPointWithColorTailsCount(point, color, 20);
    }
    static void createExplosionAtPointWithColorTailsCount(const b2Vec2& point, qkColor4F color, unsigned count) {
        createExplosionAtPointWithColorTailsCountDurationStartSpeedStartSpeedVar(point, color, count, 1.0f, 15.0f, 5.0f);
    }
    static void createExplosionAtPointWithColorTailsCountDurationStartSpeedStartSpeedVar(const b2Vec2& point,
                                                                                       qkColor4F color, unsigned count,
                                                                                       float duration, float startSpeed,
                                                                                       float startSpeedVar);
    // Bursts drawn so far (the dump).
    static unsigned& burstsCount();

protected:
    std::vector<Ptr<QKParticleSystem>> systems_;
    Ptr<QKSprite> starSprite_;
    std::function<void(HXFireWorkMissile*)> onExlode_;
    qkColor4F color_{1, 1, 1, 1};
    float lifeTime_ = 0;
    bool exploded_ = false;
};

template <class T>
const T& HXFireWorkRandomEntry(const std::vector<T>& table) {
    return table[Random::next32() % table.size()];
}
