/*
 * Keeps a limited number of ball lightnings going in the global object registry; the controller
 * holds no list of its own. touchesBegin makes the balls and adds them there. The 4 s timer set in
 * init calls playingSound, which queues a startSound and endSound pair, and startSound looks the
 * balls up again because they may have vanished during the delay. The looped sound is the state
 * these methods share: a started loop runs until endSound or a reset stops it.
 */
#include "items/traps/HXNewLightningBallController.h"

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/EAGLView.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "items/traps/HXElectricTraps.h"
#include "items/traps/HXNewLightningBall.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXNewLightningBallController, HXGameItemController);

namespace {
std::vector<Ptr<HXNewLightningBall>> liveBalls() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    return registry ? registry->getObjectsKindOf<HXNewLightningBall>() : std::vector<Ptr<HXNewLightningBall>>();
}
}  // namespace

HXNewLightningBallController::~HXNewLightningBallController() = default;

bool HXNewLightningBallController::init() {
    if (!HXGameItemController::init()) return false;
    setIsInterceptTouches(true);  // a touch on the doll releases a ball too
    if (QKDirector* d = QKDirector::sharedDirector())
        if (EAGLView* view = d->openGLView()) view->setMultipleTouchEnabled(true);
    scheduleInterval(schedule_selector(HXNewLightningBallController::playingSound), 4.0f);
    if (NewGrumbo* g = HXElectricTraps::grumbo()) g->resetGrumbo();
    // The entry calls back through a raw this, so it must not outlive the controller; as a member
    // it goes down with it.
    dump_ = StateDumpEntry("traps", "lightningBalls", [this] {
        nlohmann::json j;
        nlohmann::json balls = nlohmann::json::array();
        for (const auto& b : liveBalls()) {
            const b2Vec2 p = b->position();
            balls.push_back({{"position", {p.x, p.y}},
                             {"heading", b->lastDirection()},
                             {"age", b->livingTime()},
                             {"calls", b->calls()},
                             {"hits", b->hits()},
                             {"vanishing", b->needToDestroy()},
                             {"discharged", b->contactWithGrumbo()}});
        }
        j["balls"] = balls;
        j["crackles"] = crackles_;
        return j;
    });
    return true;
}

void HXNewLightningBallController::touchesBegin(const QKTouchSet& touches) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return;
    for (const auto& touch : touches) {
        if (!touch) continue;
        // Read again for each touch, so that balls added by earlier touches of the same call count
        // toward the limit. With five balls and two touches, the second touch sees six and evicts
        // one before adding its own.
        auto balls = liveBalls();
        if (balls.size() >= kMaxBalls) registry->removeObjectAnimated(balls.front().get(), false);
        const Point at = HXGameLayer::touchLocation(touch.get());
        auto ball = make<HXNewLightningBall>();
        if (!ball->initAtPosition(b2Vec2(at.x / HXPTMRatio, at.y / HXPTMRatio))) continue;
        ball->setObjectDefinitionName(itemName());
        registry->addNewObject(ball.get());
    }
}

void HXNewLightningBallController::playingSound(float) {
    if (liveBalls().empty()) return;
    // A draw of 1 starts the crackle 1.01 s after the timer fires and stops it at 1.26 s.
    const float d = 0.01f + static_cast<float>(Random::range(0, 2));
    runSelectorAfterDelay(this, callfunc_selector(HXNewLightningBallController::startSound), d);
    runSelectorAfterDelay(this, callfunc_selector(HXNewLightningBallController::endSound), d + 0.25f);
}

void HXNewLightningBallController::startSound() {
    auto balls = liveBalls();
    if (balls.empty()) return;
    ++crackles_;
    balls[Random::next32() % balls.size()]->splash();
    playLoopedSound(HXNewLightningBall::kElectrocuteSound);
}

void HXNewLightningBallController::endSound() { stopLoopedSound(HXNewLightningBall::kElectrocuteSound); }

// A reset can fall between startSound and endSound, and the loop must not play on into the next
// game.
void HXNewLightningBallController::gameWillResetObjects() { stopLoopedSound(HXNewLightningBall::kElectrocuteSound); }
