// The fire wheel: a buzzsaw with sparkler fountains and four flickering muzzle flashes that burn
// while it is held (its bound emitters restart at the grab and stop at the release).
#pragma once

#include "items/weapons/HXBuzzsaw.h"
#include "packs/holidays/HXFireWheelFlashes.h"

class HXFireWheel : public HXBuzzsaw {
public:
    ~HXFireWheel() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void gradeLevelDidSet() override;
    void objectWillRemoveFromCache() override;
    void update(float dt) override;
    void startFire();
    void stopFire();
    void fireLaser(float dt);
    const HXFireWheelFlashes& flashes() const { return flashes_; }
    void addSawState(nlohmann::json& state) const override;
    void attachToPoint(const b2Vec2& point) override;
    void deattach() override;

    std::string className() const override { return "HXFireWheel"; }

private:
    HXFireWheelFlashes flashes_;
};
