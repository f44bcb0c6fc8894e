#include "items/weapons/HXBulletController.h"

#include <algorithm>

#include "platform/NotificationCenter.h"

HXBulletController* HXBulletController::sharedController() {
    static HXBulletController* shared = make<HXBulletController>().detach();  // lives for the process
    return shared;
}

void HXBulletController::addBullet(HXGameObject* object) {
    if (object) bullets_.emplace_back(object);
}

void HXBulletController::removeALLBullets() {
    std::vector<Ptr<HXGameObject>> gone;
    gone.swap(bullets_);
}

void HXBulletController::objectDidSuicide(Notification* n) {
    auto* object = n ? dynamic_cast<HXGameObject*>(n->object().object()) : nullptr;
    auto it = std::find_if(bullets_.begin(), bullets_.end(), [&](const Ptr<HXGameObject>& o) { return o.get() == object; });
    if (it != bullets_.end()) bullets_.erase(it);
}
