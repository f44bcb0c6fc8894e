// The switched fire wheel: the fire wheel's sparks and flashes on the switched saw; they burn
// while its button is on (a new one shows its flashes once it was switched off and on).
#pragma once

#include "packs/holidays/HXBuzzsawAuto.h"
#include "packs/holidays/HXFireWheelFlashes.h"

class HXFireWheelAuto : public HXBuzzsawAuto {
public:
    ~HXFireWheelAuto() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void gradeLevelDidSet() override;
    void objectWillRemoveFromCache() override;
    void update(float dt) override;
    void startFire();
    void stopFire();
    void fireLaser(float dt);
    const HXFireWheelFlashes& flashes() const { return flashes_; }
    void addSawState(nlohmann::json& state) const override;
    void buttonPressed() override;

    std::string className() const override { return "HXFireWheelAuto"; }

private:
    HXFireWheelFlashes flashes_;
};
