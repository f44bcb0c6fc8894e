/*
 * Fires the super fireworks found in the registry, in two steps: a press schedules the shot, and
 * explodeTnt() then collects the set, pays for it and starts it. No list is kept between the two,
 * so the set is the one that exists when the delay ends.
 */
#include "packs/independence/HXINDSuperFireworksButton.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionReports.h"
#include "packs/independence/HXINDSuperFirework.h"
#include "packs/independence/HXINDSuperFireworkController.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXINDSuperFireworksButton, QKLayer);

namespace {
// The registry's super superFireworks (of that class exactly) with a body, in registry order.
std::vector<HXINDSuperFirework*> superFireworks(bool attachedOnly, bool stateZeroOnly) {
    std::vector<HXINDSuperFirework*> out;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return out;
    for (const auto& o : registry->getObjectsMemberOfClass("HXINDSuperFirework")) {
        auto* f = dynamic_cast<HXINDSuperFirework*>(o.get());
        // Without a body there is nothing to launch, so such a firework is neither counted nor
        // fired.
        if (!f || !f->objBody()) continue;
        if (attachedOnly && !f->attachedBody()) continue;
        if (stateZeroOnly && f->getCurrentState() != 0) continue;
        out.push_back(f);
    }
    return out;
}
}  // namespace

Ptr<HXINDSuperFireworksButton> HXINDSuperFireworksButton::button() {
    auto b = make<HXINDSuperFireworksButton>();
    b->init();
    return b;
}

bool HXINDSuperFireworksButton::init() { return initWithFramesMarginZTag("Canon_button.png", "", kMargin, kZ, kTag); }

// Leaves a little under half of the box on screen if x is its centre: a window 480 wide and a box
// 100 wide give 480 - 40 + 4 = 444.
float HXINDSuperFireworksButton::shownX() const {
    return windowSize_.width - 0.4f * (boxSprite_ ? boxSprite_->contentSize().width : 0) + 4;
}

bool HXINDSuperFireworksButton::isOwnController(const HXGameItemController* c) const {
    return dynamic_cast<const HXINDSuperFireworkController*>(c) != nullptr;
}

// Counts attached fireworks in any state, while explodeTnt() takes those in state 0, attached or
// not.
int HXINDSuperFireworksButton::countCharges() const { return static_cast<int>(superFireworks(true, false).size()); }

void HXINDSuperFireworksButton::pressExlosionButton() {
    // A press while the box is sliding is dropped and schedules nothing.
    if (boxIsMoving()) return;
    explosionButtonPressed_ = true;
    closeTouch();
    playSound();
    openTouch();
    scheduleInterval(schedule_selector(HXINDSuperFireworksButton::explodeTntAfterDelay), kFireDelay);
}

void HXINDSuperFireworksButton::explodeTnt() {
    Ptr<HXINDSuperFireworksButton> keep(this);
    // The schedule repeats every 0.4 s until removed, so this makes it a single shot.
    unschedule(schedule_selector(HXINDSuperFireworksButton::explodeTntAfterDelay));
    const std::vector<HXINDSuperFirework*> set = superFireworks(false, true);
    if (!set.empty()) {
        ++presses_;
        // The set pays at the grade of its first firework.
        if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
            stats->addMoneyWithLevel(payoutForCount(set.size()), HXGradeLevelForDefinitionName(set.front()->objectDefinitionName()));
        // The flags go up on the whole set before the first start, so no firework starts while
        // another still lacks its flag. A lone one keeps its flag as it was.
        if (set.size() >= 2)
            for (HXINDSuperFirework* f : set) f->setNeedDestroyJoints(true);
        for (HXINDSuperFirework* f : set) f->startSolo();
    }
    explosionButtonPressed_ = false;
}
