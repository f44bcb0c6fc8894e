/*
 * Adds no hooks, and does not raise the inactivity speech flag either.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagSpeechDisabled : public HXGrumboFlag {
public:

};
