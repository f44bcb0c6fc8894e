#include "economy/HXAnimationManager.h"

#include "core/HXGameScene.h"
#include "engine/NSObjectScheduling.h"
#include "platform/Log.h"

namespace {
Ptr<HXAnimationManager> gManager;
constexpr float kBannerTime = 3.0f;
}  // namespace

HXAnimationManager* HXAnimationManager::sharedManager() {
    if (!gManager) gManager = make<HXAnimationManager>();
    return gManager.get();
}

void HXAnimationManager::purgeSharedManager() { gManager = nullptr; }

void HXAnimationManager::addAnimationForReachedAchievement(Dictionary* achievement) {
    if (!achievement) return;
    queue_.emplace_back(achievement);
    if (!showing_) showNext();
}

void HXAnimationManager::showNext() {
    if (shown_ >= queue_.size()) {
        showing_ = false;
        return;
    }
    showing_ = true;
    const Dictionary* a = queue_[shown_].get();
    QKLog("achievement reached: %s", a->stringValueForKeyDefaultValue("title", a->stringValueForKeyDefaultValue("id", "")).c_str());
    ++shown_;
    if (!runSelectorAfterDelay(this, callfunc_selector(HXAnimationManager::bannerDone), kBannerTime)) showing_ = false;
}

void HXAnimationManager::bannerDone() { showNext(); }
