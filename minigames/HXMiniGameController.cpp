/*
 * Brings the character and the screen around it into a known state when a mini-game starts, and
 * gives the derived games their shared helpers. init suspends the power-up and then runs
 * prepareCharacter, which also disables the favourites and clears the screen elements. The
 * destructor gives back only the particle effects; the power-up, favourites and screen elements
 * are restored by HXMiniGameMenu::removeController. The slide animations are built by
 * HXMiniGameMenu's sequence functions, so games and menus move their nodes alike.
 */
#include "minigames/HXMiniGameController.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/VornixAppDelegate.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXOverlayedGrumboEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "items/framework/HXGasolineHelper.h"
#include "minigames/HXMiniGameMenu.h"
#include "platform/ClassRegistry.h"
#include "platform/GameService.h"
#include "platform/StateDump.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXMenuLayer.h"

GRUMBO_REGISTER_ABSTRACT_CLASS(HXMiniGameController, HXGameItemController);

Point HXMiniGameController::showAnimationInterval() { return Point(0, -0.5f * HXPTMRatio); }

HXMiniGameController::HXMiniGameController() {
    // The static makes the first controller register the section and later ones skip it. The block
    // captures no controller but looks up the running one at each dump, so it outlives any single
    // game and writes null between games.
    static const bool dump = [] {
        StateDump::addSection("miniGame", [] {
            const HXMiniGameController* game = runningGame();
            if (!game) return nlohmann::json(nullptr);
            nlohmann::json e;
            e["controller"] = game->className();
            e["menuUp"] = game->isMenuActive();
            e["gameOver"] = game->isGameOver();
            e["directorPaused"] = isEnginePaused();
            game->addToDump(e);
            return e;
        });
        return true;
    }();
    (void)dump;
}

// Undoes the enableEffects(false) of prepareCharacter. Each link is checked, since the statistic
// or the character may already be gone.
HXMiniGameController::~HXMiniGameController() {
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        if (NewGrumbo* grumbo = statistic->grumbo())
            if (HXGrumboParticleEffect* effect = grumbo->particleEffect()) effect->enableEffects(true);
}

HXMiniGameController* HXMiniGameController::runningGame() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // The cast gives null when the selected controller is some other kind of item, so callers need
    // only one null check.
    return layer ? dynamic_cast<HXMiniGameController*>(layer->selectedItemController()) : nullptr;
}

// A mini-game holds the running power-up for as long as it is played.
bool HXMiniGameController::init() {
    // A failed base init returns before the power-up or the character is touched here.
    if (!HXGameItemController::init()) return false;
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    if (statistic) statistic->powerUpManager().setPowerUpSuspended(true);
    prepareCharacter();
    return true;
}

// Works in stages: mood, flags and damage first, then gasoline, then running effects and actions,
// and last the HUD. Without a character only the gasoline and HUD steps run, so a game can still
// start.
void HXMiniGameController::prepareCharacter() {
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    NewGrumbo* grumbo = statistic ? statistic->grumbo() : nullptr;
    if (grumbo) {
        if (HXGrumboFace* face = grumbo->face()) face->setMood(3);
        if (HXAlcoholEffect* alcohol = grumbo->alcoholEffect()) {
            alcohol->dropAllFlags();
            alcohol->resetAlcoholAmount();
        }
        flagsHandler()->addFlagForKey("Idle");
        flagsHandler()->addFlagForKey("HideGrumbo");
        grumbo->resetGrumboSpots();
        grumbo->removeGrumboSpriteEffects();
        if (HXGrumboDamageHandler* damages = grumbo->grumboDamageHandler()) damages->removeAllGrumboDamages();
        grumbo->updateGrumbo(0);
        if (HXGrumboActionManager* actions = grumbo->actionManager()) actions->resetQueue();
        grumbo->wakeUp();
    }
    if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->removeGasoline();
    if (grumbo) {
        if (HXGrumboFace* face = grumbo->face(); face && face->isCrying()) face->stopCrying();
        if (HXOverlayedGrumboEffect* burn = grumbo->existingBurnEffect(); burn && burn->isGrumboHasEffectedParts())
            burn->removeEffectWithDuration(0.5f);
        // Running systems are stopped before effects are switched off; they stay off until the
        // destructor turns them on again.
        if (HXGrumboParticleEffect* effect = grumbo->particleEffect()) {
            effect->stopAllSystems();
            effect->enableEffects(false);
        }
        grumbo->stopAllActions();
    }
    if (HXMenuLayer* menus = HXGameScene::sharedMenuLayer())
        if (HXMenuFavorites* favourites = menus->favoritesNode()) favourites->disableFavorites();
    // Joints are made anew only for a character with parts off, and after its damages, effects and
    // actions have been cleared above.
    if (grumbo && grumbo->isGrumboHasDisassembledParts()) grumbo->initGrumboJoints();
    if (HXMenuLayer* menus = HXGameScene::sharedMenuLayer()) menus->cleanScreenElements();
}

// The empty function at the end means that showAnimationEnded is not called for animations started
// here; only the menu's own version reports its end. A null sprite is ignored.
void HXMiniGameController::runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(QKNode* sprite, bool fromFloor,
                                                                                          Point position, float animTime,
                                                                                          Point animInterval) {
    if (sprite) sprite->runAction(HXMiniGameMenu::showSequence(sprite, fromFloor, position, animTime, animInterval, 0, {}).get());
}

// As with the show version, hideAnimationEnded is not called from here.
void HXMiniGameController::runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(QKNode* sprite, bool toFloor,
                                                                                        Point position, float animTime,
                                                                                        Point animInterval) {
    if (sprite) sprite->runAction(HXMiniGameMenu::hideSequence(sprite, toFloor, position, animTime, animInterval, {}).get());
}

// The item calls pause on this controller, which does nothing until a game overrides it. The menu
// is returned without a parent; the caller adds it and decides whether it shows.
Ptr<QKMenu> HXMiniGameController::makePauseButtonMenu() {
    Ptr<QKSprite> normal = QKSprite::spriteWithSpriteFrameName("Game_Over_Pause.png");
    Ptr<QKSprite> pressed = QKSprite::spriteWithSpriteFrameName("Game_Over_Pause_Press.png");
    Ptr<QKMenuItemSprite> item = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
        normal.get(), pressed.get(), this, callfuncO_selector(HXMiniGameController::pause));
    // Two world units in from the right edge and two up: with a world 15 wide and a ratio of 32
    // this is (416, 64). The menu sits at the origin, so the item's position needs no further
    // offset.
    item->setPosition(Point((HXWorldSize.x - 2) * HXPTMRatio, 2 * HXPTMRatio));
    Ptr<QKMenu> menu = QKMenu::menuWithItems({item.get()});
    menu->setPosition(Point(0, 0));
    return menu;
}

void HXMiniGameController::playClick() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSystemSound("button_click.wav");
}

void HXMiniGameController::moveFotoMenuAway(bool animated) {
    HXMenuLayer* menus = HXGameScene::sharedMenuLayer();
    QKMenu* foto = menus ? menus->fotoMenu() : nullptr;
    if (!foto) return;
    // The distance grows with the content scale: at scale 2 the menu goes to y = -70.
    const Point away(0, -35 * qkContentScaleFactor());
    if (animated) foto->runAction(QKMoveTo::actionWithDurationPosition(0.2f, away).get());
    else foto->setPosition(away);
}

// Assumes that the photo menu rests at the origin; its earlier position is not remembered.
void HXMiniGameController::moveFotoMenuBack() {
    HXMenuLayer* menus = HXGameScene::sharedMenuLayer();
    if (QKMenu* foto = menus ? menus->fotoMenu() : nullptr)
        foto->runAction(QKMoveTo::actionWithDurationPosition(0.2f, Point(0, 0)).get());
}

// The score is dropped silently when the game service is not available, and the empty callback
// ignores the result of sending it.
void HXMiniGameController::reportScoreToBoard(int score, const char* board) {
    if (!HXIsGameCenterAvailable()) return;
    GameService::shared().reportScore(score, board, [](const std::string&) {});
}

bool HXMiniGameController::isEnginePaused() {
    QKDirector* director = QKDirector::sharedDirector();
    // A missing director counts as not paused.
    return director && director->isPaused();
}

void HXMiniGameController::pauseEngine() {
    if (QKDirector* director = QKDirector::sharedDirector()) director->pause();
}

void HXMiniGameController::resumeEngine() {
    if (QKDirector* director = QKDirector::sharedDirector()) director->resume();
}
