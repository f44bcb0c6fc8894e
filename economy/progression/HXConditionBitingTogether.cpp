/*
 * Counts the item's objects that are clung to something; others of the item may be present too.
 */
#include "economy/progression/HXConditionBitingTogether.h"

#include "items/creatures/HXBitingObject.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionBitingTogether, HXConditionElementsTogether);

bool HXConditionBitingTogether::isSatisfied() const {
    const std::vector<Ptr<HXGameObject>> all = elements();
    unsigned clung = 0;
    for (const Ptr<HXGameObject>& o : all)
        if (auto* b = dynamic_cast<HXBitingObject*>(o.get()); b && b->isClung()) ++clung;
    // With a count of 2, three objects of which two hold on still pass.
    return all.size() >= elementsCount() && clung >= elementsCount();
}
