// The bundle's information dictionary, read for the start-up build line.
#pragma once

#include <string>

#include "platform/Value.h"

// The device families of an information dictionary ("UIDeviceFamily": [1, 2] gives
// "iPhone/iPad"; other codes stand as their own text); "" when the entry is missing,
// empty or not an array.
std::string deviceFamilyStringForInfo(const Dictionary* info);
// The same, computed on the first call and answered from then on for any dictionary
// (the process has one bundle).
std::string deviceFamilyString(const Dictionary* info);
