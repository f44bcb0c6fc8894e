// The Independence Day barbecue grill: an item that, set upright on the ground (its foot point
// (0, -4.1) below 1.8 m, upright within a cosine of 0.1, not dragged), pulls the lying doll's legs
// and trunk onto its grate, welds the first three parts it finds there and roasts the doll:
// smoke, a slow burn, and over two seconds toasted feet, trunk, hands and head (frames under
// the key "Barbeque", popped again when the grill goes). Tipping or lifting it drops the doll.
// States: 1 idle, 2 ready (pulling), 3 cooking.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "items/framework/HXSimpleObject.h"

class QKParticleSystem;

class HXJulyBBQ : public HXSimpleObject {
public:
    enum : int { kStateIdle = 1, kStateReady = 2, kStateCooking = 3 };
    static constexpr const char* kReplaceKey = "Barbeque";
    static constexpr const char* kToastSuffix = "_toast";
    static constexpr const char* kSmokeFile = "JulyBBQSmoke.plist";
    static constexpr const char* kBurnSound = "toast_burn.wav";
    static constexpr float kGrateTop = 3.5f;  // the grate's height in the grill's frame (m)

    ~HXJulyBBQ() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void grumboWasHit() override;

    // True while the grill stands upright on the ground and is not dragged.
    bool isStanding() const;
    void attractGrumbo(float dt);
    bool checkPartWithRadius(b2Body* part, float r) const;
    void unfreezeGrumboPartWithGrumbo(b2Body* part, NewGrumbo* grumbo);
    void meltGrumboPartWithGrumbo(b2Body* part, NewGrumbo* grumbo);
    void initGarelikWithSpriteName(b2Body* part, const std::string& frameName);
    // The parts lying on the grate, in the order they are welded (legs, arms, trunk).
    std::vector<b2Body*> collectedParts() const;

    int cState() const { return cState_; }
    float cookTime() const { return cookTime_; }
    void setCookTime(float t) { cookTime_ = t; }
    // The welds that still hold a part on the grate.
    unsigned liveWelds() const;
    QKParticleSystem* fumeEmiter() const { return fumeEmiter_.get(); }
    // The toasting steps done in this grill's life (each pass of a mark counts).
    unsigned toastSteps() const { return toastSteps_; }
    // The toasted frame given to each part (by part index; "" for none yet).
    const std::array<std::string, 6>& toastedFrames() const { return toastedFrames_; }

    std::string className() const override { return "HXJulyBBQ"; }

private:
    void stopCooking();
    void toastStep(float mark, std::initializer_list<b2Body*> parts, std::initializer_list<const char*> formats,
                   float t, float dt, NewGrumbo* grumbo);
    int cState_ = kStateIdle;
    float cookTime_ = 0;
    std::vector<b2Joint*> legJoints_;
    Ptr<QKParticleSystem> fumeEmiter_;
    unsigned toastSteps_ = 0;
    std::array<std::string, 6> toastedFrames_;
};
