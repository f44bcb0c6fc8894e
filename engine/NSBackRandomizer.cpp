#include "engine/NSBackRandomizer.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Log.h"

uint32_t NSBackRandomizer::getRandomWithMaximum(uint32_t maximum) {
    if (maximum == 0) {
        QKLog("NSBackRandomizer: maximum 0 asked, answering 0");
        return 0;
    }
    if (stackSize_ == 0) return Random::next32() % maximum;

    // Values of an earlier, larger maximum stay in the window but restrict nothing here.
    const auto taken = static_cast<uint32_t>(
        std::count_if(stack_.begin(), stack_.end(), [maximum](uint32_t v) { return v < maximum; }));
    if (taken < maximum) {
        uint32_t r = Random::next32() % (maximum - taken);
        uint32_t result = 0;
        // The r-th value (from 0) that the window does not hold.
        for (;; ++result) {
            if (std::find(stack_.begin(), stack_.end(), result) != stack_.end()) continue;
            if (r == 0) break;
            --r;
        }
        if (stack_.size() >= stackSize_) stack_.pop_front();
        stack_.push_back(result);
        return result;
    }
    // Every value is in the window: a uniform pick that becomes the newest entry.
    const uint32_t result = Random::next32() % maximum;
    stack_.erase(std::find(stack_.begin(), stack_.end(), result));
    stack_.push_back(result);
    return result;
}

bool NSBackBOOLRandomizer::getRandomValue() {
    const bool candidate = (Random::next32() % 2) == 0;
    bool result = candidate;
    if (stack_.size() >= stackSize_) {
        const auto same = static_cast<uint32_t>(std::count(stack_.begin(), stack_.end(), candidate));
        stack_.pop_front();
        if (same == stackSize_) result = !candidate;
    }
    stack_.push_back(result);
    return result;
}

Value randomObjectWithRandomizer(const Array& array, NSBackRandomizer* randomizer) {
    if (array.empty() || !randomizer) {
        QKLog("randomObjectWithRandomizer: %s", array.empty() ? "empty array" : "no randomizer");
        return Value();
    }
    return array.at(randomizer->getRandomWithMaximum(static_cast<uint32_t>(array.count())));
}
