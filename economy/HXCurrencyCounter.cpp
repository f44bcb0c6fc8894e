#include "economy/HXCurrencyCounter.h"

#include <algorithm>

#include "minigames/HXSlotsManager.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXMenuLayer.h"

Ptr<HXCurrencyCounter> HXCurrencyCounter::counter() {
    Ptr<HXCurrencyCounter> c = make<HXCurrencyCounter>();
    c->init();
    return c;
}

bool HXCurrencyCounter::init() {
    for (const char* k : {kBucks, kCoins, kSpins}) counts_[k] = Count{};
    return true;
}

void HXCurrencyCounter::startCurrencyAnimationFromToDelay(const std::string& key, unsigned long from,
                                                          unsigned long to, float delay) {
    Count& c = counts_[key];
    c = Count{from, to, std::max(0.0f, delay), 0, true};
    showAmount(key, from);
}

void HXCurrencyCounter::stopCurrencyAnimation(const std::string& key) {
    auto it = counts_.find(key);
    if (it != counts_.end()) it->second.running = false;
}

bool HXCurrencyCounter::isAnimating(const std::string& key) const {
    auto it = counts_.find(key);
    return it != counts_.end() && it->second.running;
}

unsigned long HXCurrencyCounter::shownAmount(const std::string& key) const {
    auto it = counts_.find(key);
    if (it == counts_.end()) return 0;
    const Count& c = it->second;
    if (!c.running) return c.to;
    const float t = std::clamp((c.elapsed - c.delay) / kCountDuration, 0.0f, 1.0f);
    const double v = static_cast<double>(c.from) + (static_cast<double>(c.to) - static_cast<double>(c.from)) * t;
    return static_cast<unsigned long>(v + 0.5);
}

void HXCurrencyCounter::update(float dt) {
    for (auto& [key, c] : counts_) {
        if (!c.running) continue;
        c.elapsed += dt;
        showAmount(key, shownAmount(key));
        if (c.elapsed >= c.delay + kCountDuration) c.running = false;
    }
}

void HXCurrencyCounter::showAmount(const std::string& key, unsigned long amount) {
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    if (!menu) return;
    if (key == kBucks && menu->bucksLabel()) menu->bucksLabel()->setAmount(static_cast<long>(amount));
    if (key == kCoins && menu->goldLabel()) menu->goldLabel()->setAmount(static_cast<long>(amount));
}
