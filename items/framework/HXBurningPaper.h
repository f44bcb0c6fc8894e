// A burning item: a simple object carrying a flame ("FX_fire_BurningPaper.plist") that
// sets the character on fire when it touches it (paying 2 for the first touch of fire,
// then costing 0.1 health and paying 0.006 a touch while it burns), shoves the doll when it touches it,
// lights gasoline 1.5 m ahead of it when it hits the ground or an object, and goes out
// under water (within 2 m of a wet point). Its body's user-data kind is 4.
#pragma once

#include "character/NewGrumbo.h"
#include "items/framework/HXSimpleObject.h"

class QKParticleSystem;

class HXBurningPaper : public HXSimpleObject {
public:
    static constexpr int32_t kBurningPaperKind = 4;
    static constexpr const char* kFireFile = "FX_fire_BurningPaper.plist";

    ~HXBurningPaper() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handleBeginContact(b2Contact* contact) override;
    void update(float dt) override;
    void otherObjectWasHit() override;
    void hitGround(void* groundFixtureData) override;
    void removeFireInPosition(Point p) override;
    void stopFire();
    void objectWillRemoveFromCache() override;
    void controllerWillChangeTo(const std::string* controllerClassName) override;

    QKParticleSystem* fireSystem() const { return fireSystem_.get(); }
    void setFireSystem(QKParticleSystem* system);
    NewGrumbo* hitedGrumbo() const { return hitedGrumbo_.get(); }

    std::string className() const override { return "HXBurningPaper"; }

private:
    void lightGasolineAhead();
    Ptr<QKParticleSystem> fireSystem_;
    WeakPtr<NewGrumbo> hitedGrumbo_;  // cleared when handled
};
