/*
 * Supplies the claymore's share of the starter box: its frame, its resting place, the count of
 * charges and the firing itself, while the base class slides the box and takes the touches. A
 * press only starts a timer; when it runs out, explodeTnt sends explodeRequest to the claymores in
 * the registry.
 */
#include "items/weapons/HXClaymoreM18Button.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "items/weapons/HXClaymoreM18.h"
#include "items/weapons/HXClaymoreM18Controller.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXClaymoreM18Button, QKLayer);

Ptr<HXClaymoreM18Button> HXClaymoreM18Button::button() {
    auto b = make<HXClaymoreM18Button>();
    b->init();
    return b;
}

bool HXClaymoreM18Button::init() { return initWithFramesMarginZTag("Claymorestarter.png", "", kMargin, kZ, kTag); }

float HXClaymoreM18Button::shownX() const {
    // With a box 100 wide the centre rests 36 left of the right edge, so the outer 14 stay off the
    // screen.
    return windowSize_.width - (boxSprite_ ? boxSprite_->contentSize().width : 0) / 2.5f + 4;
}

bool HXClaymoreM18Button::isOwnController(const HXGameItemController* c) const {
    return dynamic_cast<const HXClaymoreM18Controller*>(c) != nullptr;
}

int HXClaymoreM18Button::countCharges() const {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    return registry ? static_cast<int>(registry->getObjectsMemberOfClass("HXClaymoreM18").size()) : 0;
}

void HXClaymoreM18Button::pressExlosionButton() {
    if (boxIsMoving()) return;
    // Until explodeTnt clears this flag, further taps are refused and the base class does not hide
    // the box.
    explosionButtonPressed_ = true;
    closeTouch();
    playSound();
    openTouch();
    scheduleInterval(schedule_selector(HXClaymoreM18Button::explodeTntAfterDelay), kFireDelay);
}

void HXClaymoreM18Button::explodeTnt() {
    Ptr<HXClaymoreM18Button> keep(this);
    // The timer would repeat every 0.4 s, so its first run removes it.
    unschedule(schedule_selector(HXClaymoreM18Button::explodeTntAfterDelay));
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& o : registry->getObjectsMemberOfClass("HXClaymoreM18"))
            if (auto* claymore = dynamic_cast<HXClaymoreM18*>(o.get())) claymore->explodeRequest();
    explosionButtonPressed_ = false;
}
