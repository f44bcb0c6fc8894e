// The grand piano: it falls fast from high above the doll between two guide walls 5 m to
// either side of the trunk (walls only the piano passes) and smashes at its first touch of
// the doll: heavy damage and bruises, bucks, up to seven debris pictures, the emitters of
// "pianoEmmitersMain", and the breakable parts of "pianoBreakParts" (one may carry a hinged
// lid) that it owns from then on. Dump section "crushers".
#pragma once

#include <array>
#include <vector>

#include "core/PhysicParticle.h"
#include "items/framework/HXSimpleObject.h"
#include "items/gadgets/HXGrandPianoBreakablePart.h"

class HXGrandPiano;

class HXPianoSmashedDelegate {
public:
    virtual ~HXPianoSmashedDelegate() = default;
    virtual void grumboSmashedByPiano(HXGrandPiano* piano) = 0;
};

class HXGrandPiano : public HXSimpleObject {
public:
    static constexpr unsigned kDebris = 7;
    static constexpr float kFallSpeed = -30.0f, kGravityScale = 3.0f;
    static constexpr float kWallOffset = 5.0f;
    static constexpr float kSmashDamage = 200.0f, kBruiseDamage = 500.0f, kSmashPay = 13.0f;
    static constexpr const char* kBreakSound = "piano_break.wav";

    ~HXGrandPiano() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void createWallAtPosition(float offset);
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleBeginContact(b2Contact* contact) override;
    void crashPiano();
    void startParticlesWithRotation(float angle);
    void emitParticlesWithDictionary(const Dictionary* dict);
    void breakPianoToPartsUsingDictionaryAtPositionAngle(const Dictionary* dict, const b2Vec2& p, float angle);
    void preStep(float dt);
    void objectWillRemoveFromCache() override;
    void update(float dt) override;

    void setDelegate(HXPianoSmashedDelegate* d) { delegate_ = d; }
    bool smashed() const { return smashed_; }
    size_t wallsCount() const { return walls_.size(); }
    const std::vector<Ptr<HXGrandPianoBreakablePart>>& parts() const { return pianoBreakPartsArray_; }
    const PhysicParticle& debris(unsigned i) const { return parts_[i]; }
    unsigned debrisWithPicture() const;
    std::string className() const override { return "HXGrandPiano"; }

private:
    void destroyWalls();
    Ptr<Dictionary> infoDictionary_;
    bool firstContactWithGrumboAppeared_ = false;
    bool smashed_ = false;
    std::vector<b2Body*> walls_;
    std::vector<Ptr<HXGrandPianoBreakablePart>> pianoBreakPartsArray_;
    std::vector<Ptr<HXEmissionComponent>> pianoParticleEmmiters_;
    std::array<PhysicParticle, kDebris> parts_{};
    HXPianoSmashedDelegate* delegate_ = nullptr;  // the controller, which clears it
};
