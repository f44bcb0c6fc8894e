/*
 * Turns one touch into one delayed drop: the touch starts a whistle and a timer, the timer creates
 * the piano, and the piano's smash callback silences the whistle. createStarted_ and currentPiano_
 * both block further touches, and a game reset clears them.
 */
#include "items/gadgets/HXGrandPianoController.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/HXCrushersDump.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGrandPianoController, HXGameItemController);

HXGrandPianoController::~HXGrandPianoController() { setCurrentPiano(nullptr); }

bool HXGrandPianoController::initWithDictionary(const Dictionary* dict) {
    if (!HXObjectCreateController::initWithDictionary(dict)) return false;
    HXPublishCrushersSection();
    return true;
}

void HXGrandPianoController::setCurrentPiano(HXGrandPiano* piano) {
    // The piano holds a bare pointer to this controller and may outlive it, so the old one is
    // detached before it is let go.
    if (currentPiano_) currentPiano_->setDelegate(nullptr);
    currentPiano_ = piano;
    if (currentPiano_) currentPiano_->setDelegate(this);
}

void HXGrandPianoController::touchesBegin(const QKTouchSet& touches) {
    if (touches.empty() || currentPiano_ || createStarted_) return;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    // Without a doll x becomes -1, which fails the range test below, so no whistle starts.
    const float x = g && g->body() ? g->body()->GetPosition().x : -1;
    if (!(x > 0 && x < HXWorldSize.x)) return;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kWhistleSound);
    runSelectorAfterDelay(this, callfunc_selector(HXGrandPianoController::createObject), kCreateDelay);
    createStarted_ = true;
}

void HXGrandPianoController::createObject() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !g->body()) return;
    // The trunk's x is read again here, so the piano follows a doll that moved during the delay.
    Ptr<HXGameObject> made = createObjectAtPos(b2Vec2(g->body()->GetPosition().x, kDropHeight));
    setCurrentPiano(dynamic_cast<HXGrandPiano*>(made.get()));
}

void HXGrandPianoController::grumboSmashedByPiano(HXGrandPiano*) {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopSound(kWhistleSound);
}

void HXGrandPianoController::stopWhistleAndDrop() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopSound(kWhistleSound);
    // Cancels a drop still waiting on its timer, which would otherwise create a piano after the
    // reset or removal.
    stopSelector(this, callfunc_selector(HXGrandPianoController::createObject));
    setCurrentPiano(nullptr);
}

void HXGrandPianoController::gameWillResetObjects() {
    createStarted_ = false;
    stopWhistleAndDrop();
    HXObjectCreateController::gameWillResetObjects();
}

void HXGrandPianoController::removeRequested() {
    stopWhistleAndDrop();
    HXObjectCreateController::removeRequested();
}
