// The ice-cream cone: a breakable with three scoops. The damage frames 1, 2 and 3 throw the
// blue, strawberry and vanilla scoops out as balls (the definition's "BreakParts" entries, each an
// item definition under "InfoDictionary" with "ShiftX" and "ShiftY" in the cone's frame); later
// frames spray waffle crumbs ("WaffleParticles"). A hard hit on the doll splashes it in the colour
// of the scoop that struck, leaves a blot of that colour and cools it. A dragged cone passes
// through the ground.
#pragma once

#include <box2d/box2d.h>

#include "items/framework/HXBreakableObject.h"
#include "items/framework/HXEmissionComponent.h"

class HXIceCreamBall;

class HXIceCream : public HXBreakableObject {
public:
    enum Scoop : int { kNoScoop = -1, kBlue = 0, kVanilla = 1, kStrawberry = 2 };
    static constexpr float kSplashVelocity = 25.0f;
    static constexpr float kHitLineVelocity = 20.0f;
    static constexpr float kCooling = 0.04f;
    static constexpr const char* kSplashFile = "IceCreamSplash.plist";

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void setFrame(unsigned frame) override;
    Ptr<HXIceCreamBall> emitBall(unsigned index);
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The scoop that strikes at a point of the cone's own frame in the damage frame.
    static Scoop scoopAtPoint(unsigned frame, const b2Vec2& local);
    static qkColor4F scoopParticleColor(Scoop s);
    static qkColor3B scoopBlotColor(Scoop s);

    // The common start of the desserts' pre-solve: a dragged dessert passes through the ground.
    // True when the contact may splash: the other body a doll part, the approach speed above
    // `threshold` at a point new in this step and the object's hit emission due; `point` is
    // that point (metres).
    static bool dessertContactSplashes(HXSimpleObject* self, b2Contact* contact, const b2Manifold* oldManifold,
                                       float threshold, b2Vec2* point);
    // The splash particles at the point (metres), in a scoop's colours unless kNoScoop.
    static void splashAt(const b2Vec2& point, Scoop scoop);

    const Array* partsArray() const { return partsArray_.get(); }
    HXEmissionComponent* waffleParticlesComponent() const { return waffleParticlesComponent_.get(); }
    unsigned splashes() const { return splashes_; }
    Scoop lastScoop() const { return lastScoop_; }
    unsigned ballsThrown() const { return ballsThrown_; }

    std::string className() const override { return "HXIceCream"; }

private:
    Ptr<HXEmissionComponent> waffleParticlesComponent_;
    Ptr<Array> partsArray_;
    unsigned splashes_ = 0;
    Scoop lastScoop_ = kNoScoop;
    unsigned ballsThrown_ = 0;
};
