// The Halloween saw: the buzzsaw with a body of its own kind (119), so other saws keep their
// full friction against it.
#pragma once

#include "items/weapons/HXBuzzsaw.h"

class HXDarkSaw : public HXBuzzsaw {
public:
    static constexpr int kGameObjectDataKindDarkSaw = 119;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXDarkSaw"; }
};
