/*
 * Lets the stone's pieces and the sword in its resting kind pass through one another by disabling
 * their contact before HXSimpleObject handles it.
 */
#include "items/weapons/HXExcaliburStonePieces.h"

#include "core/GameObjectData.h"
#include "items/weapons/HXExcalibur.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXExcaliburStonePieces, HXSimpleObject);

namespace {
void passSword(HXGameObject* self, b2Contact* contact) {
    const GameObjectData* other = contact->IsEnabled() ? HXBodyData(self->getCollidedBody(contact)) : nullptr;
    if (other && other->kind == HXExcalibur::kKindInStone) contact->SetEnabled(false);
}
}  // namespace

void HXExcaliburStonePieces::handleBeginContact(b2Contact* contact) {
    passSword(this, contact);
    HXSimpleObject::handleBeginContact(contact);
}

void HXExcaliburStonePieces::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    // Box2D enables a contact again each time it updates it, so the disabling has to be repeated
    // before every solve.
    passSword(this, contact);
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}
