// The full-screen colour veil of the game scene: a colour over the whole window at a
// strength of 0 (none) to 255 (opaque), faded over time. A finished fade with
// isStopOnFinish set draws nothing, whatever its target; without it the veil stays at
// its target. It runs its own per-frame update while it is on the stage.
#pragma once

#include "engine/QKNode.h"

class HXShading : public QKNode {
public:
    static Ptr<HXShading> node();
    HXShading();
    bool init();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void fadeToWithDurationIsFinish(float target, float duration, bool isFinish);
    void fadeToWithDurationIsFinishZColor(float target, float duration, bool isFinish, int z, qkColor3B color);
    // Fades to the colour (at once) and the opacity over the duration; the veil stays.
    void fadeToColorOpacityDuration(qkColor3B color, uint8_t opacity, float duration);
    void reorder(int z);
    void setColor(qkColor3B color) { color_ = color; }
    qkColor3B color() const { return color_; }
    // Strength now, as last drawn.
    uint8_t opacity() const { return static_cast<uint8_t>(currentFade_ + 0.5f); }
    // Target and present strength at once.
    void setFade(float fade);
    float currentFade() const { return currentFade_; }
    float targetFade() const { return targetFade_; }
    bool isStopOnFinish() const { return isStopOnFinish_; }
    // Moves the strength along the fade (drawing calls it).
    void updateShading();
    void draw() override;

    std::string className() const override { return "HXShading"; }

private:
    float startFade_ = 0, targetFade_ = 0, currentFade_ = 0;
    float fadeTime_ = 0, timeElapsed_ = 0;
    float currentOrder_ = 0;
    qkColor3B color_{0, 0, 0};
    bool isStopOnFinish_ = true;
};
