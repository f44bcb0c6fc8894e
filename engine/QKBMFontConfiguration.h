// A bitmap font as the labels use it, read from the text form of a ".fnt" file: per
// character code (below kQKBMFontMaxChars) the atlas rectangle, offsets and advance;
// the common line height; kerning pairs; the atlas image of page 0.
//
// The reader takes what it can use and reports the rest: lines it cannot read,
// characters beyond the table, a missing line height or page each give one log line
// per file, and the font keeps the characters that were well formed. Only a file that
// cannot be read, or that holds no font line at all, fails.
#pragma once

#include <bitset>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Object.h"

constexpr unsigned kQKBMFontMaxChars = 2048;

struct qkBMFontDef {
    unsigned charID = 0;
    Rect rect;  // in the atlas, pixels from the top-left
    int xOffset = 0, yOffset = 0, xAdvance = 0;
};

class QKBMFontConfiguration : public Object {
public:
    // From the resources (device suffixes apply); null, logged, when unreadable.
    static Ptr<QKBMFontConfiguration> configurationWithFNTFile(const std::string& file);
    bool initWithFNTfile(const std::string& file);
    // The text of a font file; `name` names it in log lines and its folder holds the atlas.
    bool initWithStringName(const std::string& text, const std::string& name);

    // Null for a code the font does not have.
    const qkBMFontDef* definitionForChar(unsigned code) const;
    int commonHeight() const { return commonHeight_; }
    // 0 without such a pair.
    int kerningAmountForFirstSecond(unsigned first, unsigned second) const;
    bool hasKerning() const { return !kerning_.empty(); }
    // The atlas image name (relative to the resources); "" when the file named none.
    const std::string& atlasName() const { return atlasName_; }
    const std::string& fileName() const { return fileName_; }
    size_t characterCount() const { return present_.count(); }

    // Logs, once per font and code, that a text asked for a character the font lacks.
    void noteMissingChar(unsigned code);

private:
    std::vector<qkBMFontDef> defs_ = std::vector<qkBMFontDef>(kQKBMFontMaxChars);
    std::bitset<kQKBMFontMaxChars> present_;
    std::map<unsigned long, int> kerning_;
    std::set<unsigned> reportedMissing_;
    int commonHeight_ = 0;
    std::string atlasName_;
    std::string fileName_;
};

// The code points of UTF-8 text; a broken sequence gives U+FFFD for each bad byte.
std::vector<unsigned> qkCodePointsOfUTF8(const std::string& text);
std::string qkUTF8OfCodePoints(const std::vector<unsigned>& codes);
