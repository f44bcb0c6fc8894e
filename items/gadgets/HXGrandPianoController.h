// The grand piano item: a tap while the doll is on the screen whistles and, two seconds
// later, drops the piano from 30 m above its trunk; one piano per selection until the game
// resets.
#pragma once

#include "items/framework/HXObjectCreateController.h"
#include "items/gadgets/HXGrandPiano.h"

class HXGrandPianoController : public HXObjectCreateController, public HXPianoSmashedDelegate {
public:
    static constexpr float kCreateDelay = 2.0f, kDropHeight = 30.0f;
    static constexpr const char* kWhistleSound = "fall_whistle.wav";

    ~HXGrandPianoController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void createObject();
    void grumboSmashedByPiano(HXGrandPiano* piano) override;
    void gameWillResetObjects() override;
    void removeRequested() override;

    HXGrandPiano* currentPiano() const { return currentPiano_.get(); }
    void setCurrentPiano(HXGrandPiano* piano);
    bool createStarted() const { return createStarted_; }
    std::string className() const override { return "HXGrandPianoController"; }

private:
    void stopWhistleAndDrop();
    Ptr<HXGrandPiano> currentPiano_;
    bool createStarted_ = false;
};
