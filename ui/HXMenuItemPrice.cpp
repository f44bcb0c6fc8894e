/*
 * Builds a price tag from a background picture that carries the amount and the costume mark, with
 * the sale badge beside it on the node itself. The background has to be added before the amount,
 * which becomes its child. Two kinds of motion share the tag: a looping action on the whole node
 * for spins, and a scheduled shake that moves only the background. A shake stops the loop, and its
 * last step starts it again.
 */
#include "ui/HXMenuItemPrice.h"

#include <cstdio>

#include "engine/HXWorldGlobals.h"
#include "engine/QKAction.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "ui/HXDampedSwing.h"

GRUMBO_REGISTER_CLASS(HXMenuItemPrice, QKNode);

namespace {
// The largest 32-bit count, endless in practice: at 0.8 seconds a pulse it lasts more than a
// century.
constexpr unsigned kDiscountBadgeForever = 4294967295u;
}  // namespace

Ptr<HXMenuItemPrice> HXMenuItemPrice::priceWithPriceInBucks(int amount) {
    Ptr<HXMenuItemPrice> p = make<HXMenuItemPrice>();
    return p->initWithPriceInBucks(amount) ? p : nullptr;
}
Ptr<HXMenuItemPrice> HXMenuItemPrice::priceWithPriceInCoins(int amount) {
    Ptr<HXMenuItemPrice> p = make<HXMenuItemPrice>();
    return p->initWithPriceInCoins(amount) ? p : nullptr;
}
Ptr<HXMenuItemPrice> HXMenuItemPrice::priceWithPriceInSpins() {
    Ptr<HXMenuItemPrice> p = make<HXMenuItemPrice>();
    return p->initWithPriceInSpins() ? p : nullptr;
}

HXMenuItemPrice::HXMenuItemPrice() = default;
HXMenuItemPrice::~HXMenuItemPrice() = default;

// The background is placed here, and every shake starts from and returns to this point.
Point HXMenuItemPrice::restPoint() { return qkContentScaleFactor() == 1.0f ? Point(0.01f, 0.2f) : Point(1.45f, 0); }

bool HXMenuItemPrice::init() {
    shakeCount_ = 0;
    shakesToEnd_ = kShakesToEnd;
    shakeAmplitude_ = static_cast<int>(0.2f * HXPTMRatio);
    return true;
}

bool HXMenuItemPrice::initWithPriceInBucks(int amount) {
    init();
    amount_ = amount;
    addPriceBackgroundPosition("PriceBadge_Bucks.png", restPoint());
    addPriceLabelPricePosition("BucksPrice.png", amount, Point(1.7333f * HXPTMRatio, 1.7333f * HXPTMRatio));
    return true;
}

bool HXMenuItemPrice::initWithPriceInCoins(int amount) {
    init();
    amount_ = amount;
    inCoins_ = true;
    addPriceBackgroundPosition("PriceBadge_Gold.png", restPoint());
    addPriceLabelPricePosition("GoldPrice.png", amount, Point(1.7333f * HXPTMRatio, 1.7333f * HXPTMRatio));
    return true;
}

// The picture says it all, so there is no amount label. animated_ tells updateShake to resume the
// loop after a shake.
bool HXMenuItemPrice::initWithPriceInSpins() {
    init();
    addPriceBackgroundPosition("SPINtoWIN_badge.png", restPoint());
    animatePrice();
    animated_ = true;
    return true;
}

void HXMenuItemPrice::addPriceBackgroundPosition(const std::string& frameName, Point position) {
    priceBackground_ = QKSprite::spriteWithSpriteFrameName(frameName);
    // An empty sprite keeps the pointer non-null, so the amount still has a parent and the shake
    // still runs.
    if (!priceBackground_) priceBackground_ = make<QKSprite>();  // the engine logged the missing frame
    priceBackground_->setPosition(position);
    addChildZ(priceBackground_.get(), 2);
}

void HXMenuItemPrice::addPriceLabelPricePosition(const std::string& charMapFile, int amount, Point position) {
    const bool one = qkContentScaleFactor() == 1.0f;
    // The picture is a strip of equal cells starting at '0', so it can draw digits only: 150 takes
    // cells 1, 5 and 0. Cell size depends on the scale factor because each has its own artwork.
    priceLabel_ = QKLabelAtlas::labelWithStringCharMapFileItemWidthItemHeightStartCharMap(
        std::to_string(amount), charMapFile, one ? 9 : 16, one ? 9 : 17, '0');
    if (!priceLabel_ || !priceBackground_) return;
    priceLabel_->setAnchorPoint(Point(0.5f, 0.5f));
    priceLabel_->setPosition(position);
    // As a child of the background the amount moves along with it in a shake.
    priceBackground_->addChild(priceLabel_.get());
}

void HXMenuItemPrice::addCostumeIdent() {
    // A second call changes nothing, so the tag never carries two marks.
    if (!priceBackground_ || costumeIdent_) return;
    if (!(costumeIdent_ = QKSprite::spriteWithSpriteFrameName("dress_label.png"))) return;
    const Size bs = priceBackground_->contentSize();
    const float shift = qkContentScaleFactor() == 1.0f ? 0.25f * HXPTMRatio : 0;
    costumeIdent_->setPosition(Point(bs.width / 2 + shift, bs.height / 2));
    // The negative order draws the mark behind the background picture while still moving with it.
    priceBackground_->addChildZ(costumeIdent_.get(), -1);
}

void HXMenuItemPrice::addDiscountBadge(int percent) {
    char name[48];
    // The percentage picks the picture: 25 gives "SALE-badge_25.png". Even the longest int needs
    // only 27 of the 48 bytes.
    std::snprintf(name, sizeof name, "SALE-badge_%d.png", percent);
    if (discountBadge_) removeChildCleanup(discountBadge_.get(), true);
    discountBadge_ = QKSprite::spriteWithSpriteFrameName(name);
    // Set before the picture is checked, so the tag counts as on sale even if no badge exists for
    // that percentage.
    isOnDiscount_ = true;
    if (!discountBadge_) return;
    discountBadge_->setPosition(Point(2 * HXPTMRatio, 0.7f * HXPTMRatio));
    addChildZ(discountBadge_.get(), 5);
}

// Both parts last four seconds, the turns 1 + 2 + 1 and the pulse four times 0.5 + 0.5, and end at
// angle 0 and scale 1, so the loop repeats without a jump.
void HXMenuItemPrice::animatePrice() {
    Ptr<QKFiniteTimeAction> rotate = QKSequence::actions({QKRotateTo::actionWithDurationAngle(1, 5).get(),
                                                          QKRotateTo::actionWithDurationAngle(2, -5).get(),
                                                          QKRotateTo::actionWithDurationAngle(1, 0).get()});
    Ptr<QKFiniteTimeAction> pulse = QKSequence::actions({QKScaleTo::actionWithDurationScale(0.5f, 0.9f).get(),
                                                         QKScaleTo::actionWithDurationScale(0.5f, 1.0f).get()});
    Ptr<QKFiniteTimeAction> both =
        QKSpawn::actions({rotate.get(), QKRepeat::actionWithActionTimes(pulse.get(), 4).get()});
    Ptr<QKRepeatForever> loop = QKRepeatForever::actionWithAction(dynamic_cast<QKActionInterval*>(both.get()));
    loop->setTag(kSpinAnimationTag);
    runAction(loop.get());
}

void HXMenuItemPrice::shake() {
    // The loop is stopped wherever it happens to be; its targets are absolute, so after the shake
    // it carries on from that angle and scale.
    stopActionByTag(kSpinAnimationTag);
    if (priceBackground_) priceBackground_->setPosition(restPoint());
    shakeCount_ = 0;
    shakeDirectionMultiplier_ = static_cast<int>(-0.9f * HXPTMRatio);
    shaking_ = true;
    unschedule(schedule_selector(HXMenuItemPrice::updateShake));
    schedule(schedule_selector(HXMenuItemPrice::updateShake));
}

// Progress is copied back from the swing after each step, as the object is rebuilt on every frame.
// The multiplier is kept as an int, so its fraction is cut off each time.
void HXMenuItemPrice::updateShake(float dt) {
    if (!priceBackground_) {
        unschedule(schedule_selector(HXMenuItemPrice::updateShake));
        shaking_ = false;
        return;
    }
    HXDampedSwing swing{restPoint().x, static_cast<float>(shakeAmplitude_), static_cast<float>(shakeDirectionMultiplier_),
                        shakesToEnd_, 0.2f * HXPTMRatio, shakeCount_};
    bool done = false;
    const float x = swing.step(priceBackground_->position().x, dt, done);
    shakeCount_ = swing.count;
    shakeDirectionMultiplier_ = static_cast<int>(swing.multiplier);
    priceBackground_->setPosition(done ? restPoint() : Point(x, priceBackground_->position().y));
    if (!done) return;
    unschedule(schedule_selector(HXMenuItemPrice::updateShake));
    shaking_ = false;
    // The loop resumes only here, once the shake has ended, and only for a tag that had one.
    if (animated_) animatePrice();
}

void HXMenuItemPrice::showDiscountAppearAfterDelay(float seconds) {
    if (!discountBadge_) return;
    // Ends an earlier appearance or endless swing, which would otherwise fight over the same scale
    // and angle. Scale 0 then hides the badge during the delay.
    discountBadge_->stopAllActions();
    discountBadge_->setScale(0);
    discountBadge_->setRotation(75);
    Ptr<QKFiniteTimeAction> pop = QKSpawn::actions(
        {QKEaseElasticOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.5f, 1.0f).get()).get(),
         QKEaseElasticOut::actionWithAction(QKRotateTo::actionWithDurationAngle(0.5f, 0).get()).get()});
    // The callback comes last in the sequence, so the endless motion starts only after the badge
    // has reached full size and angle 0.
    discountBadge_->runAction(
        QKSequence::actions({QKDelayTime::actionWithDuration(seconds).get(), pop.get(),
                             QKCallFunc::actionWithTargetSelector(
                                 this, callfunc_selector(HXMenuItemPrice::showDiscountPresentAnimation))
                                 .get()})
            .get());
}

void HXMenuItemPrice::showDiscountPresentAnimation() {
    // At scale factor 1 the badge stays still after popping up.
    if (!discountBadge_ || qkContentScaleFactor() == 1.0f) return;
    Ptr<QKFiniteTimeAction> swing = QKSequence::actions(
        {QKRotateTo::actionWithDurationAngle(2, 10).get(), QKRotateTo::actionWithDurationAngle(2, -10).get()});
    Ptr<QKFiniteTimeAction> pulse = QKSequence::actions(
        {QKScaleTo::actionWithDurationScale(0.4f, 0.9f).get(), QKScaleTo::actionWithDurationScale(0.4f, 1.0f).get()});
    // Swing and pulse repeat separately because their periods differ, 4 and 0.8 seconds. Counted
    // repeats are used since a spawn is put together from finite actions.
    discountBadge_->runAction(QKSpawn::actions({QKRepeat::actionWithActionTimes(swing.get(), kDiscountBadgeForever).get(),
                                                QKRepeat::actionWithActionTimes(pulse.get(), kDiscountBadgeForever).get()})
                                  .get());
}
