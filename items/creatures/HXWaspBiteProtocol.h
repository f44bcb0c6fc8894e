// What an owner of a lone wasp hears: the wasp landed on the doll's head, bit it 0.4 s
// later, and is about to leave the screen for good.
#pragma once

class HXWasp;

class HXWaspBiteProtocol {
public:
    virtual ~HXWaspBiteProtocol() = default;
    virtual void waspDidLandOnGrumbo() = 0;
    virtual void waspDidBiteGrumbo() = 0;
    virtual void waspWillRemove(HXWasp* wasp) = 0;
};
