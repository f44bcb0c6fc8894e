/*
 * Builds the baton's fixtures from an adjusted copy of its definition, and turns its hits on the
 * doll into bruises scaled by speed.
 */
#include "items/weapons/HXPoliceBaton.h"

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "damage/HXBruise.h"
#include "items/weapons/HXAxe.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXPoliceBaton, HXSimpleObject);

void HXPoliceBaton::createFixtureWithDictionary(const Dictionary* d) {
    if (!d) return;
    Ptr<Dictionary> copy = HXAxe::definitionForNextOfItem(d, itemID_);
    // When the copy has lost the mirroring, the sprite is unflipped too, so that picture and shape
    // agree.
    if (d->has("FlipX") && !copy->has("FlipX") && sprite_) sprite_->setFlipRelativeX(false);
    createFixtureWithDictionaryShiftSpriteData(copy.get(), b2Vec2(0, 0), sprite_.get(), nullptr);
}

void HXPoliceBaton::hitGrumboWithFixture(b2Body* part, b2Fixture* ownFixture) {
    if (!leavesBruises_ || !part || !ownFixture) return;
    const GameObjectData* data = HXBodyData(part);
    NewGrumbo* grumbo = data ? dynamic_cast<NewGrumbo*>(data->handler) : nullptr;
    if (!grumbo) return;
    // Uses the baton's own speed, not the relative one: at 30 m/s the bruise gets 30 / 3 = 10.
    const float speed = ownFixture->GetBody()->GetLinearVelocity().Length();
    HXBruise::placeSpotOnGrumboPartGrumboDamage(data, grumbo, speed / kBruiseDivisor);
}
