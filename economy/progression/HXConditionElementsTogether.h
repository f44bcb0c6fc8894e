// Holds while exactly "ElementsCount" (default 1) objects of the item "ElementID" are on the stage.
#pragma once

#include <string>
#include <vector>

#include "economy/progression/HXMissionCondition.h"
#include "core/HXGameObject.h"

class HXConditionElementsTogether : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    bool isSatisfied() const override;
    // The live objects of the item (none without a registry).
    std::vector<Ptr<HXGameObject>> elements() const;
    unsigned elementsCount() const { return elementsCount_; }

    std::string className() const override { return "HXConditionElementsTogether"; }

private:
    unsigned elementsCount_ = 1;
    std::string elementID_;
};
