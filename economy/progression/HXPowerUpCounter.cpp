/*
 * Builds the badge from a mirrored pair of side images, a stretched middle and a number label, and
 * refits the background whenever the count changes. The factory returns null if an image or the
 * font is missing, so a badge obtained from it has both of its parts.
 */
#include "economy/progression/HXPowerUpCounter.h"

#include <algorithm>
#include <cstdio>

#include "engine/QKDirector.h"
#include "platform/Log.h"

Ptr<HXPowerUpCounter> HXPowerUpCounter::node() {
    Ptr<HXPowerUpCounter> c = make<HXPowerUpCounter>();
    return c->init() ? c : nullptr;
}

float HXPowerUpCounter::backgroundWidthForLabelWidth(float labelWidth, float s) {
    // At scale 2 a label 30 wide gives 20; one 12 wide would give 2 and is raised to the minimum
    // of 6.
    return std::max(labelWidth - 5 * s, 3 * s);
}

bool HXPowerUpCounter::init() {
    Ptr<QKSprite> left = QKSprite::spriteWithFile("powerup_counter_side.png");
    Ptr<QKSprite> right = QKSprite::spriteWithFile("powerup_counter_side.png");
    Ptr<QKSprite> middle = QKSprite::spriteWithFile("powerup_counter_gradient.png");
    countLabel_ = QKLabelBMFont::labelWithStringFntFile("10", "powerup-count-FONT.fnt");
    if (!left || !right || !middle || !countLabel_) {
        QKLog("power-up badge: its images or its font are missing; no badge");
        return false;
    }
    left->setFlipX(!left->flipX());
    background_ = HXCenterStretchableSprite::spriteWithLeftPartRightPartStretchPart(left.get(), right.get(), middle.get());
    if (!background_) return false;
    addChild(background_.get());
    countLabel_->setPosition({-1, 0});
    background_->addChildZ(countLabel_.get(), 1);
    background_->setWidth(countLabel_->contentSize().width);
    return true;
}

void HXPowerUpCounter::setCount(unsigned n) {
    // Room for the ten digits of the largest 32-bit count and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%u", n);
    countLabel_->setString(text);
    const float s = QKDirector::sharedDirector()->contentScaleFactor();
    // The label must have its new text first, because the width is measured from it.
    background_->setWidth(backgroundWidthForLabelWidth(countLabel_->contentSize().width, s));
    currentCount_ = n;
}

void HXPowerUpCounter::setColor(qkColor3B c) {
    background_->setColor(c);
    countLabel_->setColor(c);
}
// The setters give the background and the label the same colour and opacity, so reading the
// background answers for both.
qkColor3B HXPowerUpCounter::color() const { return background_->color(); }
uint8_t HXPowerUpCounter::opacity() const { return background_->opacity(); }
void HXPowerUpCounter::setOpacity(uint8_t o) {
    background_->setOpacity(o);
    countLabel_->setOpacity(o);
}
