#include "ui/HXBucksLabel.h"

#include "engine/QKDirector.h"
#include "engine/QKSprite.h"

Ptr<HXBucksLabel> HXBucksLabel::labelWithIcon(const std::string& iconFile) {
    Ptr<HXBucksLabel> label = make<HXBucksLabel>();
    if (!label->initWithIcon(iconFile)) return nullptr;
    return label;
}

HXBucksLabel::HXBucksLabel() = default;
HXBucksLabel::~HXBucksLabel() = default;

bool HXBucksLabel::initWithIcon(const std::string& iconFile) {
    moneyIcon_ = QKSprite::spriteWithSpriteFrameName(iconFile);
    if (!moneyIcon_) moneyIcon_ = QKSprite::spriteWithFile(iconFile);
    if (moneyIcon_) addChildZ(moneyIcon_.get(), 1);
    digits_ = QKNode::node();
    addChildZ(digits_.get(), 0);
    setAmount(0);
    return true;
}

void HXBucksLabel::setAmount(long amount) {
    if (amount == amount_) return;
    amount_ = amount;
    layoutDigits();
}

void HXBucksLabel::layoutDigits() {
    digits_->removeAllChildrenWithCleanup(true);
    const std::string text = std::to_string(amount_);
    const float s = qkContentScaleFactor();
    float x = (moneyIcon_ ? moneyIcon_->contentSize().width * 0.5f : 0) + 4 * s;
    for (char ch : text) {
        std::string frame = ch == '-' ? "digit_minus.png" : std::string("digit_") + ch + ".png";
        Ptr<QKSprite> digit = QKSprite::spriteWithSpriteFrameName(frame);
        if (!digit) continue;
        digit->setAnchorPoint(Point(0, 0.5f));
        digit->setPosition(Point(x, 0));
        digits_->addChild(digit.get());
        x += digit->contentSize().width + 1 * s;
    }
}
