/*
 * Runs one storm at a time, with isLaunched_ as the gate. init() starts the first and
 * touchesBegin() later ones; both set the launch state and then call startCommon(), which sets the
 * shade, sound and running action and schedules two timers, one dropping stones and one checking
 * the doll's mood. When addHailStone() finds the quota used up it calls stopHail(), which removes
 * the timers and lets stopHailEffects() undo the rest. The destructor goes straight to
 * stopHailEffects().
 */
#include "items/gadgets/HXHailController.h"

#include <cmath>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionRunning.h"
#include "character/HXGrumboParticleEffect.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXShading.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "items/gadgets/HXDisastersDump.h"
#include "items/gadgets/HXHailStone.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXHailController, HXGameItemController);

namespace {
HXHailController*& currentHailController() {
    static HXHailController* c = nullptr;
    return c;
}
// No doll, or a doll without a freeze effect, counts as not frozen.
bool hasFrozenParts(NewGrumbo* g) {
    HXFreezeEffect* f = g ? g->existingFreezeEffect() : nullptr;
    return f && f->isGrumboHasEffectedParts();
}
}  // namespace

HXHailController* HXHailController::liveController() { return currentHailController(); }

HXHailController::~HXHailController() {
    // Another controller may have registered itself since, and its entry must not be cleared by
    // this one going.
    if (currentHailController() == this) currentHailController() = nullptr;
    // Going: its schedules and its particle system go with the node; the rest stops here.
    if (isLaunched_ || runningAction_) stopHailEffects();
}

bool HXHailController::init() {
    if (!HXGameItemController::init()) return false;
    currentHailController() = this;
    dumpEntry_ = HXDisastersDump::entry("hail", [this] {
        nlohmann::json j;
        j["launched"] = isLaunched_;
        j["stones"] = hailStoneCount_;
        j["stonesMade"] = stonesMade_;
        j["lastX"] = hailStonePosition_.x;
        j["shade"] = shadeOpacity_;
        j["running"] = runningAction_ != nullptr;
        j["shattered"] = HXHailStone::shattered();
        j["particles"] = hailSystem_ ? hailSystem_->particleCount() : 0u;
        j["bounces"] = hailSystem_ ? hailSystem_->bounces() : 0u;
        NewGrumbo* g = NewGrumbo::mainCharacter();
        j["HailHitCount"] =
            g && g->customData() ? g->customData()->unsignedIntegerValueForKeyDefaultValue(HXHailStone::kHitCountKey, 0) : 0;
        j["frozen"] = hasFrozenParts(g);
        return j;
    });
    isLaunched_ = true;
    hailStoneCount_ = 0;
    hailStonePosition_ = b2Vec2(0, 0);
    initHailParticleSystem();
    startCommon();
    return true;
}

// If the file gives no system the storm still runs without the decorative hail, which is why other
// uses of hailSystem_ test for null.
void HXHailController::initHailParticleSystem() {
    hailSystem_ = HXHailParticleSystem::systemWithFile(kFile);
    if (!hailSystem_) return;
    addChildZ(hailSystem_.get(), 2);
    hailSystem_->setPosition(Point(HXWorldCenter.x * HXPTMRatio, (HXWorldSize.y + 0.5f) * HXPTMRatio));
    hailSystem_->resetSystem();
}

void HXHailController::startCommon() {
    shadeOpacity_ = kShadeOpacity;
    if (HXShading* shading = HXGameScene::sharedShading())
        shading->fadeToWithDurationIsFinishZColor(kShadeOpacity, 1.0f, false, 1, qkColor3B{0, 100, 255});
    scheduleInterval(schedule_selector(HXHailController::addHailStone), kStoneInterval);
    playLoopedSound(kSound);
    initGrumboEffects();
    scheduleInterval(schedule_selector(HXHailController::checkGrumboState), kCheckInterval);
}

// Taps during a storm are ignored. The stone count restarts for each storm, while stonesMade_ runs
// on across them.
void HXHailController::touchesBegin(const QKTouchSet&) {
    if (isLaunched_) return;
    isLaunched_ = true;
    hailStoneCount_ = 0;
    if (hailSystem_) hailSystem_->resetSystem();
    startCommon();
}

// Both sides are truncated: 5.9 m counts as 5 and passes, 4.99 m counts as 4 and fails.
bool HXHailController::farEnough(float previousX, float x) {
    return static_cast<int>(std::fabs(previousX - x)) >= static_cast<int>(kMinSpacing);
}

// Keeps x at least 3 m from either side of the stage. A stored (0, 0) means no stone has fallen in
// this storm; a real position has a y above the stage, so the two cannot be confused. On a 20 m
// stage x lies between 3 and 17, and after a stone at 10 only draws up to 5 or from 15 on are
// taken. On a 12 m stage a stone at 6 leaves no valid place, and the last draw is used as it is.
b2Vec2 HXHailController::newHailStonePosition() {
    const float W = HXWorldSize.x;
    auto draw = [W] { return 3 + Random::unit() * (W - 6); };
    float x = draw();
    if (hailStonePosition_.x != 0 || hailStonePosition_.y != 0) {
        // A stage narrower than the spacing allows could never satisfy it: give up after many draws.
        for (int tries = 0; tries < 1000 && !farEnough(hailStonePosition_.x, x); ++tries) x = draw();
    }
    hailStonePosition_ = b2Vec2(x, HXWorldSize.y + 1);
    return hailStonePosition_;
}

// Only objects the factory really returns are counted in stonesMade_; without an item name nothing
// is made.
void HXHailController::makeStoneAt(const b2Vec2& at) {
    const std::string name = itemName();
    if (name.empty()) return;
    if (HXObjectFactory::sharedFactory()->createNewObjectInPosition(name, at)) ++stonesMade_;
}

// Delayed half of a pair. It reads the stored position when it fires, so that position must not
// change in the meantime: the delay is at most 0.4 s, shorter than the 0.5 s until the next tick
// draws a new one.
void HXHailController::addNewHailStone() { makeStoneAt(hailStonePosition_); }

// Drops one or two stones with equal chance, the first at once and the second a little later, so a
// pair does not fall side by side in time.
void HXHailController::addHailStone(float) {
    const int attempts = (Random::next32() & 1) ? 2 : 1;
    for (int i = 0; i < attempts; ++i) {
        // Checked before each stone, so the storm ends on the attempt after the sixteenth. With 15
        // counted and two attempts, the first makes number sixteen and the second ends the storm
        // in the same tick; with one attempt the next tick ends it.
        if (hailStoneCount_ > kStonesPerStorm - 1) {
            stopHail();
            return;
        }
        // Counts attempts, not objects made, so the storm ends even if the factory returns
        // nothing.
        ++hailStoneCount_;
        const b2Vec2 at = newHailStonePosition();
        if (i == 0) makeStoneAt(at);
        else runSelectorAfterDelay(this, callfunc_selector(HXHailController::addNewHailStone), 0.1f + 0.3f * Random::unit());
    }
}

// Does nothing when no storm is running and no action is held, so a repeated call does not fade
// the shade or change the mood again.
void HXHailController::stopHail() {
    if (!isLaunched_ && !runningAction_) return;
    isLaunched_ = false;
    hailStonePosition_ = b2Vec2(0, 0);
    if (hailSystem_) hailSystem_->stopSystem();
    unscheduleAllSelectors();
    stopHailEffects();
}

// Clears the launch state itself as well, because the destructor calls it without stopHail().
void HXHailController::stopHailEffects() {
    isLaunched_ = false;
    hailStonePosition_ = b2Vec2(0, 0);
    shadeOpacity_ = 0;
    if (HXShading* shading = HXGameScene::sharedShading()) shading->fadeToWithDurationIsFinish(0, 0.5f, true);
    stopLoopedSound(kSound);
    stopGrumboEffects();
}

// Clears gasoline and the doll's particle effects before the running action is queued. Without a
// doll the storm goes on with no action.
void HXHailController::initGrumboEffects() {
    if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->removeGasoline();
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedCache() ? HXGlobalGameObjectsCache::sharedCache()->getMainCharacter()
                                                          : NewGrumbo::mainCharacter();
    if (!g) return;
    g->cleanGrumboFromParticlesAnimated(true);
    if (HXGrumboParticleEffect* fx = g->particleEffect(); fx && fx->currentState() != 0) fx->stopAllSystems();
    auto running = make<HXGrumboActionRunning>();
    if (!running->initDefaultWithGrumbo(g)) return;
    // The earlier action is dequeued before its pointer is replaced; afterwards nothing here could
    // name it to the manager, and two would be queued.
    if (runningAction_)
        if (HXGrumboActionManager* actions = g->actionManager()) actions->dequeueAction(runningAction_.get());
    runningAction_ = running;
    if (HXGrumboActionManager* actions = g->actionManager()) actions->enqueueAction(runningAction_.get());
}

// Sets the mood again at every check, so a change made elsewhere during the storm does not last; a
// frozen doll is left alone.
void HXHailController::checkGrumboState(float) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (g && !hasFrozenParts(g)) HXSetMainCharacterMood(0);
}

// The action is let go even when the doll is gone, since stopHail() and the destructor take a held
// action as a sign that effects still need stopping.
void HXHailController::stopGrumboEffects() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (runningAction_ && g)
        if (HXGrumboActionManager* actions = g->actionManager()) actions->dequeueAction(runningAction_.get());
    runningAction_ = nullptr;
    if (g && !hasFrozenParts(g)) HXSetMainCharacterMood(2);
}
