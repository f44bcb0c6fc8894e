/*
 * Turns a string into positioned sprites from a bitmap font's atlas. createFontChars walks the
 * code points twice, first to measure the lines and then to place the sprites, taking up again the
 * child tagged with the character's index. A new text or anchor point runs it again, while colour
 * and opacity go straight to the existing children. The measuring methods add up advances and
 * kerning from the same font without touching sprites.
 */
#include "engine/QKLabelBMFont.h"

#include <algorithm>
#include <map>

#include "engine/QKDirector.h"
#include "engine/QKTextureCache.h"
#include "platform/Log.h"

namespace {
// Stands for "no character before" at the start of a text; U+FFFF is a Unicode noncharacter, so it
// does not clash with real text.
constexpr unsigned kNoPrevious = 0xffff;
constexpr unsigned kLineFeed = 10, kCarriageReturn = 13;
bool isBreak(unsigned c) { return c == kLineFeed || c == kCarriageReturn; }

std::map<std::string, Ptr<QKBMFontConfiguration>>& fontCache() {
    static std::map<std::string, Ptr<QKBMFontConfiguration>> cache;
    // The static initialiser adds the purge hooks once, on first use of the cache. The hooks only
    // run later, so their own call to fontCache finds it ready.
    static const bool hooked = [] {
        QKDirector::addEndPurgeHook([] { QKLabelBMFont::purgeCachedData(); });
        QKDirector::addCachedDataPurgeHook([] { QKLabelBMFont::purgeCachedData(); });
        return true;
    }();
    (void)hooked;
    return cache;
}

const qkBMFontDef kNoDef{};
}  // namespace

// The cache owns the result, so a caller that needs it beyond a purge must hold it in a Ptr, as
// configuration_ does. A failure is not cached: the next call tries the file again.
QKBMFontConfiguration* QKLabelBMFont::configurationForFile(const std::string& fntFile) {
    auto& cache = fontCache();
    auto it = cache.find(fntFile);
    if (it != cache.end()) return it->second.get();
    Ptr<QKBMFontConfiguration> c = QKBMFontConfiguration::configurationWithFNTFile(fntFile);
    if (!c) return nullptr;
    cache[fntFile] = c;
    return c.get();
}

void QKLabelBMFont::purgeCachedData() { fontCache().clear(); }

Ptr<QKLabelBMFont> QKLabelBMFont::labelWithStringFntFile(const std::string& text, const std::string& fntFile) {
    auto l = make<QKLabelBMFont>();
    return l->initWithStringFntFile(text, fntFile) ? l : Ptr<QKLabelBMFont>();
}

bool QKLabelBMFont::initWithStringFntFile(const std::string& text, const std::string& fntFile) {
    QKBMFontConfiguration* font = configurationForFile(fntFile);
    if (!font) {
        QKLog("bitmap font label: cannot use the font %s", fntFile.c_str());
        return false;
    }
    QKTexture2D* texture = nullptr;
    if (!font->atlasName().empty()) texture = QKTextureCache::sharedTextureCache()->addImage(font->atlasName());
    return initWithStringConfigurationTexture(text, font, texture);
}

bool QKLabelBMFont::initWithStringConfigurationTexture(const std::string& text, QKBMFontConfiguration* font,
                                                       QKTexture2D* texture) {
    if (!font) return false;
    configuration_ = font;
    const auto length = static_cast<unsigned>(qkCodePointsOfUTF8(text).size());
    // Counted in code points, line breaks included, with room for at least one quad even when the
    // text is empty.
    if (!initWithTextureCapacity(texture, std::max(1u, std::min(length, kQKTextureAtlasMaxQuads)))) return false;
    opacity_ = 255;
    color_ = {255, 255, 255};
    contentSize_ = Size();
    // The base setter is named outright to store the anchor without a layout, as string_ does not
    // hold the new text yet.
    QKNode::setAnchorPoint(Point(0.5f, 0.5f));
    string_ = text;
    // Until this is set, setAnchorPoint stores the point without a layout and setString does not
    // skip an equal text.
    initialised_ = true;
    createFontChars();
    return true;
}

void QKLabelBMFont::setString(const std::string& text) {
    if (initialised_ && text == string_) return;
    string_ = text;
    // Everything is hidden first, and the layout shows again only the sprites it uses. Going from
    // "hello" to "hi" leaves tags 2 to 4 hidden, ready for a longer text.
    for (auto& child : children_) child->setVisible(false);
    createFontChars();
}

void QKLabelBMFont::setColor(qkColor3B color) {
    color_ = color;
    for (auto& child : children_)
        if (auto* s = dynamic_cast<QKSprite*>(child.get())) s->setColor(color);
}

void QKLabelBMFont::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    for (auto& child : children_)
        if (auto* s = dynamic_cast<QKSprite*>(child.get())) s->setOpacity(opacity);
}

void QKLabelBMFont::setAnchorPoint(Point a) {
    // The layout depends on the anchor's x, so a real change needs a new one; an equal point saves
    // that work.
    if (a == anchorPoint_) return;
    QKNode::setAnchorPoint(a);
    if (initialised_) createFontChars();
}

int QKLabelBMFont::kerningAmountForFirstSecond(unsigned first, unsigned second) const {
    return configuration_ ? configuration_->kerningAmountForFirstSecond(first, second) : 0;
}

float QKLabelBMFont::lineHeight() const {
    return configuration_ ? static_cast<float>(configuration_->commonHeight()) : 0.0f;
}

float QKLabelBMFont::lastLinePosY() const {
    // How far the last line lies below the first. With height 20 and two lines parted by a
    // carriage return, lastPosY_ is 20 - 30 = -10, which gives 20 + 10 = 30.
    return lineHeight() * static_cast<float>(quantityOfLines_ - 1) - lastPosY_;
}

void QKLabelBMFont::createFontChars() {
    if (!configuration_) return;
    QKBMFontConfiguration& font = *configuration_;
    const std::vector<unsigned> text = qkCodePointsOfUTF8(string_);
    const float h = static_cast<float>(font.commonHeight());
    // Used by the measuring pass, so a missing character is noted there and counts with the empty
    // definition; line breaks are not reported.
    auto def = [&](unsigned c) -> const qkBMFontDef& {
        const qkBMFontDef* d = font.definitionForChar(c);
        if (!d && !isBreak(c)) font.noteMissingChar(c);
        return d ? *d : kNoDef;
    };

    // Widths of every line (a line's width includes the break that ends it).
    std::vector<float> widths(1, 0.0f);
    unsigned previous = kNoPrevious;
    for (unsigned c : text) {
        widths.back() += static_cast<float>(kerningAmountForFirstSecond(previous, c) + def(c).xAdvance);
        if (isBreak(c)) widths.push_back(0.0f);
        previous = c;
    }
    quantityOfLines_ = static_cast<unsigned>(widths.size());
    // Lines are aligned against the widest of the first five.
    float alignWidth = 0;
    for (size_t l = 0; l < widths.size() && l < 5; ++l) alignWidth = std::max(alignWidth, widths[l]);

    const float ax = anchorPoint_.x;
    size_t line = 0;
    // With alignWidth 100, a line of 60 and anchor x 0.5, the line starts at 20. A line after the
    // fifth can be wider than alignWidth and then starts left of zero.
    float x = (alignWidth - widths[0]) * ax;
    // y is the bottom of the current line, counted up from the last: three lines of height 20
    // start at 40.
    float y = static_cast<float>(quantityOfLines_ - 1) * h;
    float right = 0;
    previous = kNoPrevious;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned c = text[i];
        if (isBreak(c)) {
            y -= c == kLineFeed ? h : 1.5f * h;
            ++line;
            // The measuring pass added one width per break to the first, so line stays inside the
            // vector.
            x = (alignWidth - widths[line]) * ax;
            continue;
        }
        const qkBMFontDef* d = font.definitionForChar(c);
        if (!d) continue;  // logged in the first pass
        const int k = kerningAmountForFirstSecond(previous, c);
        // The tag is the index in the whole text, breaks included, and colorForCharAtIndex gets
        // the same index.
        const int tag = static_cast<int>(std::min<size_t>(i, 0x7fffffff));
        auto* sprite = dynamic_cast<QKSprite*>(getChildByTag(tag));
        if (sprite) {
            sprite->setTextureRect(d->rect);
            sprite->setVisible(true);
            // A sprite used before may carry an older opacity, and the label's own is applied
            // below only when it is not 255.
            sprite->setOpacity(255);
        } else {
            Ptr<QKSprite> made = createSpriteWithRect(d->rect);
            addChildZTag(made, 0, tag);
            if (made->parent() != this) continue;  // refused by the batch (logged)
            sprite = made.get();
        }
        // The offsets run from the pen and the line's top to the glyph's edge, and half the size
        // leads on to its centre. With x 40, offset 2, width 10 and kerning -1 the centre is at
        // 46; with y 20, h 20, offset 4 and height 12 it is at 30.
        sprite->setPosition(Point(x + static_cast<float>(d->xOffset) + d->rect.size.width / 2 + static_cast<float>(k),
                                  y + h - static_cast<float>(d->yOffset) - d->rect.size.height / 2));
        sprite->setColor(colorForCharAtIndex(static_cast<unsigned>(i)));
        if (opacity_ != 255) sprite->setOpacity(opacity_);
        x += static_cast<float>(k + d->xAdvance);
        // The widest pen position over all lines, alignment shift included, becomes the content
        // width.
        right = std::max(right, x);
        previous = c;
    }
    lastPosY_ = y;
    lastLineWidth_ = widths.back();
    setContentSize(Size(right, static_cast<float>(quantityOfLines_) * h));
}

qkRange QKLabelBMFont::rangeInStringFittedInWidth(const std::string& s, float width) const {
    qkRange r;
    if (!configuration_) return r;
    float total = 0;
    unsigned previous = kNoPrevious;
    for (unsigned c : qkCodePointsOfUTF8(s)) {
        if (isBreak(c)) break;
        const qkBMFontDef* d = configuration_->definitionForChar(c);
        total += static_cast<float>((d ? d->xAdvance : 0) + kerningAmountForFirstSecond(previous, c));
        // An exact fit still counts: with advances of 10 and no kerning, a width of 30 takes three
        // characters and 29 takes two. The length is in code points, not bytes, and a character
        // the font lacks counts with no advance.
        if (total > width) break;
        ++r.length;
        previous = c;
    }
    return r;
}

Point QKLabelBMFont::positionForCharIndexWithString(unsigned index, const std::string& s) const {
    if (!configuration_) return {};
    const std::vector<unsigned> text = qkCodePointsOfUTF8(s);
    int line = 1;
    float x = 0;
    unsigned previous = kNoPrevious;
    for (size_t i = 0; i < text.size() && i < index; ++i) {
        const unsigned c = text[i];
        if (isBreak(c)) {
            ++line;
            x = 0;
        } else {
            const qkBMFontDef* d = configuration_->definitionForChar(c);
            x += static_cast<float>((d ? d->xAdvance : 0) + kerningAmountForFirstSecond(previous, c));
        }
        previous = c;
    }
    // An index past the end takes the empty definition instead of reading outside the vector.
    const qkBMFontDef* d = index < text.size() ? configuration_->definitionForChar(text[index]) : nullptr;
    const qkBMFontDef& def = d ? *d : kNoDef;
    return {x + static_cast<float>(def.xOffset) + def.rect.size.width / 2,
            static_cast<float>(1 - line) * lineHeight() - static_cast<float>(def.yOffset) - def.rect.size.height / 2};
}

void QKLabelBMFont::draw() {
    // Without an atlas texture the label keeps its layout and size, and the batch is not asked to
    // draw.
    if (!texture()) return;
    QKSpriteBatchNode::draw();
}
