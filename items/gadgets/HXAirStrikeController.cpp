/*
 * Runs one strike at a time on two flags: a tap or a held doll sets the target, startAirstrike
 * swaps isTargetSet_ for isAirstrikeStarted_, and resetAirstrike clears the latter. Between these
 * steps control passes through delayed selectors, so the order of events rests on the delays in
 * applyTarget, startAirstrike and attackFinished. While either flag is up, update and touchesBegin
 * turn new targets away. The missiles read strikePosition_, which is fixed when the strike begins,
 * not when the target is chosen.
 */
#include "items/gadgets/HXAirStrikeController.h"

#include <algorithm>
#include <cmath>

#include "character/HXGrumboTouchHandler.h"
#include "core/CNodeBinder.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWave.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXAirStrikeMissile.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAirStrikeController, HXGameItemController);

namespace {
HXAirStrikeController*& currentAirStrikeController() {
    static HXAirStrikeController* c = nullptr;
    return c;
}
}  // namespace

HXAirStrikeController* HXAirStrikeController::liveController() { return currentAirStrikeController(); }

HXAirStrikeController::~HXAirStrikeController() {
    // A newer controller may have put itself here before this one dies, and its entry must stay.
    if (currentAirStrikeController() == this) currentAirStrikeController() = nullptr;
    stopLoopedSound(kJetSound);
    if (aim_) aim_->fade();
    aim_ = nullptr;
}

bool HXAirStrikeController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    currentAirStrikeController() = this;
    isAirstrikeStarted_ = isTargetSet_ = false;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* main = registry ? registry->getMainCharacter() : nullptr;
    grumbo_ = main ? main : NewGrumbo::mainCharacter();
    scheduleInterval(schedule_selector(HXAirStrikeController::update), kCheck);
    // The shock wave's grid made ready off the stage, so the first burst does not wait for it.
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
        const float P = HXPTMRatio;
        layer->runAction(HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
                             Point(-100, -100), 0.7f, 1, 14 * P, 2 * P, P, qkGridSize{20, 20}, 0)
                             .get());
    }
    lastRandomSounds_.clear();
    dumpEntry_ = StateDumpEntry("blasts", "airStrike", [this] {
        nlohmann::json j;
        j["state"] = isAirstrikeStarted_ ? "striking" : isTargetSet_ ? "target set" : "idle";
        j["target"] = aim_ ? nlohmann::json{aim_->position().x / HXPTMRatio, aim_->position().y / HXPTMRatio}
                           : nlohmann::json{strikePosition_.x / HXPTMRatio, strikePosition_.y / HXPTMRatio};
        j["aim"] = aim_ != nullptr;
        j["aimBound"] = aim_ && aim_->binder();
        j["numbersDrawn"] = nlohmann::json(std::vector<int>(lastRandomSounds_.begin(), lastRandomSounds_.end()));
        j["missilesFired"] = missilesFired_;
        j["waves"] = HXAirStrikeMissile::waves();
        return j;
    });
    return true;
}

void HXAirStrikeController::update(float) {
    // This check runs every 0.1 s, so a doll still held when resetAirstrike clears the flag
    // becomes the next target without a new touch.
    if (isTargetSet_ || isAirstrikeStarted_) return;
    NewGrumbo* g = grumbo_.get();
    HXGrumboTouchHandler* touches = g ? g->touchHandler() : nullptr;
    if (!touches || touches->getTouchedParts() == 0 || !g->body()) return;
    applyTarget();
    if (aim_) {
        aim_->setPosition(Point(g->body()->GetPosition().x * HXPTMRatio, g->body()->GetPosition().y * HXPTMRatio));
        aim_->setBinder(new CBodyNodeBinder(aim_.get(), g->body(), true, true, 0, b2Vec2(0, 0)));
    }
}

void HXAirStrikeController::touchesBegin(const QKTouchSet& touches) {
    if (isTargetSet_ || isAirstrikeStarted_ || touches.empty()) return;
    const Point p = QKDirector::sharedDirector()->convertToGL(touches.front()->locationInView());
    applyTarget();
    if (aim_) aim_->setPosition(p);
}

int HXAirStrikeController::getRandomSoundWithMax(int max) {
    if (max <= 0) return 0;
    // With fewer numbers than are remembered some must repeat: only the last max - 1 are avoided then.
    const size_t avoid = std::min<size_t>(lastRandomSounds_.size(), static_cast<size_t>(max - 1));
    int k;
    do {
        k = static_cast<int>(Random::next32() % static_cast<unsigned>(max)) + 1;
    } while (std::find(lastRandomSounds_.end() - static_cast<long>(avoid), lastRandomSounds_.end(), k) !=
             lastRandomSounds_.end());
    lastRandomSounds_.push_back(k);
    if (lastRandomSounds_.size() > kRemembered) lastRandomSounds_.pop_front();
    return k;
}

namespace {
// The delayed calls pass an Object, so a string or a number travels as a dictionary with one
// entry.
Ptr<Dictionary> boxed(const char* key, Value v) { return Dictionary::create({{key, std::move(v)}}); }
}  // namespace

void HXAirStrikeController::playLine(Object* box) {
    const auto* d = dynamic_cast<const Dictionary*>(box);
    const std::string name = d ? d->stringValueForKeyDefaultValue("name", "") : "";
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer(); audio && !name.empty()) audio->playSingleSound(name);
}

void HXAirStrikeController::startJet() { playLoopedSound(kJetSound); }
void HXAirStrikeController::stopJet() { stopLoopedSound(kJetSound); }

// The delays count from this call, not from the end of the line. With a line of 3 s the voice runs
// from 1.7 to 4.7 s, the jet starts at 4.5 s and the strike at 7 s. Without an audio player, or
// with a negative length, L is 0 and the strike comes after 4 s.
void HXAirStrikeController::applyTarget() {
    aim_ = HXBindableAim::aim();
    isTargetSet_ = true;
    const std::string line = "before_airstrike_" + std::to_string(getRandomSoundWithMax(11)) + ".wav";
    runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXAirStrikeController::playLine),
                                    boxed("name", Value(line)).get(), kVoiceDelay);
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    const float L = audio ? static_cast<float>(std::max(0.0, audio->getSoundLength(line))) : 0.0f;
    runSelectorAfterDelay(this, callfunc_selector(HXAirStrikeController::startJet), L + kJetAfterLine);
    runSelectorAfterDelay(this, callfunc_selector(HXAirStrikeController::startAirstrike), L + kStrikeAfterLine);
}

// The starts are 3 m apart at a height of 25 m. For a target at x = 20 m, missiles 0 to 4 start at
// 11, 14, 17, 20 and 23 m, mostly on the left because they fly to the right as they fall.
b2Vec2 HXAirStrikeController::missileStart(float targetX, int i) {
    return b2Vec2(targetX / HXPTMRatio + 3.0f * static_cast<float>(i) - 9.0f, 25.0f);
}

// The direction (2, -4) is that of the launch velocity (20, -40), about -63.4 degrees. Taking off
// a quarter turn gives -153.4, which lays the body's own upward axis along the flight. A new
// velocity in fireMissile needs a new direction here.
float HXAirStrikeController::missileAngle() { return std::atan2(-4.0f, 2.0f) - static_cast<float>(M_PI) / 2; }

void HXAirStrikeController::startAirstrike() {
    isAirstrikeStarted_ = true;
    isTargetSet_ = false;
    if (aim_) {
        // Copied before the aim is let go: missiles fire up to 0.8 s later and still need it. An
        // aim that rides the doll stops counting at this moment.
        strikePosition_ = aim_->position();
        aim_->fade();
        aim_ = nullptr;
    }
    for (int i = 0; i < kMissiles; ++i)
        runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXAirStrikeController::fireMissile),
                                        boxed("i", Value(i)).get(), 0.2f * static_cast<float>(i));
    runSelectorAfterDelay(this, callfunc_selector(HXAirStrikeController::attackFinished), 1.5f);
}

void HXAirStrikeController::fireMissile(Object* number) {
    const auto* d = dynamic_cast<const Dictionary*>(number);
    const int i = d ? d->intValueForKeyDefaultValue("i", 0) : 0;
    const std::string name = itemName();
    if (name.empty()) return;
    Ptr<HXGameObject> m = HXObjectFactory::sharedFactory()->createMissileObjectPositionVelocityAngleAngularVelocity(
        name, missileStart(strikePosition_.x, i), b2Vec2(20, -40), missileAngle(), -0.7f);
    if (m) ++missilesFired_;
}

// The next target is allowed 0.6 s from here, before the jet stops and the closing line plays at 1
// s. A new jet starts at least 1.5 s after its target, so the old stop cannot silence it.
void HXAirStrikeController::attackFinished() {
    const std::string line = "after_airstrike_" + std::to_string(getRandomSoundWithMax(10)) + ".wav";
    runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXAirStrikeController::playLine), boxed("name", Value(line)).get(),
                                    1.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXAirStrikeController::stopJet), 1.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXAirStrikeController::resetAirstrike), 0.6f);
}

void HXAirStrikeController::resetAirstrike() { isAirstrikeStarted_ = false; }

void HXAirStrikeController::controllerWillChangedTo(const std::string* itemID) {
    // The voice lines still to come are cancelled.
    stopSelector(this, callfuncO_selector(HXAirStrikeController::playLine));
    HXGameItemController::controllerWillChangedTo(itemID);
}
