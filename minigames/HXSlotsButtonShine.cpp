/*
 * Lays out up to three additive sprites over a button's area and blinks them by opacity alone. A
 * piece whose picture is missing is left out of sprites_, and starting and stopping work on
 * whatever that list holds. shining_ only records the last request, so that an owner can avoid
 * repeating it.
 */
#include "minigames/HXSlotsButtonShine.h"

#include <algorithm>

#include "engine/QKAction.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKTexture2D.h"

Ptr<HXSlotsButtonShine> HXSlotsButtonShine::shineWithSize(Size size) {
    auto s = make<HXSlotsButtonShine>();
    return s->initWithSize(size) ? s : Ptr<HXSlotsButtonShine>();
}

bool HXSlotsButtonShine::initWithSize(Size size) {
    setContentSize(size);
    Ptr<QKSprite> left = QKSprite::spriteWithSpriteFrameName("GrumboSlots_buttons-SHINE_border.png");
    Ptr<QKSprite> right = QKSprite::spriteWithSpriteFrameName("GrumboSlots_buttons-SHINE_border.png");
    Ptr<QKSprite> middle = QKSprite::spriteWithFile("GrumboSlots_buttons-SHINE_tiled.png");
    // Without the end piece the border is 0 and the middle spans the whole width.
    const float border = left ? left->contentSize().width : 0;
    if (left) {
        left->setAnchorPoint(Point(1, 0.5f));
        // Half of each end sticks out past the button. For a width of 100 and a border of 20, the
        // left end covers -10 to 10, the middle 10 to 90 and the right end 90 to 110.
        left->setPosition(Point(border / 2, size.height / 2));
    }
    if (right) {
        right->setFlipX(true);
        right->setAnchorPoint(Point(0, 0.5f));
        right->setPosition(Point(size.width - border / 2, size.height / 2));
    }
    if (middle && middle->texture()) {
        // The middle repeats along the button (its texture wraps in s).
        const float h = middle->texture()->contentSize().height;
        // A button narrower than the border gets an empty middle, not a negative width.
        middle->setTextureRect(Rect(0, 0, std::max(0.0f, size.width - border), h));
        middle->setAnchorPoint(Point(0, 0.5f));
        middle->setPosition(Point(border / 2, size.height / 2));
    }
    for (const Ptr<QKSprite>& s : {left, right, middle})
        if (s) {
            s->setBlendType(QKBlendAdditive);
            s->setOpacity(0);
            addChild(s.get());
            sprites_.push_back(s);
        }
    return true;
}

void HXSlotsButtonShine::startAnimation() {
    shining_ = true;
    for (auto& s : sprites_) {
        // Clears an earlier blink or fade-out, which would otherwise fight over the opacity.
        s->stopAllActions();
        Ptr<QKFiniteTimeAction> blink = QKSequence::actions(
            {QKFadeTo::actionWithDurationOpacity(1, 125).get(), QKFadeTo::actionWithDurationOpacity(1, 0).get()});
        s->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(blink.get())).get());
    }
}

void HXSlotsButtonShine::stopAnimation() {
    shining_ = false;
    for (auto& s : sprites_) {
        s->stopAllActions();
        // Fades from whatever opacity the blink had reached, so there is no jump to dark.
        s->runAction(QKFadeTo::actionWithDurationOpacity(0.5f, 0).get());
    }
}
