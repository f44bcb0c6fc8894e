// A hailstone: a simple object of the hail item's definition, 0.6 to 1.2 times its
// picture's size, thrown down hard with a random sideways push. It shatters at its first
// hit of the doll, the floor or a wall (never the top edge): a splash, the screen shakes,
// the device vibrates (sound switch on), its break objects fly off and it goes. Every
// sixth hit on a doll that is not frozen freezes it whole ("HailHitCount" of its custom data);
// a hailstone does not break that ice.
#pragma once

#include "items/framework/HXFreezingItemProtocol.h"
#include "items/framework/HXSimpleObject.h"

class HXHailStone : public HXSimpleObject, public HXFreezingItemProtocol {
public:
    static constexpr const char* kSplash = "HailSplash.plist";
    static constexpr const char* kHitCountKey = "HailHitCount";
    static constexpr unsigned kHitsBeforeFreeze = 4;  // more than this: the next hit freezes

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXHailStone"; }
    void createFixtureWithDictionary(const Dictionary* dict) override;
    void initParticleEmitter(const b2Vec2& at);
    void hitGrumbo(NewGrumbo* grumbo) override;
    void hitGround(void* groundFixtureData) override;
    void freezeGrumbo() override;
    void breakHailStone();
    void randomShake();

    bool isBreaking() const { return breaking_; }
    static unsigned shattered();

private:
    bool breaking_ = false;
};
