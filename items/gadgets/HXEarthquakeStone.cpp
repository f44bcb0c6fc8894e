/*
 * Varies each stone after the base has built it from its definition: size, tint, then the throw.
 * The base's init must succeed first, since the body and the sprite are changed here.
 */
#include "items/gadgets/HXEarthquakeStone.h"

#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXEarthquakeStone, HXSimpleObject);

const std::array<qkColor3B, 6>& HXEarthquakeStone::colorArray() {
    static const std::array<qkColor3B, 6> colors{{{255, 235, 235}, {235, 255, 235}, {235, 235, 255},
                                                  {235, 255, 255}, {255, 235, 255}, {255, 255, 235}}};
    return colors;
}

bool HXEarthquakeStone::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    // One number serves radius and scale, so that picture and circle match: d = 9 leaves 3, giving
    // radius 1.5 and scale 0.858.
    const unsigned d = Random::next32();
    if (objBody_)
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext())
            if (f->GetType() == b2Shape::e_circle) f->GetShape()->m_radius = radiusFor(d);
    if (sprite_) {
        sprite_->setScale(scaleFor(d));
        sprite_->setColor(colorArray()[Random::next32() % 6]);
    }
    if (objBody_ && objBody_->GetType() == b2_dynamicBody) {
        // The downward impulse is 1200, 1350 or 1500, picked evenly.
        objBody_->ApplyLinearImpulseToCenter(b2Vec2(0, -1200.0f - 150.0f * static_cast<float>(Random::next32() % 3)), true);
        objBody_->ApplyAngularImpulse(500, true);
    }
    return true;
}
