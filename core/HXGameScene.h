// The scene the game is played in. It owns the physics world, the play field
// (HXGameLayer, z 0), the menus (HXMenuLayer, z 100), the full-screen shading node, the
// per-frame entities and a private scheduler and action manager for the objects that
// are not nodes (game objects, the player state, service objects): it hands that pair to
// NSObjectScheduling and ticks it from its own update.
//
// Its update runs before every other update of the frame and is the simulation's frame
// loop: the characters' steps, one physics step (slowed by the motion handler), the
// entities, the characters' effects, sprites moved to their bodies and the game
// objects' updates, the private scheduler, and the player state's clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/QKActionManager.h"
#include "engine/QKScene.h"
#include "engine/QKScheduler.h"
#include "engine/QKTexture2D.h"

class CEntityManager;
class HXGameLayer;
class HXMenuLayer;
class HXPhysicsWorld;
class HXShading;
class HXAlertView;

class HXGameScene : public QKScene {
public:
    static constexpr int kBackgroundTintTag = 111;
    static constexpr int kGameLayerZ = 0;
    static constexpr int kMenuLayerZ = 100;
    static constexpr int kShadingZ = 1100;
    static constexpr int kCharacterZ = 400;
    static constexpr int kCharacterEffectsZ = 650;
    static constexpr int kModHandlerZ = 1;

    // The scene made last, until it is destroyed; null otherwise.
    static HXGameScene* sharedGameScene();
    // The layers of that scene; null while there is none.
    static HXGameLayer* sharedGameLayer() {
        HXGameScene* scene = sharedGameScene();
        return scene ? scene->gameLayer() : nullptr;
    }
    static HXMenuLayer* sharedMenuLayer() {
        HXGameScene* scene = sharedGameScene();
        return scene ? scene->menuLayer() : nullptr;
    }

    static Ptr<HXGameScene> node();
    HXGameScene();
    ~HXGameScene() override;
    bool init();

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    // Drops the textures nothing holds (the loading picture's), except those held here.
    void onEnterTransitionDidFinish() override;
    // Textures read ahead for the first minutes of play, kept for the scene's life.
    void holdTextures(std::vector<Ptr<QKTexture2D>> textures) { heldTextures_ = std::move(textures); }
    const std::vector<Ptr<QKTexture2D>>& heldTextures() const { return heldTextures_; }

    HXGameLayer* gameLayer() const { return gameLayer_.get(); }
    void setGameLayer(HXGameLayer* layer);
    HXMenuLayer* menuLayer() const { return menuLayer_.get(); }
    void setMenuLayer(HXMenuLayer* layer);
    HXPhysicsWorld* physicsWorld() const { return physicsWorld_.get(); }
    HXShading* shading() const { return shading_.get(); }
    // The shading of the shared game scene; null while there is no scene.
    static HXShading* sharedShading();
    QKScheduler* NSObjectScheduler() const { return NSObjectScheduler_.get(); }
    QKActionManager* NSObjectActionManager() const { return NSObjectActionManager_.get(); }
    CEntityManager* entityManager() const { return entityManager_.get(); }

    qkColor3B backgroundColor() const { return backgroundColor_; }
    // Tints the current background (tag 111); a new request replaces a running one.
    void changeBackgroundColorToWithDuration(qkColor3B color, float duration);
    void changeBackgroundBrightnessToWithDuration(float brightness, float duration);

    // Empties the registry, the light particles, the cartridge cases and bullets, and
    // the trajectory drawers' pool.
    void clearCaches();

    // The walk of the frame over the world's bodies: each body's sprite takes the body's
    // place and angle, and a body whose handler is a game object gives it its update.
    static void updateBodiesOfWorld(class b2World* world, float dt);

    // Openings of the game scene in this version (the counter behind the other
    // edition's advertisement); the user-defaults key for a version.
    static std::string updateAdKeyForVersion(const std::string& version);
    // Whether the opening that found `previousCount` shows the advertisement.
    static bool shouldShowUpdateAd(unsigned long previousCount, bool firstLaunchAfterInstall);

    std::string className() const override { return "HXGameScene"; }

private:

    Ptr<HXPhysicsWorld> physicsWorld_;
    Ptr<HXGameLayer> gameLayer_;
    std::unique_ptr<CEntityManager> entityManager_;
    Ptr<HXShading> shading_;
    Ptr<HXMenuLayer> menuLayer_;
    Ptr<QKScheduler> NSObjectScheduler_;
    Ptr<QKActionManager> NSObjectActionManager_;
    qkColor3B backgroundColor_{255, 255, 255};
    std::vector<Ptr<QKTexture2D>> heldTextures_;
};
