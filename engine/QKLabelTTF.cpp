/*
 * Renders a string with a font into a new texture and shows that texture as the sprite's picture.
 * Both factories lead to the longer init, which stores font, size, box and alignment before it
 * calls setString, because setString reads those fields to draw. A later setString with another
 * text takes the same path and replaces the texture.
 */
#include "engine/QKLabelTTF.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(QKLabelTTF, QKSprite);

Ptr<QKLabelTTF> QKLabelTTF::labelWithStringFontNameFontSize(const std::string& text, const std::string& fontName,
                                                            float fontSize) {
    auto l = make<QKLabelTTF>();
    return l->initWithStringFontNameFontSize(text, fontName, fontSize) ? l : Ptr<QKLabelTTF>();
}

Ptr<QKLabelTTF> QKLabelTTF::labelWithStringDimensionsAlignmentFontNameFontSize(const std::string& text,
                                                                              Size dimensions, int alignment,
                                                                              const std::string& fontName,
                                                                              float fontSize) {
    auto l = make<QKLabelTTF>();
    return l->initWithStringDimensionsAlignmentFontNameFontSize(text, dimensions, alignment, fontName, fontSize)
               ? l
               : Ptr<QKLabelTTF>();
}

bool QKLabelTTF::initWithStringFontNameFontSize(const std::string& text, const std::string& fontName,
                                                float fontSize) {
    // The default Size sends setString to the branch that draws without a box, where the alignment
    // is stored but not used.
    return initWithStringDimensionsAlignmentFontNameFontSize(text, Size(), kQKTextAlignmentCenter, fontName, fontSize);
}

bool QKLabelTTF::initWithStringDimensionsAlignmentFontNameFontSize(const std::string& text, Size dimensions,
                                                                   int alignment, const std::string& fontName,
                                                                   float fontSize) {
    if (!initWithTexture(nullptr)) return false;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    // For an empty text the field becomes one space, so even that gets past the equality test and
    // clears texture and rect.
    string_ = text + " ";  // differs, so the first setString draws
    setString(text);
    return true;
}

void QKLabelTTF::setString(const std::string& text) {
    if (text == string_) return;
    string_ = text;
    auto t = make<QKTexture2D>();
    // Both sides must be positive: 200 by 0 counts as no box.
    const bool fixed = dimensions_.width > 0 && dimensions_.height > 0;
    // The empty test comes first, so an empty text never reaches the drawing calls.
    const bool ok = !text.empty() &&
                    (fixed ? t->initWithStringDimensionsAlignmentFontNameFontSize(text, dimensions_, alignment_,
                                                                                  fontName_, fontSize_)
                           : t->initWithStringFontNameFontSize(text, fontName_, fontSize_));
    if (!ok) {
        // string_ already holds the new text here, so string() answers it even when nothing is
        // shown.
        setTexture(nullptr);
        setTextureRect(Rect());
        return;
    }
    setTexture(t);
    setTextureRect(Rect(Point(), t->contentSize()));
}
