/*
 * Colours parts of a bitmap font label from tags inside its text. One walk over the tagged string
 * builds the displayed text and another counts code points to get colour ranges into that text, so
 * the two must treat every piece alike. The base layout then asks colorForCharAtIndex for each
 * character it places. Setting a plain text or a colour for the whole label drops the ranges.
 */
#include "engine/QKLabelBMMulticolorFont.h"

#include <cstdlib>

namespace {
const std::string kOpen = "<color={";
const std::string kCodeEnd = "}>";
const std::string kClose = "</color>";

// The pieces of s between the opening tags (the empty ones included).
std::vector<std::string> splitAtOpenings(const std::string& s) {
    // One opening tag gives two pieces; the first is empty when the string begins with the tag,
    // and the callers skip empty pieces.
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(kOpen, start);
        if (at == std::string::npos) {
            pieces.push_back(s.substr(start));
            return pieces;
        }
        pieces.push_back(s.substr(start, at - start));
        start = at + kOpen.size();
    }
}

// Code points rather than bytes, to match the indices createFontChars passes to
// colorForCharAtIndex.
unsigned charCount(const std::string& s) { return static_cast<unsigned>(qkCodePointsOfUTF8(s).size()); }

// One tagged piece: the colour code, the run's text and what follows the closing tag.
// A piece without "}>" is plain text, its opening tag included.
struct Run {
    bool hasCode = false;
    std::string code, text, after;
};
Run runOf(const std::string& piece) {
    Run r;
    const size_t codeEnd = piece.find(kCodeEnd);
    if (codeEnd == std::string::npos) {
        // The split took the opening tag away; it is put back so that the text shows as written,
        // without a colour range.
        r.text = kOpen + piece;
        return r;
    }
    r.hasCode = true;
    r.code = piece.substr(0, codeEnd);
    const std::string rest = piece.substr(codeEnd + kCodeEnd.size());
    const size_t close = rest.find(kClose);
    if (close == std::string::npos) {
        r.text = rest;
    } else {
        r.text = rest.substr(0, close);
        r.after = rest.substr(close + kClose.size());
        // A closing tag without its opening one is dropped as well.
        for (size_t stray = r.after.find(kClose); stray != std::string::npos; stray = r.after.find(kClose))
            r.after.erase(stray, kClose.size());
    }
    return r;
}
}  // namespace

Ptr<QKLabelBMMulticolorFont> QKLabelBMMulticolorFont::labelWithColoredStringFntFile(const std::string& text,
                                                                                    const std::string& fntFile) {
    auto l = make<QKLabelBMMulticolorFont>();
    return l->initWithColoredStringFntFile(text, fntFile) ? l : Ptr<QKLabelBMMulticolorFont>();
}

Ptr<QKLabelBMMulticolorFont> QKLabelBMMulticolorFont::labelWithStringFntFile(const std::string& text,
                                                                             const std::string& fntFile) {
    auto l = make<QKLabelBMMulticolorFont>();
    return l->initWithStringFntFile(text, fntFile) ? l : Ptr<QKLabelBMMulticolorFont>();
}

bool QKLabelBMMulticolorFont::initWithColoredStringFntFile(const std::string& text, const std::string& fntFile) {
    // The tags themselves are never laid out.
    if (!initWithStringFntFile(stringWithColorCodesRemoved(text), fntFile)) return false;
    // Needs the font set by the step above. The displayed text is already the same, so this mainly
    // adds the colours.
    setStringWithColorTags(text);
    return true;
}

QKLabelBMMulticolorFont::~QKLabelBMMulticolorFont() { removeCharacterColorOverrides(); }

void QKLabelBMMulticolorFont::setStringWithColorTags(const std::string& s) {
    removeCharacterColorOverrides();
    // Collected in locals because setString below clears the member lists.
    std::vector<qkRange> ranges;
    std::vector<qkColor3B> colors;
    // The position in the displayed text. After 3 plain characters, a run of 5 with 2 behind its
    // closing tag gives the range (3, 5) and moves q to 10.
    unsigned q = 0;
    // Only the first piece that is not empty can be plain, and only if the string does not begin
    // with a tag.
    bool tagged = s.compare(0, kOpen.size(), kOpen) == 0;
    for (const std::string& piece : splitAtOpenings(s)) {
        if (piece.empty()) continue;
        if (!tagged) {
            q += charCount(piece);
            tagged = true;
            continue;
        }
        const Run run = runOf(piece);
        const unsigned n = charCount(run.text);
        if (run.hasCode) {
            ranges.push_back({q, n});
            colors.push_back(color3BWithStringCode(run.code));
        }
        q += n + charCount(run.after);
    }
    setString(stringWithColorCodesRemoved(s));
    // Stored after setString, which would wipe them. The layout must then run again, since the one
    // in setString saw no ranges or was skipped for an equal text.
    ranges_ = std::move(ranges);
    colors_ = std::move(colors);
    createFontChars();
}

std::string QKLabelBMMulticolorFont::stringWithColorCodesRemoved(const std::string& s) {
    std::string out;
    // The counterpart of tagged in setStringWithColorTags: a change to how pieces are read there
    // has to be made here too, or the ranges shift against the text.
    bool leading = s.compare(0, kOpen.size(), kOpen) != 0;
    for (const std::string& piece : splitAtOpenings(s)) {
        if (piece.empty()) continue;
        if (leading) {
            out += piece;
            leading = false;
            continue;
        }
        const Run run = runOf(piece);
        out += run.text;
        out += run.after;
    }
    return out;
}

void QKLabelBMMulticolorFont::setColorInRange(qkColor3B color, qkRange range) {
    // The two lists are parallel, one colour per range, and must grow and be cleared together.
    ranges_.push_back(range);
    colors_.push_back(color);
    createFontChars();
}

void QKLabelBMMulticolorFont::removeCharacterColorOverrides() {
    ranges_.clear();
    colors_.clear();
}

qkColor3B QKLabelBMMulticolorFont::color3BWithStringCode(const std::string& code) {
    int v[3] = {0, 0, 0};
    const char* p = code.c_str();
    for (int i = 0; i < 3 && *p; ++i) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        // Only the low byte is kept, so 300 becomes 44. Components that are missing stay 0.
        v[i] = static_cast<int>(n & 0xff);
        // Anything between the number and the next comma is passed over: "255x,10" gives 255, 10,
        // 0.
        p = end;
        while (*p && *p != ',') ++p;
        if (*p == ',') ++p;
    }
    return {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2])};
}

void QKLabelBMMulticolorFont::setString(const std::string& text) {
    // The ranges index the former text, so they go before the base lays out the new one.
    removeCharacterColorOverrides();
    QKLabelBMFont::setString(text);
}

void QKLabelBMMulticolorFont::setColor(qkColor3B color) {
    QKLabelBMFont::setColor(color);
    // Without ranges, later layouts give every character the new colour as well.
    removeCharacterColorOverrides();
}

qkColor3B QKLabelBMMulticolorFont::colorForCharAtIndex(unsigned i) const {
    qkColor3B c = color_;
    // The search does not stop at a match, so where ranges overlap the one added last wins.
    // Comparing the distance from location avoids a sum of location and length that could
    // overflow.
    for (size_t k = 0; k < ranges_.size(); ++k)
        if (i >= ranges_[k].location && i - ranges_[k].location < ranges_[k].length) c = colors_[k];
    return c;
}
