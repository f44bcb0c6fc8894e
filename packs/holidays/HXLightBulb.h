// One Christmas light: a bulb sprite and, behind it, a glow whose opacity follows the
// bulb's power (-1 dark, 0 half, 1 full). The owner switches it, sets its power or a sine
// range with a frequency, places it and calls update every frame; a bulb has no body and is
// registered nowhere. Colour indices 0..3 are blue, green, red and yellow.
#pragma once

#include <string>

#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "platform/Object.h"

class HXLightBulb : public Object {
public:
    static constexpr unsigned kColorCount = 4;
    static constexpr int kBatchGlowZ = 3;

    ~HXLightBulb() override;

    // Free sprites; the glow is additive. False for an unknown colour.
    bool initWithColor3B(unsigned color);
    // The glow into `node` at z 3 (the owner's glow batch node, made additive by the owner); the
    // bulb into the batch node of its texture on the game layer.
    bool initWithColor3BWithBatchNode(unsigned color, QKNode* node);
    bool initWithRandomColorRGB();
    bool initWithRandomColorRGBwithBatchNode(QKNode* node);
    static Ptr<HXLightBulb> lightBulbWithRandomColor();
    static Ptr<HXLightBulb> lightBulbWithRandomColorwithBatchNode(QKNode* node);
    static unsigned randomColor();
    static const char* glowFrameName(unsigned color);
    static const char* bulbFrameName(unsigned color);

    void update(float dt);
    void setIsOn(bool on);
    void setPower(float power);
    void setSinMode(bool on) { sinMode_ = on; }
    void setSinFrequency(float hz) { sinFrequency_ = hz; }
    void setSinMax(float x);
    void setSinMin(float x);
    float sinMax() const { return sinBase_ + sinAmplitude_; }
    float sinMin() const { return sinBase_ - sinAmplitude_; }

    void setPosition(Point p);
    void setRotation(float degrees);
    Point position() const { return bulb_ ? bulb_->position() : Point(0, 0); }
    float rotation() const { return bulb_ ? bulb_->rotation() : 0.0f; }
    // Both sprites out of their parents and into `node` at z, the glow first.
    void addToNode(QKNode* node, int z);
    // The same move on both sprites (a jiggle keeps them together).
    void runActionOnSprites(QKFiniteTimeAction* action);

    unsigned color() const { return color_; }
    float power() const { return power_; }
    bool isOn() const { return isOn_; }
    bool sinMode() const { return sinMode_; }
    float sinTime() const { return sinTime_; }
    float sinBase() const { return sinBase_; }
    float sinAmplitude() const { return sinAmplitude_; }
    float sinFrequency() const { return sinFrequency_; }
    bool colorIsClear() const { return colorIsClear_; }
    QKSprite* bulb() const { return bulb_.get(); }
    QKSprite* light() const { return light_.get(); }
    // The glow's opacity; writes of it so far (the glow is written only when the power changed).
    uint8_t glowOpacity() const { return light_ ? light_->opacity() : 0; }
    unsigned opacityWrites() const { return opacityWrites_; }

private:
    bool makeSprites(unsigned color, QKNode* batchNode);
    Ptr<QKSprite> bulb_, light_;
    unsigned color_ = 0;
    float power_ = 0;
    bool colorIsClear_ = false;
    bool isOn_ = false;
    bool sinMode_ = false;
    float sinTime_ = 0;
    float sinBase_ = 0, sinAmplitude_ = 0, sinFrequency_ = 0;
    unsigned opacityWrites_ = 0;
};
