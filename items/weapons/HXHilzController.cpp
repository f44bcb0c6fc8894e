/*
 * Keeps one list of hilzes for the whole process, oldest first, and caps its length. The list
 * holds counted references, so a member lives at least until it is removed.
 */
#include "items/weapons/HXHilzController.h"

#include <algorithm>

#include "engine/QKDirector.h"
#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"

HXHilzController* HXHilzController::sharedController() {
    static HXHilzController* shared = [] {
        // Detaching gives up the Ptr's release, so the dump's lambda can keep the raw pointer.
        HXHilzController* c = make<HXHilzController>().detach();  // lives for the process
        StateDump::addSection("hilzes", [c] {
            nlohmann::json members = nlohmann::json::array();
            for (const auto& m : c->hilzes()) {
                nlohmann::json e;
                if (b2Body* b = m->objBody()) e["position"] = {b->GetPosition().x, b->GetPosition().y};
                members.push_back(e);
            }
            return nlohmann::json{{"count", c->count()}, {"limit", limit()}, {"members", members}};
        });
        return c;
    }();
    return shared;
}

size_t HXHilzController::limit() { return qkContentScaleFactor() == 1 ? 12 : 14; }

void HXHilzController::addNewHilz(HXGameObject* hilz) {
    if (!hilz) return;
    // With a limit of 12, adding a thirteenth drops the oldest and the count stays 12.
    if (hilzArray_.size() >= limit()) removeHilz(hilzArray_.front().get());
    hilzArray_.emplace_back(hilz);
}

void HXHilzController::removeHilz(HXGameObject* hilz) {
    auto it = std::find_if(hilzArray_.begin(), hilzArray_.end(),
                           [&](const Ptr<HXGameObject>& o) { return o.get() == hilz; });
    if (it == hilzArray_.end()) return;
    // The list may hold the last reference; this one keeps the object alive until the function
    // returns.
    Ptr<HXGameObject> keep = *it;
    keep->objectWillRemoveFromCache();
    hilzArray_.erase(it);
}

void HXHilzController::removeALLHilz() {
    // The copy delays any destruction until the list is already empty. Unlike removeHilz, this
    // does not call objectWillRemoveFromCache.
    const std::vector<Ptr<HXGameObject>> snapshot = hilzArray_;
    hilzArray_.clear();
}

void HXHilzController::objectDidSuicide(Notification* n) {
    // Objects of other types, and those not in the list, are ignored.
    if (auto* object = n ? dynamic_cast<HXGameObject*>(n->object().object()) : nullptr) removeHilz(object);
}
