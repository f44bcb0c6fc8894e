/*
 * Builds a flag as a small physics model and draws a picture over it. Init makes ten cloth bodies
 * around the flag's outline, joins them to the pole and to each other, then adds motor joints that
 * draw the cloth and the pole back to their resting pose. The joints take their lengths and
 * offsets from where the bodies stand at that moment, so bodies must be placed before joints are
 * made. Each update turns the body positions into two curves and hands their samples to the sprite
 * as vertices.
 */
#include "packs/independence/HXStarsAndStripes.h"

#include <algorithm>

#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/framework/HXBezierCurve.h"
#include "packs/holidays/HXStringsAndClothDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXStarsAndStripes, HXSimpleObject);

namespace {
// The outline runs along the top edge away from the pole (0 to 4), then back along the bottom (5
// to 9). Points i and 9 - i therefore share a column, and 0 and 9 lie at the pole; the welds,
// struts and curves below rely on this order.
constexpr float kU[HXStarsAndStripes::kPoints] = {0, 40, 80, 120, 188, 188, 120, 80, 40, 0};
constexpr float kV[HXStarsAndStripes::kPoints] = {116, 116, 116, 116, 116, 0, 0, 0, 0, 0};
constexpr int kFlagZ = 750;
// This is 188 / 60, so the sixty columns start at 0 and the last one lies at about 184.9.
constexpr float kColumnStep = 3.1333334f;
}  // namespace

// The cloth bodies belong to this class, not to the base, so they are destroyed here; Box2D
// destroys a body's joints along with it.
HXStarsAndStripes::~HXStarsAndStripes() {
    for (b2Body*& b : bodies_) destroyBodyByProxy(&b);
}

// Top before bottom in each column, the same order in which update appends the vertices; if one
// changes, the other must too.
cppArray<Point> HXStarsAndStripes::texturePointsForScale(float scale) {
    cppArray<Point> points(2 * kColumns);
    for (int b = 0; b < kColumns; ++b) {
        const float x = kColumnStep * static_cast<float>(b) * scale;
        points.append(Point(x, kFlagHeight * scale));
        points.append(Point(x, 0));
    }
    return points;
}

bool HXStarsAndStripes::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position) || !objBody_ || !HXWorld) return false;
    publishStringsAndClothSections();
    // 1. The pole, held by its foot.
    if (GameObjectData* data = HXBodyData(objBody_)) data->kind = kKind;
    touchAnchor_.Set(0, -3.5f);
    usingAnchor_ = true;

    // 2. The picture.
    const float s = qkContentScaleFactor();
    flag_ = HXStretchableSprite::spriteWithSpriteFrameNameTexPoints("Flag.png", texturePointsForScale(s));
    if (flag_) {
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(flag_.get(), kFlagZ);
        addNode(flag_.get());
    }

    // 3. The cloth.
    for (int i = 0; i < kPoints; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        // With s = 1 and 32 pixels a metre, the bottom edge starts 2.6 m below the given position,
        // the top edge about 1.03 m above it, and the free end 5.875 m to the right.
        bd.position.Set(position.x + kU[i] * s / HXPTMRatio, position.y - 2.6f + kV[i] * s / HXPTMRatio);
        bd.linearDamping = 2.0f;
        bd.angularDamping = 0.5f;
        bd.allowSleep = false;
        bd.gravityScale = 1;
        b2Body* b = HXWorld->CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = 0.2f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 20;
        fd.friction = 0.7f;
        fd.restitution = 0;
        fd.filter.categoryBits = 1;
        // A zero mask means no collisions; the fixture is there for its mass, about 2.5 kg (20 x
        // pi x 0.2 squared), which the holding forces below are scaled by.
        fd.filter.maskBits = 0;
        b->CreateFixture(&fd);
        HXSetBodyData(b, new GameObjectData(kGameObjectDataTypeObject, kKind));
        bodies_[i] = b;
    }

    // 4. The joints: two rigid welds to the pole, ropes along the edge and to the pole,
    // and four rigid struts across.
    for (int i : {0, 9}) {
        b2WeldJointDef weld;
        weld.Initialize(objBody_, bodies_[i], bodies_[i]->GetPosition());
        b2SetFrequencyAndDampingRatio(weld, 0, 0);
        weld.collideConnected = false;
        HXWorld->CreateJoint(&weld);
    }
    auto rope = [](b2Body* a, b2Body* b, const b2Vec2& anchorB, float length) {
        b2RopeJointDef r;
        r.bodyA = a;
        r.bodyB = b;
        r.localAnchorA.SetZero();
        r.localAnchorB = anchorB;
        r.maxLength = length;
        r.collideConnected = false;
        const b2DistanceJointDef def = b2DistanceJointDefFromRope(r);
        HXWorld->CreateJoint(&def);
    };
    for (int i = 0; i < kPoints - 1; ++i)
        rope(bodies_[i], bodies_[i + 1], b2Vec2(0, 0), (bodies_[i]->GetPosition() - bodies_[i + 1]->GetPosition()).Length());
    const b2Vec2 pole = objBody_->GetPosition();
    for (int i = 0; i < kPoints - 1; ++i) {
        const b2Vec2 p = bodies_[i]->GetPosition();
        // The rope is anchored on the pole at the cloth point's own height, so it starts out level
        // and its length is just the horizontal distance: 1.25 m for a point 40 pixels out at 32
        // pixels a metre.
        rope(bodies_[i], objBody_, b2Vec2(0, p.y - pole.y), std::abs(p.x - pole.x));
    }
    // Each point of the top edge is held at the cloth's height above its twin of the bottom edge.
    for (int i = 1; i <= 4; ++i) {
        b2Body* a = bodies_[i];
        b2Body* b = bodies_[kPoints - 1 - i];
        b2DistanceJointDef strut;
        strut.Initialize(a, b, a->GetWorldCenter(), b->GetWorldCenter());
        b2SetFrequencyAndDampingRatio(strut, 0, 0);
        strut.collideConnected = false;
        HXWorld->CreateJoint(&strut);
    }

    // 5. What holds the flag up when nothing swings it: the cloth held out beside the pole, and
    // the pole turned upright.
    const float g = HXWorld->GetGravity().Length();
    for (int i = 1; i < kPoints - 1; ++i) {  // the two at the pole are welded to it
        b2MotorJointDef hold;
        // Initialize records the present offset between pole and point as the one to hold, so this
        // must run while the cloth is still laid out flat. Zero torque leaves the point free to
        // spin.
        hold.Initialize(objBody_, bodies_[i]);
        hold.maxForce = kClothHoldWeights * bodies_[i]->GetMass() * g;
        hold.maxTorque = 0;
        hold.correctionFactor = kClothHoldCorrection;
        hold.collideConnected = false;
        HXWorld->CreateJoint(&hold);
    }
    if (HXGroundBody) {
        // The pole's half length, from its shapes in its own frame.
        float halfLength = 0;
        // Taking the boxes at the identity transform gives extents in the body's own frame; for
        // shapes reaching from -4 to 4.2 the half length is 4.2.
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
            halfLength = std::max({halfLength, -box.lowerBound.y, box.upperBound.y});
        }
        b2MotorJointDef upright;
        upright.bodyA = HXGroundBody;
        upright.bodyB = objBody_;
        upright.linearOffset = HXGroundBody->GetLocalPoint(objBody_->GetPosition());
        // The joint holds the pole's angle relative to the ground, so subtracting the ground's own
        // angle makes the target a world angle of 0.
        upright.angularOffset = -HXGroundBody->GetAngle();
        upright.maxForce = 0;  // it turns the pole; where the pole goes is the finger's and the floor's
        upright.maxTorque = kUprightTorques * objBody_->GetMass() * g * halfLength;
        upright.correctionFactor = kUprightCorrection;
        // Without this the joint would switch off contact between pole and ground, and the pole
        // could not stand on its foot.
        upright.collideConnected = true;
        HXWorld->CreateJoint(&upright);
    }
    return true;
}

void HXStarsAndStripes::update(float dt) {
    // The ten bodies are made in one loop, so the first stands for them all.
    if (flag_ && bodies_[0]) {
        cppArray<b2Vec2> top(5), bottom(5), topSamples(kColumns), bottomSamples(kColumns);
        for (int i = 0; i < 5; ++i) {
            top.append(HXPTMRatio * bodies_[i]->GetPosition());
            bottom.append(HXPTMRatio * bodies_[kPoints - 1 - i]->GetPosition());
        }
        HXBezierCurve(top).sample(kColumns, topSamples);
        HXBezierCurve(bottom).sample(kColumns, bottomSamples);
        cppArray<Point> vertices(2 * kColumns);
        for (int k = 0; k < kColumns; ++k) {
            vertices.append(Point(topSamples[k].x, topSamples[k].y));
            vertices.append(Point(bottomSamples[k].x, bottomSamples[k].y));
        }
        flag_->setVertices(vertices);
    }
    HXSimpleObject::update(dt);
}
