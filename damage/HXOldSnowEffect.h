// Snow that has lain on a part for a while; on the head it keeps to its special places.
#pragma once

#include <string>

#include "damage/HXSnowEffect.h"

class HXOldSnowEffect : public HXSnowEffect {
public:
    bool initWithBaseNodeRadiusAndSpecialPlacesFile(QKNode* baseNode, float radius, const std::string& file) {
        placesFile_ = file;
        return initWithBaseNodeRadius(baseNode, radius);
    }
    const std::string& placesFile() const { return placesFile_; }

private:
    std::string placesFile_;
};
