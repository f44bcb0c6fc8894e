/*
 * Builds, runs and tears down the play scene. init installs the shared pointer, the scheduler
 * pair, the physics world and the entity manager before it makes the layers and the character, and
 * the destructor lets go of the character and the field before the world. In between, update moves
 * the simulation on by one frame and ends its physics part with updateBodiesOfWorld, which hands
 * places to sprites and time to game objects. A walk guard registered with the world keeps that
 * walk valid while bodies are being destroyed.
 */
#include "core/HXGameScene.h"

#include <climits>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/CEntityManager.h"
#include "core/GameObjectData.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "core/HXElementsLoader.h"
#include "core/HXGameLayer.h"
#include "core/HXGameObject.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "core/HXPhysicalParticlesCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/VornixAppDelegate.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXShading.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXHilzController.h"
#include "platform/Calendar.h"
#include "platform/UserDefaults.h"
#include "ui/HXAlertView.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXMiniHelp.h"
#include "wardrobe/HXFonLoader.h"
#include "wardrobe/HXWardrobeLoader.h"

namespace {
HXGameScene* gSharedScene = nullptr;
constexpr int kVelocityIterations = 10;
constexpr int kPositionIterations = 3;
constexpr float kUpdateAdDelay = 2.0f;

// Keeps the body walk of the frame safe from bodies that the objects' updates destroy:
// the walk's next body is moved on when it is about to go.
class BodyWalkGuard : public HXDestructionListenerProtocol {
public:
    b2Body* next = nullptr;
    void sayGoodByeToBody(b2Body* body) override {
        // GetNext is read while the dying body is still linked. With bodies A, B, C and A's update
        // destroying B, next moves from B to C and the walk goes on there instead of in freed
        // memory.
        if (body == next) next = next->GetNext();
    }
};
BodyWalkGuard gWalkGuard;
HXPhysicsWorld* gGuardedWorld = nullptr;  // the scene's world, which keeps the guard registered
}  // namespace

HXGameScene* HXGameScene::sharedGameScene() { return gSharedScene; }

Ptr<HXGameScene> HXGameScene::node() {
    Ptr<HXGameScene> scene = make<HXGameScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

HXShading* HXGameScene::sharedShading() {
    HXGameScene* scene = sharedGameScene();
    return scene ? scene->shading() : nullptr;
}

HXGameScene::HXGameScene() = default;

std::string HXGameScene::updateAdKeyForVersion(const std::string& version) { return version + "_update_ad_key"; }

bool HXGameScene::shouldShowUpdateAd(unsigned long previousCount, bool firstLaunchAfterInstall) {
    // previousCount is the count before this opening. Counts 1, 6 and 11 pass, as (1 + 4) % 5 is
    // 0, which makes them the second, seventh and twelfth openings; count 0 gives 4 and shows
    // nothing.
    return (previousCount + 4) % 5 == 0 && !firstLaunchAfterInstall;
}

bool HXGameScene::init() {
    // 1. The shared scene.
    gSharedScene = this;
    // 2. The private pair for objects that are not nodes.
    NSObjectScheduler_ = make<QKScheduler>();
    NSObjectActionManager_ = make<QKActionManager>(NSObjectScheduler_.get());
    NSObjectScheduling::setSchedulerActionManager(NSObjectScheduler_.get(), NSObjectActionManager_.get());
    // 3. The physics world.
    physicsWorld_ = HXPhysicsWorld::worldWithInsetsBottomLeftTopRight(1.9f, 0.1f, 0.1f, 0.1f);
    if (!physicsWorld_) return false;
    physicsWorld_->addDestructionListener(&gWalkGuard);
    gGuardedWorld = physicsWorld_.get();
    // 4. The entities.
    entityManager_ = std::make_unique<CEntityManager>(10);
    CGameEntity::setGlobalManager(entityManager_.get());
    // 5. The play time starts.
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    state->setStartTime(Calendar::now());
    // 6. The play field.
    gameLayer_ = HXGameLayer::node();
    if (!gameLayer_) return false;
    addChildZ(gameLayer_.get(), kGameLayerZ);
    backgroundColor_ = qkColor3B{255, 255, 255};
    // 7. The menus.
    menuLayer_ = HXMenuLayer::node();
    if (menuLayer_) addChildZ(menuLayer_.get(), kMenuLayerZ);
    // 8. The start hint.
    HXMiniHelp* help = HXMiniHelp::sharedHelp();
    help->installMessage();
    help->showMessage("GameStartHelp");
    // 9. The shading.
    shading_ = HXShading::node();
    // This z and the character's count among the children of the game layer. The menus are a
    // sibling of the whole layer, so their 100 against the layer's 0 still puts them above the
    // shading at 1100.
    gameLayer_->addChildZ(shading_.get(), kShadingZ);
    // 10. The character.
    if (Ptr<NewGrumbo> grumbo = NewGrumbo::node()) {
        if (HXGlobalGameObjectsCache* registry = gameLayer_->gameObjectCache()) registry->characters().push_back(grumbo);
        state->setGrumbo(grumbo.get());
        HXWardrobeLoader* wardrobe = HXWardrobeLoader::sharedLoader();
        wardrobe->initPartStubs();
        wardrobe->clearWardrobeWithSaving(false);
        wardrobe->addWardrobeToGrumbo();
        gameLayer_->addChildZ(grumbo.get(), kCharacterZ);
        if (QKNode* effects = grumbo->particleEffect()) gameLayer_->addChildZ(effects, kCharacterEffectsZ);
    }
    // 11. Everybody stands.
    if (HXGlobalGameObjectsCache* registry = gameLayer_->gameObjectCache())
        for (const auto& character : registry->characters()) character->resetPosition();
    // 12. The light particles.
    NSObjectScheduling::scheduleUpdate(HXPhysicalParticlesCache::sharedCache());
    // 13. The motion handler.
    HXModHandler* motion = HXModHandler::sharedHandler();
    motion->willChangeGroundSideWithInterfaceOrientation(RootViewController::kLandscapeRight);
    // The handler is shared and can still hang under an earlier parent. It is detached first,
    // since a node has one parent at a time, and without cleanup.
    if (motion->parent()) motion->removeFromParentAndCleanup(false);
    gameLayer_->addChildZ(motion, kModHandlerZ);
    // 14. The background.
    const std::string fon = UserDefaults::standardUserDefaults()->stringForKey("fonName");
    HXFonLoader::sharedFonLoader()->setNewFonWithName(fon);
    // 15. The other edition's advertisement, at some openings of each version.
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    const std::string adKey = updateAdKeyForVersion(HXGlobalStatistic::currentVersion());
    const unsigned long opened = ud->unsignedIntegerForKeyDefaultValue(adKey, 0);
    ud->setIntegerForKey(static_cast<int64_t>(opened + 1), adKey);
    if (shouldShowUpdateAd(opened, state->isFirstLaunchAfterInstall()))
        if (Ptr<HXAlertView> ad = state->bloodVersionUpdateAdAlert())
            runSelectorWithObjectAfterDelay(state, callfuncO_selector(HXGlobalStatistic::showAlert), ad.get(),
                                            kUpdateAdDelay);
    // 16. Ahead of every other update of the frame.
    scheduleUpdateWithPriority(INT_MIN);
    return true;
}

// Another scene may have run its init before this one dies, so the scheduler pair, the guarded
// world, the shared scene and the entity manager are compared with this scene's own before the
// globals are cleared; otherwise the newer scene would lose its own.
HXGameScene::~HXGameScene() {
    // 1.-3. The field, the selection, the loaders.
    clearCaches();
    HXElementsLoader::sharedLoader()->loadElementWithItemID(nullptr);
    HXFonLoader::purgeLoader();
    HXWardrobeLoader::purgeLoader();
    // 4. The private pair.
    if (NSObjectScheduling::scheduler() == NSObjectScheduler_.get())
        NSObjectScheduling::setSchedulerActionManager(nullptr, nullptr);
    NSObjectActionManager_ = nullptr;
    NSObjectScheduler_ = nullptr;
    // 5. The shading.
    if (shading_) {
        shading_->unscheduleUpdate();
        shading_ = nullptr;
    }
    // 6. The character.
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    if (NewGrumbo* grumbo = state->grumbo()) {
        // Leaving the layer and the registry's list can drop the last other references. This one
        // keeps the character alive until the player state has let go of its pointer.
        Ptr<NewGrumbo> keep(grumbo);
        grumbo->removeBodiesUserData();
        grumbo->removeFromParentAndCleanup(true);
        if (gameLayer_ && gameLayer_->gameObjectCache()) {
            auto& list = gameLayer_->gameObjectCache()->characters();
            list.erase(std::remove(list.begin(), list.end(), keep), list.end());
        }
        state->setGrumbo(nullptr);
    }
    // The field's objects own bodies of the world: they go before it.
    if (gameLayer_) {
        gameLayer_->removeFromParentAndCleanup(true);
        gameLayer_ = nullptr;
    }
    // 7. The world, after what it still held for the field.
    if (physicsWorld_) {
        physicsWorld_->releaseHeldObjects();
        physicsWorld_->removeDestructionListener(&gWalkGuard);
    }
    if (gGuardedWorld == physicsWorld_.get()) gGuardedWorld = nullptr;
    physicsWorld_ = nullptr;
    // 8. Textures nothing uses any more.
    QKTextureCache::sharedTextureCache()->removeUnusedTextures();
    // 9. The shared scene.
    if (gSharedScene == this) gSharedScene = nullptr;
    // 10. The entities still present.
    if (CGameEntity::globalManager() == entityManager_.get()) CGameEntity::setGlobalManager(nullptr);
    entityManager_.reset();
}

void HXGameScene::setGameLayer(HXGameLayer* layer) { gameLayer_ = layer; }
void HXGameScene::setMenuLayer(HXMenuLayer* layer) { menuLayer_ = layer; }

// The slow factor scales the physics step alone. With dt 0.02 and a factor of 0.5 the world moves
// on by 0.01 s, while characters, effects, game objects and the private scheduler still get 0.02.
void HXGameScene::update(float dt) {
    HXGlobalGameObjectsCache* registry = gameLayer_ ? gameLayer_->gameObjectCache() : nullptr;
    // The characters may change the list (a character leaving); walk a copy.
    std::vector<Ptr<NewGrumbo>> characters;
    // The copy holds strong references too, so a character removed in the middle of the frame
    // stays valid for updateEffects near its end.
    if (registry) characters = registry->characters();
    // 1. The characters' steps.
    for (const auto& c : characters) {
        // Forces go in before the step, because Box2D turns them into motion during the step and,
        // by default, clears them afterwards.
        c->applyForces();
        c->updateGrumbo(dt);
        c->updateFoam(dt);
        c->updateEmiterPositions();
    }
    // 2. One physics step, slowed by the motion handler.
    if (physicsWorld_)
        physicsWorld_->step(dt * HXModHandler::sharedHandler()->slowTimeFactor(), kVelocityIterations,
                            kPositionIterations);
    // 3. The entities.
    if (entityManager_) entityManager_->updateAll();
    // 4. The characters' effects.
    for (const auto& c : characters) c->updateEffects(dt);
    // 5. Sprites follow their bodies; game objects get their frame.
    if (physicsWorld_) updateBodiesOfWorld(physicsWorld_->world(), dt);
    // 6. The objects that are not nodes.
    if (NSObjectScheduler_) NSObjectScheduler_->tick(dt);
    // 7. The player state's clock.
    HXGlobalStatistic::sharedStatistic()->sceneUpdate(dt);
}

// Box2D puts new bodies at the head of its list, so a body made by an update here is first visited
// in the next walk. The guard holds one next pointer for the whole program, so walks must not be
// nested.
void HXGameScene::updateBodiesOfWorld(b2World* world, float dt) {
    if (!world) return;
    // A world that is not the scene's (a stage of its own) has the guard for the walk only.
    HXPhysicsWorld* owner = HXPhysicsWorld::owning(world);
    const bool lend = owner && owner != gGuardedWorld;
    if (lend) owner->addDestructionListener(&gWalkGuard);
    for (b2Body* b = world->GetBodyList(); b;) {
        // Stored before the update runs, because the update may destroy b itself; after it neither
        // b nor its data is read.
        gWalkGuard.next = b->GetNext();
        if (GameObjectData* data = HXBodyData(b)) {
            if (data->sprite) {
                const b2Vec2& p = b->GetPosition();
                data->sprite->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
                // Box2D angles are radians growing anticlockwise, node rotation is degrees growing
                // clockwise, hence the sign: about 1.571 rad becomes -90 degrees.
                data->sprite->setRotation(-b->GetAngle() * kAngleRadToDeg);
            }
            if (auto* object = dynamic_cast<HXGameObject*>(data->handler)) {
                // The update may have the object removed from its collections; the extra reference
                // delays its destructor until the call has returned.
                Ptr<HXGameObject> keep(object);
                object->update(dt);
            }
        }
        b = gWalkGuard.next;
    }
    gWalkGuard.next = nullptr;
    if (lend) owner->removeDestructionListener(&gWalkGuard);
}

void HXGameScene::changeBackgroundColorToWithDuration(qkColor3B color, float duration) {
    backgroundColor_ = color;
    QKNode* fon = HXFonLoader::sharedFonLoader()->currentFon();
    if (!fon) return;
    fon->stopActionByTag(kBackgroundTintTag);
    Ptr<QKTintAmbientTo> tint = QKTintAmbientTo::actionWithDurationColor4F(
        duration, qkColor4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f});
    tint->setTag(kBackgroundTintTag);
    fon->runAction(tint.get());
}

void HXGameScene::changeBackgroundBrightnessToWithDuration(float brightness, float duration) {
    // Clamping comes first, as a value above 1 would not fit into a byte. 0.5 gives 127.5, cut to
    // 127, and 1.2 gives 255.
    const auto v = static_cast<uint8_t>(std::clamp(brightness, 0.0f, 1.0f) * 255);
    changeBackgroundColorToWithDuration(qkColor3B{v, v, v}, duration);
}

void HXGameScene::clearCaches() {
    HXGlobalGameObjectsCache* registry = gameLayer_ ? gameLayer_->gameObjectCache() : nullptr;
    // An object can be in both lists, each holding a reference, so clearing the registry alone
    // could leave a burning object alive. The destructor calls this too, and a scene whose init
    // failed early has no layer and so no registry.
    if (registry) {
        registry->removeAllObjects();
        registry->removeAllBurningObjects();
    }
    HXPhysicalParticlesCache::sharedCache()->removeAllParticles();
    HXHilzController::sharedController()->removeALLHilz();
    HXBulletController::sharedController()->removeALLBullets();
    HXTrajectoryCache::purgeCache();
}

void HXGameScene::onEnter() {
    QKScene::onEnter();
    // Sound runs while the scene is on stage: onExit pauses what this resumes, and both report the
    // change to the elements loader after the base class has done its part.
    HXAudioPlayer::sharedPlayer()->resume();
    HXElementsLoader::sharedLoader()->stageVisibilityDidChange();
}

void HXGameScene::onExit() {
    QKScene::onExit();
    HXAudioPlayer::sharedPlayer()->pause();
    HXElementsLoader::sharedLoader()->stageVisibilityDidChange();
}

void HXGameScene::onEnterTransitionDidFinish() {
    QKScene::onEnterTransitionDidFinish();
    QKTextureCache::sharedTextureCache()->removeUnusedTextures();
}
