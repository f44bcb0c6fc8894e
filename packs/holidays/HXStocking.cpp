/*
 * Simulates a soft body around a rigid core and draws it as a triangle fan. Init lets the base
 * class build the core, then adds the nodes, ropes, mesh springs and disabled welds, in that
 * order, as each step uses the bodies of the one before. On each update the node positions feed
 * the picture, and the core's speed decides whether the springs or the welds are active. Fan
 * vertices and texture points share one order, so a change to the outline order must reach both.
 */
#include "packs/holidays/HXStocking.h"

#include <cmath>

#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/framework/HXItemTail.h"
#include "packs/holidays/HXStringsAndClothDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXStocking, HXSimpleObject);

namespace {
constexpr int kSpriteZ = 750;
constexpr int kMeshNodes[] = {0, 1, 2, 5, 6, 7, 8, 9};
constexpr int kCuffLinks[][2] = {{3, 5}, {2, 4}, {2, 3}, {4, 5}, {3, 4}};
constexpr int kTailNodes[] = {0, 1, 6, 7};
}  // namespace

HXStocking::~HXStocking() {
    // Pairs with the lock taken at the end of init. The weak pointer yields null if no lock was
    // taken or the world object is gone, so the unlock is then skipped.
    if (HXPhysicsWorld* world = lockedWorld_.get()) world->unlockContinuousPhysics();
    // The welds are switched off while their bodies still exist, because Box2D destroys a body's
    // joints along with the body. The soft joints are not destroyed one by one: their pointers are
    // dropped and the joints go with the nodes.
    for (b2WeldSwitch& hold : holdjoints_) hold.setEnabled(HXWorld, false);
    holdjoints_.clear();
    softjoints_.clear();
    for (b2Body*& b : bodies_) destroyBodyByProxy(&b);
}

cppArray<Point> HXStocking::texturePointsForScale(float scale) {
    // The outline is in pixels for scale 2, so a smaller scale halves it: x = 226 becomes 113.
    const float f = scale < 2 ? 0.5f : 1.0f;
    Point centre(0, 0);
    for (int k = 0; k < kNodes; ++k) centre = centre + Point(HXStockingOutline::x[k], HXStockingOutline::y[k]);
    centre = Point(centre.x / kNodes, centre.y / kNodes);
    // The two extra slots hold the centre and the repeated first point; at k = 10 the modulo
    // returns to node 0 and closes the fan.
    cppArray<Point> points(kNodes + 2);
    points.append(Point(centre.x * f, centre.y * f));
    for (int k = 0; k <= kNodes; ++k)
        points.append(Point(HXStockingOutline::x[k % kNodes] * f, HXStockingOutline::y[k % kNodes] * f));
    return points;
}

void HXStocking::createFixtureWithDictionaryShiftSpriteData(const Dictionary* dict, const b2Vec2&, QKSprite*,
                                                            void* data) {
    if (!objBody_ || !dict) return;
    const std::string shape = dict->stringValueForKeyDefaultValue("ShapeName", "");
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    if (shape.empty() || !shapes->shapeNamed(shape)) {
        QKLogLine("HXStocking: unknown shape \"" + shape + "\"; the core is a small box");
        b2PolygonShape box;
        // The half extents give a box of 3 m by 5 m, centred 0.3 m below the body's origin.
        box.SetAsBox(1.5f, 2.5f, b2Vec2(0, -0.3f), 0);
        b2FixtureDef fd = materialFixtureDef(dict, data);
        fd.shape = &box;
        objBody_->CreateFixture(&fd);
        return;
    }
    shapes->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(objBody_, shape, b2Vec2(0.9f, 0.9f),
                                                                                      b2Vec2(0, -0.3f), data);
}

void HXStocking::createTailsWithArrayWithBody(const Array* entries, b2Body* body) {
    if (!nodesMade_) {
        // The base hangs "Tails" on the core before the nodes exist.
        if (entries && entries->count() > 0)
            QKLogLine("HXStocking: trails go under TailsRelative (on its nodes); its Tails are left out");
        return;
    }
    HXSimpleObject::createTailsWithArrayWithBody(entries, body);
}

bool HXStocking::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    publishStringsAndClothSections();
    // Has to be false before the base init runs, since createTailsWithArrayWithBody uses it to
    // tell a call made from there from the later calls for the nodes.
    nodesMade_ = false;
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position) || !objBody_ || !HXWorld) return false;
    // 1-2. The drawn stocking.
    const cppArray<Point> tex = texturePointsForScale(qkContentScaleFactor());
    customSprite_ = HXStretchableSprite::spriteWithSpriteFrameNameTexPointsDrawType("Stocking1.png", tex, GL_TRIANGLE_FAN);
    if (customSprite_) {
        customSprite_->setVertices(tex);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(customSprite_.get(), kSpriteZ);
        addNode(customSprite_.get());
    }
    // 3. The core's own picture is not shown.
    if (sprite_) removeNode(sprite_.get());
    // The body's data must not go on pointing to a picture that is no longer among the item's
    // nodes.
    if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = nullptr;
    for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext()) f->SetRestitution(0);

    // 4. The nodes, the ropes, the mesh and the (switched off) holds.
    const b2Vec2 core = objBody_->GetPosition();
    for (int k = 0; k < kNodes; ++k) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        // Divides outline pixels by 30 and shifts the result to surround the given position. Node
        // 6 at (226, 96) lands about 3.53 m to the right of it and 4.3 m below.
        bd.position.Set(position.x + HXStockingOutline::x[k] / 30 - 4, position.y + HXStockingOutline::y[k] / 30 - 7.5f);
        bd.linearDamping = 10;
        bd.angularDamping = 0.5f;
        bd.allowSleep = false;
        b2Body* b = HXWorld->CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = 0.2f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.friction = 10;
        fd.restitution = 0;
        fd.density = 200;
        b->CreateFixture(&fd);
        b->SetGravityScale(10);
        HXSetBodyData(b, new GameObjectData(kGameObjectDataTypeObject, kKind));
        bodies_[k] = b;
        // The rest place is kept in the core's own frame, so it stays valid when the core moves or
        // turns.
        restOffsets_[k] = objBody_->GetLocalPoint(b->GetPosition());
    }
    nodesMade_ = true;
    for (int k = 0; k < kNodes; ++k) {
        b2RopeJointDef rope;
        rope.bodyA = objBody_;
        rope.bodyB = bodies_[k];
        // On an unrotated core this anchor is the node's own starting point, so the rope begins
        // with no length and lets the node stray by up to maxLength.
        rope.localAnchorA = bodies_[k]->GetPosition() - core;
        rope.localAnchorB.SetZero();
        rope.maxLength = 1.0f;
        rope.collideConnected = false;
        const b2DistanceJointDef def = b2DistanceJointDefFromRope(rope);
        softjoints_.push_back(static_cast<b2DistanceJoint*>(HXWorld->CreateJoint(&def)));
    }
    // Joins each pair of the eight listed nodes once, which makes 28 springs. Nodes 3 and 4 are
    // left out and hang on the five cuff links alone. With the ten ropes, softjoints_ ends up with
    // 43 entries.
    for (size_t i = 0; i < std::size(kMeshNodes); ++i)
        for (size_t j = i + 1; j < std::size(kMeshNodes); ++j) connectAWithB(kMeshNodes[i], kMeshNodes[j]);
    for (const auto& pair : kCuffLinks) connectAWithB(pair[0], pair[1]);
    // Taken after the last joint is added, so that entry i belongs to softjoints_[i]; setRigid
    // depends on the two vectors staying parallel.
    for (b2DistanceJoint* j : softjoints_) softSettings_.push_back(b2DistanceJointGetSettings(j));
    holdjoints_.resize(kNodes);
    // Initialize records the relative pose of node and core at this moment, so it has to run
    // before the nodes move. A weld enabled later holds the node to that pose.
    for (int k = 0; k < kNodes; ++k) holdjoints_[k].def.Initialize(bodies_[k], objBody_, bodies_[k]->GetWorldCenter());
    rigid_ = false;

    // 5. The trails on the nodes.
    if (const Array* tails = dict->arrayForKey("TailsRelative")) {
        if (tails->count() < std::size(kTailNodes))
            QKLogLine("HXStocking: TailsRelative has fewer than four trails; the others are left out");
        for (size_t i = 0; i < std::size(kTailNodes) && i < tails->count(); ++i) {
            // Wrapping a single entry in its own array hangs exactly one trail on each listed
            // node.
            Ptr<Array> one = Array::create({tails->items()[i]});
            createTailsWithArrayWithBody(one.get(), bodies_[kTailNodes[i]]);
        }
    }
    // 6. Fast nodes on slow steps would tunnel less than they jitter: no continuous physics.
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
        world->lockContinuousPhysics();
        // Remembered only when the lock was taken, which keeps the destructor's unlock balanced.
        lockedWorld_ = world;
    }
    return true;
}

void HXStocking::connectAWithB(int a, int b) {
    b2DistanceJointDef link;
    // The rest length becomes the present distance between the two nodes, so links must be made
    // while the nodes are still in their outline layout.
    link.Initialize(bodies_[a], bodies_[b], bodies_[a]->GetWorldCenter(), bodies_[b]->GetWorldCenter());
    link.collideConnected = false;
    auto* joint = static_cast<b2DistanceJoint*>(HXWorld->CreateJoint(&link));
    b2SetFrequencyAndDampingRatio(joint, 3.0f, 0.0f);
    b2DistanceJointSetStiff(joint);
    softjoints_.push_back(joint);
}

void HXStocking::setRigid(bool rigid) {
    // Update calls this on every tick; the early return limits the joint switching to real changes
    // of state.
    if (rigid == rigid_) return;
    rigid_ = rigid;
    for (b2WeldSwitch& hold : holdjoints_) hold.setEnabled(HXWorld, rigid);
    // Springs and welds are opposites: softening again hands each joint the settings saved for it
    // at init.
    for (size_t i = 0; i < softjoints_.size(); ++i) b2DistanceJointSetEnabled(softjoints_[i], !rigid, softSettings_[i]);
}

void HXStocking::update(float dt) {
    if (objBody_ && bodies_[0]) {
        // 1. The picture on the nodes.
        cppArray<Point> vertices(kNodes + 2);
        // The hub of the fan is the average of the current node positions, so it follows the
        // deformed shape and not the core.
        b2Vec2 centre(0, 0);
        for (b2Body* b : bodies_) centre += b->GetPosition();
        centre *= 1.0f / kNodes;
        vertices.append(Point(centre.x * HXPTMRatio, centre.y * HXPTMRatio));
        for (int k = 0; k <= kNodes; ++k) {
            const b2Vec2 p = bodies_[k % kNodes]->GetPosition();
            vertices.append(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        }
        if (customSprite_) customSprite_->setVertices(vertices);
        // 2. Rigid when fast.
        const float w = objBody_->GetAngularVelocity();
        // Spin counts whichever way it goes: 50 m/s with -10 rad/s gives 60 and stays soft, while
        // 55 m/s with 6 rad/s gives 61 and turns rigid.
        setRigid(isRigidFor(objBody_->GetLinearVelocity().Length() + std::fabs(w)));
        // 3. The nodes turn with the core (their trails with them).
        for (b2Body* b : bodies_) b->SetTransform(b->GetPosition(), objBody_->GetAngle());
        // 4. A spin clears the trails of the side it turns away from.
        for (auto& node : tails())
            if (auto* tail = dynamic_cast<HXItemTail*>(node.get())) {
                if ((w > 0 && tail->isLeftSided()) || (w < 0 && tail->isRightSided())) tail->removeTailPoints();
            }
    }
    HXSimpleObject::update(dt);
}

void HXStocking::attachToPoint(const b2Vec2& point) {
    // As sensors the nodes still report contacts but no longer push against anything while the
    // item is attached. Slots can be null if init stopped before the nodes were made.
    for (b2Body* b : bodies_)
        if (b) b2BodySetSensor(b, true);
    HXSimpleObject::attachToPoint(point);
}

void HXStocking::deattach() {
    for (b2Body* b : bodies_)
        if (b) b2BodySetSensor(b, false);
    HXSimpleObject::deattach();
}
