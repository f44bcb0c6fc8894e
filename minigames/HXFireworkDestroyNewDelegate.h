// What a rocket of the fireworks game tells its controller.
#pragma once

class HXFireworkNew;

class HXFireworkDestroyNewDelegate {
public:
    virtual ~HXFireworkDestroyNewDelegate() = default;
    virtual void fireworkMissed(HXFireworkNew* rocket) = 0;
    virtual void removeFirework(HXFireworkNew* rocket) = 0;
};
