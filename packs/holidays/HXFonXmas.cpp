/*
 * Stacks the scene over the base background: the moon's pivot at depth 0, smoke at 2 and the roof
 * at 3. The constructor does the whole set-up, including an endless swing of the pivot that
 * carries the moon along its arc. After that, update only feeds the device's tilt into the smoke.
 * A missing picture or particle file is logged and its part left out, while the rest still works.
 */
#include "packs/holidays/HXFonXmas.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/QKAction.h"
#include "engine/QKActionInterval.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "ui/HXMiniHelp.h"

GRUMBO_REGISTER_CLASS(HXFonXmas, HXFon);

HXFonXmas::Layout HXFonXmas::layoutForDevice(DeviceClass device) {
    switch (device) {
    case kScale1: return {Point(288, 120), 80, 400, 300, 300};
    case kTablet: return {Point(610, 240), 160, 864, 720, 730};
    case kPhone4Inch: return {Point(665, 235), 160, 976, 600, 700};
    case kPhone: break;
    }
    // Plain phones and any value not listed above share this layout.
    return {Point(580, 235), 160, 800, 600, 600};
}

float HXFonXmas::maxMoonAngleForLayout(const Layout& l) {
    // Half the path's width over the arc's radius is the sine of the swing. For the plain phone,
    // (800 - 160) / 2 / 600 = 0.533, about 32 degrees. The clamp keeps asin in its domain if a
    // path is wider than its arc allows.
    const float s = std::clamp((l.E - l.R) / 2 / l.D, -1.0f, 1.0f);
    return std::asin(s) * 57.29578f;
}

HXFonXmas::HXFonXmas() {
    initWithMainColorNoMoneyColorMainSpriteFrameScene(qkColor3B{255, 255, 255}, qkColor3B{255, 255, 255}, kFrame);
}

HXFonXmas::~HXFonXmas() { unscheduleUpdate(); }

bool HXFonXmas::initWithMainColorNoMoneyColorMainSpriteFrameScene(qkColor3B mainColor, qkColor3B noMoneyColor,
                                                                  const std::string& frameName) {
    // The result is kept for the return value; the other layers are built whether or not the
    // picture loaded.
    const bool pictured = initWithMainColorNoMoneyColorMainSpriteFrame(mainColor, noMoneyColor, frameName);
    const Layout l = layoutForDevice(deviceClass());
    smoke_ = QKParticleSystem::systemWithFile(kSmokeFile);
    if (smoke_) {
        smoke_->resetSystem();
        smoke_->setPosition(l.smoke);
        addChildZ(smoke_.get(), 2);
    } else {
        qkLogMissingResource(kSmokeFile);
    }
    roof_ = QKSprite::spriteWithSpriteFrameName(kRoofFrame);
    if (roof_) {
        roof_->setAnchorPoint(Point(0, 0));
        roof_->setPosition(Point(0, 0));
        addChildZ(roof_.get(), 3);
    } else {
        qkLogMissingResource(kRoofFrame);
    }
    moonAnchor_ = QKNode::node();
    // The pivot lies midway between the ends and one radius below the path's top: (480, 0) for the
    // plain phone, and on the tablet 10 below the window's lower edge, as 720 - 730 = -10.
    moonAnchor_->setPosition(Point((l.R + l.E) / 2, l.T - l.D));
    moon_ = QKSprite::spriteWithSpriteFrameName(kMoonFrame);
    if (moon_) {
        // One radius straight above the pivot, so the moon is at height T when the rotation is 0
        // and lower towards both ends.
        moon_->setPosition(Point(0, l.D));
        moonAnchor_->addChild(moon_.get());
    } else {
        qkLogMissingResource(kMoonFrame);
    }
    addChildZ(moonAnchor_.get(), 0);
    maxMoonAngle_ = maxMoonAngleForLayout(l);
    minMoonAngle_ = -maxMoonAngle_;
    // Must match the angle at which the sequence ends, or the moon would jump or cross at another
    // speed on its first pass.
    moonAnchor_->setRotation(maxMoonAngle_);
    auto swing = QKSequence::actionOneTwo(QKRotateTo::actionWithDurationAngle(kMoonSwingTime, minMoonAngle_).get(),
                                          QKRotateTo::actionWithDurationAngle(kMoonSwingTime, maxMoonAngle_).get());
    moonAnchor_->runAction(QKRepeatForever::actionWithAction(swing.get()).get());
    HXMiniHelp::sharedHelp()->changeMessageColor(qkColor3B{255, 255, 255});
    scheduleUpdate();
    setBarretHolesCanBePlaced(false);
    return pictured;
}

void HXFonXmas::update(float) {
    if (!smoke_) return;
    Point accel;  // no sample yet: the device is level
    float g = 1;
    lastTilt(accel, g);
    // Only the sideways part is replaced; the vertical pull stays as it was. A tilt of 0.5 with g
    // = 1 gives 100, and a level device gives 0.
    smoke_->setGravity(Point(accel.y * g * kSmokeDrift, smoke_->gravity().y));
}

void HXFonXmas::addToDump(nlohmann::json& j) const {
    j["moon"] = {{"angle", moonAnchor_ ? moonAnchor_->rotation() : 0},
                 {"min", minMoonAngle_},
                 {"max", maxMoonAngle_},
                 {"pivot", {moonAnchor_ ? moonAnchor_->position().x : 0, moonAnchor_ ? moonAnchor_->position().y : 0}},
                 {"shown", moon_ != nullptr}};
    if (smoke_)
        j["smoke"] = {{"gravity", {smoke_->gravity().x, smoke_->gravity().y}},
                      {"position", {smoke_->position().x, smoke_->position().y}},
                      {"active", smoke_->active()}};
    j["roof"] = roof_ != nullptr;
}
