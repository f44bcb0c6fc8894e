/*
 * Slides a rail into view, hangs a random rocket on it and fires that rocket on demand. At most
 * one rocket waits at a time; the rail owns it as a child, while currentRocket_ only watches it.
 * initWithPos must come first, as it makes the rail that install and load work on.
 */
#include "packs/independence/HX4thJulyFireWorkGun.h"

#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "platform/Clock.h"
#include "platform/Log.h"

const std::vector<std::string>& HX4thJulyFireWorkGun::rocketImages() {
    static const std::vector<std::string> images = {"Fireworks_1.png", "Fireworks_2.png", "Fireworks_3.png"};
    return images;
}

bool HX4thJulyFireWorkGun::initWithPos(Point p) {
    if (!HX4thJulyGun::initWithPos(p)) return false;
    railSprite_ = hiddenSprite(kRailFrame, p);
    return true;
}

void HX4thJulyFireWorkGun::install() {
    if (railSprite_)
        runInstallAction(railSprite_.get(),
                         QKEaseBackOut::actionWithAction(QKMoveTo::actionWithDurationPosition(0.2f, initPos_).get()).get());
}

void HX4thJulyFireWorkGun::load() {
    if (currentRocket() || !railSprite_) return;
    const std::string& image = rocketImages()[Random::next32() % rocketImages().size()];
    auto rocket = make<HX4thJulyFireWorkRocket>();
    if (!rocket->initWithSpriteFrameName(image)) {
        qkLogMissingResource(image);
        return;
    }
    // The anchor is the tail, and the turn of -90 degrees points the image upwards, so its width
    // is now its height.
    rocket->setAnchorPoint(Point(0, 0.5f));
    rocket->setRotation(-90);
    const Point a(railSprite_->contentSize().width * railSprite_->anchorPoint().x,
                  railSprite_->contentSize().height * railSprite_->anchorPoint().y);
    // Starts one rocket length below the rail's anchor: with the anchor at y 0 and a 60 point
    // rocket, at -60.
    rocket->setPosition(Point(a.x, a.y - rocket->contentSize().width));
    railSprite_->addChild(rocket.get());
    runInstallAction(rocket.get(), QKEaseBackOut::actionWithAction(
                                       QKMoveTo::actionWithDurationPosition(0.3f, Point(a.x, a.y - 0.8f * HXPTMRatio)).get())
                                       .get());
    currentRocket_ = rocket;
}

void HX4thJulyFireWorkGun::shoot() {
    Ptr<HX4thJulyFireWorkRocket> rocket = currentRocket_.lock();
    if (!rocket) return;
    ++shots_;
    rocket->shoot();
    // Forgetting the rocket lets load hang the next one.
    currentRocket_ = nullptr;
}

void HX4thJulyFireWorkGun::shootAndLoad() {
    shoot();
    runSelectorAfterDelay(this, callfunc_selector(HX4thJulyFireWorkGun::load), kReload);
}

void HX4thJulyFireWorkGun::deinstall() {
    removeSprite(railSprite_.get());
    currentRocket_ = nullptr;
    NSObjectScheduling::stopAllActions(this);
    // Without a rail, a late load returns at once.
    railSprite_ = nullptr;
}
