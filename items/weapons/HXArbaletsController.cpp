/*
 * Makes a crossbow at the given point and lays its string level: the middle with one end h to each
 * side. The call setKOffSet(0) comes last because it draws the halves from those points.
 */
#include "items/weapons/HXArbaletsController.h"

#include "engine/QKDirector.h"
#include "items/weapons/HXArbalets.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXArbaletsController, HXGameItemController);

Ptr<HXLauncherNode> HXArbaletsController::makeLauncherAt(Point p) {
    auto crossbow = make<HXArbalets>();
    crossbow->setPosition(p);
    const bool doubled = HXLauncherNode::contentScale() == 2.0f;
    const float h = doubled ? 95.5f : 47.75f, d = doubled ? 58.875f : 29.4375f;
    // The string's ends depend on the crossbow's height, known once its sprite exists.
    if (!crossbow->initWithPositionSprite(p)) return nullptr;
    const Point o = crossbow->convertToNodeSpace(crossbow->position());
    const float height = crossbow->arbalets() ? crossbow->arbalets()->contentSize().height : 0.0f;
    // At single scale, a bow 100 high puts the string 0.3 × 100 - 29.4375 = 0.5625 above o.
    const float y = o.y - d + 0.3f * height;
    crossbow->setBeginPoint(Point(o.x - h, y));
    crossbow->setMiddlePoint(Point(o.x, y));
    crossbow->setEndPoint(Point(o.x + h, y));
    crossbow->setKOffSet(0);
    return crossbow;
}
