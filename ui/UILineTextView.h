// The composer's ruled text field: the text over ruled lines (lineColor, 0.5 wide, one line
// per leading of the font), left-aligned and wrapped to the field. Setting the text by code
// tells the delegate (textViewDidChange), so a counter follows it.
#pragma once

#include <functional>
#include <string>

#include "engine/QKLabelTTF.h"
#include "engine/QKNode.h"

class UILineTextView : public QKNode {
public:
    static constexpr const char* kFontName = "Trebuchet MS";

    static Ptr<UILineTextView> viewWithSizeFontSize(Size size, float fontSize);
    bool initWithSizeFontSize(Size size, float fontSize);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // Called after every change of the text.
    void setDelegate(std::function<void()> textViewDidChange) { delegate_ = std::move(textViewDidChange); }
    bool editable() const { return editable_; }
    void setEditable(bool e) { editable_ = e; }

    qkColor4F lineColor() const { return lineColor_; }
    void setLineColor(qkColor4F c) { lineColor_ = c; }
    float leading() const { return leading_; }
    // The field as the text uses it: its width less the attachment's 80 points.
    Rect frame() const;
    QKLabelTTF* textLabel() const { return label_.get(); }

    void draw() override;
    std::string className() const override { return "UILineTextView"; }

private:
    std::string text_;
    std::function<void()> delegate_;
    bool editable_ = true;
    qkColor4F lineColor_{0.75f, 0.75f, 0.75f, 0.5f};
    float fontSize_ = 14;
    float leading_ = 17;
    Ptr<QKLabelTTF> label_;
};
