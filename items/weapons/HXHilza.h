// A spent cartridge case: a small brass body thrown out backwards and up from a gun; it
// tumbles, clinks on the ground and fades out after four seconds. It lives in
// HXHilzController, never in the object registry.
#pragma once

#include <string>

#include "core/HXGameObject.h"
#include "engine/QKSprite.h"

class HXHilza : public HXGameObject {
public:
    static constexpr float kLifeTime = 4.0f;
    static constexpr float kClinkWindow = 0.15f;
    static constexpr int32_t kKind = 46;
    static constexpr int16_t kGroup = -7;  // cases and bullets never meet

    HXHilza();
    ~HXHilza() override;

    // Position in metres; the case flies against the direction and up.
    bool initHilzWithPositionAndDirectionSpriteName(const b2Vec2& p, const b2Vec2& d, const std::string& spriteName);
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The clink's volume at an approach speed (m/s); 0 at 1 m/s or slower.
    static float clinkVolumeForSpeed(float v);

    QKSprite* hilzSprite() const { return hilzSprite_.get(); }
    float destroyTime() const { return destroyTime_; }
    bool needToDestroy() const { return needToDestroy_; }

private:
    Ptr<QKSprite> hilzSprite_;
    std::string dropSound_ = "sentry_shell.wav";
    float destroyTime_ = kLifeTime;
    bool destroyed_ = false;
    bool needToDestroy_ = false;
    bool spriteFaded_ = false;
};
