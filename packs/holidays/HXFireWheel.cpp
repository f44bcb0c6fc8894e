/*
 * Adds sparks, flashes and a looping sound to a saw while it is held. A grab goes to the base saw
 * first, then restarts the emitters and schedules the flicker; a release undoes this in reverse
 * order before the base lets go. The sound runs apart from that schedule: update sets it from
 * isObjectTaken.
 */
#include "packs/holidays/HXFireWheel.h"

#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFireWheel, HXBuzzsaw);

// Taken off the field: the flicker stops with it.
void HXFireWheel::objectWillRemoveFromCache() {
    NSObjectScheduling::unschedule(this, schedule_selector(HXFireWheel::fireLaser));
    HXBuzzsaw::objectWillRemoveFromCache();
}

HXFireWheel::~HXFireWheel() {
    // No further update will come to switch the loop off, so it ends here.
    stopLoopedSound(flashes_.sparklerSound());
}

bool HXFireWheel::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    // The base goes first because build reads the wheel's sprite and body.
    if (!HXBuzzsaw::initWithDictionaryPosition(d, position)) return false;
    HXFireWheelFlashes::letSparklersBurn(*this);
    // At k = 1 the flash offset (1.4, 4.4) turns to (-4.4, 1.4).
    flashes_.build(*this, 1.4f, 4.4f, 2.8f, 4.4f);
    return true;
}

void HXFireWheel::gradeLevelDidSet() { HXFireWheelFlashes::gradeSparklers(*this); }

void HXFireWheel::startFire() {
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXFireWheel::fireLaser), HXFireWheelFlashes::kFireInterval);
    flashes_.setVisible(true);
}

void HXFireWheel::stopFire() {
    NSObjectScheduling::unschedule(this, schedule_selector(HXFireWheel::fireLaser));
    flashes_.setVisible(false);
}

void HXFireWheel::fireLaser(float) { flashes_.fireLaser(); }

void HXFireWheel::addSawState(nlohmann::json& state) const {
    HXBuzzsaw::addSawState(state);
    flashes_.addState(state);
}

void HXFireWheel::update(float dt) {
    setSoundIsPlaying(flashes_.sparklerSound(), isObjectTaken());
    HXBuzzsaw::update(dt);
}

void HXFireWheel::attachToPoint(const b2Vec2& point) {
    HXBuzzsaw::attachToPoint(point);
    HXFireWheelFlashes::runEmitters(*this, true);
    startFire();
}

void HXFireWheel::deattach() {
    stopFire();
    HXFireWheelFlashes::runEmitters(*this, false);
    HXBuzzsaw::deattach();
}
