// A volcano of the fireworks game tells its controller its eruption is over.
#pragma once

class HXFireworkVolcano;

class HXVolcanoDelegate {
public:
    virtual ~HXVolcanoDelegate() = default;
    virtual void volcanoDidFinished(HXFireworkVolcano* volcano) = 0;
};
