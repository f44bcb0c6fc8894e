// Particle systems that notice the world (bounces off the ground edges and bodies,
// removal on contact) and the two render caches of the game layer.
#include <gtest/gtest.h>

#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicParticleSystem.h"
#include "engine/QKSpriteBatchNode.h"
#include "tests/core/FieldTestSupport.h"
#include "tests/core/fixture/HXTestBall.h"

namespace {
// Adds a system with room for eight particles to the field, which brings the physics world and the
// game layer used below.
struct PhysicParticleSystemTest : FieldTest {
    Ptr<HXPhysicParticleSystem> system;
    void SetUp() override {
        FieldTest::SetUp();
        system = make<HXPhysicParticleSystem>();
        ASSERT_TRUE(system->initWithTotalParticles(8));
    }
    // The system is released first, while the field it was made in still stands.
    void TearDown() override {
        system = nullptr;
        FieldTest::TearDown();
    }
    // A live particle at the point (points) with the velocity (points per second).
    sQKParticle& add(Point at, Point v) {
        // A new particle goes to the end of the live ones, so index count - 1 is the one just
        // added. Its position, velocity and collidable flag are then overwritten, which makes the
        // start of each test exact.
        EXPECT_TRUE(system->addParticle());
        sQKParticle& p = system->particles()[system->particleCount() - 1];
        p.position = at;
        p.mode.A.direction = v;
        p.collidable = true;
        return p;
    }
    // The index holds only until a removal, which moves the last particle into the freed slot.
    sQKParticle& at(unsigned i) { return system->particles()[i]; }
};
}  // namespace

TEST_F(PhysicParticleSystemTest, GroundOnlyBouncesOffTheBottomAndSlowsAtTheSides) {
    system->setReflectionType(ReflectionFromGround);
    add(Point(200, 10), Point(5, -100));   // below the ground (1.9 m = 28.5 points)
    add(Point(-5, 100), Point(-50, 0));    // left of the field
    // A step of zero seconds moves nothing by itself, so the changes checked below come from the
    // collision response alone.
    system->preStep(0);
    EXPECT_FLOAT_EQ(at(0).mode.A.direction.y, 80) << "flipped and slowed by 0.8";
    // Slowing acts on both axes while only y is flipped: 5 * 0.8 = 4 and -100 * -0.8 = 80.
    EXPECT_FLOAT_EQ(at(0).mode.A.direction.x, 4);
    EXPECT_FLOAT_EQ(at(1).mode.A.direction.x, -40) << "not turned back, but slowed";
    EXPECT_GE(at(1).position.x, system->worldPixelRect().origin.x) << "and clamped into the field";
}

TEST_F(PhysicParticleSystemTest, ByDefaultParticlesMirrorOffBodiesMovingInOnly) {
    EXPECT_EQ(system->reflectionType(), ReflectionFromEverything);
    // A loose box, and a fixed one of the field's objects: the search of bodies stops only
    // at the ground.
    for (b2BodyType type : {b2_dynamicBody, b2_staticBody}) {
        SCOPED_TRACE(type);
        b2BodyDef bd;
        bd.type = type;
        bd.position = b2Vec2(10, 10);
        b2Body* body = physics->createBody(bd);
        b2PolygonShape box;
        box.SetAsBox(1, 1);
        body->CreateFixture(&box, 1);
        // Only the fixed box carries data, so the pair covers a body without data and one marked
        // as an object.
        if (type == b2_staticBody) HXSetBodyData(body, new GameObjectData(kGameObjectDataTypeObject));
        // The centre is at 10 m * 15 = 150 points and the box reaches 15 points to each side, so x
        // = 144 lies inside it, 6 points left of the centre.
        add(Point(10 * 15 - 6, 150), Point(30, 0));   // left of the centre, moving in
        add(Point(10 * 15 - 6, 150), Point(-30, 0));  // moving out
        system->preStep(0);
        // Mirrored and slowed: 30 * -0.8 = -24. The particle on its way out keeps its full -30,
        // otherwise it would be turned back into the box.
        EXPECT_FLOAT_EQ(at(0).mode.A.direction.x, -24);
        EXPECT_FLOAT_EQ(at(1).mode.A.direction.x, -30);
        while (system->particleCount() > 0) system->removeParticleAtIndex(0);
        // The data is reached through the body, so it is deleted before the body is destroyed.
        HXDeleteBodyData(body);
        physics->destroyBody(body);
    }
}

TEST_F(PhysicParticleSystemTest, ARemovedParticlesSlotGetsTheResponse) {
    system->setShouldRemove(true);
    // Both particles start below the ground at 28.5 points, and their different speeds tell which
    // one is left and what was done to it.
    add(Point(100, 10), Point(0, -10));
    add(Point(300, 10), Point(0, -50));
    system->preStep(0);
    ASSERT_EQ(system->particleCount(), 1u);
    EXPECT_FLOAT_EQ(at(0).position.x, 300) << "the last particle took the slot";
    // The survivor came with -50, and -50 * -0.8 = 40; the removed one's -10 would have given 8.
    EXPECT_FLOAT_EQ(at(0).mode.A.direction.y, 40) << "and the ground response of the removed one";
}

TEST_F(PhysicParticleSystemTest, FileKeysChooseTheReflection) {
    // The named type wins over the boolean, an unknown name means no reflection, and with neither
    // key the default holds. One system takes all the cases in turn, so a value left over from the
    // case before would show.
    struct Case {
        Dictionary::Map keys;
        int type;
    } cases[] = {
        {{}, ReflectionFromEverything},
        {{{"shouldReflectFromFixtures", Value(false)}}, ReflectionNone},
        {{{"reflectionFromFixturesType", Value("ReflectionFromWorld")}, {"shouldReflectFromFixtures", Value(false)}},
         ReflectionFromWorld},
        {{{"reflectionFromFixturesType", Value("Sideways")}}, ReflectionNone},
    };
    for (auto& c : cases) {
        system->setValuesFromDictionary(Dictionary::create(c.keys).get());
        EXPECT_EQ(system->reflectionType(), c.type);
    }
}

TEST_F(PhysicParticleSystemTest, BatchesPerTextureAndTheGroundSheetBehindTheCharacter) {
    HXBatchNodeCache* batches = layer->batchNodeCache();
    // The frame must be registered before the cache is asked for a sprite by its name.
    HXTestBallObject::ensureBallFrame();
    Ptr<QKSprite> a = batches->createSpriteWithFrame(HXTestBallObject::kFrameName);
    Ptr<QKSprite> b = batches->createSpriteWithFrameZ(HXTestBallObject::kFrameName, 3);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent(), b->parent()) << "one batch per texture";
    EXPECT_EQ(batches->batchCount(), 1u);
    EXPECT_EQ(a->parent()->zOrder(), 600);
    EXPECT_EQ(a->parent()->parent(), layer.get());

    // Files the ball's texture under the name of the ground sheet as well, so that asking for the
    // sheet leads to the batch that already exists.
    QKTextureCache::sharedTextureCache()->setTextureObjectForKey(
        QKTextureCache::sharedTextureCache()->textureForKey(HXTestBallObject::kFrameName), "UnderGrumboElements.png");
    // Held weakly, so that this variable does not keep the batch alive and can show its release
    // further down.
    WeakPtr<QKSpriteBatchNode> under = batches->getNodeForFile("UnderGrumboElements.png");
    EXPECT_EQ(under.get(), a->parent()) << "the same texture, the same batch";
    // The batch was at 600 a moment ago: asking for this sheet by name reorders a batch that is
    // already in the layer.
    EXPECT_EQ(under->zOrder(), 301) << "moved behind the character";

    // Both sprites have to leave, because the purge drops only batches without children.
    a->removeFromParentWithCleanup();
    b->removeFromParentWithCleanup();
    batches->purgeUnusedNodes();
    EXPECT_EQ(batches->batchCount(), 0u);
    EXPECT_FALSE(under) << "the empty batch is released";
    // An unknown frame gives null instead of an empty sprite, so callers have to check the result.
    EXPECT_EQ(batches->createSpriteWithFrame("NoSuchFrame.png"), nullptr);
}

TEST_F(PhysicParticleSystemTest, NamedSystemsComeBackToTheLayer) {
    HXParticleSystemsCache* systems = layer->particleSystemsCache();
    QKParticleSystem* puff = systems->getParticleSystemForName("ObjectsRemoveEmitter.plist");
    ASSERT_TRUE(puff);
    EXPECT_EQ(puff->parent(), layer.get());
    EXPECT_EQ(puff->zOrder(), 700);
    EXPECT_FALSE(puff->active()) << "stopped until started";
    // Leaving the layer does not end the system: the cache hands out the same object again and
    // puts it back under the layer.
    puff->removeFromParentWithCleanup();
    EXPECT_EQ(systems->getParticleSystemForName("ObjectsRemoveEmitter.plist"), puff);
    EXPECT_EQ(puff->parent(), layer.get());
    // The raw pointer puff is not used after this call, since the cache no longer answers for the
    // system.
    systems->removeSystemByName("ObjectsRemoveEmitter.plist");
    EXPECT_FALSE(systems->isParticleSystemAlreadyExist("ObjectsRemoveEmitter.plist"));
}
