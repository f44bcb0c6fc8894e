/*
 * Works as the body's flag does, but on the head.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagHeadFixedRotation : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
