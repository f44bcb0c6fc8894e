/*
 * Overrides the raise hook alone, so a drop only lowers the count.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagIdle : public HXGrumboFlag {
public:
    void flagDidRaised() override;

};
