/*
 * Makes the alert that offers to skip a mission, at a price that grows with the skips already
 * made. The price is worked out once, so the message and price_ agree.
 */
#include "ui/HXAlertSkipMission.h"

#include "core/HXGlobalStatistic.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAlertSkipMission, HXAlertView);

// 0 skips cost 1000 and 11 cost 6500; from 12 on the price stays at 7000, which the formula would
// also give for 12.
long HXAlertSkipMission::priceForSkipsCount(unsigned skips) { return skips < 12 ? 1000 + 500L * skips : 7000; }

Ptr<HXAlertSkipMission> HXAlertSkipMission::alertWithNameAndMissionIndex(const std::string& name, unsigned missionIndex) {
    const long price = priceForSkipsCount(HXGlobalStatistic::sharedStatistic()->missionsManager().skipsCount());
    Ptr<HXAlertView> made = alertWithNameAndCreator(name, [&](const std::string&, const std::string& n,
                                                                const Dictionary* def) -> Ptr<HXAlertView> {
        // The price is written into a copy, so the definition passed in keeps its "%d" for the
        // next alert.
        Ptr<Dictionary> priced = Dictionary::create();
        if (def)
            for (const auto& [key, value] : *def) priced->setObjectForKey(value, key);
        const std::string message = priced->stringValueForKeyDefaultValue("Message", "");
        // Only the first "%d" is replaced; a message without one is shown unchanged.
        if (const size_t at = message.find("%d"); at != std::string::npos)
            priced->setObjectForKey(Value(message.substr(0, at) + std::to_string(price) + message.substr(at + 2)), "Message");
        Ptr<HXAlertSkipMission> alert = make<HXAlertSkipMission>();
        alert->missionIndex_ = missionIndex;
        alert->price_ = price;
        if (!alert->initWithAlertNameAndDefinition(n, priced.get())) return nullptr;
        return alert;
    });
    return Ptr<HXAlertSkipMission>(dynamic_cast<HXAlertSkipMission*>(made.get()));
}
