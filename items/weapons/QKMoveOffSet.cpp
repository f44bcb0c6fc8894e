/*
 * Slides the origin of a sprite's texture rectangle from where it stands towards a given position,
 * which scrolls the picture without moving the sprite. The factories store the end, an opening
 * direction and a smoothness. Starting fixes the start point and the whole move; each update
 * places the origin, then bends the direction towards that move.
 */
#include "items/weapons/QKMoveOffSet.h"

#include <cfloat>

#include "engine/QKSprite.h"

Ptr<QKMoveOffSet> QKMoveOffSet::actionWithDurationPosition(float duration, Point position) {
    auto a = make<QKMoveOffSet>();
    a->initWithDurationPosition(duration, position);
    return a;
}

Ptr<QKMoveOffSet> QKMoveOffSet::actionWithDurationPositionPrevDirectSmoothness(float duration, Point position,
                                                                             Point prevDirect, float smoothness) {
    auto a = make<QKMoveOffSet>();
    a->initWithDurationPositionPDirectSmoothness(duration, position, prevDirect, smoothness);
    return a;
}

bool QKMoveOffSet::initWithDurationPosition(float duration, Point position) {
    return initWithDurationPositionPDirectSmoothness(duration, position, Point(), 0);
}

bool QKMoveOffSet::initWithDurationPositionPDirectSmoothness(float duration, Point position, Point prevDirect,
                                                            float smoothness) {
    if (!initWithDuration(duration)) return false;
    endPosition_ = position;
    prevDirect_ = prevDirect;
    smoothness_ = smoothness;
    return true;
}

Ptr<QKAction> QKMoveOffSet::copy() const { return actionWithDurationPosition(duration_, endPosition_); }

void QKMoveOffSet::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<QKSprite*>(target);
    startPosition_ = sprite ? sprite->textureRect().origin : Point();
    delta_ = endPosition_ - startPosition_;
    // The direction keeps its heading and takes the length of the whole move; a direction
    // too short to have a heading is only scaled (zero stays zero).
    const float length = prevDirect_.length();
    const Point heading = length < FLT_EPSILON ? prevDirect_ : prevDirect_ / length;
    // With a direction of (3, 4) and a move of (0, 10), the heading is (0.6, 0.8) and the stored
    // direction becomes (6, 8).
    prevDirect_ = heading * delta_.length();
}

void QKMoveOffSet::update(float t) {
    if (auto* sprite = dynamic_cast<QKSprite*>(target_)) {
        Rect r = sprite->textureRect();
        r.origin = startPosition_ + prevDirect_ * t;
        sprite->setTextureRect(r);
    }
    // The direction bends after it was used, so the change shows on the next call. From (0, 10),
    // with a move of (10, 0) and smoothness 0.5, it becomes (5, 5); at smoothness 1 it never
    // turns.
    prevDirect_ = prevDirect_ * smoothness_ + delta_ * (1 - smoothness_);
}
