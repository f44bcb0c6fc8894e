// A part of the smashed grand piano: a breakable object that throws piano keys and plays
// a random note while little damaged (stages 0 and 1), restarts its break dust at every
// stage, emits its minor debris from stage 3 and, at stage 2, lets its hinged lid go.
#pragma once

#include <string>
#include <vector>

#include "items/framework/HXBreakableObject.h"
#include "items/gadgets/HXGrandPianoShelder.h"

class HXGrandPianoBreakablePart : public HXBreakableObject {
public:
    ~HXGrandPianoBreakablePart() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void setObjectDefinitionName(const std::string& name) override;
    void setIsObjectTaken(bool taken) override;
    void playRandomKeySound();
    void resetObjectBreakSystems() override;
    void setFrame(unsigned frame) override;
    void resetObjectHitSystems() override;

    HXGrandPianoShelder* shelder() const { return shelder_.get(); }
    b2Joint* shelderHinge() const { return hinge_; }
    const std::string& lastKeySound() const { return lastKeySound_; }
    unsigned keysThrown() const { return keysThrown_; }
    std::string className() const override { return "HXGrandPianoBreakablePart"; }

private:
    void dropShelder();
    Ptr<Dictionary> infoDictionary_;
    Ptr<HXEmissionComponent> emittedBreakObjectsComponentMinor_, emittedPianoKeys_;
    Ptr<HXGrandPianoShelder> shelder_;
    b2Joint* hinge_ = nullptr;  // cleared when the lid goes (the lid's body takes its joints along)
    b2Joint* rope_ = nullptr;
    std::vector<std::string> keySounds_;
    bool keySoundsMade_ = false;
    std::string lastKeySound_;
    unsigned keysThrown_ = 0;
};
