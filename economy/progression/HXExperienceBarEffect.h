// The glow that rides on the end of the experience bar's fill: a moving glow stretched back
// along the fill, a pulsing additive halo and three streaks of a repeating texture that
// scroll and wander, trailing at most 50 points behind the end.
#pragma once

#include <vector>

#include "engine/QKNode.h"

class HXStrokeNode;
class QKSprite;

class HXExperienceBarEffect : public QKNode {
public:
    static Ptr<HXExperienceBarEffect> node();
    bool init();

    float leftBorder() const { return leftBorder_; }
    // The distance back to the start of the fill (negative): the streaks' path and the motion glow's stretch.
    void setLeftBorder(float x);
    QKSprite* motionGlow() const { return motionGlow_.get(); }

    std::string className() const override { return "HXExperienceBarEffect"; }

private:
    std::vector<Ptr<HXStrokeNode>> strokeNodes_;
    Ptr<QKSprite> motionGlow_;
    float leftBorder_ = 1;  // no border set yet
};
