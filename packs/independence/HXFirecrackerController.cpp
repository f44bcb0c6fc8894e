/*
 * Limits where and how many firecracker strings may hang, then gives each new one the grade of its
 * item.
 */
#include "packs/independence/HXFirecrackerController.h"

#include <cmath>

#include "core/HXGlobalGameObjectsCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "packs/independence/HXFirecracker.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFirecrackerController, HXGameItemController);

bool HXFirecrackerController::canCreateNewObjectInPosition(const b2Vec2& point) {
    size_t strings = 0;
    // Without a registry the count stays 0, so only the height and the base class's rules apply.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& o : registry->getObjectsKindOfClass("HXFirecracker")) {
            ++strings;
            if (b2Body* pin = o->objBody(); pin && std::fabs(pin->GetPosition().x - point.x) < kMinSpacing) return false;
        }
    // The base class is asked last, once the string's own limits are met.
    if (point.y < kMinHeight || strings >= kMaxStrings) return false;
    return HXObjectCreateController::canCreateNewObjectInPosition(point);
}

Ptr<HXGameObject> HXFirecrackerController::createObjectAtPos(const b2Vec2& point) {
    Ptr<HXGameObject> made = HXObjectCreateController::createObjectAtPos(point);
    // A failed creation gives null, which the cast passes on, so no grade is set.
    if (auto* string = dynamic_cast<HXFirecracker*>(made.get())) string->setGradeLevel(HXGradeLevelForDefinitionName(itemName()));
    return made;
}
