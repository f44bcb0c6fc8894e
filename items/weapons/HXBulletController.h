// The bullets in flight, outside the object registry's limits: at most twelve, the
// oldest let go first. A member that asks to go (its suicide notice) is removed; the
// game scene's clearing, the menu's reset, the pistol controller and the turret empty it.
#pragma once

#include <vector>

#include "core/HXGameObject.h"

class HXBulletController : public HXGameObjectCollection {
public:
    static constexpr size_t kLimit = 12;

    static HXBulletController* sharedController();
    void addNewBullet(HXGameObject* bullet);
    // Only a member goes: it hears objectWillRemoveFromCache and is released.
    void removeBullet(HXGameObject* bullet);
    void removeALLBullets();
    void objectDidSuicide(Notification* n) override;

    const std::vector<Ptr<HXGameObject>>& bullets() const { return bulletArray_; }
    size_t count() const { return bulletArray_.size(); }

private:
    std::vector<Ptr<HXGameObject>> bulletArray_;  // oldest first
};
