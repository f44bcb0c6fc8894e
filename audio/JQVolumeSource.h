// A provider of a per-sound volume factor, asked by the director for every sound
// a player starts.
#pragma once

#include <string>

class JQVolumeSource {
public:
    virtual ~JQVolumeSource() = default;
    virtual float volumeForSound(const std::string& fileName) = 0;
};
