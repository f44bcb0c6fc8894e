// The trash can: a breakable object with a solid rim across its top (4 m by 0.4 m,
// 1.8 m above its centre) that adds no mass.
#pragma once

#include "items/framework/HXBreakableObject.h"

class HXTrashCan : public HXBreakableObject {
public:
    static constexpr float kRimHalfWidth = 2.0f, kRimHalfHeight = 0.2f, kRimHeight = 1.8f;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    b2Fixture* headTestFixture() const { return headTestFixture_; }
    std::string className() const override { return "HXTrashCan"; }

private:
    b2Fixture* headTestFixture_ = nullptr;  // owned by the body
};
