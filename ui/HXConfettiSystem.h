// Paper confetti: a quad particle system whose pieces show a picture on the front and the
// common back frame "Confetti-BACK.png" on the back, turn over and over as they fly (the
// height shrinks to nothing and grows again), and come to rest on the stage's ground line.
// Made from a particle file whose "spriteFrame" list names the pieces and the back.
//
//   auto confetti = make<HXConfettiSystem>();
//   if (confetti->initWithFile("ConfettiSystem.plist")) layer->addChild(confetti.get());
#pragma once

#include <cstdint>

#include "engine/QKParticleSystemQuad.h"

class HXConfettiSystem : public QKParticleSystemQuad {
public:
    static constexpr const char* kBackFrameName = "Confetti-BACK.png";
    // The slots of a particle's free floats that a piece uses.
    enum Slot : unsigned { kFlipCos = 0, kFlipAngle, kFlipSpeed, kLanded, kLandX, kLandY };

    static Ptr<HXConfettiSystem> confettiWithFile(const std::string& file);

    // The particle file's keys, then the back frame's index in the frame list.
    void setValuesFromDictionary(const Dictionary* dict) override;
    // The frames of the entries (as the quad system reads them) and the back frame's index.
    void setDisplayFrameNames(const Array* entries);

    void initParticle(sQKParticle* particle) override;
    void preStep(float dt) override;
    void updateQuadWithParticleNewPositionNewRotation(sQKParticle* particle, Point newPosition,
                                                      float newRotation) override;

    uint32_t backIndex() const { return backIndex_; }
    bool dontCollideGround() const { return dontCollideGround_; }
    void setDontCollideGround(bool d) { dontCollideGround_ = d; }
    bool needDampingReset() const { return needDampingReset_; }
    void setNeedDampingReset(bool d) { needDampingReset_ = d; }
    // The ground line in this system's particle space (points): the game scene's ground
    // while it runs; a test or a screen without a physics world may set its own. NaN: none.
    void setGroundLine(float y) { groundLineOverride_ = y; }
    float groundLine() const;

    static bool isLanded(const sQKParticle& p) { return p.otherData.f[kLanded] != 0; }
    static float flipCos(const sQKParticle& p) { return p.otherData.f[kFlipCos]; }

    std::string className() const override { return "HXConfettiSystem"; }

private:
    void findBackIndex(const Array* entries);
    float flipSpeedForDirection(Point direction) const;

    uint32_t backIndex_ = 0;
    bool dontCollideGround_ = false;
    bool needDampingReset_ = false;
    float groundLineOverride_ = __builtin_nanf("");
};
