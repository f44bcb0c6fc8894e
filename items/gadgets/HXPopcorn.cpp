/*
 * Draws one random factor at creation and applies it to both the sprite and the circle fixtures,
 * so that picture and collision shape keep the same proportion.
 */
#include "items/gadgets/HXPopcorn.h"

#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXPopcorn, HXSimpleObject);

bool HXPopcorn::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    sizeFactor_ = 0.8f + 0.45f * Random::unit();
    if (sprite_) {
        sprite_->setScaleX(sprite_->scaleX() * sizeFactor_);
        sprite_->setScaleY(sprite_->scaleY() * sizeFactor_);
    }
    // The radius is changed in place, which leaves the body's mass unchanged.
    if (objBody_)
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext())
            if (f->GetType() == b2Shape::e_circle) f->GetShape()->m_radius *= sizeFactor_;
    return true;
}
