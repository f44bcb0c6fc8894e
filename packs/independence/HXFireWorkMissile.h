// The firework missile of the Independence Day pack; so far only its circle flash, which
// others borrow: an expanding, fading ring at a point.
#pragma once

#include <box2d/box2d.h>

#include "engine/QKNode.h"

class HXFireWorkMissile {
public:
    // A ring "FireWorkCircleParticle.png" at the point (metres) under the parent: after the
    // delay it grows from nothing to the radius (metres) and fades out over the duration.
    // Null when the image is missing or there is no parent.
    static Ptr<QKNode> createCircleAtPointWithColorAfterDelayWithDurationRadiusWithZOrderWithNodeParent(
        const b2Vec2& metres, qkColor4F color, float delay, float duration, float radius, int z, QKNode* parent);
};
