// The firework gun's shot: a volley of four gun rockets from one point with one velocity, in
// red, blue, white and a random firework colour, each with the tail "FireWorkTailPlasma.plist".
// They differ only in their random wobble, so the volley fans out into four snaking trails.
// The shot lives while a rocket of its volley lives; it leaves when another item is chosen
// (the rockets in the air still burst).
#pragma once

#include <string>
#include <vector>

#include "core/HXDecorItemProtocol.h"
#include "packs/independence/HXFireWorkGunMissile.h"

class HXFireWorkGunShot : public HXGameObject, public HXMissileObjectProtocol, public HXDecorItemProtocol {
public:
    static constexpr unsigned kVolley = 4;
    static constexpr const char* kShotSound = "Small_rocket.wav";

    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    void setObjectDefinitionName(const std::string& name) override;
    void objectDidSuicide(Notification* n);

    std::string getItemID() const override { return "HXFireWorkGunShot"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    std::string className() const override { return "HXFireWorkGunShot"; }

    const std::vector<Ptr<HXFireWorkGunMissile>>& missiles() const { return missiles_; }
    // The colours of a volley of n: the firework colours in order, then random ones.
    static std::vector<qkColor4F> volleyColors(unsigned n);

private:
    std::vector<Ptr<HXFireWorkGunMissile>> missiles_;
};
