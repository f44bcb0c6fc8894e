/*
 * Both hooks are overridden because each end of the hold resets inactivity.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagInactivitySpeechDisabled : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
