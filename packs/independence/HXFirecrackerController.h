// The firecracker item's controller: a touch makes a string where it went down, but not
// below 7 m, not within 4 m (sideways) of another string's pin and not past four strings.
#pragma once

#include "items/framework/HXObjectCreateController.h"

class HXFirecrackerController : public HXObjectCreateController {
public:
    static constexpr float kMinHeight = 7.0f;
    static constexpr float kMinSpacing = 4.0f;
    static constexpr size_t kMaxStrings = 4;

    bool canCreateNewObjectInPosition(const b2Vec2& point) override;
    // The string, with the upgrade grade of its definition for its sparks.
    Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point) override;
    std::string className() const override { return "HXFirecrackerController"; }
};
