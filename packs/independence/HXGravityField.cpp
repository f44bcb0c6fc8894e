/*
 * Pushes listed dynamic bodies with a constant force while they are inside a turned rectangle. The
 * owner sets force, rectangle and bodies first, then moves the field and calls update before a
 * physics step.
 */
#include "packs/independence/HXGravityField.h"

#include <cmath>

void HXGravityField::setInfluenceScaleTypePowerAngle(int influence, int scaleType, float power, float angle) {
    influence_ = influence;
    scaleType_ = scaleType;
    power_ = power;
    angle_ = angle;
}

void HXGravityField::setSquareFormMinXMinYMaxXMaxY(float minX, float minY, float maxX, float maxY) {
    form_ = 1;
    minX_ = minX;
    minY_ = minY;
    maxX_ = maxX;
    maxY_ = maxY;
}

void HXGravityField::addBodies(const cppArray<b2Body*>& bodies) {
    for (uint32_t i = 0; i < bodies.count; ++i) bodies_.append(bodies.arr[i]);
}

bool HXGravityField::containsPoint(const b2Vec2& p) const {
    if (form_ != 1) return false;
    // The field turns clockwise, so the world offset is turned counterclockwise by the same angle
    // to reach its frame. At a rotation of pi / 2, a point 1 m below the field becomes (1, 0).
    const float dx = p.x - position_.x, dy = p.y - position_.y;
    const float c = std::cos(rotation_), s = std::sin(rotation_);
    const float qx = dx * c - dy * s, qy = dx * s + dy * c;
    return minX_ < qx && qx < maxX_ && minY_ < qy && qy < maxY_;
}

b2Vec2 HXGravityField::worldForce() const {
    // The opposite turn to containsPoint, from the field's frame to the world.
    const float fx = std::cos(angle_) * power_, fy = std::sin(angle_) * power_;
    const float c = std::cos(-rotation_), s = std::sin(-rotation_);
    return b2Vec2(fx * c - fy * s, fx * s + fy * c);
}

void HXGravityField::update(float) {
    if (influence_ != 1 || bodies_.count == 0) return;
    const b2Vec2 force = worldForce();
    for (uint32_t i = 0; i < bodies_.count; ++i) {
        b2Body* body = bodies_.arr[i];
        if (!body || body->GetType() != b2_dynamicBody || !containsPoint(body->GetPosition())) continue;
        body->ApplyForceToCenter(force, true);
    }
}
