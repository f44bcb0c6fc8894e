/*
 * Drives the sparks, flashes and sound of a saw from its button. A press goes to the base saw
 * first, then the resulting state starts or stops the emitters and the flicker. The sound is set
 * from the same state on each update, so it does not wait for a press.
 */
#include "packs/holidays/HXFireWheelAuto.h"

#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFireWheelAuto, HXBuzzsawAuto);

// Taken off the field: the flicker stops with it.
void HXFireWheelAuto::objectWillRemoveFromCache() {
    NSObjectScheduling::unschedule(this, schedule_selector(HXFireWheelAuto::fireLaser));
    HXBuzzsawAuto::objectWillRemoveFromCache();
}

HXFireWheelAuto::~HXFireWheelAuto() {
    stopLoopedSound(flashes_.sparklerSound());
}

bool HXFireWheelAuto::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXBuzzsawAuto::initWithDictionaryPosition(d, position)) return false;
    HXFireWheelFlashes::letSparklersBurn(*this);
    // At k = 2 the flash offset (1.1, 3.5) becomes (-1.1, -3.5), straight across the centre.
    flashes_.build(*this, 1.1f, 3.5f, 2.4f, 3.5f);
    return true;
}

void HXFireWheelAuto::gradeLevelDidSet() { HXFireWheelFlashes::gradeSparklers(*this); }

void HXFireWheelAuto::startFire() {
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXFireWheelAuto::fireLaser), HXFireWheelFlashes::kFireInterval);
    flashes_.setVisible(true);
}

void HXFireWheelAuto::stopFire() {
    NSObjectScheduling::unschedule(this, schedule_selector(HXFireWheelAuto::fireLaser));
    flashes_.setVisible(false);
}

void HXFireWheelAuto::fireLaser(float) { flashes_.fireLaser(); }

void HXFireWheelAuto::addSawState(nlohmann::json& state) const {
    HXBuzzsawAuto::addSawState(state);
    flashes_.addState(state);
}

void HXFireWheelAuto::update(float dt) {
    setSoundIsPlaying(flashes_.sparklerSound(), buttonIsPressed());
    HXBuzzsawAuto::update(dt);
}

void HXFireWheelAuto::buttonPressed() {
    HXBuzzsawAuto::buttonPressed();
    // Read after the base has handled the press; asked earlier, the button could still give its
    // old state.
    HXFireWheelFlashes::runEmitters(*this, buttonIsPressed());
    if (buttonIsPressed()) startFire();
    else stopFire();
}
