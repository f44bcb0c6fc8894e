// A text drawn with a bitmap font: one sprite of the font's atlas per character, all
// in this sprite batch (the sprite of character i has tag i). Lines break at line
// feeds (one line height) and carriage returns (one and a half); each line is aligned
// inside the label by the anchor point's x, against the widest of the first five
// lines. The label also measures text: how much fits a width, and where a character
// would stand.
//
// Fonts are read once per file and shared. Characters the font lacks take no room and
// are logged once per font; a font without an atlas lays the text out but draws
// nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/QKBMFontConfiguration.h"
#include "engine/QKLabelProtocol.h"
#include "engine/QKProtocols.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKTextureAtlas.h"

class QKLabelBMFont : public QKSpriteBatchNode, public QKLabelProtocol, public QKRGBAProtocol {
public:
    // Null, logged, when the font file cannot be read.
    static Ptr<QKLabelBMFont> labelWithStringFntFile(const std::string& text, const std::string& fntFile);
    static Ptr<QKLabelBMFont> bitmapFontAtlasWithStringFntFile(const std::string& text, const std::string& fntFile) {
        return labelWithStringFntFile(text, fntFile);
    }
    bool initWithStringFntFile(const std::string& text, const std::string& fntFile);
    // A font already read, over its atlas texture (null: laid out, nothing drawn).
    bool initWithStringConfigurationTexture(const std::string& text, QKBMFontConfiguration* font,
                                            QKTexture2D* texture);
    // Empties the shared font cache.
    static void purgeCachedData();
    // The shared font of a file, read on first use; null when unreadable.
    static QKBMFontConfiguration* configurationForFile(const std::string& fntFile);

    void setString(const std::string& text) override;
    std::string string() const override { return string_; }
    void setCString(const char* text) { setString(text ? std::string(text) : std::string()); }

    void setColor(qkColor3B color) override;
    qkColor3B color() const override { return color_; }
    void setOpacity(uint8_t opacity) override;
    uint8_t opacity() const override { return opacity_; }
    void setAnchorPoint(Point a) override;

    int kerningAmountForFirstSecond(unsigned first, unsigned second) const;
    virtual void createFontChars();

    unsigned quantityOfLines() const { return quantityOfLines_; }
    float lastLineWidth() const { return lastLineWidth_; }
    float lineHeight() const;
    float lastLinePosY() const;
    // (0, n): the longest start of the text that fits the width on one line.
    qkRange rangeInStringFittedInWidth(const std::string& text, float width) const;
    // The centre of character i of the text, from the top-left of the text block,
    // lines not aligned.
    Point positionForCharIndexWithString(unsigned index, const std::string& text) const;

    QKBMFontConfiguration* configuration() const { return configuration_.get(); }
    void draw() override;

protected:
    // The colour of the character at index i of the displayed text.
    virtual qkColor3B colorForCharAtIndex(unsigned i) const { return color_; }

    std::string string_;
    Ptr<QKBMFontConfiguration> configuration_;
    uint8_t opacity_ = 255;
    qkColor3B color_{255, 255, 255};
    unsigned quantityOfLines_ = 0;
    float lastLineWidth_ = 0;
    float lastPosY_ = 0;
    bool initialised_ = false;
};
