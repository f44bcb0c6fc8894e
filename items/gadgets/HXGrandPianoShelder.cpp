/*
 * Filters the lid's contacts in pre-solve: while held, only character parts can stop it.
 */
#include "items/gadgets/HXGrandPianoShelder.h"

#include "core/GameObjectData.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGrandPianoShelder, HXSimpleObject);

void HXGrandPianoShelder::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (!isObjectTaken()) return;
    const GameObjectData* other = HXBodyData(getCollidedBody(contact));
    // Box2D re-enables a contact at every step, so this repeats in each pre-solve; a body without
    // data is disabled too.
    if (!other || other->type != kGameObjectDataTypeCharacterPart) contact->SetEnabled(false);
}
