/*
 * Both hooks are overridden to keep its hold on Idle balanced.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisassembled : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
