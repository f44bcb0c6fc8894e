// The play field for the item tests: the field of tests/core (headless view, physics
// world, game layer, private scheduler) on a resource folder that holds the built
// resources (the doll's sheet and data) with the item fixtures of tests/items/data over
// them. The fixture brick's picture is drawn in code as "TestBrick.png" (30 x 20).
#pragma once

#include <GLES/gl.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameItemController.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/TzoShapeCache.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXHittingUpEffect.h"
#include "economy/progression/HXItemGradeManager.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKTexture2D.h"
#include "items/framework/HXSimpleObject.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXHilzController.h"
#include "core/HXObjectFactory.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "tests/core/FieldTestSupport.h"
#include "tests/support/DrawnTestSupport.h"
#include "tests/support/ResourceFolderSupport.h"
#include "tests/support/TempDir.h"

inline const std::string& itemsResourceFolder() {
    static const std::string folder = builtResourcesWithCatalogue("items", GRUMBO_TEST_DATA "/catalogue");
    return folder;
}

// A controller of class C made from its description and put on the game layer as the item
// loader puts the chosen item's controller (its timers and delayed calls run); `held` keeps it.
template <class C>
C* putControllerOnLayer(HXGameLayer* layer, Ptr<HXGameItemController>& held, Dictionary* description) {
    held = ptr_cast<HXGameItemController>(ClassRegistry::shared().create(C().className()));
    EXPECT_TRUE(held && held->initWithDictionary(description));
    if (!held) return nullptr;
    layer->setSelectedItemController(held.get());
    layer->addChild(held.get());
    return static_cast<C*>(held.get());
}

// The controller `held` taken off the game layer as when the player chooses nothing.
inline void takeControllerOffLayer(HXGameLayer* layer, Ptr<HXGameItemController>& held) {
    if (!held) return;
    layer->setSelectedItemController(nullptr);
    held->removeFromParentWithCleanup();
    held = nullptr;
}

struct ItemsTest : FieldTest {
    static constexpr float kDt = 1.0f / 60;
    Ptr<NewGrumbo> grumbo;
    TempDir data{"grumbo-items-data"};  // the saved state of this test alone

    void SetUp() override {
        FieldTest::SetUp();
        // As in the game scene: the objects' delayed calls run on the private scheduler.
        actions = make<QKActionManager>(scheduler.get());
        NSObjectScheduling::setSchedulerActionManager(scheduler.get(), actions.get());
        QKBundle::setResourceDirectory(itemsResourceFolder());
        QKFileCache::sharedFileCache()->removeAllObjects();
        HXObjectFactory::purgeSharedFactory();
        UserDefaults::setDataDirectory(data.path());
        addBrickFrame();
    }
    void TearDown() override {
        removeDoll(grumbo);
        registry()->removeAllObjects();
        // As the game scene does before its world goes: bullets and cases in flight let go of their bodies.
        HXHilzController::sharedController()->removeALLHilz();
        HXBulletController::sharedController()->removeALLBullets();
        HXTrajectoryCache::purgeCache();  // as the game scene does: its previews' dots are sprites of this stage
        // As the game scene does: the private pair lets go of the objects its delayed calls and
        // schedules hold before the world goes, so they free their bodies' records.
        if (actions) actions->removeAllActions();
        if (scheduler) scheduler->unscheduleAllSelectors();
        FieldTest::TearDown();
        AutoreleasePool::drain();  // as the frame loop does: systems taken off the field let go of themselves
    }

    // The doll on the stage (its sheet comes from the built resources).
    void addDoll() {
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Grumbo.plist", "Grumbo.png");
        grumbo = NewGrumbo::node();
        ASSERT_TRUE(grumbo);
        layer->addChildZ(grumbo.get(), 400);
        HXGlobalStatistic::sharedStatistic()->setGrumbo(grumbo.get());
        grumbo->resetPosition();
    }
    // An object of the factory's definition <name> made at a point of the stage (metres), as T.
    template <class T>
    Ptr<T> made(const char* name, b2Vec2 at) {
        return ptr_cast<T>(HXObjectFactory::sharedFactory()->createNewObjectInPosition(name, at));
    }
    // The doll as the game scene has it: on the stage, registered as the main character, the
    // game layer entered.
    void enterWithDoll() {
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
        layer->onEnter();
    }

    // The doll's part frozen as an aimed cold source freezes it, with the seconds of freeze
    // time to run; its freeze effect.
    HXFreezeEffect* freezePart(b2Body* part, float seconds) {
        HXFreezeEffect* freeze = grumbo->freezeEffect();
        const int index = grumbo->getPartTypeForBodyPart(part);
        for (int i = 0; i < 6 && !freeze->isPartFrozen(index); ++i)
            grumbo->hittingEffect()->addTemperatureForPart(-0.1f, part);
        freeze->setFreezeTime(seconds);
        return freeze;
    }

    // A brick: red with a dark outline and two mortar lines (premultiplied RGBA).
    static void addBrickFrame() {
        constexpr int w = 30, h = 20;
        std::vector<uint8_t> px(w * h * 4, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                const bool mortar = y == h / 2 || (x == w / 2 && y < h / 2) || (x == w / 4 && y > h / 2);
                p[0] = edge || mortar ? 30 : 190;
                p[1] = edge || mortar ? 24 : 60;
                p[2] = edge || mortar ? 20 : 40;
            }
        Ptr<QKTexture2D> t = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(w, h), true);
        ASSERT_TRUE(t);
        QKTextureCache::sharedTextureCache()->setTextureObjectForKey(t.get(), "TestBrick.png");
        Ptr<QKSpriteFrame> frame = QKSpriteFrame::frameWithTextureRect(t.get(), Rect(0, 0, w, h));
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrameName(frame.get(), "TestBrick.png");
    }

    // A definition built in code (keys as in "ItemsDefinition.plist").
    static Ptr<Dictionary> definition(Dictionary::Map keys) { return Dictionary::create(std::move(keys)); }
    static Ptr<Dictionary> point(float x, float y) { return Dictionary::create({{"x", Value(x)}, {"y", Value(y)}}); }

    template <class T = HXSimpleObject>
    Ptr<T> objectWith(const Dictionary* def, b2Vec2 at) {
        auto o = make<T>();
        if (!o->initWithDictionaryPosition(def, at)) return nullptr;
        return o;
    }

    // The game layer as the screen shows it now, on black (rows from the top).
    RGBAImage drawStage() {
        auto* director = static_cast<QKDirectorIOS*>(QKDirector::sharedDirector());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glPushMatrix();
        director->applyOrientation();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
        layer->visit();
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glPopMatrix();
        return view->readPixels();
    }
    // Frames of the game scene as it runs: the step, the walk over the bodies (their pictures
    // follow them and their objects update), the doll, both schedulers.
    void bodyWalkFrames(int n) {
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            HXGameScene::updateBodiesOfWorld(HXWorld, kDt);
            grumbo->updateGrumbo(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    // Seconds of the game scene for the registered objects: the step, every object's update,
    // the doll's, the shared scheduler and the private one.
    void runScene(float seconds) {
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            std::vector<Ptr<HXGameObject>> objects(registry()->gameObjects().begin(), registry()->gameObjects().end());
            for (auto& o : objects) o->update(kDt);
            if (grumbo) grumbo->updateGrumbo(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }

    // A finger on the game layer at a point of the stage in metres: down, moved, lifted.
    static Point pointsOf(b2Vec2 m) { return Point(m.x * HXPTMRatio, m.y * HXPTMRatio); }
    Ptr<QKTouch> down(long id, b2Vec2 at) {
        auto t = touchAt(id, pointsOf(at));
        layer->touchesBeganWithEvent({t}, nullptr);
        return t;
    }
    void move(const Ptr<QKTouch>& t, b2Vec2 to) {
        t->moveTo(QKDirector::sharedDirector()->convertToUI(pointsOf(to)), 0.1);
        layer->touchesMovedWithEvent({t}, nullptr);
    }
    void up(const Ptr<QKTouch>& t) { layer->touchesEndedWithEvent({t}, nullptr); }

    // One frame of the game scene for the bodies' objects: the step, then their update.
    void frame(std::initializer_list<HXSimpleObject*> objects) {
        physics->step(kDt, 10, 3);
        for (HXSimpleObject* o : objects) o->update(kDt);
        tick(1);
    }
};

// The item tests on the player's catalogue: its definitions, one shape file and one sheet as
// the game has them, the definitions to read or vary, and the test's own blocks (bodies with
// a record), destroyed at the end.
struct CatalogueItemsTest : ItemsTest {
    Ptr<Dictionary> catalogue;
    std::vector<b2Body*> blocks;

    // The catalogue into the object factory, the shapes of "<shapes>.plist" and the sheet's frames.
    void loadCatalogue(const char* shapes, const char* sheet) {
        const Value defs = plist::readFile(GRUMBO_RESOURCES "/ItemsDefinition.plist");
        ASSERT_TRUE(defs.dictionary());
        catalogue = Dictionary::create(defs.dictionary()->map());
        HXObjectFactory::sharedFactory()->initWithDefinitions(catalogue.get());
        const Value shapeFile = plist::readFile(std::string(GRUMBO_RESOURCES "/") + shapes + ".plist");
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(shapeFile.dictionary(), shapes));
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                        std::string(sheet) + ".png");
    }
    void TearDown() override {
        for (b2Body* b : blocks) {
            HXDeleteBodyData(b);
            HXWorld->DestroyBody(b);
        }
        blocks.clear();
        ItemsTest::TearDown();
    }

    const Dictionary* def(const char* name) { return HXObjectFactory::sharedFactory()->itemDefinitionWithName(name); }
    // The definition with `extra` keys set and the `without` keys taken out.
    Ptr<Dictionary> defWith(const char* name, Dictionary::Map extra, std::vector<std::string> without = {}) {
        auto d = Dictionary::create(def(name)->map());
        for (auto& [k, v] : extra) d->setObjectForKey(v, k);
        for (const auto& k : without) d->removeObjectForKey(k);
        return d;
    }

    // A box (2 x 2 m unless `half` says otherwise, static unless `bodyType` does) with a record
    // of the type, kept in `blocks`.
    b2Body* block(int type, b2Vec2 at, float half = 1, b2BodyType bodyType = b2_staticBody) {
        b2BodyDef bd;
        bd.type = bodyType;
        bd.position = at;
        b2Body* b = HXWorld->CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(half, half);
        b->CreateFixture(&box, 1);
        HXSetBodyData(b, new GameObjectData(type));
        blocks.push_back(b);
        return b;
    }
};

// The catalogue's items on a stage whose clock stands until a test moves it, the doll (when a
// test adds one) doing nothing of its own.
struct QuietCatalogueItemsTest : CatalogueItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(50.0);

    void openQuietStage(const char* shapes, const char* sheet) {
        Clock::setShared(clock);
        loadCatalogue(shapes, sheet);
        layer->onEnter();
    }
    // The doll on the stage, the registry's main character, held idle: free, he would pick his
    // moves from the random numbers the tests before have left.
    void addDoll() {
        ItemsTest::addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
        NewGrumbo::setTesterHoldsFlag("Idle", true);
    }
    void TearDown() override {
        if (grumbo) NewGrumbo::setTesterHoldsFlag("Idle", false);
        registry()->characters().clear();
        layer->onExit();
        Clock::setShared(nullptr);
        CatalogueItemsTest::TearDown();
    }
};

// The catalogue field with the doll on the stage (the registry's main character) and one sheet
// of frames, and the selected controller `controller`, taken off the layer at the end.
struct CatalogueDollTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;
    void setUpWithSheet(const char* sheet) {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", sheet);
    }
    // One frame of the game scene with the doll: the step, the doll, both schedulers.
    void sceneFrame() {
        physics->step(kDt, 10, 3);
        grumbo->updateGrumbo(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
    // The same frame with the scene's body walk: each object once per body that names it.
    void bodyWalkFrame() {
        physics->step(kDt, 10, 3);
        HXGameScene::updateBodiesOfWorld(HXWorld, kDt);
        grumbo->updateGrumbo(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
    void TearDown() override {
        if (controller) layer->setSelectedItemController(nullptr);
        controller = nullptr;
        registry()->characters().clear();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
};

// The doll under one sheet of the catalogue, standing idle: his own idle moves are held off so
// that only the item moves him.
struct IdleDollTest : CatalogueDollTest {
    explicit IdleDollTest(const char* sheet) : sheet(sheet) {}
    const char* sheet;
    void SetUp() override {
        setUpWithSheet(sheet);
        if (HasFatalFailure()) return;
        NewGrumbo::setTesterHoldsFlag("Idle", true);
    }
    void TearDown() override {
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        CatalogueDollTest::TearDown();
    }
};


// An upgraded item for as long as it lives: the grade slot holds a grade service that lists
// `definition` as the one definition of an item of the same name, graded `level`. The
// bucks an object of that definition earns come with that level
// (HXGlobalStatistic::lastMoneyLevel).
struct GradedDefinition {
    GradedDefinition(const std::string& definition, unsigned level) {
        Ptr<Dictionary> grades = Dictionary::create();
        grades->setObjectForKey(Value(level), definition);
        UserDefaults::standardUserDefaults()->setObjectForKey(Value(grades), HXItemGradeManager::kItemGradesKey);
        Ptr<Array> names = Array::create({Value(definition)});
        Ptr<Dictionary> list = Dictionary::create();
        list->setObjectForKey(Value(names), definition);
        auto manager = make<HXItemGradeManager>();
        manager->initWithDefinitionList(list.get());
        HXGlobalStatistic::sharedStatistic()->fillGradesSlot(manager);
    }
    ~GradedDefinition() {
        HXGlobalStatistic::sharedStatistic()->emptyProgressionSlots();
        UserDefaults::standardUserDefaults()->removeObjectForKey(HXItemGradeManager::kItemGradesKey);
    }
    GradedDefinition(const GradedDefinition&) = delete;
    GradedDefinition& operator=(const GradedDefinition&) = delete;
};

// The doll as drawn: each part's main picture, its drawn size and whether it shows, by the doll's
// part numbers.
struct DollLook {
    Size sizes[kGrumboPartsCount];
    bool shown[kGrumboPartsCount] = {};

    static DollLook of(NewGrumbo* g) {
        DollLook look;
        for (int i = 0; i < kGrumboPartsCount; ++i)
            if (QKSprite* s = g->getMainSpriteForPart(g->getPartBodyForType(i))) {
                look.sizes[i] = drawnSize(s);
                look.shown[i] = shows(s);
            }
        return look;
    }
};
// The doll drawn as it was: every part shown as then, at the size it had.
inline void expectDrawnAs(NewGrumbo* g, const DollLook& was) {
    static constexpr const char* kNames[kGrumboPartsCount] = {"trunk", "head", "right arm", "left arm", "right leg", "left leg"};
    const DollLook now = DollLook::of(g);
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        EXPECT_EQ(now.shown[i], was.shown[i]) << "the " << kNames[i] << " shows";
        EXPECT_NEAR(now.sizes[i].width, was.sizes[i].width, 0.5f) << "the " << kNames[i] << "'s drawn width";
        EXPECT_NEAR(now.sizes[i].height, was.sizes[i].height, 0.5f) << "the " << kNames[i] << "'s drawn height";
    }
}
