// A text drawn with a true-type font into a texture of its own (the engine's text
// textures): either just large enough for the text, or of given dimensions with the
// text aligned and wrapped inside. White letters, tinted by the label's colour.
#pragma once

#include <string>

#include "engine/QKLabelProtocol.h"
#include "engine/QKSprite.h"

class QKLabelTTF : public QKSprite, public QKLabelProtocol {
public:
    static Ptr<QKLabelTTF> labelWithStringFontNameFontSize(const std::string& text, const std::string& fontName,
                                                           float fontSize);
    static Ptr<QKLabelTTF> labelWithStringDimensionsAlignmentFontNameFontSize(const std::string& text,
                                                                             Size dimensions, int alignment,
                                                                             const std::string& fontName,
                                                                             float fontSize);
    bool initWithStringFontNameFontSize(const std::string& text, const std::string& fontName, float fontSize);
    bool initWithStringDimensionsAlignmentFontNameFontSize(const std::string& text, Size dimensions, int alignment,
                                                           const std::string& fontName, float fontSize);

    // Draws the text again (an empty text leaves an empty label).
    void setString(const std::string& text) override;
    std::string string() const override { return string_; }
    const std::string& fontName() const { return fontName_; }
    float fontSize() const { return fontSize_; }

private:
    std::string string_;
    std::string fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    int alignment_ = 1;
};
