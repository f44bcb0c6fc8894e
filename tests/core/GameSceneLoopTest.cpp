// The game scene's frame pieces that need no screen: the per-frame entities and the
// node binder, the walk over the bodies, the openings that show the other edition's
// advertisement; and the start-up's device table and orientations.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "core/CEntityManager.h"
#include "core/CNodeBinder.h"
#include "core/GameObjectData.h"
#include "core/HXGameObject.h"
#include "core/HXGameScene.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "core/VornixAppDelegate.h"
#include "platform/Log.h"

namespace {
// An entity that counts its updates and can tell when it is gone.
class CountingEntity : public CGameEntity {
public:
    // The counter belongs to the test and must outlive the entity; with null the deletion goes
    // uncounted.
    explicit CountingEntity(int* deleted = nullptr) : deleted_(deleted) {}
    ~CountingEntity() override {
        if (deleted_) ++*deleted_;
    }
    void update() override { ++updates; }
    int updates = 0;

private:
    int* deleted_;
};

// Replaces the frame update without calling the base, so a frame leaves nothing but a count and
// the dt it was given.
class CountingObject : public HXGameObject {
public:
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;
};

// Makes a manager the global one for as long as the scope lives. The destructor body runs before
// the member is destroyed, so the global pointer is already null when the manager deletes the
// entities still in it.
struct ManagerScope {
    CEntityManager manager{10};
    ManagerScope() { CGameEntity::setGlobalManager(&manager); }
    ~ManagerScope() { CGameEntity::setGlobalManager(nullptr); }
};
}  // namespace

TEST(GameEntities, EntitiesJoinAndLeaveTheManagerAndTheRestAreDeletedWithIt) {
    int deleted = 0;
    {
        ManagerScope scope;
        // Allocated with new because the manager deletes what is still present; b and c must not
        // be deleted here as well.
        auto* a = new CountingEntity(&deleted);
        auto* b = new CountingEntity(&deleted);
        auto* c = new CountingEntity(&deleted);
        EXPECT_EQ(scope.manager.count(), 3u);
        // Order is not kept on removal: c moves from slot 2 to slot 0 and b stays in slot 1, so
        // code that walks by index must not count on the order of creation.
        delete a;  // the last one fills the gap
        EXPECT_EQ(scope.manager.count(), 2u);
        EXPECT_EQ(scope.manager.entityAt(0), c);
        scope.manager.updateAll();
        EXPECT_EQ(b->updates, 1);
        EXPECT_EQ(c->updates, 1);
    }
    // One deletion comes from the test itself and two from the end of the scope: 1 + 2 = 3.
    EXPECT_EQ(deleted, 3) << "the manager deletes the entities still present";
}

TEST(GameEntities, AnEntityWithoutManagerIsLoggedAndNeverUpdated) {
    LogCapture log;
    // No ManagerScope is open, so the global manager is null. The log line is written during
    // construction, which is why the capture is set up first.
    CountingEntity orphan;
    EXPECT_EQ(orphan.manager(), nullptr);
    EXPECT_TRUE(log.contains("Trying create a gameEnitity without manager."));
}

TEST(GameEntities, ANodeBinderFollowsItsBodyWithItsOffsets) {
    ManagerScope scope;
    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(2, 3);
    def.angle = b2_pi / 2;
    b2Body* body = world.CreateBody(&def);
    Ptr<QKNode> node = QKNode::node();
    node->setRotation(5);

    // The constructor already places the node; the checks that follow run without a call to
    // update().
    CNodeBinder<b2Body*> fixed(node.get(), body, /*bindRotation*/ false, true, 0, b2Vec2(1, 0));
    // The offset turns with the body: (1, 0) a quarter turn round is (0, 1).
    EXPECT_NEAR(node->position().x, 2 * HXPTMRatio, 1e-3);
    EXPECT_NEAR(node->position().y, 4 * HXPTMRatio, 1e-3);
    EXPECT_FLOAT_EQ(node->rotation(), 5) << "bindRotation NO leaves the rotation alone";

    // The node's rotation is in degrees and has the opposite sign to the body's angle: pi / 2
    // becomes -90, and the offset of 90 brings it to 0.
    CNodeBinder<b2Body*> turned(node.get(), body, true, true, 90);
    EXPECT_NEAR(node->rotation(), -90 + 90, 1e-3);
    // Moving the body does not touch the node; update() carries the new angle over. The binders
    // share one node, so a check reads what the last one to act has written.
    body->SetTransform(b2Vec2(0, 0), 0);
    turned.update();
    EXPECT_NEAR(node->rotation(), 90, 1e-3) << "the offset adds 90 degrees";

    // Without a body the offsets are used as they stand: (7, 8) is the position in points, not
    // multiplied by the metre ratio.
    CNodeBinder<b2Body*> loose(node.get(), nullptr, true, true, 30, b2Vec2(7, 8));
    EXPECT_EQ(node->position(), Point(7, 8));
    EXPECT_FLOAT_EQ(node->rotation(), 30);
}

TEST(GameSceneFrame, SpritesFollowTheirBodiesAndEveryBodyOfAnObjectGivesItAFrame) {
    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(1, 2);
    def.angle = 0.5f;
    Ptr<CountingObject> twoBodies = make<CountingObject>();
    Ptr<CountingObject> spriteless = make<CountingObject>();
    Ptr<QKNode> sprite = QKNode::node();
    b2Body* a = world.CreateBody(&def);
    b2Body* b = world.CreateBody(&def);
    b2Body* c = world.CreateBody(&def);
    world.CreateBody(&def);  // no user data: skipped
    // Box2D does not free user data, so what is allocated here is released by HXDeleteBodyData at
    // the end of the test.
    auto* da = new GameObjectData(kGameObjectDataTypeObject);
    da->setHandler(twoBodies.get());
    da->sprite = sprite.get();
    auto* db = new GameObjectData(kGameObjectDataTypeObject);
    // The second body has the same handler but no sprite, so the sprite's place comes from the
    // first body alone while the handler is called for both.
    db->setHandler(twoBodies.get());
    auto* dc = new GameObjectData(kGameObjectDataTypeObject);
    dc->setHandler(spriteless.get());
    HXSetBodyData(a, da);
    HXSetBodyData(b, db);
    HXSetBodyData(c, dc);

    HXGameScene::updateBodiesOfWorld(&world, 0.02f);
    EXPECT_EQ(twoBodies->updates, 2) << "once per body";
    EXPECT_FLOAT_EQ(twoBodies->lastDt, 0.02f);
    EXPECT_EQ(spriteless->updates, 1) << "a body without sprite still gives its handler a frame";
    EXPECT_NEAR(sprite->position().x, 1 * HXPTMRatio, 1e-3);
    EXPECT_NEAR(sprite->position().y, 2 * HXPTMRatio, 1e-3);
    // 0.5 radians is about 28.65 degrees, negated because the node turns the other way round.
    EXPECT_NEAR(sprite->rotation(), -0.5f * 57.29578f, 1e-3);
    for (b2Body* body : {a, b, c}) HXDeleteBodyData(body);
}

// An object whose frame destroys another body of the world and makes a new one, as a
// launcher that lands lets go of its sensors and a later one plants its support.
class BodySwappingObject : public CountingObject {
public:
    // Arms a single swap: update() sets it back to null, so a second walk does not destroy the
    // body again.
    b2Body* victim = nullptr;
    Object* freshHandler = nullptr;
    void update(float dt) override {
        CountingObject::update(dt);
        if (!victim) return;
        // A walk that had saved its next pointer before this call would now hold a freed body.
        // Destroying and creating are allowed at this point because the walk runs outside a
        // physics step, when the world is not locked.
        destroyBody(victim);
        victim = nullptr;
        b2BodyDef def;
        b2Body* fresh = HXPhysicsWorld::owning(HXWorld)->createBody(def);
        auto* d = new GameObjectData(kGameObjectDataTypeObject);
        d->setHandlerObject(freshHandler);
        HXSetBodyData(fresh, d);
    }
};

TEST(GameSceneFrame, AnUpdateThatDestroysTheNextBodyLeavesTheWalkOnTheBodiesThatRemain) {
    Ptr<HXPhysicsWorld> physics = make<HXPhysicsWorld>();
    ASSERT_TRUE(physics->initWithWindowSizeInsetsBottomLeftTopRight(Size(480, 320), 1.9f, 0.1f, 0.1f, 0.1f));
    Ptr<CountingObject> victimOwner = make<CountingObject>();
    Ptr<CountingObject> freshOwner = make<CountingObject>();
    Ptr<BodySwappingObject> swapper = make<BodySwappingObject>();
    ASSERT_TRUE(swapper->init());
    b2BodyDef def;
    b2Body* victim = physics->createBody(def);  // the walk takes the newest body first: the swapper's, then this
    b2Body* own = physics->createBody(def);
    auto* dv = new GameObjectData(kGameObjectDataTypeObject);
    dv->setHandler(victimOwner.get());
    HXSetBodyData(victim, dv);
    auto* ds = new GameObjectData(kGameObjectDataTypeObject);
    ds->setHandler(swapper.get());
    HXSetBodyData(own, ds);
    swapper->victim = victim;
    swapper->freshHandler = freshOwner.get();

    // The list starts with the swapper's body. Its update removes the victim, which was next, and
    // Box2D puts the new body at the head of the list, behind the walk.
    HXGameScene::updateBodiesOfWorld(physics->world(), 0.02f);
    EXPECT_EQ(swapper->updates, 1);
    EXPECT_EQ(victimOwner->updates, 0) << "its body went before the walk reached it";
    EXPECT_EQ(freshOwner->updates, 0) << "a body made during the walk waits for the next frame";
    HXGameScene::updateBodiesOfWorld(physics->world(), 0.02f);
    EXPECT_EQ(freshOwner->updates, 1);
    // Frees the data and leaves the bodies to the world, so GetNext stays valid in the loop. Data
    // of any other type is left alone.
    for (b2Body* b = physics->world()->GetBodyList(); b; b = b->GetNext())
        if (HXBodyData(b) && HXBodyData(b)->type == kGameObjectDataTypeObject) HXDeleteBodyData(b);
}

TEST(GameSceneFrame, TheOtherEditionIsAdvertisedAtThe2nd7thAnd12thOpeningButNotAfterInstall) {
    std::vector<unsigned long> shown;
    // The argument counts the openings before the present one, hence the + 1: the values that show
    // the advertisement are 1, 6, 11 and 16, five apart.
    for (unsigned long opened = 0; opened < 17; ++opened)
        if (HXGameScene::shouldShowUpdateAd(opened, false)) shown.push_back(opened + 1);
    EXPECT_EQ(shown, (std::vector<unsigned long>{2, 7, 12, 17}));
    // One earlier opening would show the advertisement, as the list above proves, so the second
    // argument alone suppresses it here.
    EXPECT_FALSE(HXGameScene::shouldShowUpdateAd(1, true));
    EXPECT_EQ(HXGameScene::updateAdKeyForVersion("1.0"), "1.0_update_ad_key");
}

TEST(StartUp, EachDeviceClassGetsItsSuffixAndScale) {
    struct Case {
        bool tablet, retina, fourInch;
        const char* suffix;
        float scale;
        bool retinaFlag;
    };
    // The tablet has scale 2 but no retina flag, so the flag cannot be derived from the scale.
    const Case cases[] = {{true, true, false, "@HD", 2, false},
                          {false, true, true, "@4Inch", 2, true},
                          {false, true, false, "@ret", 2, true},
                          {false, false, false, "", 1, false}};
    for (const Case& c : cases) {
        HXDisplaySetup s = VornixAppDelegate::displaySetupForDevice(c.tablet, c.retina, c.fourInch);
        EXPECT_EQ(s.suffix, c.suffix);
        // The scales are small whole numbers, which a float holds exactly, so plain equality is
        // enough.
        EXPECT_EQ(s.contentScale, c.scale);
        EXPECT_EQ(s.retina, c.retinaFlag);
        EXPECT_EQ(15.0f * s.contentScale, c.scale == 2 ? 30.0f : 15.0f);
    }
}

TEST(StartUp, OnlyTheLandscapeOrientationsTurnTheInterface) {
    RootViewController root;
    for (int o = 1; o <= 4; ++o) EXPECT_EQ(root.shouldAutorotateToInterfaceOrientation(o), o >= 3) << o;
    // 24 is 8 + 16, the bits 3 and 4: the same two orientations the loop accepts.
    EXPECT_EQ(root.supportedInterfaceOrientations(), 24);
}
