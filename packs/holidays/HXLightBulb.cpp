/*
 * Drives a pair of sprites, bulb and glow, from a single power value. Setters store the power and
 * clear colorIsClear_; update then turns it into an opacity for the glow, so an unchanged power
 * costs no write. In sine mode update computes the power itself from a base, an amplitude and the
 * accumulated time. Placement and actions go to both sprites, and each of them may be missing.
 */
#include "packs/holidays/HXLightBulb.h"

#include <algorithm>
#include <cmath>

#include "core/HXBatchNodeCache.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "platform/Log.h"
#include "platform/Clock.h"

namespace {
// Both tables are indexed by the same colour number, so their order must stay in step.
constexpr const char* kGlowFrames[HXLightBulb::kColorCount] = {"Light_BLUE.png", "Light_GREEN.png", "Light_RED.png",
                                                               "Light_YELLOW.png"};
constexpr const char* kBulbFrames[HXLightBulb::kColorCount] = {"LCD_BLUE_AUR.png", "LCD_GREEN_AUR.png", "LCD_RED_AUR.png",
                                                               "LCD_YELLOW_AUR.png"};
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

// Wraps an index past the end, so 5 gives green, whereas makeSprites refuses it.
const char* HXLightBulb::glowFrameName(unsigned color) { return kGlowFrames[color % kColorCount]; }
const char* HXLightBulb::bulbFrameName(unsigned color) { return kBulbFrames[color % kColorCount]; }
// The mask yields 0 to 3, which fits only while kColorCount is 4.
unsigned HXLightBulb::randomColor() { return Random::next32() & 3u; }

HXLightBulb::~HXLightBulb() {
    if (bulb_) bulb_->removeFromParentAndCleanup(true);
    if (light_) light_->removeFromParentAndCleanup(true);
}

bool HXLightBulb::makeSprites(unsigned color, QKNode* batchNode) {
    if (color >= kColorCount) {
        QKLog("HXLightBulb: no colour %u", color);
        return false;
    }
    color_ = color;
    light_ = QKSprite::spriteWithSpriteFrameName(kGlowFrames[color]);
    if (batchNode) {
        HXBatchNodeCache* cache = HXBatchNodeCache::sharedBatchNodeCache();
        bulb_ = cache ? cache->createSpriteWithFrame(kBulbFrames[color]) : nullptr;
        // Sprites in a batch are drawn with the batch's blending, so only the free glow below sets
        // its own.
        if (light_) batchNode->addChildZ(light_.get(), kBatchGlowZ);
    } else {
        bulb_ = QKSprite::spriteWithSpriteFrameName(kBulbFrames[color]);
        if (light_) light_->setBlendType(QKBlendAdditive);
    }
    // A missing frame is logged but is no failure: the result stays true, and later calls skip the
    // null sprite.
    if (!bulb_ || !light_) QKLog("HXLightBulb: the frames of colour %u are missing; the light shows what it has", color);
    // The anchor lies 1/32 of the height outside the frame, so the bulb turns about a point just
    // beyond its end.
    if (bulb_) bulb_->setAnchorPoint(Point(0.5f, -0.03125f));
    if (light_) light_->setAnchorPoint(Point(0.48f, 0.4f));
    return true;
}

bool HXLightBulb::initWithColor3B(unsigned color) { return makeSprites(color, nullptr); }
bool HXLightBulb::initWithColor3BWithBatchNode(unsigned color, QKNode* node) { return makeSprites(color, node); }
bool HXLightBulb::initWithRandomColorRGB() { return initWithColor3B(randomColor()); }
bool HXLightBulb::initWithRandomColorRGBwithBatchNode(QKNode* node) { return initWithColor3BWithBatchNode(randomColor(), node); }

Ptr<HXLightBulb> HXLightBulb::lightBulbWithRandomColor() {
    auto b = make<HXLightBulb>();
    return b->initWithRandomColorRGB() ? b : nullptr;
}

Ptr<HXLightBulb> HXLightBulb::lightBulbWithRandomColorwithBatchNode(QKNode* node) {
    auto b = make<HXLightBulb>();
    return b->initWithRandomColorRGBwithBatchNode(node) ? b : nullptr;
}

void HXLightBulb::update(float dt) {
    // A switched-off bulb doesn't advance its sine time, so it resumes at the same phase.
    if (!isOn_) return;
    if (sinMode_) {
        sinTime_ += dt;
        // For a range of -1 to 1 at 0.5 Hz, a time of 0.5 s gives pi / 2, hence power 1 and
        // opacity 255.
        const double arg = static_cast<double>(sinFrequency_) * kTwoPi * static_cast<double>(sinTime_);
        setPower(sinBase_ + std::sin(static_cast<float>(arg)) * sinAmplitude_);
    }
    if (!colorIsClear_) {
        const float o = (power_ + 1.0f) * 0.5f * 255.0f;
        // Power 0 gives 127.5, cut to 127. The float is clamped before the cast because converting
        // an out-of-range float to int is undefined; NaN and infinity become 0.
        const int opacity = std::clamp(static_cast<int>(std::isfinite(o) ? std::clamp(o, -1.0f, 256.0f) : 0.0f), 0, 255);
        if (light_) light_->setOpacity(static_cast<uint8_t>(opacity));
        ++opacityWrites_;
        colorIsClear_ = true;
    }
}

void HXLightBulb::setIsOn(bool on) {
    isOn_ = on;
    if (!on) {
        power_ = -1;
        // Written at once, since update returns early for a bulb that is off. After switching on
        // again the power is still -1, so the glow stays dark until a power is set or the sine
        // runs.
        if (light_) light_->setOpacity(0);
    }
    colorIsClear_ = false;
}

void HXLightBulb::setPower(float power) {
    power_ = power;
    colorIsClear_ = false;
}

void HXLightBulb::setSinMax(float x) {
    // The other end is read before base and amplitude change, as it is derived from them. From
    // 0..0, a maximum of 1 gives base 0.5 and amplitude 0.5; a minimum of -1 then gives base 0 and
    // amplitude 1.
    const float lo = sinMin();
    if (x < lo) {
        sinBase_ = x;
        sinAmplitude_ = 0;
    } else {
        sinBase_ = (x + lo) / 2;
        sinAmplitude_ = (x - lo) / 2;
    }
}

void HXLightBulb::setSinMin(float x) {
    const float hi = sinMax();
    // A minimum above the maximum collapses the range to that value: 2 on a range of 0..1 leaves
    // 2..2. The order of the two setters therefore matters when a range moves.
    if (x > hi) {
        sinBase_ = x;
        sinAmplitude_ = 0;
    } else {
        sinBase_ = (x + hi) / 2;
        sinAmplitude_ = (hi - x) / 2;
    }
}

void HXLightBulb::setPosition(Point p) {
    if (bulb_) bulb_->setPosition(p);
    if (light_) light_->setPosition(p);
}

void HXLightBulb::setRotation(float degrees) {
    if (bulb_) bulb_->setRotation(degrees);
    if (light_) light_->setRotation(degrees);
}

void HXLightBulb::addToNode(QKNode* node, int z) {
    if (!node) return;
    Ptr<HXLightBulb> keep(this);
    for (QKSprite* s : {light_.get(), bulb_.get()}) {
        if (!s) continue;
        // Holds the sprite while it has no parent. Removing it without cleanup keeps its running
        // actions.
        Ptr<QKSprite> hold(s);
        s->removeFromParentAndCleanup(false);
        node->addChildZ(s, z);
    }
}

void HXLightBulb::runActionOnSprites(QKFiniteTimeAction* action) {
    if (!action) return;
    if (bulb_) bulb_->runAction(action);
    // An action instance keeps track of one target, so the glow needs its own copy.
    if (light_) light_->runAction(action->copy().get());
}
