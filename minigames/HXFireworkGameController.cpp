/*
 * Runs a tapping game in which two countdowns launch pooled rockets and a tap near one bursts it
 * for points. A rocket belongs to the pool, to the flying list, or to a waiting list where a burst
 * one stays until removeFirework takes it back. init builds the scene and starts one-shot timers
 * for the pool and for play, and from then on update drives the launches. Rockets, volcanoes and
 * both menus report back through plain delegate pointers, so the destructor clears these first.
 * The game-over flag stops launches and misses, while the menu flag stops taps.
 */
#include "minigames/HXFireworkGameController.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKMenu.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXShading.h"
#include "minigames/HXFireworkGameMenu.h"
#include "minigames/HXFireworkGameOverMenu.h"
#include "minigames/HXFireworkNew.h"
#include "minigames/HXFireworkVolcano.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXFireworkGameController, HXGameItemController);

namespace {
constexpr qkColor3B kFireworkShade{0, 5, 12};
// Gives null when there is no world, so callers must test the result before locking or unlocking.
HXPhysicsWorld* physics() { return HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr; }
}  // namespace

HXFireworkGameController::HXFireworkGameController() = default;

// Delegates are cleared before the nodes are detached, because another owner may keep a rocket,
// menu or volcano alive a little longer and its pointer back to this controller would then dangle.
HXFireworkGameController::~HXFireworkGameController() {
    if (HXShading* veil = HXMiniGameMenu::shading()) veil->fadeToWithDurationIsFinish(0, 1.0f, true);
    if (fireworkMenu_) {
        fireworkMenu_->setDelegate(nullptr);
        fireworkMenu_->removeFromParentWithCleanup();
    }
    fireworkMenu_ = nullptr;
    // A rocket sits in one of three lists, so each list is walked. The delegate goes first, so
    // that nothing destroyFirework sets off can call back and change the list during the loop.
    for (auto* list : {&fireworks_, &fireworksPool_, &fireworkWaitingArray_})
        for (auto& rocket : *list) {
            rocket->setDelegate(nullptr);
            rocket->destroyFirework();
            rocket->removeFromParentWithCleanup();
        }
    if (gameOverMenu_) {
        gameOverMenu_->setDelegate(nullptr);
        gameOverMenu_->removeFromParentWithCleanup();
    }
    for (auto* v : {&leftVolcano_, &rightVolcano_})
        if (*v) (*v)->setDelegate(nullptr);
    if (nodeFrame_) nodeFrame_->removeFromParentWithCleanup();
    fireworks_.clear();
    fireworksPool_.clear();
    fireworkWaitingArray_.clear();
    missedRocketSprites_.clear();
    removeAllChildrenWithCleanup(true);
    // The sheets leave the cache after the nodes that draw from them have been detached.
    if (QKTextureCache* textures = QKTextureCache::sharedTextureCache())
        for (const char* sheet : {"FireworkGame.png", "AllGamesAtlas.png", "FinalGameScore.png"})
            textures->removeTextureForKey(sheet);
    // Balances the lock taken in init. The flag stays false if init failed early or found no
    // physics world, and then there is nothing to unlock.
    if (lockedContinuous_)
        if (HXPhysicsWorld* world = physics()) world->unlockContinuousPhysics();
}

bool HXFireworkGameController::init() {
    if (!HXMiniGameController::init()) return false;
    const float ptm = HXPTMRatio;
    const float w = HXWorldSize.x, h = HXWorldSize.y;
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        if (NewGrumbo* grumbo = statistic->grumbo()) {
            grumbo->resetInactivity();
            grumbo->cleanGrumboFromParticlesAnimated(true);
        }
    if (HXPhysicsWorld* world = physics()) {
        world->lockContinuousPhysics();
        lockedContinuous_ = true;
    }
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    nodeFrame_ = QKNode::node();
    // The frame starts at 850 and is raised to 1100 at the end of init, past the 1000 handed to
    // the veil, so the rockets and the score are not darkened with the stage.
    if (layer) layer->addChildZ(nodeFrame_.get(), 850);
    setIsInterceptTouches(true);

    // The pause button stays hidden until startGame, so the player cannot pause with it while the
    // scene is still flying in.
    menu_ = makePauseButtonMenu();
    menu_->setVisible(false);
    nodeFrame_->addChildZ(menu_.get(), 1);

    // Counting starts with startGame at 0.25 s, so the first launch comes at about 0.25 + 2.1 =
    // 2.35 s, after the pool has been made at 2 s. The different second value keeps the two
    // launchers from firing together.
    timeForNextFireworkLeft1_ = 2.1f;
    timeForNextFireworkLeft2_ = 2.5f;
    missedFireworksCount_ = 0;
    fireworks_.clear();
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    bestResult_ = statistic ? static_cast<int>(statistic->getStatistcsForKey(kBestKey)) : 0;

    scoreRocket_ = QKSprite::spriteWithSpriteFrameName("Game Fireworks_Logo.png");
    const Size logo = scoreRocket_->contentSize();
    scoreRocket_->setAnchorPoint(Point(0.5f, 0.5f));
    // The anchor is the centre, so half the logo's height is added to place it wholly above the
    // top edge, and half is subtracted below for its resting place under that edge.
    scoreRocket_->setPosition(Point(logo.width / 2, h * ptm + logo.height / 2 + 1.333f * ptm));
    nodeFrame_->addChild(scoreRocket_.get());
    runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(
        scoreRocket_.get(), false, Point(logo.width / 2, h * ptm - logo.height / 2 - 0.333f * ptm), 0.5f,
        showAnimationInterval());

    // The counter may be null, which is why each later use of scoreLabel_ tests it first.
    scoreLabel_ = HXMiniGameMenu::scoreCounter(0);
    if (scoreLabel_) {
        scoreLabel_->setAnchorPoint(Point(0, 0.5f));
        scoreLabel_->setPosition(Point(5 * ptm, (h + 3.333f) * ptm));
        nodeFrame_->addChild(scoreLabel_.get());
        runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(
            scoreLabel_.get(), false, Point(5 * ptm, (h - 3.333f) * ptm), 0.5f, showAnimationInterval());
    }
    score_ = 0;
    scoreMultiplier_ = 1;
    setIsMenuActive(false);

    leftVolcano_ = HXFireworkVolcano::volcanoWithDelegate(this);
    rightVolcano_ = HXFireworkVolcano::volcanoWithDelegate(this);
    // Both volcanoes wait 5 units outside the stage. showVolcanos slides them to 5 units inside,
    // and volcanoDidFinished sends them back here.
    leftVolcano_->setPosition(Point(-5 * ptm, 3 * ptm));
    rightVolcano_->setPosition(Point((w + 5) * ptm, 3 * ptm));
    nodeFrame_->addChild(leftVolcano_.get());
    nodeFrame_->addChild(rightVolcano_.get());

    fireworkMenu_ = HXFireworkGameMenu::menuWithDelegate(this);
    nodeFrame_->addChildZ(fireworkMenu_.get(), 10);
    // Built once with a score of 0 and kept out of view. gameOver fills in the real score just
    // before showing it, and the same menu serves later rounds after a restart.
    gameOverMenu_ = HXFireworkGameOverMenu::menuWithScore(0);
    gameOverMenu_->setDelegate(this);
    gameOverMenu_->setGameName("FireworkGame");
    nodeFrame_->addChildZTag(gameOverMenu_.get(), 40, kGameOverTag);

    if (QKTextureCache* textures = QKTextureCache::sharedTextureCache()) textures->removeUnusedTextures();
    initMissedFireworksCrosses();
    // This interval and the one for startGame would repeat, but each callback unschedules itself,
    // so both work as one-shot delays.
    scheduleInterval(schedule_selector(HXFireworkGameController::initPoolTimer), 2.0f);

    if (layer) layer->reorderChildZ(nodeFrame_.get(), 1100);
    if (HXShading* veil = HXMiniGameMenu::shading()) veil->fadeToWithDurationIsFinishZColor(190, 1.0f, false, 1000, kFireworkShade);
    scheduleInterval(schedule_selector(HXFireworkGameController::startGame), 0.25f);
    return true;
}

void HXFireworkGameController::initPoolTimer(float) {
    // Without this the pool would be rebuilt every 2 s, and the pooled and waiting rockets would
    // be dropped in the middle of play.
    unschedule(schedule_selector(HXFireworkGameController::initPoolTimer));
    initFireworksPool();
}

// Crosses run leftwards from the right edge with shrinking gaps, to suit their shrinking scale. In
// units, cross 0 is at w - 2.625, cross 1 is 2.3 - 0.15625 = 2.14375 further left, and cross 2 is
// 2 * (2.3 - 0.3125) = 3.975 from cross 0. The height table has three entries, so i must be 0 to
// 2. The height is cut to whole points.
Point HXFireworkGameController::crossPlace(int i) {
    const float ptm = HXPTMRatio;
    const float w = HXWorldSize.x, h = HXWorldSize.y;
    const float a[] = {h - 1.333f, h - 0.933f, h - 0.533f};
    return Point((w - 2.625f) * ptm - i * (2.3f * ptm - 0.15625f * i * ptm), std::trunc(a[i] * ptm));
}

void HXFireworkGameController::initMissedFireworksCrosses() {
    missedRocketSprites_.clear();
    for (int i = 0; i < 3; ++i) {
        Ptr<QKSprite> cross = QKSprite::spriteWithSpriteFrameName("Game_Over_X_Not.png");
        cross->setAnchorPoint(Point(0.5f, 1));
        // Scales are 1, 0.9 and 0.8 and the tilts -25, 0 and 25 degrees. fireworkMissed ends its
        // pulse on the same 1 - 0.1 * i, so the two formulas must change together.
        cross->setScale(1 - 0.1f * i);
        cross->setRotation(-25.0f + 25.0f * i);
        const Point place = crossPlace(i);
        // Each cross starts 4 units above its place and drops in. flyHudAway sends it back to the
        // same height.
        cross->setPosition(Point(place.x, place.y + 4 * HXPTMRatio));
        nodeFrame_->addChild(cross.get());
        runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(cross.get(), false, place, 0.5f,
                                                                       showAnimationInterval());
        missedRocketSprites_.push_back(cross);
    }
}

void HXFireworkGameController::initFireworksPool() {
    fireworksPool_.clear();
    fireworkWaitingArray_.clear();
    // New rockets are parked off the stage with no speed, and addFirework gives them both later.
    // With 20 rockets, i % 10 deals each explosion number from 0 to 9 twice. A rocket that cannot
    // be made is skipped, so the pool may hold fewer.
    for (int i = 0; i < kPoolSize; ++i)
        if (Ptr<HXFireworkNew> rocket =
                HXFireworkNew::fireworkWithPositionWithSpeedAndExplosionNumber(Point(-100, -100), Point(0, 0), i % 10)) {
            rocket->setDelegate(this);
            fireworksPool_.push_back(rocket);
        }
    // Set even if no rocket could be made, since addFirework tries to make more when the pool runs
    // low.
    poolMade_ = true;
}

void HXFireworkGameController::startGame(float) {
    unschedule(schedule_selector(HXFireworkGameController::startGame));
    // From here update counts down the launch timers. The volcano timer repeats, so the first
    // eruption comes 60 s later and others follow at that interval.
    scheduleUpdate();
    scheduleInterval(schedule_selector(HXFireworkGameController::showVolcanos), 60.0f);
    if (menu_) menu_->setVisible(true);
}

// ---- launching ----------------------------------------------------------------------------

float HXFireworkGameController::launchWait(int score, int k, float minimum) {
    // The wait shrinks by one second for each 75 points and the random k adds up to 0.9 s. Score 0
    // with k = 5 gives 2.6 s, and score 75 with k = 0 gives 1.1 s. At score 150 with k = 0 the sum
    // is 0.1 s, so the minimum applies: 0.8 s for the first launcher and 1.1 s for the second. The
    // cast keeps the division from dropping the fraction.
    return std::max(minimum, 2.1f - static_cast<float>(score) / 75 + 0.1f * k);
}

float HXFireworkGameController::directedSpeed(float x, float vx) {
    const float ptm = HXPTMRatio;
    bool left = false;
    if (x > 24 * ptm) left = true;
    else if (x > HXWorldCenter.x * ptm) left = vx > 1;
    else if (x > 8 * ptm) left = vx < 1;
    return left ? -vx : vx;
}

// The two launchers run independently, and each fires at most once per frame, since its timer is
// set afresh rather than topped up. After the game ends the timers keep cycling, and addFirework
// turns the launches away.
void HXFireworkGameController::update(float dt) {
    timeForNextFireworkLeft1_ -= dt;
    timeForNextFireworkLeft2_ -= dt;
    if (timeForNextFireworkLeft1_ <= 0) {
        addFirework();
        timeForNextFireworkLeft1_ = launchWait(score_, Random::range(0, 9), kMinimumWait1);
    }
    if (timeForNextFireworkLeft2_ <= 0) {
        addFirework();
        timeForNextFireworkLeft2_ = launchWait(score_, Random::range(0, 9), kMinimumWait2);
    }
}

void HXFireworkGameController::addFirework() {
    // The first launch can come due before the pool exists if the timers are changed, so both
    // conditions are tested here and not in update.
    if (isGameOver() || !poolMade_) return;
    const float ptm = HXPTMRatio;
    const QKDevice* device = QKDevice::currentDevice();
    const bool tablet = device && device->isIPad();
    // The start x is 0 to 31.9 units in steps of 0.1. The speed across is 0.5 to 2.49 before
    // directedSpeed picks its sign, and the upward speed is 6.7 to 11.69 on a tablet or 7.0 to
    // 10.49 elsewhere.
    const float x = ptm * static_cast<float>(Random::next32() % 320) * 0.1f;
    float vx = static_cast<float>(Random::next32() % 200) * 0.01f + 0.5f;
    const float vy = tablet ? static_cast<float>(Random::next32() % 500) * 0.01f + 6.7f
                            : static_cast<float>(Random::next32() % 350) * 0.01f + 7.0f;
    vx = directedSpeed(x, vx);
    Ptr<HXFireworkNew> rocket;
    // With fewer than two rockets left, up to three more join the pool and the last one made
    // flies. The pool therefore grows past its starting size instead of skipping a launch, and the
    // extra rockets are reused later.
    if (fireworksPool_.size() < 2) {
        for (int i = 0; i < 3; ++i)
            if (Ptr<HXFireworkNew> made = HXFireworkNew::fireworkWithPositionWithSpeedAndExplosionNumber(
                    Point(-100, -100), Point(0, 0), static_cast<int>(Random::next32() % 10))) {
                made->setDelegate(this);
                fireworksPool_.push_back(made);
                rocket = made;
            }
    } else {
        rocket = fireworksPool_[Random::next32() % fireworksPool_.size()];
    }
    // Null when none of the three could be made. This launch is then skipped, and the timer brings
    // another try.
    if (!rocket) return;
    // A pooled rocket may carry the flags of its last flight, so they are cleared, and speed and
    // place are set, before it is fired.
    rocket->setIsExploded(false);
    rocket->setIsDestroyed(false);
    rocket->setCurrentSpeed(Point(vx, vy));
    rocket->setCurrentPosition(Point(x, -10));
    rocket->fire();
    if (!rocket->parent()) nodeFrame_->addChildZ(rocket.get(), 1);
    fireworks_.push_back(rocket);
    // Both branches above take the rocket from the pool, so the search finds it. Leaving it there
    // would let a later launch pick a rocket that is already flying.
    fireworksPool_.erase(std::find(fireworksPool_.begin(), fireworksPool_.end(), rocket));
    HXAudioPlayer::sharedPlayer()->playSingleSound("fireworks.wav");
}

// ---- tapping, scoring, missing ------------------------------------------------------------------

void HXFireworkGameController::touchesBegin(const QKTouchSet& touches) {
    if (!isMenuActive()) processTouches(touches);
}

// Each touch bursts at most one rocket, the earliest launched within 2.4 units of the finger, even
// if a later one is nearer. Two fingers can burst two rockets in one call.
void HXFireworkGameController::processTouches(const QKTouchSet& touches) {
    if (isMenuActive()) return;
    const float reach = 2.4f * HXPTMRatio;
    for (const auto& touch : touches) {
        const Point p = HXGameLayer::touchLocation(touch.get());
        for (size_t i = 0; i < fireworks_.size(); ++i) {
            // A counted copy, because the erase below drops the list's own reference while the
            // rocket is still needed.
            Ptr<HXFireworkNew> rocket = fireworks_[i];
            const Point at = rocket->fireworkSprite()->position();
            if (std::hypot(at.x - p.x, at.y - p.y) >= reach) continue;
            rocket->explodeFirework();
            // The burst rocket stays on the waiting list while its own 5 s timer runs, so it
            // cannot be launched again too early.
            rocket->scheduleInterval(schedule_selector(HXFireworkNew::removeFirework), 5.0f);
            addScore(1);
            // Counts bursts and not points, so it rises by one even while the multiplier is 2.
            if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
                statistic->increaseStatisticsForKey(kBurstsKey);
            fireworks_.erase(fireworks_.begin() + static_cast<long>(i));
            fireworkWaitingArray_.push_back(rocket);
            // Leaving the loop gives one burst per touch, and also matters because the erase has
            // shifted the indices.
            break;
        }
    }
}

void HXFireworkGameController::addScore(int points) {
    // The multiplier at the moment of the tap counts, so a burst adds 2 during an eruption and 1
    // otherwise.
    score_ += points * scoreMultiplier_;
    if (scoreLabel_) scoreLabel_->setString(std::to_string(score_));
    if (scoreRocket_)
        scoreRocket_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.1f, 1.3f).get(),
                                                         QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get())
                                    .get());
}

// Detaching the rocket may release a reference, so keep holds it until the pool does. The caller
// must still take it off its old list.
void HXFireworkGameController::poolRocket(HXFireworkNew* rocket) {
    Ptr<HXFireworkNew> keep(rocket);
    rocket->destroyFirework();
    rocket->removeFromParentWithCleanup();
    fireworksPool_.push_back(keep);
}

void HXFireworkGameController::removeFirework(HXFireworkNew* rocket) {
    if (!rocket) return;
    Ptr<HXFireworkNew> keep(rocket);
    poolRocket(rocket);
    // A burst rocket is on the waiting list and an unburst one on the flying list. One found on
    // neither is left alone, so the erase never gets an end iterator.
    auto& from = rocket->isExploded() ? fireworkWaitingArray_ : fireworks_;
    auto it = std::find(from.begin(), from.end(), keep);
    if (it != from.end()) from.erase(it);
}

void HXFireworkGameController::fireworkMissed(HXFireworkNew* rocket) {
    // Rockets still in the air when the game ends may fall afterwards. Ignoring them keeps the
    // count at 3 and leaves them on the flying list, which restartGame empties.
    if (isGameOver()) return;
    const int k = missedFireworksCount_;
    if (k <= 2 && k < static_cast<int>(missedRocketSprites_.size())) {
        QKSprite* cross = missedRocketSprites_[k].get();
        cross->setDisplayFrameByName("Game_Over_X.png");
        // The cross swells by 0.1 and returns to its own size: for k = 1 it goes to 1.0 and back
        // to 0.9.
        cross->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.1f, 1.1f - 0.1f * k).get(),
                                                  QKScaleTo::actionWithDurationScale(0.1f, 1.0f - 0.1f * k).get())
                             .get());
    }
    missedFireworksCount_ = k + 1;
    removeFirework(rocket);
    // k was 2 on the third miss, so the count reaches exactly 3 once per round and gameOver runs
    // once.
    if (missedFireworksCount_ == 3) {
        if (menu_) menu_->setVisible(false);
        gameOver();
        HXAudioPlayer::sharedPlayer()->playSingleSound("fireworks_missed.wav");
    } else {
        HXAudioPlayer::sharedPlayer()->playSingleSound("fire_miss_fall.wav");
    }
}

// ---- volcanoes ------------------------------------------------------------------------------------

void HXFireworkGameController::showVolcanos(float) {
    const float ptm = HXPTMRatio;
    leftVolcano_->runAction(QKMoveTo::actionWithDurationPosition(1.0f, Point(5 * ptm, 3 * ptm)).get());
    rightVolcano_->runAction(QKMoveTo::actionWithDurationPosition(1.0f, Point((HXWorldSize.x - 5) * ptm, 3 * ptm)).get());
    // Points double from the moment the volcanoes begin to slide in, until volcanoDidFinished has
    // seen both stop.
    scoreMultiplier_ = 2;
    leftVolcano_->activateVolcano();
    rightVolcano_->activateVolcano();
}

void HXFireworkGameController::volcanoDidFinished(HXFireworkVolcano*) {
    // Called for each volcano. The first to finish returns here because the other is still active,
    // and the second sends both away and ends the double points.
    if (leftVolcano_->isActive() || rightVolcano_->isActive()) return;
    const float ptm = HXPTMRatio;
    leftVolcano_->runAction(QKMoveTo::actionWithDurationPosition(1.0f, Point(-5 * ptm, 3 * ptm)).get());
    rightVolcano_->runAction(QKMoveTo::actionWithDurationPosition(1.0f, Point((HXWorldSize.x + 5) * ptm, 3 * ptm)).get());
    scoreMultiplier_ = 1;
}

// ---- the end of a game, pausing, restarting, leaving -----------------------------------------------

void HXFireworkGameController::gameOver() {
    // Set first, because hiding the pause row below ends in menuHideActionStopped, which would
    // otherwise bring the pause button back.
    setIsGameOver(true);
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    // A score that equals the best is not stored again.
    if (bestResult_ < score_) {
        bestResult_ = score_;
        if (statistic) statistic->setStatisticsIntegerValueForKey(bestResult_, kBestKey);
    }
    fireworkMenu_->runHideAnimation();
    // Stops taps from bursting the rockets still in flight, so the score just shown and paid
    // cannot change.
    setIsMenuActive(true);
    if (menu_) menu_->setVisible(false);
    gameOverMenu_->setScore(score_);
    gameOverMenu_->runShowAnimation();
    if (statistic) statistic->addWholeBucks(score_);  // one buck a point, a score of 1 too
    reportScore();
}

void HXFireworkGameController::reportScore() { reportScoreToBoard(score_, kBoard); }

// The engine keeps running while the row rises, since the animation needs it, and
// menuShowActionStopped pauses it once the row is up. Taps are blocked from the start of the rise.
void HXFireworkGameController::pause(Object*) {
    if (isGameOver() || isEnginePaused()) return;
    if (!isMenuActive()) {
        moveFotoMenuAway(true);
        setIsMenuActive(true);
        if (menu_) menu_->setVisible(false);
        fireworkMenu_->runShowAnimation();
    }
    playClick();
}

void HXFireworkGameController::pauseInstant(Object*) {
    if (isGameOver() || isEnginePaused()) return;
    if (!isMenuActive()) {
        moveFotoMenuAway(false);
        setIsMenuActive(true);
        if (menu_) menu_->setVisible(false);
        // The row is put straight in its shown place, because the engine stops on the next line
        // and an animation would freeze at its start.
        fireworkMenu_->menu()->setPosition(HXFireworkGameMenu::shownPosition());
        pauseEngine();
    }
    playClick();
}

void HXFireworkGameController::menuShowActionStopped() {
    // A third miss can happen while the row is still rising. The engine must then keep running for
    // the game-over menu to fly in.
    if (!isGameOver()) pauseEngine();
}

void HXFireworkGameController::menuHideActionStopped() {
    // The pause button returns after the row has sunk, so it cannot be pressed while the row is
    // moving.
    if (!isGameOver() && menu_) menu_->setVisible(true);
}

void HXFireworkGameController::resumeGame() {
    setIsMenuActive(false);
    // The pause menu has already started sinking its row, but the movement needs the engine
    // running. The pause button comes back when that movement ends.
    resumeEngine();
    playClick();
    moveFotoMenuBack();
}

// Serves both menus, so it has to undo a pause as well as a finished game. The first launches come
// after 3.0 and 3.3 s, a little later than in the opening round.
void HXFireworkGameController::restartGame() {
    missedFireworksCount_ = 0;
    timeForNextFireworkLeft1_ = 3.0f;
    timeForNextFireworkLeft2_ = 3.3f;
    setIsGameOver(false);
    for (HXFireworkVolcano* v : {leftVolcano_.get(), rightVolcano_.get()})
        if (v->isActive()) v->stopVolcano();
    score_ = 0;
    if (scoreLabel_) scoreLabel_->setString("0");
    setIsMenuActive(false);
    if (menu_) menu_->setVisible(true);
    // Flying rockets go back to the pool before their list is cleared, so a reference to each
    // remains. Burst rockets stay on the waiting list.
    for (auto& rocket : fireworks_) {
        rocket->destroyFirework();
        fireworksPool_.push_back(rocket);
    }
    fireworks_.clear();
    // Detaches the rockets just pooled, so addFirework can add them to the frame again.
    for (auto& rocket : fireworksPool_) rocket->removeFromParentWithCleanup();
    for (auto& cross : missedRocketSprites_) cross->setDisplayFrameByName("Game_Over_X_Not.png");
    resumeEngine();
    HXAudioPlayer::sharedPlayer()->playSingleSound("fireworks_restart.wav");
    moveFotoMenuBack();
}

// Reverses the entrance from init, in 0.2 s instead of 0.5 s. The crosses reuse crossPlace, so
// their way out matches their way in.
void HXFireworkGameController::flyHudAway() {
    const float ptm = HXPTMRatio;
    const float h = HXWorldSize.y;
    if (scoreRocket_) {
        const Size logo = scoreRocket_->contentSize();
        runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(
            scoreRocket_.get(), false, Point(logo.width / 2, h * ptm + logo.height / 2), 0.2f, showAnimationInterval());
    }
    if (scoreLabel_)
        runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(
            scoreLabel_.get(), false, Point(5 * ptm, (h + 3.333f) * ptm), 0.2f, showAnimationInterval());
    for (int i = 0; i < static_cast<int>(missedRocketSprites_.size()); ++i) {
        const Point place = crossPlace(i);
        runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(
            missedRocketSprites_[i].get(), false, Point(place.x, place.y + 4 * ptm), 0.2f, showAnimationInterval());
    }
}

// Starts the departure without destroying anything. The menu whose quit button was pressed removes
// the controller when its own hide animation ends.
void HXFireworkGameController::closeGame() {
    fireworkMenu_->runHideAnimation();
    flyHudAway();
    // Ends the launches, the eruptions and a pool timer that may still be pending.
    unscheduleAllSelectors();
    // After a quit from the pause menu the engine is stopped, and the hide animations could not
    // finish without this.
    resumeEngine();
    playClick();
    moveFotoMenuBack();
}

void HXFireworkGameController::addToDump(nlohmann::json& e) const {
    nlohmann::json f;
    f["score"] = score_;
    f["best"] = bestResult_;
    f["misses"] = missedFireworksCount_;
    f["multiplier"] = scoreMultiplier_;
    f["flying"] = fireworks_.size();
    f["pooled"] = fireworksPool_.size();
    f["waiting"] = fireworkWaitingArray_.size();
    f["poolMade"] = poolMade_;
    f["launchTimers"] = {timeForNextFireworkLeft1_, timeForNextFireworkLeft2_};
    nlohmann::json rockets = nlohmann::json::array();
    for (const auto& r : fireworks_)
        rockets.push_back({r->fireworkSprite()->position().x, r->fireworkSprite()->position().y});
    f["rockets"] = rockets;
    nlohmann::json crosses = nlohmann::json::array();
    // One flag per cross, true once it is used up: two misses give true, true, false.
    for (int i = 0; i < static_cast<int>(missedRocketSprites_.size()); ++i) crosses.push_back(i < missedFireworksCount_);
    f["crosses"] = crosses;
    // The menus and volcanoes are tested for null, as they do not exist until init has reached
    // them.
    f["volcanoes"] = {{"left", leftVolcano_ && leftVolcano_->isActive()}, {"right", rightVolcano_ && rightVolcano_->isActive()},
                      {"emission", leftVolcano_ && leftVolcano_->emitter() ? leftVolcano_->emitter()->emissionRate() : 0.0f}};
    f["pauseButton"] = menu_ && menu_->visible();
    if (fireworkMenu_ && fireworkMenu_->menu())
        f["menuRow"] = {fireworkMenu_->menu()->position().x, fireworkMenu_->menu()->position().y};
    if (gameOverMenu_) {
        f["gameOverStar"] = {gameOverMenu_->fon()->position().x, gameOverMenu_->fon()->position().y};
        f["gameOverLeaderboard"] = gameOverMenu_->hasLeaderboardButton();
    }
    e["fireworks"] = f;
}
