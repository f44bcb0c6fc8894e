// The base of the sprayed liquids: a particle hit pushes a dynamic body by the
// particle's velocity times `impulseCoef`, and on the character runs the effects its
// switches turn on (melting snow and ice, acid, bubbles, crying, blots, the fire and
// smoke, cleaning, the voice); liquids that can extinguish put out gasoline fire where
// a particle lands. Each liquid class sets its switches in initWithTotalParticles and
// adds its own behaviour before calling this class's hit handling.
#pragma once

#include <string>

#include "items/framework/HXParticleSystemStore.h"

class NewGrumbo;
struct GameObjectData;

class HXLiquidParticleSystem : public HXParticleSystemStore {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    // After the step: the step's hits on the character, as the liquid's mission message.
    void postStep() override;

    // The switches (all off at creation).
    bool canExtinguish = false;
    bool canMelt = false;
    bool canMeltSnow = false;
    bool needRemoveParticleEffect = false;
    bool needResetParticleEffectDelay = false;
    bool needAddAcid = false;
    bool needSpeedupBubbleEffect = false;
    bool needRenewBubbleEffect = false;
    bool needRefreshBubbleEffect = false;
    bool needStopCrying = false;
    bool needCleanBlots = false;
    bool needCleanGrumboPartFromParticles = false;

    const std::string& grumboSoundKey() const { return grumboSoundKey_; }
    void setGrumboSoundKey(const std::string& k) { grumboSoundKey_ = k; }
    float impulseCoef() const { return impulseCoef_; }
    void setImpulseCoef(float c) { impulseCoef_ = c; }

    // The character whose part the fixture's body is, or null.
    static NewGrumbo* grumboOfFixture(b2Fixture* fixture);

    std::string className() const override { return "HXLiquidParticleSystem"; }

protected:
    // The character's effects of one hit on a part (step 2 of the hit).
    void wetGrumboPart(NewGrumbo* grumbo, b2Body* part, const GameObjectData* data);

    std::string grumboSoundKey_;
    float impulseCoef_ = 0;
    // The message a step's hits on the character post ("Coffee_On_Grumbo"; none when empty).
    std::string onGrumboMessage_;
    unsigned grumboHitsThisStep_ = 0;
};
