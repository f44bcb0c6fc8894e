/*
 * Holds strong references to the flying bullets in the order they were added, and drops the front
 * one when a new one would pass the limit. Overflow, clearing and a bullet's own request to go all
 * end in removeBullet(), so each departing member gets the same farewell call before its release.
 * One shared instance serves the process and also reports its members to the state dump.
 */
#include "items/weapons/HXBulletController.h"

#include <algorithm>

#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"

namespace {
nlohmann::json dumpMembers(const std::vector<Ptr<HXGameObject>>& members) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& m : members) {
        nlohmann::json e;
        e["definition"] = m->objectDefinitionName();
        if (b2Body* b = m->objBody()) e["position"] = {b->GetPosition().x, b->GetPosition().y};
        list.push_back(e);
    }
    return list;
}
}  // namespace

HXBulletController* HXBulletController::sharedController() {
    static HXBulletController* shared = [] {
        // detach() takes the object out of the smart pointer's care, so it is never destroyed and
        // the dump's lambda can hold the plain pointer.
        HXBulletController* c = make<HXBulletController>().detach();  // lives for the process
        StateDump::addSection("bullets", [c] {
            return nlohmann::json{{"count", c->count()}, {"limit", kLimit}, {"members", dumpMembers(c->bullets())}};
        });
        return c;
    }();
    return shared;
}

void HXBulletController::addNewBullet(HXGameObject* bullet) {
    if (!bullet) return;
    // Room is made before the new bullet is added: with 12 held, 12 > 11 lets the front one go,
    // and the addition brings the count back to 12.
    if (bulletArray_.size() > kLimit - 1) removeBullet(bulletArray_.front().get());
    bulletArray_.emplace_back(bullet);
}

void HXBulletController::removeBullet(HXGameObject* bullet) {
    auto it = std::find_if(bulletArray_.begin(), bulletArray_.end(),
                           [&](const Ptr<HXGameObject>& o) { return o.get() == bullet; });
    if (it == bulletArray_.end()) return;
    // Without this reference the erase could drop the last one and run the bullet's destructor
    // while the vector is still moving its elements.
    Ptr<HXGameObject> keep = *it;  // released after it has left the array
    keep->objectWillRemoveFromCache();
    bulletArray_.erase(it);
}

void HXBulletController::removeALLBullets() {
    // The loop walks a copy because removeBullet() erases from bulletArray_, which would
    // invalidate the loop's iterators.
    const std::vector<Ptr<HXGameObject>> snapshot = bulletArray_;
    for (const auto& b : snapshot) removeBullet(b.get());
}

void HXBulletController::objectDidSuicide(Notification* n) {
    // A sender that is no game object casts to null, and removeBullet() ignores objects it doesn't
    // hold, so notices from elsewhere change nothing.
    if (auto* object = n ? dynamic_cast<HXGameObject*>(n->object().object()) : nullptr) removeBullet(object);
}
