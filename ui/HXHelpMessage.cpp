/*
 * Builds a bubble from a text, a bulb and an arrow under one parent node, and shows it through a
 * single action sequence run on the bubble itself. The fades reach the parts through setOpacity(),
 * which includes the arrow only while isArrow_ is set. showNewMessage() resets the arrow, so a
 * caller places it afterwards with setArrowPad() or setArrowPosRotationFlip().
 */
#include "ui/HXHelpMessage.h"

#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"
#include "ui/HXWidgetDump.h"

namespace {
constexpr qkColor3B kBlack{0, 0, 0};
}

Ptr<HXHelpMessage> HXHelpMessage::node() {
    Ptr<HXHelpMessage> m = make<HXHelpMessage>();
    if (!m->init()) return nullptr;
    return m;
}

bool HXHelpMessage::init() {
    // A sprite without an image: it serves as the common parent of the three parts.
    fon_ = make<QKSprite>();
    addChild(fon_.get());
    arrow_ = QKSprite::spriteWithSpriteFrameName("Help2.png");
    bulb_ = QKSprite::spriteWithSpriteFrameName("Help1.png");
    const char* font = qkContentScaleFactor() == 1 ? "messageFont20White.fnt" : "messageFont40White.fnt";
    message_ = QKLabelBMFont::labelWithStringFntFile("", font);
    if (arrow_) {
        arrow_->setColor(kBlack);
        // The arrow stays transparent until one of the arrow setters lets it take part in the
        // fading.
        arrow_->setOpacity(0);
        fon_->addChild(arrow_.get());
    }
    if (bulb_) {
        bulb_->setPosition(Point(0, bulb_->contentSize().height / 2));
        fon_->addChild(bulb_.get());
    }
    if (message_) {
        message_->setColor(kBlack);
        message_->setPosition(Point(0, 0));
        fon_->addChild(message_.get());
    }
    arrayOfShadow_ = Array::create();
    setVisible(false);
    return true;
}

void HXHelpMessage::showNewMessage(const std::string& text) {
    if (arrow_) arrow_->setOpacity(0);
    // An arrow from the previous message must not fade in with this one.
    isArrow_ = false;
    text_ = text;
    if (message_) message_->setString(text);
    // This must follow setString(), because the height is that of the new text. A text 40 high and
    // a bulb 30 high put the bulb's centre at 20 + 15 = 35.
    if (bulb_)
        bulb_->setPosition(Point(0, getContentSize().height / 2 + bulb_->contentSize().height / 2));
    setVisible(true);
    setOpacity(0);
    // Ends a sequence still running from an earlier message; otherwise its closeMessage() would
    // hide the new text too early.
    stopAllActions();
    runAction(QKSequence::actions({QKFadeIn::actionWithDuration(kFadeInTime).get(),
                                   QKDelayTime::actionWithDuration(kHoldTime).get(),
                                   QKFadeOut::actionWithDuration(kFadeOutTime).get(),
                                   QKCallFunc::actionWithTargetSelector(
                                       this, callfunc_selector(HXHelpMessage::closeMessage)).get()})
                  .get());
}

void HXHelpMessage::closeMessage() {
    setVisible(false);
    arrayOfShadow_->clear();
}

void HXHelpMessage::setOpacity(uint8_t opacity) {
    if (bulb_) bulb_->setOpacity(opacity);
    if (message_) message_->setOpacity(opacity);
    if (isArrow_ && arrow_) arrow_->setOpacity(opacity);
}

// The text's opacity stands for the whole bubble, and is 0 when there is no label.
uint8_t HXHelpMessage::opacity() const { return message_ ? message_->opacity() : 0; }

qkColor3B HXHelpMessage::color() const { return message_ ? message_->color() : kBlack; }

void HXHelpMessage::setMessageColor(qkColor3B color) {
    // The bulb keeps its own colours: tinted with a dark text colour it would be a black blot.
    if (message_) message_->setColor(color);
    if (arrow_) arrow_->setColor(color);
}

Size HXHelpMessage::getContentSize() const { return message_ ? message_->contentSize() : Size(); }

void HXHelpMessage::setArrowPad(const std::string& side) {
    if (!arrow_) return;
    if (side.empty()) {
        isArrow_ = false;
        arrow_->setVisible(false);
        return;
    }
    // The arrow starts transparent and takes the bubble's level at the next setOpacity() call.
    arrow_->setOpacity(0);
    const float g = 5 * qkContentScaleFactor();
    const Size a = arrow_->contentSize();
    const float tw = getContentSize().width;
    if (side == "leftup") {
        arrow_->setFlipX(false);
        arrow_->setRotation(0);
        // The arrow clears the text by the gap g. At scale 1, with an arrow 30 wide and a text 100
        // wide, x is -15 - 50 - 5 = -70.
        arrow_->setPosition(Point(-a.width / 2 - tw / 2 - g, a.height / 2));
    } else if (side == "rightup") {
        arrow_->setFlipX(true);
        arrow_->setRotation(0);
        arrow_->setPosition(Point(g + a.width / 2 + tw / 2, a.height / 2));
    } else if (side == "rightdown") {
        arrow_->setFlipX(false);
        // A half turn of the unflipped picture reverses it both ways, so no separate downward
        // image is needed.
        arrow_->setRotation(180);
        arrow_->setPosition(Point(g + a.width / 2 + tw / 2, -a.height / 2));
    }
    isArrow_ = true;
    arrow_->setVisible(true);
}

void HXHelpMessage::setArrowPosRotationFlip(Point position, float rotation, bool flip) {
    if (!arrow_) return;
    arrow_->setOpacity(0);
    arrow_->setFlipX(flip);
    arrow_->setRotation(rotation);
    arrow_->setPosition(position);
    isArrow_ = true;
}

std::vector<std::pair<std::string, Rect>> HXHelpMessage::drawnRects() const {
    std::vector<std::pair<std::string, Rect>> parts;
    // A hidden bubble reports no parts, whatever text it still holds.
    if (!visible()) return parts;
    if (message_ && !text_.empty()) parts.emplace_back("text", HXWidgetDump::worldRect(message_.get()));
    if (bulb_ && bulb_->visible()) parts.emplace_back("bulb", HXWidgetDump::visibleWorldRect(bulb_.get()));
    if (isArrow_ && arrow_ && arrow_->visible()) parts.emplace_back("arrow", HXWidgetDump::visibleWorldRect(arrow_.get()));
    return parts;
}
