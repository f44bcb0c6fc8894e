// The help bubble: a hint text under a light bulb, with an optional arrow beside it that
// points at something on screen. Shown with a fixed fade-in, hold and fade-out; the engine's
// fade actions work on it through its opacity.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/QKNode.h"
#include "engine/QKProtocols.h"
#include "platform/Value.h"

class QKSprite;
class QKLabelBMFont;

class HXHelpMessage : public QKNode, public QKRGBAProtocol {
public:
    static constexpr float kFadeInTime = 3.0f;
    static constexpr float kHoldTime = 5.0f;
    static constexpr float kFadeOutTime = 2.0f;

    static Ptr<HXHelpMessage> node();
    bool init();

    // Puts the text in, moves the bulb above it, and fades the bubble in, holds it and fades it out.
    void showNewMessage(const std::string& text);
    void closeMessage();
    // "leftup", "rightup" or "rightdown" beside the text; empty hides the arrow; any other
    // name leaves the arrow where it was placed last.
    void setArrowPad(const std::string& side);
    void setArrowPosRotationFlip(Point position, float rotation, bool flip);
    void setMessageColor(qkColor3B color);
    Size getContentSize() const;

    // Opacity of the bulb and the text (and the arrow while it takes part in the fading).
    void setOpacity(uint8_t opacity) override;
    uint8_t opacity() const override;
    qkColor3B color() const override;
    void setColor(qkColor3B) override {}

    bool isArrow() const { return isArrow_; }
    QKSprite* bulb() const { return bulb_.get(); }
    QKSprite* arrow() const { return arrow_.get(); }
    QKLabelBMFont* message() const { return message_.get(); }
    const std::string& text() const { return text_; }
    // The parts drawn now ("text", "bulb", "arrow") and their rectangles on the screen.
    std::vector<std::pair<std::string, Rect>> drawnRects() const;

    std::string className() const override { return "HXHelpMessage"; }

private:
    Ptr<QKSprite> fon_;
    Ptr<QKSprite> bulb_;
    Ptr<QKSprite> arrow_;
    Ptr<QKLabelBMFont> message_;
    bool isArrow_ = false;
    Ptr<Array> arrayOfShadow_;
    std::string text_;
};
