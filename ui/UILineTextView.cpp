/*
 * Draws a text label over evenly spaced ruled lines, both derived from the font size. Text set
 * from outside is kept, passed to the label and then announced to the delegate, which can already
 * read the new text.
 */
#include "ui/UILineTextView.h"

#include <cmath>
#include <vector>

#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKTexture2D.h"

Ptr<UILineTextView> UILineTextView::viewWithSizeFontSize(Size size, float fontSize) {
    auto v = make<UILineTextView>();
    if (!v->initWithSizeFontSize(size, fontSize)) return nullptr;
    return v;
}

bool UILineTextView::initWithSizeFontSize(Size size, float fontSize) {
    setContentSize(size);
    fontSize_ = fontSize > 0 ? fontSize : 14;
    // The row height is 1.2 times the font size in whole points: 14 gives 16.8, rounded to 17.
    leading_ = std::round(fontSize_ * 1.2f);
    // The label's lines fall on the ruled lines: its text starts a little under the top.
    label_ = QKLabelTTF::labelWithStringDimensionsAlignmentFontNameFontSize(" ", Size(size.width, size.height),
                                                                          kQKTextAlignmentLeft, kFontName, fontSize_);
    if (!label_) return false;
    label_->setAnchorPoint(Point(0, 1));
    label_->setPosition(Point(0, size.height - 1));
    label_->setColor(qkColor3B{40, 40, 40});
    addChild(label_.get());
    return true;
}

void UILineTextView::setText(const std::string& text) {
    text_ = text;
    // The label gets a space in place of an empty string, while text_ stays truly empty for
    // whoever counts it.
    if (label_) label_->setString(text.empty() ? " " : text);
    if (delegate_) delegate_();
}

Rect UILineTextView::frame() const {
    const Size s = contentSize();
    return Rect(0, 0, s.width - 80 * qkContentScaleFactor(), s.height);
}

void UILineTextView::draw() {
    const Size s = contentSize();
    if (leading_ <= 0 || s.height <= 0) return;
    // From the top down: a line under every row of text.
    std::vector<GLfloat> lines;
    const int n = static_cast<int>(s.height / leading_);
    for (int i = 1; i <= n; ++i) {
        // The half point keeps the line off the row boundary: with height 100 and leading 17 there
        // are 5 lines, at 83.5 down to 15.5.
        const float y = s.height - i * leading_ + 0.5f;
        lines.insert(lines.end(), {0, y, s.width, y});
    }
    if (lines.empty() || !qkGLContextIsCurrent()) return;
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    qkApplyBlendType(QKBlendNormal, true);
    const qkColor4F& c = lineColor_;
    // Blending is premultiplied, so the colour is multiplied by its alpha first: 0.75 at alpha 0.5
    // goes in as 0.375.
    glColor4f(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glLineWidth(std::max(1.0f, 0.5f * qkContentScaleFactor()));
    glVertexPointer(2, GL_FLOAT, 0, lines.data());
    // Each line is four floats, two for each end, hence size / 2 vertices.
    qkDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 2));
    glLineWidth(1);
    glColor4f(1, 1, 1, 1);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}
