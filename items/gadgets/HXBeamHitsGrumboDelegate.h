// Told by the orbital strike's main beam of every doll part it covers, once a frame each.
#pragma once

#include <box2d/box2d.h>

class HXStrikeBeam;

class HXBeamHitsGrumboDelegate {
public:
    virtual ~HXBeamHitsGrumboDelegate() = default;
    virtual void beamHitsGrumboPart(HXStrikeBeam* beam, b2Body* part) = 0;
};
