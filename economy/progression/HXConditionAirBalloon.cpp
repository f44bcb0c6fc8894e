/*
 * Counts the clinging balloons among the inherited elements; a surplus also satisfies it, where
 * the base class asks for the exact number.
 */
#include "economy/progression/HXConditionAirBalloon.h"

#include "packs/independence/HXAirBalloon.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionAirBalloon, HXConditionElementsTogether);

bool HXConditionAirBalloon::isSatisfied() const {
    unsigned clinging = 0;
    for (const Ptr<HXGameObject>& o : elements())
        if (auto* b = dynamic_cast<HXAirBalloon*>(o.get()); b && b->isCling()) ++clinging;
    return clinging >= elementsCount();
}
