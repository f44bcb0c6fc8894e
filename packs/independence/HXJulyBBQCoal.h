// A burning coal of the barbecue family: it burns where it lies (one of the registry's burning
// objects), goes out for an extinguishing point within 2 m, and on touching the doll it hurts
// and bruises the part, lights the doll one time in five (putting that fire out once, 4 s
// later) and goes on the next tick.
#pragma once

#include "items/framework/HXSimpleObject.h"

class QKParticleSystem;

class HXJulyBBQCoal : public HXSimpleObject {
public:
    static constexpr const char* kFireFile = "fireSystem.plist";
    static constexpr float kFireOutTime = 4.0f;

    ~HXJulyBBQCoal() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handleBeginContact(b2Contact* contact) override;
    void removeFireInPosition(Point p) override;
    void objectWillRemoveFromCache() override;
    void removeCoal();
    void removeCoalTimer(float dt);

    QKParticleSystem* fireSystem() const { return fireSystem_.get(); }
    bool isBurning() const;
    bool touchedGrumbo() const { return touchedGrumbo_; }
    bool litGrumbo() const { return litGrumbo_; }

    std::string className() const override { return "HXJulyBBQCoal"; }

private:
    Ptr<QKParticleSystem> fireSystem_;
    bool touchedGrumbo_ = false;
    bool litGrumbo_ = false;
};
