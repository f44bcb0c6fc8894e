// The live bullets (made on first use).
#pragma once

#include "core/HXGameObject.h"

class HXBulletController : public HXGameObjectCollection {
public:
    static HXBulletController* sharedController();
    void addBullet(HXGameObject* bullet);
    void removeALLBullets();
    size_t count() const { return bullets_.size(); }
    void objectDidSuicide(Notification* n) override;

private:
    std::vector<Ptr<HXGameObject>> bullets_;
};
