// The Mars rover's gun: a Pistol of its definition ("MarsRoverPistol") whose every shot,
// after the base effect, tells its delegate (the rover kicks the gun head back).
#pragma once

#include "items/weapons/Pistol.h"

class HXMarsRoverPistolDelegate {
public:
    virtual ~HXMarsRoverPistolDelegate() = default;
    virtual void applyImpulseFromRistol() = 0;
};

class HXMarsRoverPistol : public Pistol {
public:
    std::string className() const override { return "HXMarsRoverPistol"; }
    void playShootEffect() override;
    HXMarsRoverPistolDelegate* delegate() const;
    // The delegate is held weakly when it is a counted object (the rover).
    void setDelegate(HXMarsRoverPistolDelegate* d);
    void objectWillRemoveFromCache() override;

private:
    WeakPtr<Object> delegateObject_;
    HXMarsRoverPistolDelegate* delegate_ = nullptr;
};
