/*
 * Answers one shot with four rockets. createObjectAtPosWithDirection takes the places from
 * launchPoints and makes all the rockets itself, while canCreateNewObjectInPosition refuses a new
 * volley as long as the registry holds one of them.
 */
#include "items/weapons/HXM202FlashController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXM202FlashController, HXMissileObjectController);

std::vector<b2Vec2> HXM202FlashController::launchPoints(const b2Vec2& p, const Point& world) {
    // The inner max keeps the upper bound from falling below the lower one in a world under 3 m,
    // which std::clamp requires. In a world 20 m wide, x = 0.4 becomes 1.5 and x = 19 becomes
    // 18.5.
    const b2Vec2 c(std::clamp(p.x, kEdgeMargin, std::max(kEdgeMargin, world.x - kEdgeMargin)),
                   std::clamp(p.y, kEdgeMargin, std::max(kEdgeMargin, world.y - kEdgeMargin)));
    std::vector<b2Vec2> out;
    for (int k = 0; k < 4; ++k) {
        // The angles are 45, 135, 225 and 315 degrees; around (5, 5) the first point is about
        // (5.495, 5.495).
        const float theta = std::numbers::pi_v<float> / 4 + k * std::numbers::pi_v<float> / 2;
        out.push_back(c + kSpread * b2Vec2(std::cos(theta), std::sin(theta)));
    }
    return out;
}

Ptr<HXGameObject> HXM202FlashController::createObjectAtPosWithDirection(const b2Vec2& p, const b2Vec2& d) {
    HXObjectFactory* factory = HXObjectFactory::sharedFactory();
    const std::string name = itemName();
    for (const b2Vec2& at : launchPoints(p, HXWorldSize))
        factory->createMissileObjectPositionVelocityAngleAngularVelocity(name, at, kRocketSpeed * d,
                                                                         std::atan2(d.y, d.x), 0);
    // Null because the four rockets have no single object to stand for them.
    return nullptr;
}

bool HXM202FlashController::canCreateNewObjectInPosition(const b2Vec2&) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    return !registry || !registry->containsMembersOfClass("HXNewM202");
}
