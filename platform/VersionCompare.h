// Numeric comparison of version strings: runs of digits compare as numbers, so
// "1.10" is greater than "1.9"; other characters compare one by one.
#pragma once

#include <string_view>

// −1 when a comes before b, 0 when they are equal, 1 when a comes after b.
int compareVersionsNumerically(std::string_view a, std::string_view b);
inline bool isVersionNewer(std::string_view candidate, std::string_view current) {
    return compareVersionsNumerically(candidate, current) > 0;
}
