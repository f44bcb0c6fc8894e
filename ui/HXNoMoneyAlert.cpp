#include "ui/HXNoMoneyAlert.h"

#include "engine/NSObjectScheduling.h"
#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"
#include "ui/HXMenuLayer.h"

GRUMBO_REGISTER_CLASS(HXNoMoneyAlert, HXAlertView);

namespace {
WeakPtr<HXNoMoneyAlert> gLast;
constexpr int kNoMoneyZ = 502;
}  // namespace

HXNoMoneyAlert::HXNoMoneyAlert() = default;

HXNoMoneyAlert* HXNoMoneyAlert::lastAlert() { return gLast.lock().get(); }

bool HXNoMoneyAlert::initWithBucksCount(int missing) { return initWithCount(missing, false); }
bool HXNoMoneyAlert::initWithCoinsCount(int missing) { return initWithCount(missing, true); }

bool HXNoMoneyAlert::initWithCount(int missing, bool coins) {
    missing_ = missing;
    coins_ = coins;
    const char* name = coins ? kCoinsAlertName : kBucksAlertName;
    Dictionary* alerts = QKFileCache::sharedFileCache()->dictionaryWithFile(kAlertsFile);
    initWithNameDictionary(name, alerts ? alerts->objectForKey(name).dictionary() : nullptr);
    gLast = this;
    // The caller only makes the pop-up; it shows itself a moment later.
    runSelectorAfterDelay(this, callfunc_selector(HXNoMoneyAlert::showSelf), 0.1f);
    return true;
}

void HXNoMoneyAlert::showSelf() {
    if (parent()) return;
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer()) menu->addChildZ(this, kNoMoneyZ);
}
