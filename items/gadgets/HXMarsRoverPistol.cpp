/*
 * Plays the base shot effect and then asks the delegate for the recoil, through a raw pointer that
 * delegate() hands out only while the weak reference beside it still holds an object.
 */
#include "items/gadgets/HXMarsRoverPistol.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMarsRoverPistol, Pistol);

HXMarsRoverPistolDelegate* HXMarsRoverPistol::delegate() const { return delegateObject_.get() ? delegate_ : nullptr; }

void HXMarsRoverPistol::setDelegate(HXMarsRoverPistolDelegate* d) {
    delegate_ = d;
    // A delegate that is no Object leaves this null, so delegate() returns null for it.
    delegateObject_ = dynamic_cast<Object*>(d);
}

void HXMarsRoverPistol::playShootEffect() {
    Pistol::playShootEffect();
    if (HXMarsRoverPistolDelegate* d = delegate()) d->applyImpulseFromRistol();
}

void HXMarsRoverPistol::objectWillRemoveFromCache() {
    setDelegate(nullptr);
    Pistol::objectWillRemoveFromCache();
}
