// A banana bomb's fruit: the visible banana ("BatchNodeFrameName") wobbles forever on the
// item's sprite, every hit of the ground or the doll plays one of its "JumpSounds" at
// random, and its blast may make a second emission ("EmittedOnExplosionParticle") besides
// the definition's own "EmittedOnExplosionObjects". The small and tiny banana bombs are
// plain definitions of this class.
#pragma once

#include <string>
#include <vector>

#include "items/framework/HXEmissionComponent.h"
#include "items/framework/HXExplosiveObject.h"

class HXBananaBombSmall : public HXExplosiveObject {
public:
    static constexpr float kWobbleTime = 0.2f;
    static constexpr int kWobbleTag = 4101;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void groundWasHit() override;
    void grumboWasHit() override;
    void explosionAction() override;

    QKSprite* banan() const { return banan_.get(); }
    const std::vector<std::string>& jumpSounds() const { return jumpSounds_; }
    HXEmissionComponent* emittedOnExplosionParticleComponent() const { return emittedOnExplosionParticleComponent_.get(); }

protected:
    std::string randomJumpSound() const;

    std::vector<std::string> jumpSounds_;
    Ptr<QKSprite> banan_;
    Ptr<HXEmissionComponent> emittedOnExplosionParticleComponent_;
};
