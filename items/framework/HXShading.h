// The full-screen shading node: a colour over the whole play field, fully transparent
// when made. Others fade it to a colour and an opacity (fadeToColorOpacityDuration); it
// runs its own per-frame update while it is on the stage.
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

    // Fades from the present colour and opacity to the given ones over the duration.
    void fadeToColorOpacityDuration(qkColor3B color, uint8_t opacity, float duration);
    qkColor3B color() const { return color_; }
    uint8_t opacity() const { return static_cast<uint8_t>(opacity_ + 0.5f); }

    std::string className() const override { return "HXShading"; }

private:
    Ptr<class QKColorLayer> layer_;
    qkColor3B color_{0, 0, 0};
    float opacity_ = 0;
    qkColor3B fromColor_{0, 0, 0}, toColor_{0, 0, 0};
    float fromOpacity_ = 0, toOpacity_ = 0;
    float duration_ = 0, elapsed_ = 0;
};
