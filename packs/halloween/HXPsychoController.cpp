/*
 * Sends a psycho in at a computed place off screen, whatever point was touched: the point given to
 * createObjectAtPos is dropped for getPsychoLocation. The doll's takeable flag is cleared at init
 * and set again when another item is chosen.
 */
#include "packs/halloween/HXPsychoController.h"

#include "character/NewGrumbo.h"
#include "engine/HXWorldGlobals.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "packs/halloween/HXPsycho.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXPsychoController, HXGameItemController);

bool HXPsychoController::initWithDictionary(const Dictionary* dict) {
    if (!HXObjectCreateController::initWithDictionary(dict)) return false;
    if (NewGrumbo* g = HXCreaturesMainCharacter()) g->setIsTakeable(false);
    return true;
}

void HXPsychoController::touchesBegin(const QKTouchSet&) {
    if (canCreateNewObjectInPosition(b2Vec2(0, 0))) createObjectAtPos(b2Vec2(0, 0));
}

Ptr<HXGameObject> HXPsychoController::createObjectAtPos(const b2Vec2&) {
    return HXObjectCreateController::createObjectAtPos(getPsychoLocation());
}

void HXPsychoController::controllerWillChangedTo(const std::string* itemID) {
    if (itemID && *itemID == kItemID) return;
    if (NewGrumbo* g = HXCreaturesMainCharacter()) g->setIsTakeable(true);
}

// The offset u blurs the choice of side while the torso is within a metre of the centre. In a
// world 48 m wide a torso at 30 goes 18, 12, 6, 0, -6, -12 and stops there, the first value not
// above -7.
b2Vec2 HXPsychoController::psychoLocationForTorsoX(float torsoX, float u) {
    float a = torsoX;
    if (HXWorldCenter.x < a + u) {
        a -= 12;
        while (a > -7) a -= 6;
    } else {
        a += 12;
        while (a < HXWorldSize.x + 7) a += 6;
    }
    return b2Vec2(a, HXPsycho::kStartY);
}

b2Vec2 HXPsychoController::getPsychoLocation() const {
    NewGrumbo* g = HXCreaturesMainCharacter();
    b2Body* torso = g ? g->getPartBodyForType(0) : nullptr;
    const float x = torso ? torso->GetPosition().x : HXWorldCenter.x;
    return psychoLocationForTorsoX(x, 2 * Random::unit() - 1);
}
