#pragma once

#include "items/weapons/HXDart.h"

// The crossbow's arrow: a dart that whooshes when it is made (arrows made within 0.2 s
// of each other whoosh once).
class HXArbaletArrow : public HXDart {
public:
    static constexpr const char* kWhooshSound = "darts_whoosh.wav";
    static constexpr float kWhooshWindow = 0.2f;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXArbaletArrow"; }
};
