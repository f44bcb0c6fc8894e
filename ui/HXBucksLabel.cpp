#include "ui/HXBucksLabel.h"

#include <algorithm>

#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBucksLabel, QKNode);

Ptr<HXBucksLabel> HXBucksLabel::labelWithIcon(const std::string& iconFile) {
    Ptr<HXBucksLabel> label = make<HXBucksLabel>();
    if (!label->initWithIcon(iconFile)) return nullptr;
    return label;
}

Ptr<HXBucksLabel> HXBucksLabel::labelAnimated(bool animated) {
    Ptr<HXBucksLabel> label = make<HXBucksLabel>();
    if (!label->initAnimated(animated) || !label->initWithIcon(kBucksIcon)) return nullptr;
    return label;
}

HXBucksLabel::HXBucksLabel() = default;
HXBucksLabel::~HXBucksLabel() = default;

bool HXBucksLabel::initAnimated(bool animated) {
    animated_ = animated;
    return true;
}

bool HXBucksLabel::initWithIcon(const std::string& iconFile) {
    if (moneyIcon_) removeChildCleanup(moneyIcon_.get(), true);
    if (digits_) removeChildCleanup(digits_.get(), true);
    moneyIcon_ = QKSprite::spriteWithSpriteFrameName(iconFile);
    if (!moneyIcon_) moneyIcon_ = QKSprite::spriteWithFile(iconFile);
    if (moneyIcon_) addChildZ(moneyIcon_.get(), 1);
    digits_ = QKNode::node();
    addChildZ(digits_.get(), 0);
    setAnchorPoint(Point(1, 0.5f));
    amount_ = -1;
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
    const Size icon = moneyIcon_ ? moneyIcon_->contentSize() : Size();
    float height = icon.height;
    float x = icon.width + 3 * s;
    for (char ch : text) {
        std::string frame = ch == '-' ? "digit_minus.png" : std::string("digit_") + ch + ".png";
        Ptr<QKSprite> digit = QKSprite::spriteWithSpriteFrameName(frame);
        if (!digit) continue;
        height = std::max(height, digit->contentSize().height);
        digit->setAnchorPoint(Point(0, 0.5f));
        digits_->addChild(digit.get());
        digit->setPosition(Point(x, 0));
        x += digit->contentSize().width + 1 * s;
    }
    // The icon on the left, the digits after it, all centred on the middle line.
    setContentSize(Size(x, height));
    if (moneyIcon_) moneyIcon_->setPosition(Point(icon.width / 2, height / 2));
    digits_->setPosition(Point(0, height / 2));
}
