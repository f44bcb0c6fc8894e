/*
 * Builds a row in two steps. Initialisation places the background strip and two empty labels, and
 * takes the row's height from the strip's image. The text call then fills the labels and shrinks
 * the name if it would run into the value. It does nothing until both labels exist, so a cell has
 * to be initialised before it is given its texts.
 */
#include "ui/HXStatisticTableCell.h"

#include "engine/QKDirector.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"
#include "engine/QKTexture2D.h"

std::string HXStatisticTableCell::backgroundFileForType(int type) {
    return type == 0 ? "NP_StatisticsCell_BG_tiled_dark.png" : "NP_StatisticsCell_BG_tiled_light.png";
}

Ptr<HXStatisticTableCell> HXStatisticTableCell::cellWithColorType(int type) {
    Ptr<HXStatisticTableCell> cell = make<HXStatisticTableCell>();
    cell->initWithColorType(type);
    return cell;
}

bool HXStatisticTableCell::initWithColorType(int type) {
    type_ = type;
    const float s = qkContentScaleFactor();
    const float width = kRowWidth * s;
    background_ = QKSprite::spriteWithFile(backgroundFileForType(type));
    float h = 0;
    if (background_) {
        h = background_->contentSize().height;
        // The strip repeats the image across the row.
        if (QKTexture2D* texture = background_->texture()) texture->setTexWrapMode(GL_REPEAT, GL_REPEAT);
        // A rectangle wider than the image gives texture coordinates beyond 1, which GL_REPEAT
        // draws as further copies; the wrap mode and this width work together.
        background_->setTextureRect(Rect(0, 0, width, h));
        background_->setAnchorPoint(Point(0, 0));
        background_->setPosition(Point(0, 0));
        addChildZ(background_.get(), 0);
    }
    setContentSize(Size(width, h));
    keyLabel_ = QKLabelBMFont::labelWithStringFntFile("", kFont);
    valueLabel_ = QKLabelBMFont::labelWithStringFntFile("", kFont);
    if (keyLabel_) {
        keyLabel_->setAnchorPoint(Point(0, 0.5f));
        keyLabel_->setPosition(Point(7 * s, h / 2));
        addChildZ(keyLabel_.get(), 1);
    }
    if (valueLabel_) {
        valueLabel_->setAnchorPoint(Point(1, 0.5f));
        valueLabel_->setPosition(Point(width - 13 * s, h / 2));
        addChildZ(valueLabel_.get(), 1);
    }
    return true;
}

void HXStatisticTableCell::setKeyValue(const std::string& key, const std::string& value) {
    if (!keyLabel_ || !valueLabel_) return;
    keyLabel_->setString(key);
    valueLabel_->setString(value);
    const float s = qkContentScaleFactor();
    const float gap = 6 * s;
    // The value's position is its right edge, because of its anchor. At scale 1 that is 182 - 13 =
    // 169, so a value 40 wide leaves 169 - 40 - 6 - 7 = 116 for the name.
    const float room = valueLabel_->position().x - valueLabel_->contentSize().width - gap - keyLabel_->position().x;
    const float width = keyLabel_->contentSize().width;
    // With 116 of room, a name 145 wide is scaled by 0.8, in height as well as width. With no room
    // at all the scale stays 1, since zero or less would hide or mirror the name.
    keyLabel_->setScale(width > room && room > 0 ? room / width : 1);
}
