/*
 * Counts the charges still waiting, places the plunger and turns a press into readiness flags on
 * the charges. The press itself blows nothing up: each charge sees its flag in its own update and
 * schedules its blast, while the lever's sequence plays independently.
 */
#include "items/weapons/HXTNTButton.h"

#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "items/weapons/HXTNT.h"
#include "items/weapons/HXTNTController.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTNTButton, QKLayer);

Ptr<HXTNTButton> HXTNTButton::button() {
    auto b = make<HXTNTButton>();
    b->init();
    return b;
}

bool HXTNTButton::init() { return initWithFramesMarginZTag("TNT1.png", "TNT2.png", kMargin, kZ, kQKNodeTagInvalid); }

// A quarter of the box's width left of the window's right edge: a box 80 wide gives the width
// minus 20.
float HXTNTButton::shownX() const {
    return windowSize_.width - 0.25f * (boxSprite_ ? boxSprite_->contentSize().width : 0);
}

bool HXTNTButton::isOwnController(const HXGameItemController* c) const {
    return dynamic_cast<const HXTNTController*>(c) != nullptr;
}

// Goes by the body's kind first, so objects without a body or record are skipped. A charge already
// set drops out of the count before it has burst.
int HXTNTButton::countReadyCharges() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return 0;
    int n = 0;
    for (const auto& o : registry->gameObjects()) {
        const GameObjectData* d = o->objBody() ? HXBodyData(o->objBody()) : nullptr;
        if (!d || d->kind != HXTNT::kBodyKind) continue;
        const auto* tnt = dynamic_cast<const HXTNT*>(o.get());
        if (tnt && tnt->isReadyToExplodeFromButton()) continue;
        ++n;
    }
    return n;
}

// The lever follows the box in x only. Its y is left alone because the press sequence is moving
// it.
void HXTNTButton::update(float dt) {
    if (boxSprite_ && leverSprite_)
        leverSprite_->setPosition(
            Point(boxSprite_->position().x - leverSprite_->contentSize().width / 1.8f, leverSprite_->position().y));
    HXDetonatorButton::update(dt);
}

void HXTNTButton::explodeTnt() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return;
    for (const auto& o : registry->getObjectsMemberOfClass("HXTNT"))
        if (auto* tnt = dynamic_cast<HXTNT*>(o.get())) tnt->setIsReadyToExplodeFromButton(true);
}

void HXTNTButton::pressExlosionButton() {
    if (boxIsMoving()) return;
    explosionButtonPressed_ = true;
    explodeTnt();
    if (!leverSprite_) return;
    // Taken before the move, so the lever returns to exactly this height.
    const Point up = leverSprite_->position();
    const Point down(up.x, up.y - kLeverTravel * qkContentScaleFactor());
    // Touch closes first and reopens last, after both 0.15 s moves and the hiding.
    leverSprite_->runAction(QKSequence::actions({
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXDetonatorButton::closeTouch)).get(),
        QKMoveTo::actionWithDurationPosition(0.15f, down).get(),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXDetonatorButton::playSound)).get(),
        QKMoveTo::actionWithDurationPosition(0.15f, up).get(),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXDetonatorButton::hideExplosionButton)).get(),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXDetonatorButton::openTouch)).get(),
    }).get());
}
