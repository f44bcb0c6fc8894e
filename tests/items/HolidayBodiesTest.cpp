// The physical make-up of the Christmas pack's items, body by body: the bell's weight, tongue and
// hinge; the stocking's nodes, ropes and mesh; the antlers' links to the head in each state; the
// icicle needles stuck in each part of the doll, with their shards; the push of a bada-boom
// rocket's burst; the icicle gun's steam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/GameObjectData.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXExplosiveObject.h"
#include "packs/holidays/HXAntlers.h"
#include "packs/holidays/HXBadaBoom.h"
#include "packs/holidays/HXBell.h"
#include "packs/holidays/HXIcicleGun.h"
#include "packs/holidays/HXIcicleNeedle.h"
#include "packs/holidays/HXStocking.h"
#include "packs/holidays/HXWearJoint.h"
#include "tests/items/HolidayTestSupport.h"

namespace {
using HolidayBodiesTest = HolidayItemsTest;

// What one fixture is made of.
struct HolidayFixture {
    // Brace initialisers at the calls fill these in order, so {0.3f, 0.1f, 10.0f, true, 0} means
    // friction 0.3, restitution 0.1, density 10, sensor, group 0. The first three share a type, so
    // swapping two of them would compile and check the wrong values.
    float friction, restitution, density;
    bool sensor;
    // Box2D's group index: at 0 the category and mask bits decide a collision; two fixtures
    // sharing a negative group never collide.
    int group;
};
// A fatal ASSERT leaves only this helper, not the test that called it, so callers check the
// fixture themselves before they go on reading it.
void holidayExpectFixture(const b2Fixture* f, const HolidayFixture& want, const std::string& what) {
    ASSERT_TRUE(f) << what;
    EXPECT_FLOAT_EQ(f->GetFriction(), want.friction) << what;
    EXPECT_FLOAT_EQ(f->GetRestitution(), want.restitution) << what;
    EXPECT_FLOAT_EQ(f->GetDensity(), want.density) << what;
    EXPECT_EQ(f->IsSensor(), want.sensor) << what;
    EXPECT_EQ(f->GetFilterData().categoryBits, 1) << what;
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF) << what;
    EXPECT_EQ(f->GetFilterData().groupIndex, want.group) << what;
}
// Half the width and height of a box shape, about its centre.
b2Vec2 holidayBoxHalf(const b2PolygonShape* box) {
    // Takes the furthest corner from the centroid on each axis, so a box set off from its body's
    // origin measures right: corners from (-2, -7.1) to (2, -5.5) about (0, -6.3) give (2, 0.8).
    // For a box turned within its body this would be the half size of its bounds instead.
    b2Vec2 half(0, 0);
    for (int i = 0; i < box->m_count; ++i) {
        half.x = std::max(half.x, std::fabs(box->m_vertices[i].x - box->m_centroid.x));
        half.y = std::max(half.y, std::fabs(box->m_vertices[i].y - box->m_centroid.y));
    }
    return half;
}
}  // namespace

TEST_F(HolidayBodiesTest, TheBellCarriesASensorWeightAndHangsItsTongueOnALimitedHinge) {
    const b2Vec2 P(18, 14);
    Ptr<HXBell> bell = placed<HXBell>("BellDefinition", P);
    ASSERT_TRUE(bell && bell->tenonBody() && bell->tenonJoint());
    // The weight: a 4 x 1.6 m box 6.3 m down, in no collision.
    const b2Fixture* weight = nullptr;
    // The bell may carry other fixtures, so the weight is picked out by being both a sensor and a
    // polygon. The loop does not stop at a match; the last one in the list would win.
    for (const b2Fixture* f = bell->objBody()->GetFixtureList(); f; f = f->GetNext())
        if (f->IsSensor() && f->GetType() == b2Shape::e_polygon) weight = f;
    ASSERT_TRUE(weight) << "the weight is a sensor box";
    // A sensor touches nothing, yet Box2D still counts its density towards the mass: 4 x 1.6 m at
    // density 10 adds 64 kg.
    holidayExpectFixture(weight, {0.3f, 0.1f, 10.0f, true, 0}, "weight");
    const auto* w = static_cast<const b2PolygonShape*>(weight->GetShape());
    const b2Vec2 half = holidayBoxHalf(w);
    EXPECT_NEAR(half.x, 2.0f, 1e-3f);
    EXPECT_NEAR(half.y, 0.8f, 1e-3f);
    EXPECT_NEAR(w->m_centroid.x, 0, 1e-4f);
    // The box is offset within the bell's own body, so its mass pulls the bell's centre of mass
    // down below the origin.
    EXPECT_NEAR(w->m_centroid.y, -6.3f, 1e-4f);
    // The tongue: a ball of 0.6 m hung 7 m down from the bell's origin.
    b2Body* tongue = bell->tenonBody();
    EXPECT_EQ(tongue->GetType(), b2_dynamicBody);
    // The body sits at the bell's origin and only the ball's shape is offset, so the tongue's
    // angle is its swing about the hinge.
    EXPECT_EQ(tongue->GetPosition(), P);
    EXPECT_FLOAT_EQ(tongue->GetAngle(), 0);
    EXPECT_FLOAT_EQ(tongue->GetGravityScale(), 1);
    EXPECT_TRUE(tongue->IsSleepingAllowed());
    const b2Fixture* ball = tongue->GetFixtureList();
    ASSERT_TRUE(ball && !ball->GetNext());
    ASSERT_EQ(ball->GetType(), b2Shape::e_circle);
    holidayExpectFixture(ball, {0.5f, 0.7f, 5.0f, false, 0}, "tongue");
    EXPECT_FLOAT_EQ(ball->GetShape()->m_radius, 0.6f);
    EXPECT_EQ(static_cast<const b2CircleShape*>(ball->GetShape())->m_p, b2Vec2(0, -7.0f));
    const GameObjectData* record = HXBodyData(tongue);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->type, 1);
    EXPECT_EQ(record->kind, 43);
    EXPECT_EQ(record->handler, bell.get());
    auto* tongueSprite = dynamic_cast<QKSprite*>(record->sprite);
    ASSERT_TRUE(tongueSprite) << "the frame loop moves the tongue's picture with it";
    EXPECT_EQ(tongueSprite->zOrder(), -1) << "drawn behind the bell";
    // An anchor height of 1.3 lies above the picture, 0.3 of its height over the top edge. The
    // picture therefore turns about a point over itself, as the ball turns about the hinge.
    EXPECT_EQ(tongueSprite->anchorPoint(), Point(0.5f, 1.3f));
    EXPECT_NE(QKSpriteFrameCache::sharedSpriteFrameCache()->nameOfFrame(tongueSprite->displayedFrame().get()).find("Bell_Tongue"),
              std::string::npos);
    // The hinge: at the bell's origin, 0.22 rad each way, the tongue striking the bell.
    b2RevoluteJoint* hinge = bell->tenonJoint();
    EXPECT_EQ(hinge->GetBodyA(), bell->objBody());
    EXPECT_EQ(hinge->GetBodyB(), tongue);
    EXPECT_LT((hinge->GetAnchorA() - P).Length(), 1e-4f);
    // Box2D keeps jointed bodies from colliding unless this flag is set; without it the tongue
    // would swing through the bell.
    EXPECT_TRUE(hinge->GetCollideConnected());
    EXPECT_TRUE(hinge->IsLimitEnabled());
    // At 0.22 rad the ball's centre, 7 m down, has moved about 7 * sin(0.22) = 1.53 m sideways
    // relative to the bell.
    EXPECT_FLOAT_EQ(hinge->GetLowerLimit(), -0.22f);
    EXPECT_FLOAT_EQ(hinge->GetUpperLimit(), 0.22f);
    EXPECT_FALSE(hinge->IsMotorEnabled());
}

// Ropes and springs share one list, softjoints(): entries 0 to 9 are the ropes in node order, the
// springs follow. The test finds each joint by its index, so the order of creation matters as much
// as the joints themselves.
TEST_F(HolidayBodiesTest, TheStockingsTenNodesHangOnRopesInAMeshOfSprings) {
    // The outline, in pixels of the stocking's frame at scale 2.
    const float outline[10][2] = {{0, 30}, {0, 76}, {57, 143}, {57, 282}, {180, 282},
                                  {180, 162}, {226, 96}, {191, 31}, {112, 0}, {50, 0}};
    const b2Vec2 P(12, 12);
    Ptr<HXStocking> stocking = placed<HXStocking>("StockingDefinition", P);
    ASSERT_TRUE(stocking && stocking->customSprite());
    EXPECT_EQ(stocking->customSprite()->parent(), layer.get());
    EXPECT_EQ(stocking->customSprite()->zOrder(), 750);
    for (const b2Fixture* f = stocking->objBody()->GetFixtureList(); f; f = f->GetNext())
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0) << "the core does not bounce";
    // Rope anchors are local to the core, while the difference taken from this point is in world
    // axes. The two agree only while the core is not turned.
    const b2Vec2 core = stocking->objBody()->GetPosition();
    for (int k = 0; k < 10; ++k) {
        const std::string what = "node " + std::to_string(k);
        b2Body* b = stocking->bodies()[k];
        ASSERT_TRUE(b) << what;
        EXPECT_EQ(b->GetType(), b2_dynamicBody) << what;
        // The outline's pixels become metres at 30 to one, then shift by (-4, -7.5). Node 3 at
        // (57, 282) lands at x = 12 + 1.9 - 4 = 9.9 and y = 12 + 9.4 - 7.5 = 13.9.
        EXPECT_NEAR(b->GetPosition().x, P.x + outline[k][0] / 30 - 4, 1e-4f) << what;
        EXPECT_NEAR(b->GetPosition().y, P.y + outline[k][1] / 30 - 7.5f, 1e-4f) << what;
        // Works together with the gravity scale of 10 below: a free node's fall levels off at
        // scale * g / damping, here a speed equal in number to g itself.
        EXPECT_FLOAT_EQ(b->GetLinearDamping(), 10) << what;
        EXPECT_FLOAT_EQ(b->GetAngularDamping(), 0.5f) << what;
        EXPECT_FALSE(b->IsSleepingAllowed()) << what;
        EXPECT_FLOAT_EQ(b->GetGravityScale(), 10) << what;
        const b2Fixture* f = b->GetFixtureList();
        ASSERT_TRUE(f && !f->GetNext()) << what;
        ASSERT_EQ(f->GetType(), b2Shape::e_circle) << what;
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.2f) << what;
        // At density 200 a ball of 0.2 m weighs 200 * pi * 0.04, about 25.1 kg; the spring
        // stiffness below follows from that mass.
        holidayExpectFixture(f, {10, 0, 200, false, 0}, what);
        ASSERT_TRUE(HXBodyData(b)) << what;
        EXPECT_EQ(HXBodyData(b)->type, 1) << what;
        EXPECT_EQ(HXBodyData(b)->kind, 94) << what;
        // Its rope: from where it was made on the core, a metre at most.
        auto* rope = static_cast<b2DistanceJoint*>(stocking->softjoints()[k]);
        EXPECT_EQ(rope->GetBodyA(), stocking->objBody()) << what;
        EXPECT_EQ(rope->GetBodyB(), b) << what;
        EXPECT_LT((rope->GetLocalAnchorA() - (b->GetPosition() - core)).Length(), 1e-4f) << what;
        // The anchor is the node's own starting point, so the rope starts slack and pulls only
        // once the node has strayed a metre from there, measured on the core.
        EXPECT_FLOAT_EQ(rope->GetMaxLength(), 1.0f) << what;
    }
    // The mesh: every pair of the foot and leg nodes, then the cuff's five, springs of 3 Hz.
    const int mesh[] = {0, 1, 2, 5, 6, 7, 8, 9};
    // Rebuilds the links in the order the stocking makes them, since link i is compared with joint
    // 10 + i.
    std::vector<std::pair<int, int>> pairs;
    for (size_t i = 0; i < 8; ++i)
        for (size_t j = i + 1; j < 8; ++j) pairs.push_back({mesh[i], mesh[j]});
    // Nodes 3 and 4 are not in the mesh list, so these links alone tie them in. With 2-5 from the
    // mesh, nodes 2, 3, 4 and 5 are then joined pair by pair.
    for (auto p : {std::pair{3, 5}, {2, 4}, {2, 3}, {4, 5}, {3, 4}}) pairs.push_back(p);
    // Eight mesh nodes make 8 * 7 / 2 = 28 pairs; five more make 33 springs, and with the ten
    // ropes 43 joints.
    ASSERT_EQ(stocking->softjoints().size(), 10 + pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        auto* link = static_cast<b2DistanceJoint*>(stocking->softjoints()[10 + i]);
        const std::string what = "link " + std::to_string(pairs[i].first) + "-" + std::to_string(pairs[i].second);
        EXPECT_EQ(link->GetBodyA(), stocking->bodies()[pairs[i].first]) << what;
        EXPECT_EQ(link->GetBodyB(), stocking->bodies()[pairs[i].second]) << what;
        const float apart = (stocking->bodies()[pairs[i].first]->GetPosition() - stocking->bodies()[pairs[i].second]->GetPosition()).Length();
        // The rest length equals the distance as placed, so the mesh starts without tension and
        // its springs hold the outline's shape.
        EXPECT_NEAR(link->GetLength(), apart, 1e-3f) << what;
        // A 3 Hz spring without damping, made stiff.
        float k = 0, d = 0;
        // Turns a frequency and damping ratio into stiffness for these two masses. Two nodes of
        // 25.1 kg have a reduced mass of 12.57 kg, so 3 Hz gives 12.57 * (6 * pi)^2, about 4465,
        // before the stiffening factor. A ratio of 0 gives no damping.
        b2LinearStiffness(k, d, 3.0f, 0.0f, link->GetBodyA(), link->GetBodyB());
        EXPECT_NEAR(link->GetStiffness(), k * b2_stiffSpringFactor, 1e-3f * k) << what;
        EXPECT_FALSE(link->GetCollideConnected()) << what;
        EXPECT_FLOAT_EQ(link->GetDamping(), 0) << what;
    }
}

// First sets each link's state by hand and checks the joint it makes, then lets update() choose
// the state from the gap, and last takes the antlers off.
TEST_F(HolidayBodiesTest, WornAntlersHoldTheHeadAtTwoPointsBySpringThenPinThenWeld) {
    addDoll();
    // A fatal failure inside addDoll() would return only from there, so the test stops here before
    // it uses the doll.
    ASSERT_FALSE(HasFatalFailure());
    registry()->characters().push_back(grumbo);  // the antlers look for a character's head
    b2Body* head = grumbo->head();
    const b2Vec2 top = head->GetWorldPoint(b2Vec2(0, -0.25f));
    Ptr<HXAntlers> antlers = placed<HXAntlers>("AntlersDefinition", top + b2Vec2(0, 1));
    ASSERT_TRUE(antlers);
    // Read before the antlers are put on, because wearing replaces the mass; the last check
    // compares against it.
    const float ownMass = antlers->objBody()->GetMass();
    // Keeps the place and takes over only the head's angle, so the joints made below have no twist
    // to work off.
    antlers->objBody()->SetTransform(antlers->objBody()->GetPosition(), head->GetAngle());
    antlers->update(kDt);
    ASSERT_TRUE(antlers->isWeared());
    // Nearly weightless while worn.
    EXPECT_FLOAT_EQ(antlers->objBody()->GetMass(), 0.1f);
    EXPECT_NEAR(antlers->objBody()->GetInertia(), 1.0f, 1e-4f);
    ASSERT_EQ(antlers->wearing().size(), 2u);
    struct Side {
        float x;
    } sides[] = {{0.5f}, {-0.5f}};
    // Each state's joint ties (±0.5, -0.25) on the head to (±0.5, 0) on the antlers.
    for (int state : {HXWearJoint::kPin, HXWearJoint::kWeld, HXWearJoint::kSpring}) {
        for (size_t i = 0; i < 2; ++i) {
            HXWearJoint& link = *antlers->wearing()[i];
            // Each state is set after another one, so every pass also checks that the switch lets
            // go of the joint before it.
            link.setState(state);
            const std::string what = "state " + std::to_string(state) + " side " + std::to_string(sides[i].x);
            b2Joint* j = state == HXWearJoint::kSpring ? link.distanceJoint
                         : state == HXWearJoint::kPin  ? link.revoluteJoint
                                                       : link.weldJoint;
            ASSERT_TRUE(j) << what;
            // The double negation makes each pointer 0 or 1, so the sum counts the joints that
            // exist. A joint left over from the state before would make it 2.
            EXPECT_EQ(!!link.distanceJoint + !!link.revoluteJoint + !!link.weldJoint, 1) << "one joint at a time, " << what;
            EXPECT_EQ(j->GetBodyA(), head) << what;
            EXPECT_EQ(j->GetBodyB(), antlers->objBody()) << what;
            EXPECT_FALSE(j->GetCollideConnected()) << what;
            // Each anchor is compared with a point fixed in its own body, not with the other
            // anchor, so the check holds while head and antlers are still apart.
            EXPECT_LT((j->GetAnchorA() - head->GetWorldPoint(b2Vec2(sides[i].x, -0.25f))).Length(), 1e-4f) << what;
            EXPECT_LT((j->GetAnchorB() - antlers->objBody()->GetWorldPoint(b2Vec2(sides[i].x, 0))).Length(), 1e-4f) << what;
            if (auto* spring = dynamic_cast<b2DistanceJoint*>(j)) {
                float k = 0, d = 0;
                // The stiffness depends on both masses, and the antlers weigh 0.1 kg by now. A
                // spring worked out from their unworn mass would not match. Unlike the stocking's
                // springs, these carry no stiffening factor.
                b2LinearStiffness(k, d, 20.0f, 5.0f, head, antlers->objBody());
                // With hardly any rest length the spring draws its two points together. Box2D does
                // not let the length fall below its small linear slop, hence the tolerance.
                EXPECT_NEAR(spring->GetLength(), 0, 0.01f) << what;
                EXPECT_NEAR(spring->GetStiffness(), k, 1e-3f * k) << what;
                EXPECT_NEAR(spring->GetDamping(), d, 1e-3f * d) << what;
            }
            if (auto* pin = dynamic_cast<b2RevoluteJoint*>(j)) {
                EXPECT_FALSE(pin->IsLimitEnabled()) << what;
                EXPECT_FALSE(pin->IsMotorEnabled()) << what;
            }
            if (auto* weld = dynamic_cast<b2WeldJoint*>(j)) {
                EXPECT_FLOAT_EQ(weld->GetReferenceAngle(), 0) << what;
                // In Box2D a weld with stiffness 0 is rigid in its angle, not springless.
                EXPECT_FLOAT_EQ(weld->GetStiffness(), 0) << what;
            }
        }
    }
    // A spring turns into a pin once its two points are within 0.8 m; both pinned, they weld.
    struct Gap {
        float apart;
        // The state expected after a single update. At 0.75 m that update must go through both
        // steps, spring to pin and pin to weld, as both sides come within reach at once.
        int state;
    } gaps[] = {{0.85f, HXWearJoint::kSpring}, {0.75f, HXWearJoint::kWeld}};
    for (const Gap& g : gaps) {
        // Both links go back to springs first, so that each gap is judged from the same start.
        for (const auto& link : antlers->wearing()) link->setState(HXWearJoint::kSpring);
        // Lifts along the head's own axis, not the world's. As the antlers take the head's angle
        // too, both sides end up with the same gap, g.apart.
        const b2Vec2 lifted = head->GetWorldPoint(b2Vec2(0, -0.25f)) + b2Mul(head->GetTransform().q, b2Vec2(0, g.apart));
        antlers->objBody()->SetTransform(lifted, head->GetAngle());
        // A step of no time, so the gap alone decides the state.
        antlers->update(0);
        for (const auto& link : antlers->wearing()) EXPECT_EQ(link->state, g.state) << g.apart;
    }
    // Taken off, the fixtures weigh again.
    antlers->attachToPoint(antlers->objBody()->GetPosition());
    EXPECT_FALSE(antlers->isWeared());
    EXPECT_FLOAT_EQ(antlers->objBody()->GetMass(), ownMass);
    registry()->characters().clear();
}

// The needle's centre lies t metres from the part's origin towards the contact point, and its own
// x axis points back at that origin. Place, angle and weld anchors all follow from these two
// facts.
TEST_F(HolidayBodiesTest, AnIcicleNeedleIsAWeldedBoxReachingIntoItsPartWithOneOrTwoShards) {
    addDoll();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* part;
        b2Body* body;
        // Metres from the part's origin, different for each part; the needle's centre lies a fifth
        // of its width further out.
        float offset;
        // Only the direction counts, not the length: the needle's distance comes from offset.
        b2Vec2 towards;
    } cases[] = {{"trunk", grumbo->body(), 1.682f, b2Vec2(0, 2)},
                 {"head", grumbo->head(), 1.537f, b2Vec2(-2, 0)},
                 {"left arm", grumbo->leftArm(), 0.754f, b2Vec2(1, -1)}};
    std::set<unsigned> shardCounts;
    // Repeated because scale and shards vary by chance. Were one and two shards equally likely, 18
    // needles would all agree only about once in 131,000 runs.
    for (int round = 0; round < 6; ++round)
        for (const Case& c : cases) {
            b2Body* P = c.body;
            ASSERT_TRUE(P) << c.part;
            Ptr<HXIcicleNeedle> n = make<HXIcicleNeedle>();
            ASSERT_TRUE(n->collideToBodyWorldContactPoint(P, P->GetPosition() + c.towards)) << c.part;
            QKSprite* s = n->sprite();
            ASSERT_TRUE(s) << c.part;
            const Size size = s->contentSize();
            // For a needle 3 m long in the trunk t = 1.682 + 0.6 = 2.282. Its inner end then lies
            // 1.5 m nearer, at 0.782, so three tenths of its length reach inside the offset.
            const float t = c.offset + 0.2f * size.width / HXPTMRatio;
            EXPECT_NEAR(n->offset(), t, 1e-4f) << c.part;
            b2Body* b = n->objBody();
            ASSERT_TRUE(b) << c.part;
            const float theta = std::atan2(c.towards.y, c.towards.x);
            EXPECT_LT((b->GetPosition() - (P->GetPosition() + t * b2Vec2(std::cos(theta), std::sin(theta)))).Length(), 1e-4f) << c.part;
            // remainder() takes out whole turns. For the head theta is pi, so a needle angle of 0
            // and one of 2 * pi both pass.
            EXPECT_NEAR(std::remainder(b->GetAngle() - theta - b2_pi, 2 * b2_pi), 0, 1e-4f) << "pointing into the part, " << c.part;
            EXPECT_EQ(b->GetType(), b2_dynamicBody) << c.part;
            EXPECT_FALSE(b->IsSleepingAllowed()) << c.part;
            EXPECT_FLOAT_EQ(b->GetGravityScale(), 1) << c.part;
            const b2Fixture* f = b->GetFixtureList();
            ASSERT_TRUE(f && !f->GetNext()) << c.part;
            // The shared group of -1 keeps needles from colliding with each other, however closely
            // they are stuck.
            holidayExpectFixture(f, {0.2f, 0, 5, false, -1}, c.part);
            const b2Vec2 half = holidayBoxHalf(static_cast<const b2PolygonShape*>(f->GetShape()));
            // The box follows the content size without the sprite's scale multiplied in, though
            // that scale is checked below to vary from 0.75 to 1.25.
            EXPECT_NEAR(half.x, size.width / 2 / HXPTMRatio, 1e-3f) << c.part;
            EXPECT_NEAR(half.y, size.height / 2 / HXPTMRatio, 1e-3f) << c.part;
            const GameObjectData* record = HXBodyData(b);
            ASSERT_TRUE(record) << c.part;
            EXPECT_EQ(record->type, 1) << c.part;
            EXPECT_EQ(record->kind, 12) << c.part;
            EXPECT_EQ(record->sprite, s) << c.part;
            EXPECT_EQ(record->handler, n.get()) << c.part;
            EXPECT_FALSE(n->isObjectTakeable()) << c.part;
            // The weld: the part's origin to t along the needle, at rest as made.
            auto* weld = dynamic_cast<b2WeldJoint*>(n->weld());
            ASSERT_TRUE(weld) << c.part;
            EXPECT_EQ(weld->GetBodyA(), P) << c.part;
            EXPECT_EQ(weld->GetLocalAnchorA(), b2Vec2(0, 0)) << c.part;
            // Since the needle's x axis points back at the part, its point (t, 0) falls on the
            // part's origin. Both anchors meet there, so the weld does not jerk the needle when it
            // is made.
            EXPECT_LT((weld->GetLocalAnchorB() - b2Vec2(t, 0)).Length(), 1e-5f) << c.part;
            EXPECT_NEAR(weld->GetReferenceAngle(), b->GetAngle() - P->GetAngle(), 1e-5f) << c.part;
            EXPECT_FLOAT_EQ(weld->GetStiffness(), 0) << c.part;
            EXPECT_FALSE(weld->GetCollideConnected()) << c.part;
            EXPECT_GE(s->scale(), 0.75f) << c.part;
            EXPECT_LE(s->scale(), 1.25f) << c.part;
            // One or two shards on the needle, leaning away from its axis on their side.
            EXPECT_GE(n->shards(), 1u);
            EXPECT_LE(n->shards(), 2u);
            EXPECT_EQ(s->children().size(), n->shards()) << c.part;
            shardCounts.insert(n->shards());
            for (const Ptr<QKNode>& shard : s->children()) {
                const Size ss = shard->contentSize();
                EXPECT_GE(shard->position().x, 0.5f * ss.width - 1e-3f) << c.part;
                EXPECT_LE(shard->position().x, 0.7f * ss.width + 1e-3f) << c.part;
                EXPECT_LE(std::fabs(shard->position().y), 0.2f * ss.height + 1e-3f) << c.part;
                const float turn = shard->rotation();
                EXPECT_GE(std::fabs(turn), 15) << c.part;
                EXPECT_LE(std::fabs(turn), 29) << c.part;
                // The sign of the turn must match the side the shard sits on; a shard exactly on
                // the axis counts as the upper side.
                EXPECT_EQ(turn > 0, shard->position().y >= 0) << "it leans to its side, " << c.part;
                EXPECT_GE(shard->scale(), 0.75f) << c.part;
                EXPECT_LE(shard->scale(), 1.25f) << c.part;
            }
        }
    // Taken over all the needles: both counts must have turned up at least once.
    EXPECT_EQ(shardCounts.size(), 2u) << "one shard or two";
}

TEST_F(HolidayBodiesTest, ARocketsBurstPushesWhatLiesWithinTenMetresWithItsPower) {
    Ptr<HXBadaBoom> bomb = placed<HXBadaBoom>("BadaBoomDefinition", b2Vec2(3, 3));
    ASSERT_TRUE(bomb);
    bomb->touchBegan();
    ASSERT_EQ(bomb->rockets().size(), 4u);
    HXBadaBoomFireWorkRocket* rocket = bomb->rockets()[0].get();
    // Moved well away from the bomb at (3, 3); positions on the stage are in points, hence the
    // factor.
    rocket->setPosition(Point(20, 12) * HXPTMRatio);
    // It bursts at its point (w/2, 0), in metres on the stage.
    const Point p = layer->convertToNodeSpace(rocket->convertToWorldSpace(Point(rocket->contentSize().width / 2, 0)));
    const b2Vec2 q(p.x / HXPTMRatio, p.y / HXPTMRatio);
    struct Probe {
        // From the burst in metres. The probe at (-7.2, 7.2) is within ten on each axis but 10.18
        // m away, so it tells a round reach from a square one.
        b2Vec2 offset;
        bool pushed;
        b2Body* body = nullptr;
    } probes[] = {{b2Vec2(9.5f, 0), true}, {b2Vec2(0, -4), true}, {b2Vec2(-7.2f, 7.2f), false}, {b2Vec2(10.5f, 0), false}};
    for (Probe& pr : probes) {
        pr.body = block(kGameObjectDataTypeObject, q + pr.offset, 0.5f, b2_dynamicBody);
        // Without gravity any speed found below comes from the burst.
        pr.body->SetGravityScale(0);
    }
    // The history is shared by all explosions, so it is emptied to make the count of one mean this
    // rocket.
    HXExplosiveObject::explosionsHistory().clear();
    rocket->explode();
    ASSERT_EQ(HXExplosiveObject::explosionsHistory().size(), 1u);
    const HXExplosiveObject::ExplosionRecord& r = HXExplosiveObject::explosionsHistory().back();
    EXPECT_EQ(r.itemID, "BadaBoom");
    EXPECT_LT((r.centre - q).Length(), 1e-3f) << "the blast sits where the rocket bursts";
    for (const Probe& pr : probes) {
        const b2Vec2 v = pr.body->GetLinearVelocity();
        if (pr.pushed) {
            // The impulse is 30500 times the offset, so it grows with distance: 122000 at 4 m,
            // 289750 at 9.5 m. Dividing by the mass gives the speed, read before any step of the
            // world could change it.
            const b2Vec2 want = (30500 / pr.body->GetMass()) * pr.offset;
            EXPECT_LT((v - want).Length(), 1e-3f * want.Length()) << pr.offset.x << "," << pr.offset.y;
        } else {
            EXPECT_EQ(v, b2Vec2(0, 0)) << "beyond ten metres, " << pr.offset.x << "," << pr.offset.y;
        }
    }
    EXPECT_FALSE(rocket->parent()) << "the burst rocket leaves the stage";
}

// Moves the gun from one side of the doll to the other and back, and works out the steam's place,
// turn and signs from the gun body's angle each time.
TEST_F(HolidayBodiesTest, TheIcicleGunsSteamHangsThreeMetresAheadAndFallsTheWayItPoints) {
    addDoll();
    ASSERT_FALSE(HasFatalFailure());
    b2Body* target = grumbo->body();
    const b2Vec2 doll = target->GetPosition();
    auto gun = make<HXIciclePistol>();
    ASSERT_TRUE(gun->initWithStartPositionTargetAndInfo(doll - b2Vec2(12, 0), target, def("IcicleGunDefinition")));
    registry()->addNewObject(gun.get());
    QKParticleSystem* steam = gun->fireSystem();
    ASSERT_TRUE(steam && gun->objBody());
    EXPECT_EQ(steam->zOrder(), 700);
    // Only the sizes are kept from the start; the signs are expected to change with the way the
    // gun points.
    const float fall = std::fabs(steam->gravity().y), speed = std::fabs(steam->speed());
    // With both at zero the sign checks below would pass whatever the gun did.
    ASSERT_GT(fall + speed, 0) << "the steam file gives it a fall or a speed";
    for (float side : {-12.0f, 12.0f, -8.0f}) {
        gun->movePistolTo(doll + b2Vec2(side, 2));
        const b2Body* b = gun->objBody();
        const b2Vec2 d(std::cos(b->GetAngle()), std::sin(b->GetAngle()));
        const b2Vec2 ahead = b->GetPosition() + 3.0f * d;
        EXPECT_NEAR(steam->position().x, ahead.x * HXPTMRatio, 0.01f) << side;
        EXPECT_NEAR(steam->position().y, ahead.y * HXPTMRatio, 0.01f) << side;
        // The body turns counter-clockwise in radians, the picture clockwise in degrees: 0.5 rad
        // becomes about -28.6.
        EXPECT_NEAR(steam->rotation(), -b->GetAngle() * 57.29578f, 0.01f) << side;
        // Pointing left flips both signs; pointing straight up or down counts as right.
        const float sign = d.x < 0 ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(steam->gravity().y, sign * fall) << side;
        EXPECT_FLOAT_EQ(steam->speed(), sign * speed) << side;
    }
}
