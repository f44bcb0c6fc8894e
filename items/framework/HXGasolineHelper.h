// Gasoline on the field: spots lying on static bodies that catch fire from flames and
// set the character burning. A singleton made on first use.
#pragma once

#include <vector>

#include "engine/QKNode.h"

class HXGasolineHelper : public Object {
public:
    static HXGasolineHelper* sharedHelper();
    static void purgeSharedHelper();

    // Removes every spot and its fire from the field.
    void removeGasoline();
    // Sets burning (or puts out, ending their life) every spot lying on the character.
    void setGrumboOnFire(bool on);
    // Sets burning every spot within half a metre of the point (points).
    void setFireInPosition(Point p);
    // A spot on the static body at the point (its y raised to at least one metre), with
    // the given life in seconds; nothing when no static body is there.
    void placeGasolineOnStaticBodyInPositionWithLifeTime(Point p, float lifeTime);

    // Takes the gasoline off the character (one part, or all of it).
    void removeGasolineFromGrumboPart(class b2Body* part);
    void removeGasolineFromGrumbo();
    // Puts out and removes every burning spot at or below the height (points): rising water.
    void removeFireByWaterHeight(float height);

    size_t spotCount() const { return spots_.size(); }
    std::string className() const override { return "HXGasolineHelper"; }

private:
    struct Spot {
        WeakPtr<QKNode> node;
        Point position;
        float life = 0;
        bool burning = false;
    };
    std::vector<Spot> spots_;
};
