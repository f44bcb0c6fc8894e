/*
 * Measures a rest length once and later moves both points along their line to restore it.
 */
#include "items/framework/TethixStick.h"

#include <cmath>

bool TethixStick::initWithPointb(TethixPoint* a, TethixPoint* b) {
    pointA_ = a;
    pointB_ = b;
    // A missing point gives rest length 0 and a false answer, and contract then does nothing.
    hypotenuse_ = a && b ? std::hypot(b->x() - a->x(), b->y() - a->y()) : 0;
    return a && b;
}

void TethixStick::contract() {
    if (!pointA_ || !pointB_) return;
    const float dx = pointB_->x() - pointA_->x(), dy = pointB_->y() - pointA_->y();
    const float d = std::hypot(dx, dy);
    if (!(d > 1.1920929e-7f)) return;
    // Rest length 10 with points at x 0 and 14 gives dx * k = -2, so they move to 2 and 12.
    const float k = (hypotenuse_ - d) / d * 0.5f;
    pointA_->setX(pointA_->x() - dx * k);
    pointA_->setY(pointA_->y() - dy * k);
    pointB_->setX(pointB_->x() + dx * k);
    pointB_->setY(pointB_->y() + dy * k);
}
