/*
 * Builds a background with hanging parts and moves them every frame. The initialiser turns a parts
 * table into sprites, giving each sprite one oscillator for skew and one for vertical scale.
 * update then feeds them random kicks from the change in tilt, and shifts the resting skew by the
 * tilt itself. The previous tilt sample is the state that links one frame to the next.
 */
#include "packs/independence/HXFonIndDay.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXFonIndDay, HXFon);

namespace {
// The table stores plain function pointers, so a position is looked up when a part is built and
// not when the static table is first filled.
Point leftCurtain() { return HXFon::positionForDecorationFrame("Curtain_LEFT.png"); }
Point rightCurtain() { return HXFon::positionForDecorationFrame("Curtain_RIGHT.png"); }
Point pennants() { return HXFon::positionForDecorationFrame("Pennants.png"); }
Point topCurtain() { return HXFon::positionForDecorationFrame("Curtain_TOP.png"); }
}  // namespace

const std::vector<sFonIndDayPart>& HXFonIndDay::indDayParts() {
    static const std::vector<sFonIndDayPart> parts = {
        {"Curtain_LEFT.png", leftCurtain, {0, 5, 0.2f, 0.3f, 0.3f}, {1, 0.015f, 0.2f, 0.3f, 0.3f}},
        {"Curtain_RIGHT.png", rightCurtain, {0, 5, 0.2f, 0.3f, 0.3f}, {1, 0.015f, 0.2f, 0.3f, 0.3f}},
        {"Pennants.png", pennants, {0, 8, 0.2f, 0.3f, 0.3f}, {1, 0.035f, 0.2f, 0.3f, 0.3f}},
        {"Curtain_TOP.png", topCurtain, {0, 20, 0.2f, 0.3f, 0.3f}, {1, 0.035f, 0.2f, 0.3f, 0.3f}},
    };
    return parts;
}

HXFonIndDay::HXFonIndDay() {
    // Virtual calls made from this constructor reach this class's own versions, so a subclass that
    // overrides partsAnchorPoint has to start from the NoParts constructor and call the
    // initialiser itself.
    initWithMainColorNoMoneyColorMainSpriteFramePartsParameters(qkColor3B{0, 0, 0}, qkColor3B{255, 255, 255}, kFrame,
                                                                indDayParts());
}

HXFonIndDay::~HXFonIndDay() { unscheduleUpdate(); }

bool HXFonIndDay::initWithMainColorNoMoneyColorMainSpriteFramePartsParameters(qkColor3B mainColor,
                                                                             qkColor3B noMoneyColor,
                                                                             const std::string& frameName,
                                                                             const std::vector<sFonIndDayPart>& parts) {
    const bool pictured = initWithMainColorNoMoneyColorMainSpriteFrame(mainColor, noMoneyColor, frameName);
    if (pictured) holesCarrier_ = fonSprite();
    else {
        holesCarrier_ = QKNode::node();
        if (QKDirector::hasDirector()) holesCarrier_->setPosition(QKDirector::sharedDirector()->winCenter());
        addChild(holesCarrier_.get());
    }
    // A part whose frame is missing is logged and skipped. Sprites and frame names are pushed
    // together, so their indices match each other but may not match the table.
    for (const sFonIndDayPart& part : parts) {
        Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(part.frameName);
        if (!sprite) {
            qkLogMissingResource(part.frameName);
            continue;
        }
        sprite->setPosition(part.positionFunction ? part.positionFunction() : Point());
        sprite->setAnchorPoint(partsAnchorPoint());
        addChild(sprite.get());
        parts_.push_back(sprite);
        partFrames_.push_back(part.frameName);
        auto skew = HXPropertyOccilator::propertyOccilatorWithTargetSetterSelector(
            sprite.get(), floatsetter_selector(QKNode::setSkewX));
        skew->setParameters(part.skewParameters);
        // The skew oscillator goes into both lists because tilt moves skew alone, while kicks and
        // time steps go to both kinds.
        skewOccilators_.push_back(skew);
        allOccilators_.push_back(skew);
        auto scale = HXPropertyOccilator::propertyOccilatorWithTargetSetterSelector(
            sprite.get(), floatsetter_selector(QKNode::setScaleY));
        scale->setParameters(part.scaleParameters);
        allOccilators_.push_back(scale);
    }
    scheduleUpdate();
    return pictured;
}

void HXFonIndDay::update(float dt) {
    Point accel;
    float g = 1;
    // No sample yet: the device counts as lying still.
    if (!lastTilt(accel, g)) accel = prevAccel_;
    const float s = std::hypot(accel.x - prevAccel_.x, accel.y - prevAccel_.y);
    const float step = std::min(dt, kMaxStep);
    if (step > 0) {
        // The kick is the shake rate plus a small idle term. With a step of 0.02 and a tilt change
        // of 0.1 it is 0.1 / 0.02 * 0.002 + 0.02 * 0.1 = 0.012. The test above keeps a zero step
        // out of the division.
        const float k = std::fabs(s / step * kShakeImpulseFactor + step * idleImpulse());
        for (const auto& o : allOccilators_) {
            o->setImpulse(o->impulse() + k * Random::unit());
            o->update(step);
        }
    }
    if (applyGravity()) {
        // Leaning moves the resting skew and reduces the swing by the same share: a lean of 0.25
        // on an amplitude of 5 gives a base of 1.25 and a factor of 0.75.
        const float lean = accel.y * g;
        for (const auto& o : skewOccilators_) {
            o->setTargetBaseValue(lean * o->amplitude());
            o->setAmplitudeFactor(1 - std::fabs(lean));
        }
    }
    prevAccel_ = accel;
}

QKNode* HXFonIndDay::getSpriteForBulletPos(Point) { return holesCarrier_.get(); }

void HXFonIndDay::addToDump(nlohmann::json& j) const {
    nlohmann::json parts = nlohmann::json::array();
    for (size_t i = 0; i < parts_.size(); ++i) {
        const QKSprite* p = parts_[i].get();
        parts.push_back({{"frame", partFrames_[i]},
                         {"skewX", p->skewX()},
                         {"scaleY", p->scaleY()},
                         {"position", {p->position().x, p->position().y}}});
    }
    j["parts"] = parts;
}
