/*
 * Adapts the common launcher controller to the bow by supplying an HXBow at the finger's point, or
 * null if its set-up fails, and the arrow's name, with a default for an unnamed item.
 */
#include "items/weapons/HXBowController.h"

#include "items/weapons/HXBow.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBowController, HXGameItemController);

std::string HXBowController::arrowName() {
    std::string name = itemName();
    return name.empty() ? kArrowName : name;
}

Ptr<HXLauncherNode> HXBowController::makeLauncherAt(Point p) {
    auto bow = make<HXBow>();
    if (!bow->initWithPositionSprite(p)) return nullptr;
    bow->setPosition(p);
    return bow;
}
