// What the weapons are made of, as the player feels it when they swing, fall, bounce and hit:
// each weapon's bodies (type, damping, gravity, sleep, continuous collision), their fixtures
// (shape and size, density, friction, bounce, sensor, collision filter) and the joints that tie
// them (anchors, lengths, springs, the pull of a finger), one table a weapon.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/b2Additions.h"
#include "items/weapons/HXBones.h"
#include "items/weapons/HXBoomerang.h"
#include "items/weapons/HXBuzzsaw.h"
#include "items/weapons/HXHilza.h"
#include "items/weapons/HXMace.h"
#include "items/weapons/HXNavalMineGrumboController.h"
#include "items/weapons/HXNunchaki.h"
#include "items/weapons/HXPhysBullet.h"
#include "items/weapons/HXTurel.h"
#include "items/weapons/Pistol.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// NaN serves as the wildcard because no real amount can equal it, and it does not even equal
// itself, so weaponBodiesNear looks for it with isnan. It works on the expected side alone: a NaN
// read from a body fails against any number in the table.
constexpr float kWeaponBodiesAny = std::numeric_limits<float>::quiet_NaN();  // an amount the weapon leaves open

// One fixture as it must be: its shape (a circle of `a` metres, or a box of half extents a × b,
// or a polygon of `vertices` corners), and its amounts.
struct WeaponFixtureRow {
    b2Shape::Type shape;
    // For a box the order of a and b does not matter, since both sides are sorted before they are
    // compared. An open a skips the size check altogether, b included. For a polygon without four
    // corners neither is read, so such a shape needs its own check of corners.
    float a, b;
    int vertices;
    float density, friction, restitution;
    bool sensor;
    // The filter has no wildcard: these bits and the group must match exactly in every row.
    uint16_t category, mask;
    int16_t group;
};
WeaponFixtureRow weaponBodiesCircle(float r, float density, float friction, float restitution, int16_t group = 0) {
    return {b2Shape::e_circle, r, 0, 0, density, friction, restitution, false, 1, 0xFFFF, group};
}
WeaponFixtureRow weaponBodiesBox(float hx, float hy, float density, float friction, float restitution, uint16_t category = 1,
                                 uint16_t mask = 0xFFFF, int16_t group = 0) {
    return {b2Shape::e_polygon, hx, hy, 4, density, friction, restitution, false, category, mask, group};
}

// One body as it must be, with its fixtures (in any order).
struct WeaponBodyRow {
    std::string what;
    b2BodyType type;
    float linearDamping, angularDamping, gravityScale;
    bool sleepAllowed, bullet;
    std::vector<WeaponFixtureRow> fixtures;
};

// The slack is a thousandth of the expected amount, but never below 0.001. A damping of 100500 may
// be off by 100.5, while a friction of 0.2 may be off by 0.001, so small amounts and zeros do not
// need an exact match.
bool weaponBodiesNear(float actual, float expected) {
    return std::isnan(expected) || std::fabs(actual - expected) <= 1e-3f * std::max(1.0f, std::fabs(expected));
}

// The half extents of a box fixture (turned or not): half its sides' lengths.
b2Vec2 weaponBodiesHalfExtents(const b2PolygonShape* p) {
    // Zero extents stand for "not a box", so the describing code can call this on triangles as
    // well.
    if (p->m_count != 4) return b2Vec2(0, 0);
    // Two neighbouring sides are enough for a rectangle, and lengths do not change when the box is
    // turned or its corners start elsewhere. The longer half goes to x: the turret stand's 0.5 by
    // 3.5 box has sides of 1 and 7 and comes back as (3.5, 0.5).
    const float s0 = (p->m_vertices[1] - p->m_vertices[0]).Length(), s1 = (p->m_vertices[2] - p->m_vertices[1]).Length();
    return b2Vec2(std::max(s0, s1) / 2, std::min(s0, s1) / 2);
}

bool weaponBodiesFixtureIs(const b2Fixture* f, const WeaponFixtureRow& r) {
    // The type has to be settled first, because the cast to a polygon below relies on it.
    if (f->GetType() != r.shape) return false;
    if (r.shape == b2Shape::e_circle && !weaponBodiesNear(f->GetShape()->m_radius, r.a)) return false;
    if (r.shape == b2Shape::e_polygon) {
        const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
        if (p->m_count != r.vertices) return false;
        if (r.vertices == 4 && !std::isnan(r.a)) {
            const b2Vec2 h = weaponBodiesHalfExtents(p);
            if (!weaponBodiesNear(h.x, std::max(r.a, r.b)) || !weaponBodiesNear(h.y, std::min(r.a, r.b))) return false;
        }
    }
    const b2Filter& filter = f->GetFilterData();
    return weaponBodiesNear(f->GetDensity(), r.density) && weaponBodiesNear(f->GetFriction(), r.friction) &&
           weaponBodiesNear(f->GetRestitution(), r.restitution) && f->IsSensor() == r.sensor &&
           filter.categoryBits == r.category && filter.maskBits == r.mask && filter.groupIndex == r.group;
}

std::string weaponBodiesDescribe(const b2Fixture* f) {
    const b2Filter& filter = f->GetFilterData();
    std::string s = f->GetType() == b2Shape::e_circle ? "circle r " + std::to_string(f->GetShape()->m_radius) : "polygon";
    if (f->GetType() == b2Shape::e_polygon) {
        const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
        const b2Vec2 h = weaponBodiesHalfExtents(p);
        s += " of " + std::to_string(p->m_count) + " (" + std::to_string(h.x) + " x " + std::to_string(h.y) + ")";
    }
    // The filter is printed as category, mask and group, with the mask in decimal: a cartridge
    // case ends in 1/65535/-7.
    return s + ", density " + std::to_string(f->GetDensity()) + ", friction " + std::to_string(f->GetFriction()) +
           ", restitution " + std::to_string(f->GetRestitution()) + (f->IsSensor() ? ", sensor" : "") + ", filter " +
           std::to_string(filter.categoryBits) + "/" + std::to_string(filter.maskBits) + "/" + std::to_string(filter.groupIndex);
}

// Compares everything without stopping at the first difference, so one run shows all that is off
// in a body. A null body ends this helper but not the test that called it, as a gtest assertion
// returns from its own function alone.
void expectWeaponBody(const b2Body* body, const WeaponBodyRow& row) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetType(), row.type);
    EXPECT_TRUE(weaponBodiesNear(body->GetLinearDamping(), row.linearDamping)) << "linear damping " << body->GetLinearDamping();
    EXPECT_TRUE(weaponBodiesNear(body->GetAngularDamping(), row.angularDamping)) << "angular damping " << body->GetAngularDamping();
    EXPECT_TRUE(weaponBodiesNear(body->GetGravityScale(), row.gravityScale)) << "gravity scale " << body->GetGravityScale();
    EXPECT_EQ(body->IsSleepingAllowed(), row.sleepAllowed);
    EXPECT_EQ(body->IsBullet(), row.bullet);
    std::vector<const b2Fixture*> left;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) left.push_back(f);
    EXPECT_EQ(left.size(), row.fixtures.size());
    // Each wanted row takes one fixture out of the list, so two equal rows, like a bone's circles,
    // need two separate fixtures. The first fixture that fits is taken, so a row with open amounts
    // is better placed after the stricter ones. Fixtures nobody asked for are caught by the count
    // above.
    for (const WeaponFixtureRow& want : row.fixtures) {
        auto it = std::find_if(left.begin(), left.end(), [&](const b2Fixture* f) { return weaponBodiesFixtureIs(f, want); });
        if (it == left.end()) {
            std::string have;
            for (const b2Fixture* f : left) have += "\n  " + weaponBodiesDescribe(f);
            ADD_FAILURE() << "no fixture of density " << want.density << ", friction " << want.friction << ", restitution "
                          << want.restitution << "; the body has:" << have;
            continue;
        }
        left.erase(it);
    }
}

// The joint between two bodies of the given type, or null.
b2Joint* weaponBodiesJoint(b2Body* a, b2Body* b, b2JointType type, int index = 0) {
    // The index goes down only on joints that pass the first two tests, so it counts matches and
    // not all the joints of the body. Box2D puts a new joint at the head of the list, so index 0
    // is the newest match.
    for (b2JointEdge* e = a->GetJointList(); e; e = e->next)
        if (e->other == b && e->joint->GetType() == type && index-- == 0) return e->joint;
    return nullptr;
}
// Every joint of that type between the two bodies.
std::vector<b2Joint*> weaponBodiesJoints(b2Body* a, b2Body* b, b2JointType type) {
    std::vector<b2Joint*> out;
    for (b2JointEdge* e = a->GetJointList(); e; e = e->next)
        if (e->other == b && e->joint->GetType() == type) out.push_back(e->joint);
    return out;
}
// A joint's anchor on `body`, in that body's own frame.
b2Vec2 weaponBodiesAnchorOn(b2Joint* j, b2Body* body) {
    // Box2D gives joint anchors in world coordinates, so they are brought into the body's frame,
    // where the expected point holds wherever the body stands or turns. The body must be one of
    // the joint's two, since anything other than body A is given B's anchor.
    return body->GetLocalPoint(j->GetBodyA() == body ? j->GetAnchorA() : j->GetAnchorB());
}
void expectWeaponBodiesPoint(b2Vec2 actual, b2Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}
// A joint's spring (a distance joint's, a finger's pull) as the given frequency and damping
// ratio make it on its two bodies.
template <class Def, class Joint>
void expectWeaponBodiesSpring(Joint* j, float hz, float ratio) {
    // The expected spring is built by the same helper from a blank definition. The helper gets
    // nothing but the definition, the frequency and the ratio, so both bodies have to be set
    // before the call.
    Def d;
    d.bodyA = j->GetBodyA();
    d.bodyB = j->GetBodyB();
    b2SetFrequencyAndDampingRatio(d, hz, ratio);
    EXPECT_NEAR(j->GetStiffness(), d.stiffness, 1e-3f * std::max(1.0f, d.stiffness)) << hz << " Hz";
    EXPECT_NEAR(j->GetDamping(), d.damping, 1e-3f * std::max(1.0f, d.damping)) << "damping ratio " << ratio;
}
void expectWeaponBodiesPull(b2MouseJoint* j, float maxForce, float hz, float ratio) {
    // Callers cast the result of the joint search without looking at it. A null stays null through
    // static_cast, so a missing joint is reported here and not dereferenced.
    ASSERT_TRUE(j);
    EXPECT_NEAR(j->GetMaxForce(), maxForce, 1e-3f * maxForce);
    expectWeaponBodiesSpring<b2MouseJointDef>(j, hz, ratio);
}

struct WeaponBodiesTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        // A fatal failure in the base SetUp returns from the base alone, so without this check the
        // loading below would go on over a half-built fixture.
        if (HasFatalFailure()) return;
        loadCatalogue("PETovsel", "Blades");
        for (const char* sheet : {"Guns", "ColdWeapons"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                            std::string(sheet) + ".png");
    }
};
}  // namespace

// ---- the firearms ---------------------------------------------------------------------------

TEST_F(WeaponBodiesTest, AGunIsAHeavilyDampedSensorDiscPulledHardToTheFinger) {
    auto gun = make<Pistol>();
    ASSERT_TRUE(gun->initWithStartPositionTargetAndInfo(b2Vec2(10, 10), nullptr, def("PistolDefinition")));
    // Box2D divides a velocity by 1 + step × damping. With a step of 1/60 s, 100500 gives 1676, so
    // practically nothing of the speed outlives a step and the gun stops when the finger does. As
    // a sensor the disc reports touches but pushes nothing.
    expectWeaponBody(gun->objBody(), {"the gun", b2_dynamicBody, 100500, 100500, 1, true, false,
                                      {{b2Shape::e_circle, 1.0f, 0, 0, 10, 0.2f, 0, true, 1, 0xFFFF, 0}}});
    // The pull is there straight after init, with no attach call before it, unlike the mace and
    // the nunchaku below.
    expectWeaponBodiesPull(static_cast<b2MouseJoint*>(weaponBodiesJoint(gun->objBody(), HXGroundBody, e_mouseJoint)), 100500,
                           30, 0.7f);
}

TEST_F(WeaponBodiesTest, CasesAndBulletsFlyAsTheirRecordsSayAndNeverMeetEachOther) {
    auto hilza = make<HXHilza>();
    ASSERT_TRUE(hilza->initHilzWithPositionAndDirectionSpriteName(b2Vec2(10, 10), b2Vec2(1, 0), "CartridgeCase.png"));
    // Cases and bullets share the group -7. In Box2D two fixtures with the same negative group
    // never collide, whatever their categories and masks say, so both can keep the default 1 and
    // 0xFFFF and still hit everything else that accepts them.
    expectWeaponBody(hilza->objBody(), {"a cartridge case", b2_dynamicBody, 0, 0.5f, 1, true, false,
                                        {weaponBodiesBox(0.2f, 0.1f, 100, 0.1f, 0.3f, 1, 0xFFFF, -7)}});

    // A round bullet of the built-in shape: density is its mass over the square of its width.
    auto bullet = make<HXPhysBullet>();
    ASSERT_TRUE(bullet->initPatronAtPositionWithDirectionGunData(
        b2Vec2(12, 12), b2Vec2(1, 0),
        PistolPhysBulletData(Dictionary::create({{"mass", Value(0.5)}, {"restitution", Value(0.25)}, {"scale", Value(1.0)}}).get(),
                             "G")));
    ASSERT_TRUE(bullet->objBody() && bullet->objBody()->GetFixtureList());
    const float r = bullet->objBody()->GetFixtureList()->GetShape()->m_radius;
    // The radius is read from the finished body, so it is left open in the row and used for the
    // density instead. With r = 0.25 the width is 0.5 and the density 0.5 / 0.25 = 2. The disc's
    // real mass is then π/4 of the record's, about 0.39 for 0.5. Bounce comes from the record
    // above, while gravity scale and friction are not given in it.
    expectWeaponBody(bullet->objBody(), {"a bullet", b2_dynamicBody, 0, 0, 0.3f, true, true,
                                         {weaponBodiesCircle(kWeaponBodiesAny, 0.5f / (4 * r * r), 0.3f, 0.25f, -7)}});
    bullet->destroyObjBody();
}

TEST_F(WeaponBodiesTest, TheTurretIsAKinematicStandAndAGunThatOnlyTheAimTurns) {
    auto turret = make<HXTurel>();
    ASSERT_TRUE(turret->initWithDictionaryPosition(def("TurelDefinition"), b2Vec2(0, 0)));
    b2Body* gun = turret->gunBody();
    b2Body* stand = turret->objBody();
    // Stand (category 4, mask 9) and gun (category 9, mask 4) accept each other by their filters,
    // so it is the pivot's refusal of contact, checked at the end, that keeps them apart. A body
    // with the default filter meets the stand, since 1 is in mask 9, but passes through the gun,
    // since 1 is not in mask 4.
    expectWeaponBody(stand, {"the stand", b2_kinematicBody, kWeaponBodiesAny, kWeaponBodiesAny, kWeaponBodiesAny, false, false,
                             {weaponBodiesBox(0.5f, 3.5f, 3500, kWeaponBodiesAny, kWeaponBodiesAny, 4, 9),
                              weaponBodiesBox(0.5f, 1.75f, 3500, kWeaponBodiesAny, kWeaponBodiesAny, 4, 9)}});
    expectWeaponBody(gun, {"the gun", b2_dynamicBody, kWeaponBodiesAny, kWeaponBodiesAny, kWeaponBodiesAny, false, false,
                           {weaponBodiesBox(2.3f, 0.8f, 750, kWeaponBodiesAny, kWeaponBodiesAny, 9, 4)}});
    // The density would give 4.6 × 1.6 × 750 = 5520, so a mass of 10 has to be set on the body
    // outright, along with the centre below. Box2D works both out again from the fixtures when the
    // mass data is reset, for instance on adding a fixture with density.
    EXPECT_NEAR(gun->GetMass(), 10, 1e-3f);
    expectWeaponBodiesPoint(gun->GetLocalCenter(), b2Vec2(1.15f, 0), "the gun's centre of mass");
    EXPECT_NEAR(stand->GetPosition().y, 3.5f, 1e-3f);
    EXPECT_NEAR(gun->GetPosition().y, 7.0f, 1e-3f);
    b2Joint* pivot = weaponBodiesJoint(gun, stand, e_revoluteJoint);
    ASSERT_TRUE(pivot);
    expectWeaponBodiesPoint(weaponBodiesAnchorOn(pivot, gun), b2Vec2(2.3f, 0), "the pivot on the gun");
    expectWeaponBodiesPoint(weaponBodiesAnchorOn(pivot, stand), b2Vec2(0, 2.7f), "the pivot on the stand");
    EXPECT_FALSE(pivot->GetCollideConnected());
}

// ---- the swung and thrown weapons -----------------------------------------------------------

TEST_F(WeaponBodiesTest, TheMaceIsAHeavyHandleNineLightLinksAndABouncyBall) {
    auto mace = made<HXMace>("MaceDefinition", b2Vec2(15, 15));
    ASSERT_TRUE(mace);
    const std::vector<b2Body*>& bodies = mace->weaponBodies();
    // The order is the contract for all that follows: handle first, then nine links from the top,
    // ball last. The count is asserted before anything is indexed.
    ASSERT_EQ(bodies.size(), 11u);
    // Area times density makes the handle about 1131 kg, a link about 14 and the ball about 842,
    // so the chain weighs little between two heavy ends.
    expectWeaponBody(bodies.front(), {"the handle", b2_dynamicBody, 0, 0, 1, false, false, {weaponBodiesCircle(0.3f, 4000, 0.2f, 0)}});
    for (size_t i = 1; i <= 9; ++i)
        expectWeaponBody(bodies[i], {"link " + std::to_string(i), b2_dynamicBody, 0, 0, 1, false, false,
                                     {weaponBodiesCircle(0.3f, 50, 0.2f, 0)}});
    expectWeaponBody(bodies.back(), {"the ball", b2_dynamicBody, 0, 0.5f, 1, false, false, {weaponBodiesCircle(1.6375f, 100, 0.2f, 0.2f)}});
    // Each link hangs from the one before by a pin and a rigid rod; the ball by a pin, and a rope
    // to the handle keeps it within the chain's length.
    for (size_t i = 1; i <= 9; ++i) {
        SCOPED_TRACE("link " + std::to_string(i));
        b2Joint* pin = weaponBodiesJoint(bodies[i - 1], bodies[i], e_revoluteJoint);
        ASSERT_TRUE(pin);
        expectWeaponBodiesPoint(weaponBodiesAnchorOn(pin, bodies[i - 1]), b2Vec2(0, -0.3f), "the pin on the body before");
        expectWeaponBodiesPoint(weaponBodiesAnchorOn(pin, bodies[i]), b2Vec2(0, 0.3f), "the pin on the link");
        EXPECT_TRUE(pin->GetCollideConnected());
        auto* rod = static_cast<b2DistanceJoint*>(weaponBodiesJoint(bodies[i - 1], bodies[i], e_distanceJoint));
        ASSERT_TRUE(rod);
        // The pins sit 0.3 below one centre and 0.3 above the next, which puts neighbours 0.6
        // apart when the chain hangs straight, the same length as the rod.
        EXPECT_NEAR(rod->GetLength(), 0.6f, 1e-4f);
        EXPECT_TRUE(rod->GetCollideConnected());
    }
    b2Joint* ballPin = weaponBodiesJoint(bodies[9], bodies.back(), e_revoluteJoint);
    ASSERT_TRUE(ballPin);
    // The ball is pinned by its top edge to the centre of the last link, so the two overlap by the
    // link's radius. Contact between them has to be off, or it would push against the pin at all
    // times.
    expectWeaponBodiesPoint(weaponBodiesAnchorOn(ballPin, bodies[9]), b2Vec2(0, 0), "the ball's pin on the last link");
    expectWeaponBodiesPoint(weaponBodiesAnchorOn(ballPin, bodies.back()), b2Vec2(0, 1.6375f), "the pin on the ball");
    EXPECT_FALSE(ballPin->GetCollideConnected());
    auto* rope = static_cast<b2DistanceJoint*>(weaponBodiesJoint(bodies.back(), bodies.front(), e_distanceJoint));
    ASSERT_TRUE(rope);
    // Nine steps of 0.6 make 5.4 from the handle to the last link, and the ball's radius of 1.6375
    // brings it to 7.0375. The rope ends on the ball's top, which a straight chain holds at 5.4,
    // so the rope tightens only when the pins are being stretched.
    EXPECT_NEAR(rope->GetMaxLength(), 7.0375f, 1e-4f);
    expectWeaponBodiesPoint(weaponBodiesAnchorOn(rope, bodies.back()), b2Vec2(0, 1.6375f), "the rope on the ball");
    expectWeaponBodiesPoint(weaponBodiesAnchorOn(rope, bodies.front()), b2Vec2(0, 0), "the rope on the handle");
    // Grabbed, the handle follows the finger with a pull of 300000 times its mass.
    mace->attachToPoint(bodies.front()->GetPosition());
    expectWeaponBodiesPull(static_cast<b2MouseJoint*>(weaponBodiesJoint(bodies.front(), HXGroundBody, e_mouseJoint)),
                           300000 * bodies.front()->GetMass(), 30, 0.7f);
}

TEST_F(WeaponBodiesTest, TheNunchakuIsTwoSticksTiedByThreeRingsOnStiffSprings) {
    auto nunchaku = made<HXNunchaki>("NunchakuDefinition", b2Vec2(15, 15));
    ASSERT_TRUE(nunchaku);
    b2Body* first = nunchaku->firstArm();
    b2Body* second = nunchaku->secondArm();
    expectWeaponBody(first, {"the first stick", b2_dynamicBody, 0, 0, 1, true, false, {weaponBodiesBox(0.4f, 2.2f, 4500, 0.1f, 0)}});
    expectWeaponBody(second, {"the second stick", b2_dynamicBody, 0, 0, 1, true, false, {weaponBodiesBox(0.4f, 2.2f, 4500, 0.2f, 0)}});
    // Half a stick, three rings at 0.21 each and half a stick again: 2.2 + 0.63 + 2.2 = 5.03
    // between the centres.
    EXPECT_NEAR(second->GetPosition().y, 15 - 5.03f, 1e-3f);
    // The rings, top to bottom, by their places under the first stick.
    std::vector<b2Body*> rings;
    for (b2Body* b : nunchaku->weaponBodies())
        if (b != first && b != second) rings.push_back(b);
    ASSERT_EQ(rings.size(), 3u);
    // Sorting by height frees the test from the order in which the weapon lists its bodies. The
    // expected heights are 12.59, 12.38 and 12.17, and the last is also the top end of the second
    // stick. Rings 0.2 tall at a pitch of 0.21 leave a gap of 0.01.
    std::sort(rings.begin(), rings.end(), [](b2Body* a, b2Body* b) { return a->GetPosition().y > b->GetPosition().y; });
    for (size_t i = 0; i < 3; ++i) {
        expectWeaponBody(rings[i], {"ring " + std::to_string(i + 1), b2_dynamicBody, 0, 0, 1, true, false,
                                    {weaponBodiesBox(0.1f, 0.1f, 4500, 0.1f, 0)}});
        EXPECT_NEAR(rings[i]->GetPosition().y, 15 - 2.2f - 0.21f * static_cast<float>(i + 1), 1e-3f);
    }
    // Two springs of 30 Hz at each tie: stick to ring 1 (0.14 m), ring to ring (0.24 m), ring 3
    // to the second stick (0.14 m); one between the sticks' ends (0.77 m).
    struct Tie {
        const char* what;
        b2Body *a, *b;
        size_t count;
        float length;
    } ties[] = {{"first stick to ring 1", first, rings[0], 2, 0.14f}, {"ring 1 to ring 2", rings[0], rings[1], 2, 0.24f},
                {"ring 2 to ring 3", rings[1], rings[2], 2, 0.24f},   {"ring 3 to the second stick", rings[2], second, 2, 0.14f},
                {"stick end to stick end", first, second, 1, 0.77f}};
    for (const Tie& t : ties) {
        SCOPED_TRACE(t.what);
        const std::vector<b2Joint*> springs = weaponBodiesJoints(t.a, t.b, e_distanceJoint);
        // The count is exact, so a doubled spring fails as surely as a missing one.
        ASSERT_EQ(springs.size(), t.count);
        for (b2Joint* j : springs) {
            auto* d = static_cast<b2DistanceJoint*>(j);
            EXPECT_NEAR(d->GetLength(), t.length, 1e-4f);
            EXPECT_TRUE(d->GetCollideConnected());
            expectWeaponBodiesSpring<b2DistanceJointDef>(d, 30, 0);
        }
    }
    // Held by the first stick: a pull of 4000 times its mass.
    nunchaku->attachToPoint(first->GetPosition());
    b2MouseJoint* pull = static_cast<b2MouseJoint*>(weaponBodiesJoint(first, HXGroundBody, e_mouseJoint));
    // The check accepts a pull on either stick and takes the mass from the joint's body B, which
    // for a mouse joint is the body being dragged. Both sticks weigh 0.8 × 4.4 × 4500 = 15840, so
    // the force is the same in both cases.
    if (!pull) pull = static_cast<b2MouseJoint*>(weaponBodiesJoint(second, HXGroundBody, e_mouseJoint));
    ASSERT_TRUE(pull);
    expectWeaponBodiesPull(pull, 4000 * pull->GetBodyB()->GetMass(), 30, 0.7f);
}

TEST_F(WeaponBodiesTest, TheBoomerangIsTwoGrippyBouncyWingsThatNeverSleepOrSlow) {
    auto boomerang = make<HXBoomerang>();
    ASSERT_TRUE(boomerang->initWithPosition(Point(300, 300)));
    // With three corners the sizes in the row are not compared; the corners are checked one by one
    // below. Box2D takes the larger bounce of two touching fixtures, so 1.0 here keeps the full
    // rebound against any duller surface. Friction is the root of the product: 10.7 against 0.2
    // gives about 1.46.
    const WeaponFixtureRow wing{b2Shape::e_polygon, kWeaponBodiesAny, 0, 3, 70, 10.7f, 1.0f, false, 1, 0xFFFF, 0};
    expectWeaponBody(boomerang->objBody(), {"the boomerang", b2_dynamicBody, 0, 0, 1, false, true, {wing, wing}});
    // The two wings, mirror images about its axis: their corners in metres, in any order.
    const std::vector<std::vector<b2Vec2>> wings = {{{0.5f, 0}, {-3, 3}, {-0.2f, 0}}, {{0.5f, 0}, {-0.2f, 0}, {-3, -3}}};
    std::vector<bool> matched(wings.size(), false);
    for (const b2Fixture* f = boomerang->objBody()->GetFixtureList(); f; f = f->GetNext()) {
        const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
        for (size_t w = 0; w < wings.size(); ++w) {
            // Box2D may reorder corners when it builds a polygon, so each wanted corner is
            // searched among all of them. The wings share two corners and differ in the tip, (-3,
            // 3) or (-3, -3), so one fixture cannot pass for both.
            bool all = p->m_count == 3;
            for (const b2Vec2& corner : wings[w])
                all = all && std::any_of(p->m_vertices, p->m_vertices + p->m_count, [&](const b2Vec2& v) { return (v - corner).Length() < 1e-3f; });
            if (all) matched[w] = true;
        }
    }
    EXPECT_TRUE(matched[0]) << "the upper wing";
    EXPECT_TRUE(matched[1]) << "the lower wing";
}

TEST_F(WeaponBodiesTest, ASawHasThreeGrippyTeethTangentToItsRimAThirdOfATurnApart) {
    Ptr<HXBuzzsaw> saw = objectWith<HXBuzzsaw>(def("BuzzsawDefinition"), b2Vec2(15, 12));
    ASSERT_TRUE(saw && saw->mainFixture());
    const float r = saw->mainFixture()->GetShape()->m_radius;
    // Each tooth: its centre on the rim, its long side along the rim there.
    struct Tooth {
        b2Vec2 centre;
        // A tooth at angle t has its centre at r × (-sin t, cos t) and its long side along (cos t,
        // sin t), which is square to that radius. For a third of a turn this gives (-0.866r,
        // -0.5r). The radius comes from the saw itself, so the table follows its size.
        float angle;
    } teeth[] = {{b2Vec2(0, r), 0}, {b2Vec2(-0.8660254f * r, -0.5f * r), 2.0943951f}, {b2Vec2(0.8660254f * r, -0.5f * r), 4.1887903f}};
    std::vector<const b2Fixture*> found;
    for (const b2Fixture* f = saw->objBody()->GetFixtureList(); f; f = f->GetNext())
        if (f != saw->mainFixture()) found.push_back(f);
    ASSERT_EQ(found.size(), 3u);
    for (const Tooth& t : teeth) {
        SCOPED_TRACE(t.angle);
        auto it = std::find_if(found.begin(), found.end(), [&](const b2Fixture* f) {
            return (static_cast<const b2PolygonShape*>(f->GetShape())->m_centroid - t.centre).Length() < 1e-3f;
        });
        ASSERT_NE(it, found.end()) << "no tooth centred there";
        const auto* box = static_cast<const b2PolygonShape*>((*it)->GetShape());
        EXPECT_TRUE(weaponBodiesFixtureIs(*it, weaponBodiesBox(0.5f, 0.2f, 1000, 1.0f, 0))) << weaponBodiesDescribe(*it);
        // This is the thin skin Box2D normally puts round a polygon, not a rounding of the tooth.
        EXPECT_NEAR(box->m_radius, 0.01f, 1e-4f);
        // The long side's direction, taken round half a turn.
        b2Vec2 side = box->m_vertices[1] - box->m_vertices[0];
        if (side.Length() < (box->m_vertices[2] - box->m_vertices[1]).Length()) side = box->m_vertices[2] - box->m_vertices[1];
        const b2Vec2 along(std::cos(t.angle), std::sin(t.angle));
        // The cross product with a unit vector, divided by the side's length, is the sine of the
        // angle between them. The absolute value makes opposite directions equal, and 0.001 allows
        // about 0.06 of a degree.
        EXPECT_NEAR(std::fabs(b2Cross(along, side)) / side.Length(), 0, 1e-3f) << "the long side along the rim";
        found.erase(it);
    }
}

TEST_F(WeaponBodiesTest, ABoneIsTwoCirclesAcrossOrAlongBySize) {
    struct Case {
        float size;
        b2Vec2 offset;  // of one circle; the other is opposite
    } cases[] = {{0.4f, b2Vec2(0.7f * 0.4f, 0)}, {1.1f, b2Vec2(0, 0.7f * 1.1f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Ptr<HXBones> bone = HXBones::bonesWithSpritePositionSize(nullptr, b2Vec2(12, 12), c.size);
        ASSERT_TRUE(bone);
        expectWeaponBody(bone->objBody(), {"a bone", b2_dynamicBody, kWeaponBodiesAny, kWeaponBodiesAny, 1, false, false,
                                           {weaponBodiesCircle(c.size, 40, 0.7f, 0), weaponBodiesCircle(c.size, 40, 0.7f, 0)}});
        for (const b2Fixture* f = bone->objBody()->GetFixtureList(); f; f = f->GetNext()) {
            const b2Vec2 p = static_cast<const b2CircleShape*>(f->GetShape())->m_p;
            EXPECT_NEAR(std::fabs(p.x), c.offset.x, 1e-3f);
            EXPECT_NEAR(std::fabs(p.y), c.offset.y, 1e-3f);
        }
    }
}

// ---- the doll in the water ------------------------------------------------------------------

namespace {
// The area of a disc of radius r under a water line o metres below its centre (o < 0: the centre
// is under water).
float weaponBodiesSubmerged(float o, float r) {
    const float A = b2_pi * r * r;
    if (o >= r) return 0;
    if (o <= -r) return A;
    // The water line cuts the disc along a chord, and theta is the angle it spans at the centre.
    // For r = 1 and o = 0.5 theta is 2.094 and the smaller piece 0.614, which is the part under
    // water. For o = -0.5 the rest is under, 2.527. The returns above keep the ratio within what
    // acos accepts.
    const float theta = 2 * std::acos(std::fabs(o) / r);
    const float segment = r * r / 2 * (theta - std::sin(theta));
    return o > 0 ? segment : A - segment;
}
}  // namespace

TEST_F(WeaponBodiesTest, InDeepWaterEveryLimbSwimsOnItsOwnEllipseAndTheWaterDampsEveryPartByItsShareUnder) {
    addDoll();
    ASSERT_TRUE(grumbo);
    registry()->characters().push_back(grumbo);
    auto swim = make<HXNavalMineGrumboController>();
    ASSERT_TRUE(swim->init());
    const float water = 160;  // points: above the depth a doll swims in (115)
    swim->setWaterHeight(water);
    // The body part 3 m under the line, upright and still; the head partly out.
    b2Body* body = grumbo->body();
    // One shift for all the parts keeps the doll's build while the body part goes to its depth.
    // Speeds and angles are cleared so that each limb's expected place follows from the stroke
    // alone.
    const b2Vec2 shift = b2Vec2(body->GetPosition().x, water / HXPTMRatio - 3) - body->GetPosition();
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        b2Body* b = grumbo->getPartBodyForType(i);
        b->SetTransform(b->GetPosition() + shift, 0);
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
    }
    // The limbs in the controller's order, with their ellipses' centres on the body part, their
    // turning senses and the phase of their swing.
    struct Limb {
        const char* what;
        b2Body* body;
        b2Vec2 centre;
        float sense, phase;
    } limbs[] = {{"left arm", grumbo->getPartBodyForType(kGrumboPartLeftArm), b2Vec2(-2.6f, 1.8f), 1, 0},
                 {"right arm", grumbo->getPartBodyForType(kGrumboPartRightArm), b2Vec2(2.6f, 1.8f), -1, 0},
                 {"left leg", grumbo->getPartBodyForType(kGrumboPartLeftLeg), b2Vec2(-1.7f, -3.2f), 1, b2_pi / 2},
                 {"right leg", grumbo->getPartBodyForType(kGrumboPartRightLeg), b2Vec2(1.7f, -3.2f), -1, -b2_pi / 2}};
    swim->update(kDt);  // measures the water
    // The first update leaves the limbs free; the joints appear on the next one, which is frame 0
    // of the loop.
    ASSERT_EQ(swim->mouseJointsCount(), 0);
    // Over a whole stroke and more, each frame moves each limb one step round its ellipse.
    for (int frame = 0; frame < 60; ++frame) {
        int step[4], steps[4];
        b2Vec2 radii[4];
        for (int c = 0; c < 4; ++c) {
            // Step, step count and ellipse are read before the update, because the targets it sets
            // belong to the values held on entry.
            step[c] = swim->stepRotation(c);
            steps[c] = swim->maxRotation(c);
            radii[c] = swim->ellipseParametrs(c);
        }
        swim->update(kDt);
        ASSERT_EQ(swim->mouseJointsCount(), 4) << "frame " << frame;
        for (int c = 0; c < 4; ++c) {
            const Limb& l = limbs[c];
            SCOPED_TRACE(std::string(l.what) + ", frame " + std::to_string(frame));
            b2MouseJoint* j = swim->mouseJoint(c);
            ASSERT_TRUE(j);
            ASSERT_EQ(j->GetBodyB(), l.body);
            // The sense makes left and right limbs go round opposite ways. At step 10 of 40 a left
            // limb has phi = π/2 and is at the top of its ellipse, a right one has -π/2 and is at
            // the bottom. The controller's radii are full widths, hence the half below.
            const float phi = 2 * b2_pi * l.sense * static_cast<float>(step[c]) / static_cast<float>(steps[c]);
            const b2Vec2 target = b2Mul(body->GetTransform(), b2Vec2(l.centre.x + 0.5f * radii[c].x * std::cos(phi),
                                                                     l.centre.y + 0.5f * radii[c].y * std::sin(phi)));
            expectWeaponBodiesPoint(j->GetTarget(), target, "the pull's target");
            // The swing reaches 45 degrees to each side of the body. Arms start in line with it,
            // since sin 0 = 0. Legs start a quarter turn ahead: both come out at +45 degrees at
            // step 0, as the right leg's sense and phase are both negative.
            EXPECT_NEAR(l.body->GetAngle(), body->GetAngle() + l.sense * std::sin(phi + l.phase) * b2_pi / 4, 1e-4f);
            if (frame == 0) {
                EXPECT_TRUE(j->GetCollideConnected());
                expectWeaponBodiesPull(j, 350 * l.body->GetMass(), 10, 0.7f);
            }
        }
    }
    // Each part damped by its share under the line: from its dry damping (head and limbs 1.7,
    // body 2.4) towards 5 turning, from 0 towards 5 moving.
    struct Part {
        tGrumboPart part;
        float dry;
    } parts[] = {{kGrumboPartHead, 1.7f},     {kGrumboPartBody, 2.4f},    {kGrumboPartLeftArm, 1.7f},
                 {kGrumboPartRightArm, 1.7f}, {kGrumboPartLeftLeg, 1.7f}, {kGrumboPartRightLeg, 1.7f}};
    for (const Part& p : parts) {
        SCOPED_TRACE(p.part);
        b2Body* b = grumbo->getPartBodyForType(p.part);
        const float r = b->GetFixtureList()->GetShape()->m_radius;
        // The part's height over the line, negative when its centre is under, gives the share of
        // its disc in water. A head half under has 1.7 + 0.5 × 3.3 = 3.35 for turning and 2.5 for
        // moving; a part wholly under has 5 for both.
        const float share = weaponBodiesSubmerged(b->GetPosition().y - water / HXPTMRatio, r) / (b2_pi * r * r);
        EXPECT_NEAR(b->GetAngularDamping(), p.dry + share * (5 - p.dry), 1e-3f);
        EXPECT_NEAR(b->GetLinearDamping(), 5 * share, 1e-3f);
    }
    // Stopping has to undo both effects: the pulls are gone at once, and each part is back at its
    // dry damping with no share of the water left.
    swim->stopSwimming();
    EXPECT_EQ(swim->mouseJointsCount(), 0);
    for (const Part& p : parts) {
        EXPECT_FLOAT_EQ(grumbo->getPartBodyForType(p.part)->GetAngularDamping(), p.dry);
        EXPECT_FLOAT_EQ(grumbo->getPartBodyForType(p.part)->GetLinearDamping(), 0);
    }
    // The doll was put among the registry's characters by hand, so it is taken out by hand too.
    registry()->characters().clear();
}
