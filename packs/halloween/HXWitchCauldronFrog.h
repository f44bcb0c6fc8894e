// The doll turned into a frog by the witch cauldron: the "Frog" sprite set, head and legs
// jointed closer to the trunk's centre, blinking frog eyes (0.35 s blink, 5 s open), a
// croak every 3 s when he may talk, the lying-down idle action (7) banned; the cauldron
// tears the arms off as he jumps out. Letting the frog go undoes all of it and rebuilds
// the doll's own joints. A frog made without a doll does nothing.
#pragma once

#include "character/NewGrumbo.h"
#include "platform/Object.h"

class HXWitchCauldronFrog : public Object {
public:
    static constexpr const char* kSpriteSet = "Frog";
    static constexpr int kBannedAction = 7;
    static constexpr int kBlinkTag = 1005;
    static constexpr int kBlinkFrames = 107;
    static const NewGrumbo::JointData kHeadJoints, kLeftLegJoints, kRightLegJoints;

    ~HXWitchCauldronFrog() override;
    bool initWithGrumbo(NewGrumbo* grumbo);
    void hideArms();
    void setFrogEyes(bool on);
    void initFrogHeadJoints();
    void initFrogLegJoints();
    void playRandomFrogSound(float dt);
    // Undoes the transformation (once; letting the frog go does it too).
    void restore();

    NewGrumbo* grumbo() const { return grumbo_.get(); }
    unsigned croaks() const { return croaks_; }
    std::string className() const override { return "HXWitchCauldronFrog"; }

private:
    void undo();
    WeakPtr<NewGrumbo> grumbo_;
    bool transformed_ = false;
    unsigned croaks_ = 0;
};
