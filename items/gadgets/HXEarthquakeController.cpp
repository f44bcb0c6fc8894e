/*
 * Runs the quake as a cycle of pending, quaking and idle. Choosing the item or tapping while idle
 * schedules startEarthQuake, which starts a sequence of earthQuake ticks closed by stopEarthQuake;
 * that last step makes taps count again. The layer, the looped sounds and the doll's mood are
 * shared with the rest of the game, so stopEarthQuake puts them back, and the destructor calls it
 * too.
 */
#include "items/gadgets/HXEarthquakeController.h"

#include <cmath>

#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "items/gadgets/HXDisastersDump.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXEarthquakeController, HXGameItemController);

namespace {
HXEarthquakeController*& currentEarthquakeController() {
    static HXEarthquakeController* c = nullptr;
    return c;
}
}  // namespace

HXEarthquakeController* HXEarthquakeController::liveController() { return currentEarthquakeController(); }

HXEarthquakeController::~HXEarthquakeController() {
    // Cleared only while it still points here: a newer controller may have entered itself in init
    // before this one goes.
    if (currentEarthquakeController() == this) currentEarthquakeController() = nullptr;
    stopEarthQuake();
}

bool HXEarthquakeController::init() {
    if (!HXGameItemController::init()) return false;
    currentEarthquakeController() = this;
    dumpEntry_ = HXDisastersDump::entry("quake", [this] {
        nlohmann::json j;
        // Quaking is asked first, because earthQuakeAvaliable_ is false both during the quake and
        // during the delay before it.
        j["state"] = quaking_ ? "quaking" : earthQuakeAvaliable_ ? "idle" : "pending";
        j["ticks"] = ticks_;
        j["amplitude"] = amplitude_;
        j["direction"] = direction_;
        j["stones"] = stonesMade_;
        const HXGameLayer* layer = HXGameLayer::sharedLayer();
        const Point p = layer ? layer->position() : Point(0, 0);
        j["layerPosition"] = {p.x, p.y};
        return j;
    });
    direction_ = 1;
    earthQuakeAvaliable_ = false;
    runSelectorAfterDelay(this, callfunc_selector(HXEarthquakeController::startEarthQuake), kStartDelay);
    return true;
}

void HXEarthquakeController::touchesBegin(const QKTouchSet&) {
    // The flag falls with the first accepted tap, so further taps in the delay or the quake cannot
    // schedule a second start.
    if (!earthQuakeAvaliable_) return;
    direction_ = 1;
    earthQuakeAvaliable_ = false;
    runSelectorAfterDelay(this, callfunc_selector(HXEarthquakeController::startEarthQuake), kStartDelay);
}

// Cancels a start still waiting and the running sequence with its closing stopEarthQuake; the
// loops and the shake are then ended by the destructor.
void HXEarthquakeController::controllerWillChangedTo(const std::string*) {
    unscheduleAllSelectors();
    stopAllActions();
}

// Maps r from 0..1 to -16..16 times the scale: r = 0.75 at scale 2 gives 16, r = 0.25 at scale 1
// gives -8, and r = 0.52 at scale 1 gives 0.64, cut to 0.
int HXEarthquakeController::shakeAmplitude(float r, float scale) {
    return static_cast<int>((2 * r - 1) * scale * 16);  // truncated towards zero
}

void HXEarthquakeController::startEarthQuake() {
    earthQuakeAvaliable_ = false;
    quaking_ = true;
    // Counts per quake, while stonesMade_ runs on over all quakes of this controller.
    ticks_ = 0;
    randomShake();
    // The delay stands before the call, so the first stone falls 0.1 s after the start and the
    // last tick is followed at once by the stop.
    auto tick = QKSequence::actions({QKDelayTime::actionWithDuration(kTick).get(),
                                     QKCallFunc::actionWithTargetSelector(
                                         this, callfunc_selector(HXEarthquakeController::earthQuake)).get()});
    runAction(QKSequence::actions({QKRepeat::actionWithActionTimes(tick.get(), kTicks).get(),
                                   QKCallFunc::actionWithTargetSelector(
                                       this, callfunc_selector(HXEarthquakeController::stopEarthQuake)).get()})
                  .get());
    playLoopedSound(kLoop);
    playLoopedSound(kRock);
}

void HXEarthquakeController::randomShake() {
    amplitude_ = shakeAmplitude(Random::unit(), qkDirectorContentScaleFactor());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addInfiniteShakeWithAmplitudeAndDampTime(Point(static_cast<float>(amplitude_), 0), 0);
}

void HXEarthquakeController::earthQuake() {
    ++ticks_;
    const b2Vec2 at(HXWorldSize.x * Random::unit(), HXWorldSize.y);
    // The factory may refuse the stone under its limits; the tick goes on all the same.
    if (HXObjectFactory::sharedFactory()->createNewObjectInPosition(kStone, at)) ++stonesMade_;
    HXVibeIfSoundOn();
    HXSetMainCharacterMood(0);
    HXMainCharacterSays(Random::unit() > 0.15f ? "Disaster" : "ShakingScreen");
    // Turned before the shove: from 1 it becomes -1, so the first push goes left. An odd 37 ticks
    // end on -1, which is why touchesBegin sets 1 again.
    direction_ = -direction_;
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        for (int i = 0; i < 6; ++i)
            if (b2Body* part = g->getPartBodyForType(i))
                part->ApplyForce(b2Vec2(direction_ * kShove, 0), part->GetPosition(), true);
}

void HXEarthquakeController::stopEarthQuake() {
    stopLoopedSound(kLoop);
    stopLoopedSound(kRock);
    // The destructor also comes here without a quake, and then the mood stays as it is.
    if (quaking_) HXSetMainCharacterMood(1);
    quaking_ = false;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
        layer->stopInfiniteShake();
        layer->setPosition(Point(0, 0));
    }
    earthQuakeAvaliable_ = true;
}
