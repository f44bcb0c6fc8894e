/*
 * Both hooks are overridden, one to take Idle and one to release it.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagElectroshoking : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
