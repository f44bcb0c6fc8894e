// A thrown axe that sticks like a dart. Only the first axe on the field is mirrored as its
// definition's "FlipX" says: axes added while one of the item "Axe" is there are not.
#pragma once

#include "items/framework/HXSimplePierceObject.h"

class HXAxe : public HXSimplePierceObject {
public:
    static constexpr const char* kAxeItemID = "Axe";
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXAxe"; }
    // The definition without "FlipX" when an object of the item is already on the field,
    // else the definition itself.
    static Ptr<Dictionary> definitionForNextOfItem(const Dictionary* dict, const std::string& itemID);
};
