/*
 * Makes a centred row of page dots and marks the current page by swapping sprite frames.
 * Initialisation creates the dots unlit, lights the first and then places them; currentDesctop_
 * remembers which dot has to go dark at the next change.
 */
#include "ui/HXMenuDots.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "ui/HXTabBarNode.h"

namespace {
constexpr const char* kDotOff = "NP_Dot_Off.png";
constexpr const char* kDotOn = "NP_Dot_On.png";
}  // namespace

Ptr<HXMenuDots> HXMenuDots::dotsWithDesctopCount(int count) {
    Ptr<HXMenuDots> dots = make<HXMenuDots>();
    if (!dots->initWithDesctopCount(count)) return nullptr;
    return dots;
}

bool HXMenuDots::initWithDesctopCount(int count) {
    for (int i = 0; i < count; ++i) {
        Ptr<QKSprite> dot = HXTabBarNode::frameSprite(kDotOff);
        addChild(dot.get());
        dots_.push_back(dot);
    }
    currentDesctop_ = 0;
    setDesctop(0);
    positionDots();
    return true;
}

int HXMenuDots::dotsStep() {
    const bool tablet = QKDevice::currentDevice()->isIPad();
    // The cast drops the fraction: a ratio of 32 gives 17 on a tablet and 19 elsewhere.
    return static_cast<int>(HXPTMRatio * (tablet ? 0.56f : 0.6f));
}

void HXMenuDots::positionDots() {
    const int step = dotsStep();
    const int n = static_cast<int>(dots_.size());
    // The row is symmetric about x = 0: three dots with a step of 19 stand at -38, 0 and 38.
    for (int i = 0; i < n; ++i)
        dots_[static_cast<size_t>(i)]->setPosition(Point(static_cast<float>(-step * (n - 1) + 2 * step * i), 0));
}

void HXMenuDots::setDesctop(int k) {
    const int n = static_cast<int>(dots_.size());
    // This also covers an empty row, where even index 0 is outside.
    if (k < 0 || k >= n) return;
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    // The old dot goes dark before the new one is lit, so choosing the current page again leaves
    // it lit.
    if (currentDesctop_ >= 0 && currentDesctop_ < n) {
        if (QKSpriteFrame* off = frames->spriteFrameByName(kDotOff))
            dots_[static_cast<size_t>(currentDesctop_)]->setDisplayFrame(off);
    }
    currentDesctop_ = k;
    if (QKSpriteFrame* on = frames->spriteFrameByName(kDotOn)) dots_[static_cast<size_t>(k)]->setDisplayFrame(on);
}
