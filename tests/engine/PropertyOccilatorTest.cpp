// The property oscillator on a node's skew: the base it glides to, the kick, the
// damping and the random phase.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/HXPropertyOccilator.h"
#include "engine/QKNode.h"
#include "platform/Clock.h"

namespace {
// Builds an oscillator that writes through the node's setSkewX. The 10 is the amplitude that the
// kick test checks as a limit, and the last parameter is the damping, which 0 switches off.
Ptr<HXPropertyOccilator> swinging(QKNode* node, float damping = 0.1f) {
    Ptr<HXPropertyOccilator> o =
        HXPropertyOccilator::propertyOccilatorWithTargetSetterSelector(node, floatsetter_selector(QKNode::setSkewX));
    o->setParameters({0, 10, 2, 1, damping});
    return o;
}

TEST(PropertyOccilator, WithoutAKickThePropertyFollowsTheGlidingBase) {
    Ptr<QKNode> n = QKNode::node();
    Ptr<HXPropertyOccilator> o = swinging(n);
    o->setTargetBaseValue(5);
    // After 0.05 s the glide has covered half of the way from 0 to 5. Setting the base to 5
    // directly then leaves nothing to glide.
    o->update(0.05f);
    EXPECT_FLOAT_EQ(n->skewX(), 2.5f);
    o->setBaseValue(5);
    o->update(0.05f);
    EXPECT_FLOAT_EQ(n->skewX(), 5);
}

TEST(PropertyOccilator, AKickSwingsWithinTheAmplitudeAndDiesAwayAtTheDampingRate) {
    Ptr<QKNode> n = QKNode::node();
    Ptr<HXPropertyOccilator> o = swinging(n);
    // The impulse is held within 0 to 1, so 2 reads back as 1 and -1 as 0.
    o->setImpulse(2);
    EXPECT_EQ(o->impulse(), 1);
    o->setImpulse(-1);
    EXPECT_EQ(o->impulse(), 0);
    o->setImpulse(1);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        o->update(1 / 60.0f);
        widest = std::max(widest, std::fabs(n->skewX()));
        ASSERT_LE(std::fabs(n->skewX()), 10.0f);
    }
    EXPECT_GT(widest, 8.0f);
    // Each update multiplies the impulse by 1 - damping × dt, here sixty times by 1 - 0.1/60,
    // which leaves about 0.905.
    EXPECT_NEAR(o->impulse(), std::pow(1 - 0.1f / 60, 60.0f), 1e-5);  // about 90 % after a second

    Ptr<HXPropertyOccilator> forever = swinging(n, 0);
    forever->setImpulse(1);
    for (int i = 0; i < 600; ++i) forever->update(1 / 60.0f);
    EXPECT_EQ(forever->impulse(), 1);

    // 100/60 is about 1.67, so the factor 1 - damping × dt would be negative; the impulse has to
    // stop at 0 and leave the skew on its base.
    Ptr<HXPropertyOccilator> stiff = swinging(n, 100);  // damping × dt above 1
    stiff->setImpulse(1);
    stiff->update(1 / 60.0f);
    EXPECT_EQ(stiff->impulse(), 0);
    EXPECT_FLOAT_EQ(n->skewX(), 0);
}

TEST(PropertyOccilator, DrivesANewTargetFromTheNextUpdateAndNeighboursSwingOutOfStep) {
    Ptr<QKNode> a = QKNode::node(), b = QKNode::node();
    Ptr<HXPropertyOccilator> o = swinging(a);
    o->setBaseValue(3);
    // The base is set while a is still the target, but only update writes the property, so a keeps
    // 0 and b receives 3.
    o->setTarget(b);
    o->update(0.1f);
    EXPECT_FLOAT_EQ(b->skewX(), 3);
    EXPECT_FLOAT_EQ(a->skewX(), 0);

    // A fixed seed makes both phases the same on each run, so the inequalities below do not depend
    // on chance.
    Random::seed(7);
    Ptr<HXPropertyOccilator> p = swinging(a), q = swinging(b);
    EXPECT_NE(p->fase(), q->fase());
    p->setImpulse(1);
    q->setImpulse(1);
    p->update(0.1f);
    q->update(0.1f);
    EXPECT_NE(a->skewX(), b->skewX());
}
}  // namespace
