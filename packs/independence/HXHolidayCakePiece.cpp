/*
 * Tests each contact for a hard hit after the base class has handled it, then draws the splash and
 * counts it. The drawing is static, so the whole cake shares it without needing a piece.
 */
#include "packs/independence/HXHolidayCakePiece.h"

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "damage/HXBruise.h"
#include "packs/independence/HXIceCream.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXHolidayCakePiece, HXSimpleObject);

void HXHolidayCakePiece::creamSplash(const b2Vec2& point, const GameObjectData* part) {
    HXIceCream::splashAt(point, HXIceCream::kNoScoop);
    // The splash above needs no target, but the blot needs both a doll and a struck part, so a
    // null part gives cream only.
    if (NewGrumbo* g = NewGrumbo::mainCharacter(); g && part)
        HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(part, g, false, kCreamColor);
}

void HXHolidayCakePiece::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
    b2Vec2 p(0, 0);
    if (!HXIceCream::dessertContactSplashes(this, contact, oldManifold, kSplashVelocity, &p)) return;
    b2Body* other = getCollidedBody(contact);
    creamSplash(p, other ? HXBodyData(other) : nullptr);
    ++splashes_;
    HXPublishTreatsSections();
}
