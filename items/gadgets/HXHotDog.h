// The hot dog: a thrown piece of food that counts the hot dogs the doll eats
// ("eatedHotDogsCount", once for each one swallowed).
#pragma once

#include "items/gadgets/HXEatableObject.h"

class HXHotDog : public HXEatableObject {
public:
    static constexpr const char* kEatenCounter = "eatedHotDogsCount";
    void update(float dt) override;
    std::string className() const override { return "HXHotDog"; }
};
