// The game object base: contact queries from a real collision, removal on its own
// initiative, owned nodes at teardown, the controller-change hook.
#include <gtest/gtest.h>

#include "engine/QKParticleSystem.h"
#include "tests/core/FieldTestSupport.h"
#include "tests/core/fixture/HXTestBall.h"

namespace {
// Drives game objects through the real physics world, the registry, the private scheduler and the
// notification centre, and checks what reaches them. The probe is a test ball that records its
// callbacks: physics steps fill the speeds and the normal, scheduler ticks raise the update count,
// and posted notifications append to the heard names. The suicide test adds the probe to the
// registry and the scheduler itself, then drops the holders one by one to see when the body and
// the nodes go.
class ContactProbe : public HXTestBallObject {
public:
    // Runs during the physics step and just records, leaving the assertions to the test body once
    // the stepping is over.
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override {
        b2Vec2 point, normal;
        speeds.push_back(getApproachVelocityOldManifoldPointOutNormalOut(contact, oldManifold, &point, &normal));
        // One contact with the two bodies the wrong way round keeps the flag false for good,
        // whatever later contacts give.
        ownIsMine = ownIsMine && getCollidingBody(contact) == objBody() && getCollidedBody(contact) != objBody();
        lastNormal = normal;
    }
    void update(float dt) override {
        ++updates;
        HXTestBallObject::update(dt);
    }
    int updates = 0;
    // A null name is kept as a marker text, so a notification without an object stays visible in
    // the list.
    void controllerWillChangeTo(const std::string* name) override { heard.push_back(name ? *name : "<nil>"); }
    std::vector<float> speeds;
    std::vector<std::string> heard;
    // Also true when no contact came at all, which is why the test first asserts that speeds were
    // recorded.
    bool ownIsMine = true;
    b2Vec2 lastNormal{0, 0};
};

struct GameObjectTest : FieldTest {
    Ptr<ContactProbe> probeAt(b2Vec2 at) {
        auto probe = make<ContactProbe>();
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed init is
        // reported and the probe is returned all the same.
        EXPECT_TRUE(probe->initWithDictionaryPosition(HXObjectFactory::sharedFactory()->itemDefinitionWithName("TestBallBase"), at));
        return probe;
    }
};
}  // namespace

TEST_F(GameObjectTest, ApproachSpeedOnlyAtANewPointAndTheOwnFixture) {
    auto probe = probeAt(b2Vec2(10, 3.0f));
    probe->objBody()->GetFixtureList()->SetRestitution(0);  // it lands and stays
    probe->objBody()->SetLinearVelocity(b2Vec2(0, -6));
    for (int i = 0; i < 40; ++i) physics->step(1.0f / 60, 10, 3);
    ASSERT_GE(probe->speeds.size(), 2u);
    EXPECT_GT(probe->speeds.front(), 5.0f) << "the first contact point is new: the approach speed";
    EXPECT_LT(probe->speeds.front(), 8.0f);
    EXPECT_FLOAT_EQ(probe->speeds[1], 0) << "the same point a step later";
    EXPECT_TRUE(probe->ownIsMine) << "whichever of A and B the ball is";
    EXPECT_NEAR(std::fabs(probe->lastNormal.y), 1.0f, 1e-3f) << "the normal is written out even at speed 0";
}

TEST_F(GameObjectTest, ContactsOfStrangersCountAAsOwn) {
    auto probe = probeAt(b2Vec2(10, 8));
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    // The circle's lowest point is at 2.5 - 0.5 = 2.0 m, just above the ground edge, so it lands
    // within the half second simulated, and it is 10 m to the side of the probe.
    bd.position = b2Vec2(20, 2.5f);
    b2Body* a = physics->createBody(bd);
    b2CircleShape c;
    c.m_radius = 0.5f;
    a->CreateFixture(&c, 1);
    for (int i = 0; i < 30; ++i) physics->step(1.0f / 60, 10, 3);
    for (b2Contact* k = physics->world()->GetContactList(); k; k = k->GetNext()) {
        // Contacts without the stranger body are skipped: in those the probe may be either side,
        // and the rule checked here would not hold.
        if (k->GetFixtureA()->GetBody() != a && k->GetFixtureB()->GetBody() != a) continue;
        EXPECT_EQ(probe->getCollidingFixture(k), k->GetFixtureA());
        EXPECT_EQ(probe->getCollidedFixture(k), k->GetFixtureB());
    }
}

TEST_F(GameObjectTest, SuicideStopsItsScheduleAndTheLastHolderFreesItsNodes) {
    auto probe = probeAt(b2Vec2(10, 8));
    registry()->addNewObject(probe.get());
    WeakPtr<QKNode> plain = QKNode::node().get();
    Ptr<QKNode> keepPlain(plain.get());
    layer->addChildZTag(keepPlain.get(), 0, kQKNodeTagInvalid);
    Ptr<QKParticleSystem> puff = QKParticleSystem::systemWithFile("ObjectsRemoveEmitter.plist");
    ASSERT_TRUE(puff);
    layer->addChildZTag(puff.get(), 0, kQKNodeTagInvalid);
    puff->resetSystem();
    // The system must have live particles by the end; an empty one would not show that it outlasts
    // the probe.
    puff->update(0.05f);
    ASSERT_GT(puff->particleCount(), 0u);
    probe->addNode(keepPlain.get());
    probe->addNode(puff.get());
    // Drops the test's own strong reference, so that the weak pointer can tell when the node is
    // freed.
    keepPlain = nullptr;
    NSObjectScheduling::scheduleUpdate(probe.get());
    tick(1);
    ASSERT_EQ(probe->updates, 1);

    probe->postSuicideNotification();
    EXPECT_FALSE(registry()->isRegistered(probe.get()));
    tick(1);
    EXPECT_EQ(probe->updates, 1) << "no scheduled call after the suicide";
    // Read while the probe lives; afterwards the pointer is just compared with the addresses in
    // the world's list, never followed.
    b2Body* body = probe->objBody();
    probe = nullptr;
    EXPECT_FALSE(plain) << "a plain node goes at once";
    EXPECT_EQ(puff->parent(), layer.get()) << "a particle system with live particles stays until they die";
    bool found = false;
    for (b2Body* b = physics->world()->GetBodyList(); b; b = b->GetNext()) found = found || b == body;
    EXPECT_FALSE(found) << "the body went with the object";
}

TEST_F(GameObjectTest, EveryObjectHearsTheControllerChange) {
    // The probe is merely made and initialised, so hearing the change needs neither the registry
    // nor a schedule.
    auto probe = probeAt(b2Vec2(10, 8));
    NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification, Value("HXTestBallController"));
    NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"HXTestBallController", "<nil>"}));
}
