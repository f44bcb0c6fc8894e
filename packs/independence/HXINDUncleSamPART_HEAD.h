// The head of the jointed Uncle Sam: a piece whose pupils ("UncleSam_eyepupil.png") turn
// toward the doll and whose jaw ("UncleSam_mouth.png") sinks at rest and rises when the
// head is turned over or thrown up, between 1.2 and 1.6 m below the head sprite's anchor.
// The three are children of the head's sprite (its sheet); a frame the sheets lack leaves its
// sprite out.
#pragma once

#include "packs/independence/HXINDUncleSamPART.h"

class HXINDUncleSamPART_HEAD : public HXINDUncleSamPART {
public:
    static constexpr float kJawLow = -1.6f, kJawHigh = -1.2f;
    static constexpr const char* kPupilFrame = "UncleSam_eyepupil.png";
    static constexpr const char* kMouthFrame = "UncleSam_mouth.png";

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;

    // The jaw's next offset below the anchor (metres) from its current one and the motion
    // felt at the mouth in the head's frame (the y component over the length).
    static float nextJawOffset(float current, float feltY) {
        const float j = current + feltY / 30.0f;
        return j < kJawLow ? kJawLow : j > kJawHigh ? kJawHigh : j;
    }
    QKSprite* leftEyeSprite() const { return leftEye_.get(); }
    QKSprite* rightEyeSprite() const { return rightEye_.get(); }
    QKSprite* beardSprite() const { return beard_.get(); }
    // The jaw's offset below the head sprite's anchor, in metres.
    float jawOffset() const;
    std::string className() const override { return "HXINDUncleSamPART_HEAD"; }

private:
    Point anchorInPoints() const;
    Ptr<QKSprite> leftEye_, rightEye_, beard_;
};

