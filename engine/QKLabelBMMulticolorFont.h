// A bitmap-font label whose text may colour ranges of characters with tags:
//   "plain <color={255,0,0}>red</color> plain"
// Text outside tags has the label colour. A tag without "}>" is shown as it stands;
// missing colour components are 0 and each component keeps its low 8 bits.
#pragma once

#include <string>
#include <vector>

#include "engine/QKLabelBMFont.h"

class QKLabelBMMulticolorFont : public QKLabelBMFont {
public:
    static Ptr<QKLabelBMMulticolorFont> labelWithColoredStringFntFile(const std::string& text,
                                                                      const std::string& fntFile);
    static Ptr<QKLabelBMMulticolorFont> labelWithStringFntFile(const std::string& text, const std::string& fntFile);
    bool initWithColoredStringFntFile(const std::string& text, const std::string& fntFile);
    ~QKLabelBMMulticolorFont() override;

    void setStringWithColorTags(const std::string& text);
    void setColorInRange(qkColor3B color, qkRange range);
    static std::string stringWithColorCodesRemoved(const std::string& text);
    void removeCharacterColorOverrides();
    static qkColor3B color3BWithStringCode(const std::string& code);

    void setString(const std::string& text) override;
    void setColor(qkColor3B color) override;

    const std::vector<qkRange>& characterColorRanges() const { return ranges_; }
    const std::vector<qkColor3B>& characterColorValues() const { return colors_; }

protected:
    qkColor3B colorForCharAtIndex(unsigned i) const override;

private:
    std::vector<qkRange> ranges_;
    std::vector<qkColor3B> colors_;
};
