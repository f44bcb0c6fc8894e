/*
 * Holds the mission slots, passes messages to the missions in them and swaps out those that
 * complete or are skipped. init restores the stored missions and fills the gaps, so it comes
 * before messages. A message first fills empty slots, then reaches all missions, and only then are
 * completed ones replaced, the delegate told and the set stored. The skip count lives in the user
 * defaults alone.
 */
#include "economy/progression/HXMissionManager.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "economy/progression/HXMissionFactory.h"
#include "engine/NSObjectScheduling.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

// Missions still in their slots get the same notice as dropped ones, so that they stop whatever
// they run.
HXMissionManager::~HXMissionManager() {
    for (const Ptr<HXMission>& m : currentMissions_)
        if (m) m->missionDidDrop();
}

bool HXMissionManager::init() {
    currentMissions_.clear();
    UserDefaults* defaults = UserDefaults::standardUserDefaults();
    const Value stored = defaults->objectForKey(kMissionsKey);
    if (!stored.isNull() && !stored.isArray()) QKLogLine("missions: the stored missions are no list; new missions are given");
    if (Array* list = stored.array())
        for (const Value& v : *list) {
            Ptr<HXMission> m = HXMission::missionWithDictionary(v.dictionary());
            if (m) currentMissions_.push_back(m);
            else QKLogLine("missions: a stored mission makes no mission; it is left out");
        }
    while (currentMissions_.size() < kMissionsCount) currentMissions_.push_back(nullptr);
    // The slots were padded with null first, because this only fills slots that exist.
    fillEmptySlots();
    return true;
}

void HXMissionManager::fillEmptySlots() {
    for (Ptr<HXMission>& m : currentMissions_)
        if (!m) {
            m = HXMissionFactory::createNewMissionShared();
            if (!m) QKLogLine("missions: a slot stays empty until the next message");
        }
}

void HXMissionManager::postMessageWithInfo(const std::string& name, Dictionary* info) {
    // Holds a reference for the whole call, in case a mission or the delegate releases the last
    // other one.
    Ptr<HXMissionManager> keep(this);
    const bool hadEmpty = std::find(currentMissions_.begin(), currentMissions_.end(), nullptr) != currentMissions_.end();
    // Filled before delivery, so a mission given here already hears this message.
    if (hadEmpty) fillEmptySlots();
    Ptr<Array> completed = Array::create();
    for (const Ptr<HXMission>& m : currentMissions_) {
        if (!m) continue;
        m->postMessageWithInfo(name, info);
        // Completed missions are only collected here. Replacing them later keeps a fresh mission
        // from hearing the message that finished its predecessor.
        if (m->isCompleted()) completed->add(Value(m));
    }
    if (completed->empty()) {
        // When nothing completes, the set is stored only if it had an empty slot; progress alone
        // does not trigger a store here.
        if (hadEmpty) synchronize();
        return;
    }
    Ptr<Array> added = Array::create();
    // One new mission per completed one, in the same order, so index k in both arrays belongs
    // together.
    for (size_t k = 0; k < completed->count(); ++k) added->add(Value(HXMissionFactory::createNewMissionShared()));
    // A separate array taken before the slots change, so the delegate can compare old with new.
    Ptr<Array> old = currentMissions();
    for (size_t k = 0; k < completed->count(); ++k) {
        auto* done = completed->at(k).objectAs<HXMission>();
        auto slot = std::find_if(currentMissions_.begin(), currentMissions_.end(), [&](const Ptr<HXMission>& m) { return m.get() == done; });
        if (slot == currentMissions_.end()) continue;
        // The completed array still holds the mission, so it survives losing its slot and can be
        // handed to the delegate.
        done->missionDidDrop();
        *slot = Ptr<HXMission>(added->at(k).objectAs<HXMission>());
    }
    Ptr<Dictionary> i = Dictionary::create();
    i->setObjectForKey(Value(old), kHXMissionManagerDelegateInfoKeyOldMissions);
    i->setObjectForKey(Value(currentMissions()), kHXMissionManagerDelegateInfoKeyNewMissions);
    i->setObjectForKey(Value(added), kHXMissionManagerDelegateInfoKeyAddedMissions);
    // Called once the slots hold the new missions and before the store.
    if (delegate_) delegate_->missionsCompletedWithInfo(completed.get(), i.get());
    synchronize();
}

void HXMissionManager::postMessageWithInfoAndDelay(const std::string& name, Dictionary* info, float delay) {
    Ptr<QKCallFuncI> call = runInvocationWithSelectorAfterDelay(this, &HXMissionManager::postDelayedMessage, delay);
    // The Ptr keeps the info alive until the delayed call has run.
    if (call) call->invoke(&HXMissionManager::postDelayedMessage, name, Ptr<Dictionary>(info));
}

bool HXMissionManager::synchronize() {
    // Empty slots are not stored, so the order closes up: A, empty, C comes back as A, C and a new
    // mission.
    std::vector<Value> stored;
    for (const Ptr<HXMission>& m : currentMissions_)
        if (m) stored.push_back(Value(m->plistRepresentation()));
    UserDefaults* defaults = UserDefaults::standardUserDefaults();
    defaults->setObjectForKey(Value(Array::create(std::move(stored))), kMissionsKey);
    return defaults->synchronize();
}

Ptr<Array> HXMissionManager::currentMissions() const {
    Ptr<Array> a = Array::create();
    for (const Ptr<HXMission>& m : currentMissions_)
        if (m) a->add(Value(m));
    return a;
}

void HXMissionManager::skipMission(Object* mission) {
    auto slot = std::find_if(currentMissions_.begin(), currentMissions_.end(),
                             [&](const Ptr<HXMission>& m) { return m && m.get() == mission; });
    if (slot == currentMissions_.end()) return;
    // Keeps the mission alive when its slot is overwritten, since the slot may hold the last
    // reference.
    Ptr<HXMission> skipped = *slot;
    skipped->missionDidDrop();
    *slot = HXMissionFactory::createNewMissionShared();
    increaseSkipsCount();
    synchronize();
    HXAudioPlayer::sharedPlayer()->playSystemSound(kSkipSound);
}

unsigned HXMissionManager::skipsCount() const {
    return static_cast<unsigned>(UserDefaults::standardUserDefaults()->unsignedIntegerForKeyDefaultValue(kSkipsCountKey, 0));
}

void HXMissionManager::increaseSkipsCount() {
    UserDefaults::standardUserDefaults()->setIntegerForKey(skipsCount() + 1, kSkipsCountKey);
}

// 0 skips cost 1000, 3 cost 2500 and 11 cost 6500; at 12 the formula would also give 7000, so the
// price levels off without a jump.
unsigned HXMissionManager::skipPriceForSkipsCount(unsigned skips) { return skips < 12 ? 1000 + 500 * skips : 7000; }

nlohmann::json HXMissionManager::dumpJson() const {
    nlohmann::json j;
    j["missions"] = nlohmann::json::array();
    // An empty slot is written as null, so positions in the dump match the slots.
    for (const Ptr<HXMission>& m : currentMissions_) j["missions"].push_back(m ? m->dumpJson() : nlohmann::json());
    j["skipsCount"] = skipsCount();
    j["nextSkipPrice"] = skipPriceForSkipsCount(skipsCount());
    return j;
}
