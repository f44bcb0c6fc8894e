#include "items/weapons/HXHilzController.h"

#include <algorithm>

#include "platform/NotificationCenter.h"

HXHilzController* HXHilzController::sharedController() {
    static HXHilzController* shared = make<HXHilzController>().detach();  // lives for the process
    return shared;
}

void HXHilzController::addHilz(HXGameObject* object) {
    if (object) hilzs_.emplace_back(object);
}

void HXHilzController::removeALLHilz() {
    std::vector<Ptr<HXGameObject>> gone;
    gone.swap(hilzs_);
}

void HXHilzController::objectDidSuicide(Notification* n) {
    auto* object = n ? dynamic_cast<HXGameObject*>(n->object().object()) : nullptr;
    auto it = std::find_if(hilzs_.begin(), hilzs_.end(), [&](const Ptr<HXGameObject>& o) { return o.get() == object; });
    if (it != hilzs_.end()) hilzs_.erase(it);
}
