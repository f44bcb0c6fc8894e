/*
 * Drives the asteroid rain with two timers: one makes a rock at each tick, the other stops both
 * and changes the doll's mood. startRain sets them going at setup and again on a tap that comes
 * late enough. The rocks themselves are not stored here but looked up by class name in the global
 * object registry, both for the limit and for the state dump.
 */
#include "items/gadgets/HXAsteroidsController.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/HXAsteroid.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "items/gadgets/HXDisastersDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAsteroidsController, HXGameItemController);

namespace {
// Kept behind a function so that the pointer is set up at first use.
HXAsteroidsController*& currentAsteroidsController() {
    static HXAsteroidsController* c = nullptr;
    return c;
}
// Returns counted pointers, so a rock in the list stays alive even if the registry drops it while
// the caller is using it.
std::vector<Ptr<HXGameObject>> asteroids() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    return registry ? registry->getObjectsKindOfClass("HXAsteroid") : std::vector<Ptr<HXGameObject>>{};
}
}  // namespace

HXAsteroidsController* HXAsteroidsController::liveController() { return currentAsteroidsController(); }

HXAsteroidsController::~HXAsteroidsController() {
    // Cleared only if it still points here, since a newer controller may have registered before
    // this one is destroyed.
    if (currentAsteroidsController() == this) currentAsteroidsController() = nullptr;
    HXSetMainCharacterMood(2);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopSound(kSound);
}

bool HXAsteroidsController::init() {
    if (!HXGameItemController::init()) return false;
    currentAsteroidsController() = this;
    dumpEntry_ = HXDisastersDump::entry("rain", [this] {
        nlohmann::json j;
        j["raining"] = raining_;
        j["starts"] = starts_;
        j["made"] = made_;
        j["explosions"] = HXAsteroid::explosions();
        nlohmann::json list = nlohmann::json::array();
        for (const auto& o : asteroids()) {
            // The cast relies on the lookup by class name returning nothing but asteroids.
            const auto* a = static_cast<const HXAsteroid*>(o.get());
            const b2Body* b = a->objBody();
            list.push_back({{"burning", a->isBurning()},
                            {"exploded", a->isExploded()},
                            {"fragments", a->fragments()},
                            {"tail", a->tailEmitters()},
                            {"position", b ? nlohmann::json{b->GetPosition().x, b->GetPosition().y} : nlohmann::json()}});
        }
        j["asteroids"] = list;
        return j;
    });
    // The stage can be cleared after this call because startRain only sets timers; the first rock
    // comes with a later tick and is not swept away.
    startRain();
    // Choosing the rain clears the stage.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) {
        registry->removeAllObjects();
        registry->removeAllBurningObjects();
    }
    return true;
}

void HXAsteroidsController::startRain() {
    HXPlaySound(kSound);
    startTime_ = HXClockNow();
    scheduleInterval(schedule_selector(HXAsteroidsController::addNewAsteroid), kInterval);
    // The extra 0.1 s lets the sixth tick, at 6 s, come before the stop.
    scheduleInterval(schedule_selector(HXAsteroidsController::stopAsteroids), kRainTime);
    isFirstAsteroid_ = true;
    raining_ = true;
    ++starts_;
}

void HXAsteroidsController::touchesBegin(const QKTouchSet&) {
    // The wait of 8 s is longer than the 6.1 s of rain, so both timers are normally off before
    // startRain sets them again. Keep that order if either value changes.
    if (HXClockNow() - startTime_ < kRestartAfter) return;
    startRain();
}

void HXAsteroidsController::addNewAsteroid(float) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    const auto live = asteroids();
    // Tested before the new rock is made: with six alive one is removed and the count returns to
    // six, while with five nothing goes.
    if (registry && live.size() > kMaxAsteroids) registry->removeObjectAnimated(live.front().get(), true);
    const std::string name = itemName();
    // x is a whole number from 3 to 28, and y is 1 m above the top of the world, so rocks enter
    // from outside the stage.
    const b2Vec2 at(3.0f + static_cast<float>(Random::next32() % 26), HXWorldSize.y + 1);
    Ptr<HXGameObject> o = name.empty() ? nullptr : HXObjectFactory::sharedFactory()->createNewObjectInPosition(name, at);
    if (o) {
        ++made_;
        if (registry) registry->addNewBurningObject(o.get());
    }
    // The mood changes at the first tick of each rain, even if no rock could be made.
    if (isFirstAsteroid_) {
        HXSetMainCharacterMood(0);
        isFirstAsteroid_ = false;
    }
    HXMainCharacterSays("Disaster");
}

void HXAsteroidsController::stopAsteroids(float) {
    // This timer would repeat as well, so it takes itself off together with the one that makes
    // rocks.
    unschedule(schedule_selector(HXAsteroidsController::stopAsteroids));
    unschedule(schedule_selector(HXAsteroidsController::addNewAsteroid));
    raining_ = false;
    HXSetMainCharacterMood(1);
}
