// A rectangular force field: while their centres are strictly inside its rectangle, a fixed
// list of bodies is pushed with a constant force in one direction. The rectangle and the
// force's direction live in the field's own frame, which has a position (metres) and a
// rotation (radians, clockwise against the world) so that an owner can carry it along with a
// moving, turning object. Only dynamic bodies are pushed (woken, at their centre of mass, for
// one step per update). A field whose influence is not 1, or that has no rectangle, does
// nothing. The salute cannon herds the doll into its barrel with five of them.
#pragma once

#include <box2d/box2d.h>

#include "engine/cppArray.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class HXGravityField : public Object {
public:
    bool init() { return true; }
    void setInfluenceScaleTypePowerAngle(int influence, int scaleType, float power, float angle);
    void setSquareFormMinXMinYMaxXMaxY(float minX, float minY, float maxX, float maxY);
    // Appends the bodies, in order (not owned).
    void addBodies(const cppArray<b2Body*>& bodies);
    void update(float dt);

    // Whether a world point (metres) lies strictly inside the rectangle.
    bool containsPoint(const b2Vec2& p) const;
    // The force in the world.
    b2Vec2 worldForce() const;

    Point position() const { return position_; }
    void setPosition(Point p) { position_ = p; }
    float rotation() const { return rotation_; }
    void setRotation(float r) { rotation_ = r; }
    int form() const { return form_; }
    int influence() const { return influence_; }
    int scaleType() const { return scaleType_; }
    float power() const { return power_; }
    float angle() const { return angle_; }
    const cppArray<b2Body*>& bodies() const { return bodies_; }

private:
    int form_ = 0;
    int influence_ = 0;
    int scaleType_ = 0;
    b2Vec2 center_{0, 0};
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    float power_ = 0;
    float angle_ = 0;
    cppArray<b2Body*> bodies_{10};
    Point position_;
    float rotation_ = 0;
};
