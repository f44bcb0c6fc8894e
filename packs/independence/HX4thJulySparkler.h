// The show's sparkler launcher: a stand that rises and sprays sparks
// ("SparklerJulyFirework.plist") from its top, whistling while it stands.
#pragma once

#include "engine/QKParticleSystem.h"
#include "packs/independence/HX4thJulyGun.h"

class HX4thJulySparkler : public HX4thJulyGun {
public:
    static constexpr const char* kFrame = "4thOfJuly_sparklerlauncher.png";
    static constexpr const char* kSystemFile = "SparklerJulyFirework.plist";
    static constexpr const char* kLoop = "firework_whistle_loop_1.wav";

    bool initWithPos(Point p) override;
    void install() override;
    void deinstall() override;
    QKSprite* sparklerSprite() const { return sparklerSprite_.get(); }
    QKParticleSystem* sparklerSystem() const { return sparklerSystem_.get(); }
    std::string className() const override { return "HX4thJulySparkler"; }

private:
    Ptr<QKSprite> sparklerSprite_;
    Ptr<QKParticleSystem> sparklerSystem_;
};
