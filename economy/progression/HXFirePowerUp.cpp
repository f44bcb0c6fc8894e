/*
 * Runs one power-up as a set of effects that activate() switches on together and deactivate()
 * takes down: flame particles, two looped sounds, an endless shake and a repeating scheduler block
 * that calls addShake(). The flame class gives each new particle its own start point and life.
 * Both methods work through systems_, burnsSound_ and the jolt key, so an effect added to one
 * needs its counterpart in the other.
 */
#include "economy/progression/HXFirePowerUp.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKScheduler.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
constexpr const char* kJoltKey = "HXFirePowerUp.jolt";
constexpr const char* kSystemFile = "FirePowerUpSystem.plist";
}  // namespace

// ---- the flames ----

bool HXFirePowerUpParticleSystem::initWithTotalParticles(unsigned n) {
    if (!QKParticleSystemQuad::initWithTotalParticles(n)) return false;
    winSize_ = QKDirector::sharedDirector()->winSize();
    winCenter_ = Point(winSize_.width / 2, winSize_.height / 2);
    return true;
}

float HXFirePowerUpParticleSystem::lifeForX(float x) const {
    // Guards the division when the window has no width. Scaling to 960 makes the life depend on
    // the relative place only: at either edge c is 480 * 0.004 = 1.92 and the life 0.1 * 3.69 +
    // 0.01, about 0.38, while the centre gives 0.01.
    const float width = winSize_.width > 0 ? winSize_.width : 1;
    const float c = 960 / width * std::fabs(x - winCenter_.x) * 0.004f;
    return 0.1f * c * c + 0.01f;
}

void HXFirePowerUpParticleSystem::initParticle(sQKParticle* particle) {
    const float x = winSize_.width * Random::unit();
    // Place and life are settings of the whole system, so they are renewed for each particle
    // before the base call.
    setCenterOfGravity(Point(x, 0));
    setLife(lifeForX(x));
    setLifeVar(0.1f);
    QKParticleSystemQuad::initParticle(particle);
}

// ---- the power-up ----

HXFirePowerUp::~HXFirePowerUp() { QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kJoltKey, this); }

bool HXFirePowerUp::init() {
    type_ = 1;
    systems_.clear();
    return true;
}

void HXFirePowerUp::ensurePlayerPad() {
    if (!loopedSoundsPad_) loopedSoundsPad_ = HXAudioPlayer::sharedPlayer()->createLoopedSoundsPlayerPad();
}
Ptr<JQSource> HXFirePowerUp::playLoopedSound(const std::string& name) {
    ensurePlayerPad();
    return loopedSoundsPad_ ? loopedSoundsPad_->playLoopedSound(name) : nullptr;
}
void HXFirePowerUp::stopLoopedSound(const std::string& name) {
    if (loopedSoundsPad_) loopedSoundsPad_->stopLoopedSound(name);
}

void HXFirePowerUp::activate() {
    const float s = QKDirector::sharedDirector()->contentScaleFactor();
    Ptr<HXFirePowerUpParticleSystem> flames = make<HXFirePowerUpParticleSystem>();
    Ptr<Dictionary> definition = QKFileCache::sharedFileCache()->dictionaryWithFile(kSystemFile);
    // The flames are optional: without a usable definition the sounds and shakes below still
    // start.
    if (definition && flames->initWithDictionary(definition.get())) {
        flames->setPosition(Point(0, -5 * s));
        if (HXGameLayer* layer = HXGameScene::sharedGameLayer()) layer->addChildZ(flames.get(), 700);
        flames->resetSystem();
        systems_.push_back(flames);
    } else {
        QKLogOnce(std::string("fire power-up: no flames (") + kSystemFile + " missing or broken)");
    }
    burnsSound_ = HXAudioPlayer::sharedPlayer()->playLoopedSound("Hero_Burns_Loop.wav");
    playLoopedSound(kBeatSound);
    addShake();
    if (HXGameLayer* layer = HXGameScene::sharedGameLayer())
        layer->addInfiniteShakeWithAmplitudeAndDampTime(Point(2 * s, 0), 0);
    // The block holds a weak reference, so the schedule does not keep the power-up alive.
    WeakPtr<HXFirePowerUp> weak(this);
    QKScheduler::sharedScheduler()->scheduleBlockForKeyTargetIntervalPaused(kJoltKey, this, kJoltInterval, false, [weak](float) {
        if (Ptr<HXFirePowerUp> self = weak.lock()) self->addShake();
    });
    HXPowerUp::activate();
}

// Counts the jolt even when there is no game layer to shake. A random unit of 0.5 gives an
// amplitude of 3 times the content scale.
void HXFirePowerUp::addShake() {
    ++jolts_;
    if (HXGameLayer* layer = HXGameScene::sharedGameLayer())
        layer->addShakeWithAmplitudeAndDampTime(
            Point(QKDirector::sharedDirector()->contentScaleFactor() * (2 + 2 * Random::unit()), 0), 0.2f);
}

void HXFirePowerUp::deactivate() {
    for (const Ptr<HXFirePowerUpParticleSystem>& flames : systems_) {
        flames->stopSystem();
        flames->removeInactiveSystem();
    }
    systems_.clear();
    // isBurning() tests this pointer, so clearing it also ends the burning state.
    burnsSound_ = nullptr;
    stopLoopedSound(kBeatSound);
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kJoltKey, this);
    if (HXGameLayer* layer = HXGameScene::sharedGameLayer()) layer->stopInfiniteShake();
}

nlohmann::json HXFirePowerUp::dumpJson() const {
    // Sums the particles over the systems. jolts_ is not reset by deactivate(), so it counts over
    // repeated activations.
    unsigned flames = 0;
    for (const Ptr<HXFirePowerUpParticleSystem>& s : systems_) flames += s->particleCount();
    return {{"flameSystems", systems_.size()}, {"flames", flames}, {"jolts", jolts_}, {"burning", isBurning()}};
}
