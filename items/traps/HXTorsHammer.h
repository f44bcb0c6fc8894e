// The hammer: a heavy data-driven object thrown or swung at the character. An ordinary
// hit shakes the screen a little and bounces the hammer off. A hard hit once the hammer
// has charged for three seconds calls down lightning: the hammer blinks, the sky darkens,
// two bolts strike the doll from above the screen, a white flash bursts on it, it takes
// heavy damage and the shock look, and for the next second and a half every further hit
// of the hammer pins it in place.
#pragma once

#include <vector>

#include "items/framework/HXSimpleObject.h"
#include "platform/StateDump.h"

class HXLightning;

class HXTorsHammer : public HXSimpleObject {
public:
    static constexpr float kChargeTime = 3.0f;
    static constexpr float kHardHit = 90.0f;
    static constexpr float kStrikeTime = 1.5f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    ~HXTorsHammer() override;

    void update(float dt) override;
    void hitGrumboWithFixture(b2Body* part, b2Fixture* ownFixture) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleEndContact(b2Contact* contact) override;
    void grumboWasHit() override;
    void objectWillRemoveFromCache() override;

    void holdGrumbo();
    void blink();
    void createSplashAtPosition(const b2Vec2& p);
    void createLightningInPosition(const b2Vec2& p);
    void hitGrumboWithLightning();
    void stopLightnings();

    const std::vector<Ptr<HXLightning>>& lightnings() const { return m_lightnings; }
    bool isLightning() const { return m_isLightning; }
    float spesialEffectTimer() const { return m_spesialEffectTimer; }
    b2Joint* grumboJoint() const { return m_grumboJoint; }
    unsigned strikes() const { return strikes_; }
    std::string className() const override { return "HXTorsHammer"; }

private:
    std::vector<Ptr<HXLightning>> m_lightnings;
    bool m_isLightning = false;
    b2Joint* m_grumboJoint = nullptr;
    float m_spesialEffectTimer = kStrikeTime;
    b2Fixture* bouncingFixture_ = nullptr;  // set to bounce by a hit in this contact
    unsigned strikes_ = 0, shakes_ = 0, pins_ = 0;
    StateDumpEntry dump_;
};
