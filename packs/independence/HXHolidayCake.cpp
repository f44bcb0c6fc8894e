/*
 * Adds a cream splash to the break-up object's contact handling. The base class sees the contact
 * first, then a hit that passes the shared dessert test is drawn by the cake piece's code.
 */
#include "packs/independence/HXHolidayCake.h"

#include "core/GameObjectData.h"
#include "packs/independence/HXHolidayCakePiece.h"
#include "packs/independence/HXIceCream.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXHolidayCake, HXBreakUpObject);

bool HXHolidayCake::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXBreakUpObject::initWithDictionaryPosition(dict, position)) return false;
    HXPublishTreatsSections();
    return true;
}

void HXHolidayCake::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    HXBreakUpObject::handlePreSolveContactOldManifold(contact, oldManifold);
    b2Vec2 p(0, 0);
    // The test also fills p with the splash point. With 4 parts, part indices 0 to 2 still splash
    // and index 3 does not.
    if (!HXIceCream::dessertContactSplashes(this, contact, oldManifold, kSplashVelocity, &p) || !hasPartsLeft()) return;
    b2Body* other = getCollidedBody(contact);
    HXHolidayCakePiece::creamSplash(p, other ? HXBodyData(other) : nullptr);
    ++splashes_;
}
