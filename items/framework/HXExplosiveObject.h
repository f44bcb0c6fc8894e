// The item that explodes: a simple object with an explosion record, a fuse ("ExplosionDelay",
// counted from creation), an optional explosion on impact, chain reactions between
// explosives, a swell of the sprite before the blast, particle systems, a sound, debris
// and a flash. The explosion itself (createExplosionAtPosWithInfo) pushes every dynamic
// body within the radius by the power times its offset from the centre, and hurts and
// pays for the character once.
//
// Definition keys besides the simple object's and the record's: "AutoExplodesFromCollision",
// "ExplosionSpriteScale" (1.5), "ExplosionDelay", "ExplosionFilterTime", "ExplosionSound",
// "shakeScreen", "RemoveAfterExplosion" (YES), "ParticleSystem", "ExplodesFromObjects",
// "DontExplodesFromObjects", "EmittedOnExplosionObjects", "hasExplosionBlink",
// "FlareRadius" (6), "FlareColor" (255, 210, 150), "FlareFadeTime" (0.05).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "items/framework/ExplosiveObjectData.h"
#include "items/framework/HXEmissionComponent.h"
#include "items/framework/HXSimpleObject.h"

class HXExplosiveObject : public HXSimpleObject {
public:
    static constexpr int kFlareTag = 365;
    static constexpr int kFlareZ = 701;
    static constexpr float kSwellTime = 0.1f;
    static constexpr int kShakesToShake = 3;

    HXExplosiveObject();
    ~HXExplosiveObject() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void setObjectDefinitionName(const std::string& name) override;
    void gradeLevelDidSet() override;

    virtual void explode();
    virtual void explosionAction();
    void hitObjectsAround();
    virtual void resetParticleSystems();
    void explosionWhiteBlink();
    virtual bool shouldExplodeFromItem(const std::string& itemID) const;
    virtual void explodeRequest();
    void changeExpolosionDelayTo(float seconds);

    void grumboWasHit() override;
    void groundWasHit() override;
    void otherObjectWasHit() override;

    // ---- class side ------------------------------------------------------------------
    // Item id -> clock time (s) of that item's last logged explosion.
    static std::map<std::string, double>& explosionLog();
    static int& shakeCounter();
    // Pushes, hurts, pays and sets off; answers how many bodies it pushed.
    static unsigned createExplosionAtPosWithInfo(const b2Vec2& centre, const ExplosiveObjectData* info);
    static void explosionBlinkWithPositionColorRadiusFadeTime(const b2Vec2& position, qkColor3B color, float radius,
                                                              float fadeTime);
    // The two shock-wave rings of a big blast on the game layer at the point (metres): a
    // standing ring 10 m wide for 1.5 s and one running out at 33 m/s from 10 m for 2 s.
    static void runShockWavesAtPosition(const b2Vec2& position);
    static void explosionBlinkWithPosition(const b2Vec2& position) {
        explosionBlinkWithPositionColorRadiusFadeTime(position, qkColor3B{255, 210, 150}, 6.0f, 0.05f);
    }
    // Every explosion so far (centre, pushed bodies), for the state dump and tests.
    struct ExplosionRecord {
        b2Vec2 centre{0, 0};
        std::string itemID;
        unsigned pushed = 0;
        bool hurtCharacter = false;
    };
    static std::vector<ExplosionRecord>& explosionsHistory();

    // ---- state -----------------------------------------------------------------------
    const ExplosiveObjectData& info() const { return info_; }
    ExplosiveObjectData& info() { return info_; }
    bool isExploded() const { return isExploded_; }
    float explosionDelay() const { return explosionDelay_; }
    void setExplosionDelay(float d) { explosionDelay_ = d; }
    float explosionSpriteScale() const { return explosionSpriteScale_; }
    float explosionFilterTime() const { return explosionFilterTime_; }
    bool autoExplodesFromCollision() const { return autoExplodesFromCollision_; }
    bool useWhiteBlink() const { return useWhiteBlink_; }
    bool shakeScreen() const { return shakeScreen_; }
    bool removeAfterExplosion() const { return removeAfterExplosion_; }
    const std::string& explosionSound() const { return explosionSound_; }
    const std::vector<Ptr<QKParticleSystem>>& particleSystems() const { return particleSystems_; }
    HXEmissionComponent* emittedOnExplosionObjectsComponent() const { return emittedOnExplosionObjectsComponent_.get(); }
    qkColor3B flareColor() const { return flareColor_; }
    float flareRadius() const { return flareRadius_; }
    float flareFadeTime() const { return flareFadeTime_; }
    // Times the blast ran (0 or 1; for tests).
    unsigned blastsCount() const { return blastsCount_; }

protected:
    ExplosiveObjectData info_;
    float explosionSpriteScale_ = 1.5f;
    float explosionDelay_ = -1;
    float explosionFilterTime_ = -1;
    float flareFadeTime_ = 0.05f, flareRadius_ = 6.0f;
    bool autoExplodesFromCollision_ = false;
    bool isExploded_ = false;
    bool useWhiteBlink_ = false;
    bool shakeScreen_ = false;
    bool removeAfterExplosion_ = true;
    std::string explosionSound_;
    std::vector<Ptr<QKParticleSystem>> particleSystems_;
    std::vector<std::string> explodesFromObjects_, dontExplodesFromObjects_;
    qkColor3B flareColor_{255, 210, 150};
    Ptr<HXEmissionComponent> emittedOnExplosionObjectsComponent_;
    unsigned blastsCount_ = 0;

private:
    bool swells() const { return explosionSpriteScale_ > 0 && explosionSpriteScale_ != 1; }
    void explodeFromCollision();
};
